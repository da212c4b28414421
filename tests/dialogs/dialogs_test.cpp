/*
 * Drives Dialogos through its public calls and synthetic events. A question from
 * MostrarMensajePregunta shows up to three buttons, where an empty caption hides one. An answer
 * hides the window, resets input and restores the pointer. The continuation runs only in the later
 * EntregarRespuestas. Questions asked meanwhile queue, a minimised game gets 0 at once, and a
 * fatal message takes over and ends the program through the exit hook. Wait windows swap the
 * pointer and give it back.
 */
#include "dialogs/dialogs.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "dialog_fixture.h"

namespace vantrix::dialogs::testing {
namespace {

using Preguntas = DialogosPrueba;

// The window stays modal after the click until EntregarRespuestas runs, and the second delivery
// finds nothing left, so the continuation runs once, with 2.
TEST_F(Preguntas, TheAnswerReachesTheContinuationOnceAndOnlyOutsideTheAskingCall) {
  std::vector<int> respuestas;
  dialogos.MostrarMensajePregunta("¿ desea salir del juego ?", "si", "no", "",
                                  [&](int b) { respuestas.push_back(b); });
  EXPECT_TRUE(dialogos.Mensaje().Visible());
  EXPECT_TRUE(dialogos.HayVentanaModal());
  EXPECT_EQ(cursor.Actual(), CursorFalso::kFlecha);

  clic(centroBoton(2));
  EXPECT_FALSE(dialogos.Mensaje().Visible());
  EXPECT_TRUE(respuestas.empty()) << "continuations run from entregarRespuestas only";
  EXPECT_TRUE(dialogos.HayVentanaModal()) << "the game keeps skipping input until the answer is handled";
  EXPECT_EQ(reiniciosEntrada, 1);
  EXPECT_EQ(cursor.Actual(), CursorFalso::kJuego);

  dialogos.EntregarRespuestas();
  dialogos.EntregarRespuestas();
  EXPECT_EQ(respuestas, std::vector<int>{2});
  EXPECT_FALSE(dialogos.HayVentanaModal());
}

// One fixture serves every pass, each notice being asked after the previous one was delivered.
// Only caption 2 shows, so all three keys give 2.
TEST_F(Preguntas, NoticeWithTheCentreButtonOnlyTakesEnterEscapeAndSpace) {
  for (SDL_Keycode tecla : {SDLK_RETURN, SDLK_ESCAPE, SDLK_SPACE}) {
    int respuesta = -1;
    dialogos.MostrarMensajePregunta("aviso", "", "aceptar", "", [&](int b) { respuesta = b; });
    pulsarTecla(SDLK_a);  // other keys do nothing
    EXPECT_TRUE(dialogos.Mensaje().Visible());
    pulsarTecla(tecla);
    dialogos.EntregarRespuestas();
    EXPECT_EQ(respuesta, 2) << SDL_GetKeyName(tecla);
  }
}

TEST_F(Preguntas, KeyRepeatsAndOtherMouseButtonsDoNotAnswer) {
  dialogos.MostrarMensajePregunta("texto", "si", "", "no");
  SDL_Event repetida = EventoTecla(SDLK_RETURN);
  repetida.key.repeat = 1;
  // A modal question returns true for keys it ignores, such as this repeat.
  EXPECT_TRUE(dialogos.ProcesarEvento(repetida)) << "the modal window takes every key";
  dialogos.ProcesarEvento(EventoRaton(SDL_MOUSEBUTTONDOWN, centroBoton(1), SDL_BUTTON_RIGHT));
  dialogos.ProcesarEvento(EventoRaton(SDL_MOUSEBUTTONUP, centroBoton(1), SDL_BUTTON_RIGHT));
  EXPECT_TRUE(dialogos.Mensaje().Visible());
}

// A press on button 1 released over button 3 answers nothing. A full click on 3 then records 3.
TEST_F(Preguntas, AClickMustStartAndEndOnTheSameButton) {
  dialogos.MostrarMensajePregunta("texto", "si", "", "no");
  dialogos.ProcesarEvento(EventoRaton(SDL_MOUSEBUTTONDOWN, centroBoton(1)));
  dialogos.ProcesarEvento(EventoRaton(SDL_MOUSEBUTTONUP, centroBoton(3)));
  EXPECT_TRUE(dialogos.Mensaje().Visible());
  clic(centroBoton(3));
  EXPECT_EQ(dialogos.Mensaje().BotonPulsado(), 3);
}

// The continuation runs inside the asking call with 0, and no window, modal state or wait pointer
// is set up.
TEST_F(Preguntas, MinimisedGameAnswersZeroAtOnceAndShowsNothing) {
  minimizado = true;
  int respuesta = -1;
  dialogos.MostrarMensajePregunta("texto", "si", "no", "", [&](int b) { respuesta = b; });
  EXPECT_EQ(respuesta, 0);
  EXPECT_FALSE(dialogos.Mensaje().Visible());
  EXPECT_FALSE(dialogos.HayVentanaModal());
  dialogos.MostrarMensajeEspera("esperando");
  EXPECT_FALSE(dialogos.HayMensajeEspera());
  EXPECT_EQ(cursor.Actual(), CursorFalso::kJuego);
}

// BotonPulsado goes back to 0 for each new question, and CerrarMensaje delivers 0. Each closing
// counts one input reset, so two in all.
TEST_F(Preguntas, AQuestionClosedWithoutAButtonAnswersZeroNotThePreviousAnswer) {
  std::vector<int> respuestas;
  const auto anotar = [&](int b) { respuestas.push_back(b); };
  dialogos.MostrarMensajePregunta("primera", "si", "no", "", anotar);
  pulsarTecla(SDLK_RETURN);
  dialogos.EntregarRespuestas();
  dialogos.MostrarMensajePregunta("segunda", "si", "no", "", anotar);
  EXPECT_EQ(dialogos.Mensaje().BotonPulsado(), 0);
  dialogos.CerrarMensaje();
  dialogos.EntregarRespuestas();
  EXPECT_EQ(respuestas, (std::vector<int>{1, 0}));
  EXPECT_EQ(reiniciosEntrada, 2);
  EXPECT_EQ(cursor.Actual(), CursorFalso::kJuego);
}

// The shown window keeps the first question's buttons until its answer is delivered. Only then
// does the second question appear with its own geometry.
TEST_F(Preguntas, QuestionsAskedMeanwhileWaitTheirTurnInOrder) {
  std::vector<int> orden;
  dialogos.MostrarMensajePregunta("uno", "si", "", "", [&](int) { orden.push_back(1); });
  dialogos.MostrarMensajePregunta("dos", "", "aceptar", "", [&](int) { orden.push_back(2); });
  EXPECT_EQ(dialogos.Mensaje().Geometria().visibles, (BotonesVisibles{true, false, false}));
  pulsarTecla(SDLK_RETURN);
  dialogos.EntregarRespuestas();
  ASSERT_TRUE(dialogos.Mensaje().Visible());
  EXPECT_EQ(dialogos.Mensaje().Geometria().visibles, (BotonesVisibles{false, true, false}));
  pulsarTecla(SDLK_SPACE);
  dialogos.EntregarRespuestas();
  EXPECT_EQ(orden, (std::vector<int>{1, 2}));
  EXPECT_FALSE(dialogos.HayVentanaModal());
}

// The question asked from inside EntregarRespuestas is shown afterwards. Escape gives 2 here,
// where caption 3 is empty.
TEST_F(Preguntas, AContinuationMayAskTheNextQuestion) {
  int segunda = -1;
  dialogos.MostrarMensajePregunta("uno", "si", "no", "", [&](int) {
    dialogos.MostrarMensajePregunta("dos", "si", "no", "", [&](int b) { segunda = b; });
  });
  pulsarTecla(SDLK_RETURN);
  dialogos.EntregarRespuestas();
  ASSERT_TRUE(dialogos.Mensaje().Visible());
  pulsarTecla(SDLK_ESCAPE);
  dialogos.EntregarRespuestas();
  EXPECT_EQ(segunda, 2);
}

// The exception stays inside EntregarRespuestas, and the queued question still shows and answers
// 1.
TEST_F(Preguntas, AThrowingContinuationIsContainedAndTheQueueGoesOn) {
  int segunda = -1;
  dialogos.MostrarMensajePregunta("uno", "si", "", "", [](int) { throw std::runtime_error("fallo"); });
  dialogos.MostrarMensajePregunta("dos", "si", "", "", [&](int b) { segunda = b; });
  pulsarTecla(SDLK_RETURN);
  EXPECT_NO_THROW(dialogos.EntregarRespuestas());
  pulsarTecla(SDLK_RETURN);
  dialogos.EntregarRespuestas();
  EXPECT_EQ(segunda, 1);
}

// One shown question plus kMaxPreguntasEnEspera queued fill the queue, so the next question's
// continuation gets 0 inside the call.
TEST_F(Preguntas, AFullQueueAnswersZeroAtOnce) {
  dialogos.MostrarMensajePregunta("mostrada", "si", "", "");
  for (std::size_t i = 0; i < Dialogos::kMaxPreguntasEnEspera; ++i)
    dialogos.MostrarMensajePregunta("x", "si", "", "");
  int respuesta = -1;
  dialogos.MostrarMensajePregunta("de mas", "si", "", "", [&](int b) { respuesta = b; });
  EXPECT_EQ(respuesta, 0);
}

// The window is centred on a 640 by 480 display. A drag moves it by the whole motion since the
// press, here +40 and -20, and motion after the release is ignored.
TEST_F(Preguntas, TheWindowIsCentredAndDraggedByItsBackground) {
  dialogos.MostrarMensajePregunta("texto", "si", "", "no");
  const SDL_Rect antes = dialogos.Mensaje().Rect();
  EXPECT_EQ(antes.x, (640 - antes.w) / 2);
  EXPECT_EQ(antes.y, (480 - antes.h) / 2);

  const SDL_Point fondo{antes.x + 5, antes.y + 5};
  dialogos.ProcesarEvento(EventoRaton(SDL_MOUSEBUTTONDOWN, fondo));
  dialogos.ProcesarEvento(EventoRaton(SDL_MOUSEMOTION, {fondo.x + 30, fondo.y - 10}));
  dialogos.ProcesarEvento(EventoRaton(SDL_MOUSEMOTION, {fondo.x + 40, fondo.y - 20}));
  dialogos.ProcesarEvento(EventoRaton(SDL_MOUSEBUTTONUP, {fondo.x + 40, fondo.y - 20}));
  dialogos.ProcesarEvento(EventoRaton(SDL_MOUSEMOTION, {fondo.x + 90, fondo.y + 90}));
  EXPECT_EQ(dialogos.Mensaje().Rect().x, antes.x + 40);
  EXPECT_EQ(dialogos.Mensaje().Rect().y, antes.y - 20);
  EXPECT_TRUE(dialogos.Mensaje().Visible()) << "a drag presses nothing";

  // A press on a button does not drag, and the moved window still finds its buttons.
  const SDL_Point boton = centroBoton(3);
  // Pressing on a button starts no drag, and releasing on the same button answers, even though the
  // pointer moved off it in between.
  dialogos.ProcesarEvento(EventoRaton(SDL_MOUSEBUTTONDOWN, boton));
  dialogos.ProcesarEvento(EventoRaton(SDL_MOUSEMOTION, {boton.x + 50, boton.y}));
  EXPECT_EQ(dialogos.Mensaje().Rect().x, antes.x + 40);
  dialogos.ProcesarEvento(EventoRaton(SDL_MOUSEBUTTONUP, boton));
  EXPECT_EQ(dialogos.Mensaje().BotonPulsado(), 3);
}

TEST_F(Preguntas, FrameColoursFollowTheCurrentCaptions) {
  dialogos.MostrarMensajePregunta("texto", "Brumo Coin", "salir", "continuar");
  // Colores follows ColorMarcoBoton: "Brumo Coin" on place 1 is orange, "salir" on place 2 gray,
  // "continuar" on place 3 lime.
  EXPECT_EQ(dialogos.Mensaje().Colores(), (std::array<Color, 3>{kNaranja, kGris, kLima}));
}

// The fatal message stops the timer once and replaces the open question with a centre-only notice.
// Queued and later questions never answer, and a second fatal message is ignored. Answering calls
// the exit hook once and hides the window.
TEST_F(Preguntas, FatalMessageStopsTheTimerDropsTheRestAndEndsTheProgram) {
  bool otraRespondida = false;
  dialogos.MostrarMensajePregunta("abierta", "si", "no", "", [&](int) { otraRespondida = true; });
  dialogos.MostrarMensajePregunta("en cola", "si", "no", "", [&](int) { otraRespondida = true; });
  dialogos.MostrarMensajeFatal("falta la bandera");
  EXPECT_EQ(paradasTemporizador, 1);
  EXPECT_EQ(dialogos.Mensaje().Geometria().visibles, (BotonesVisibles{false, true, false}));
  dialogos.MostrarMensajePregunta("despues", "si", "", "", [&](int) { otraRespondida = true; });
  dialogos.MostrarMensajeFatal("y otro fallo");
  ASSERT_TRUE(dialogos.Mensaje().Visible()) << "a second fatal message keeps the first one";

  pulsarTecla(SDLK_RETURN);
  dialogos.EntregarRespuestas();
  EXPECT_EQ(salidas, 1);
  EXPECT_FALSE(otraRespondida);
  EXPECT_FALSE(dialogos.Mensaje().Visible());
}

// When minimised, the timer stop and the exit both happen inside the call.
TEST_F(Preguntas, FatalMessageWhileMinimisedEndsAtOnce) {
  minimizado = true;
  dialogos.MostrarMensajeFatal("error");
  EXPECT_EQ(paradasTemporizador, 1);
  EXPECT_EQ(salidas, 1);
}

// With no renderer, two frames draw a question with a CRLF line break and a wait window opened
// around it.
TEST_F(Preguntas, HeadlessFramesDrawWithoutARenderer) {
  dialogos.MostrarMensajeEspera("cargando");
  dialogos.MostrarMensajePregunta("linea uno\r\nlinea dos", "si", "no", "cancelar");
  dialogos.MostrarMensajeEspera("otra");
  EXPECT_NO_FATAL_FAILURE(dibujarUnFrame());
  EXPECT_NO_FATAL_FAILURE(dibujarUnFrame());
}

using Espera = DialogosPrueba;

// The second wait text replaces the first but keeps the pointer saved before the first, so removal
// restores kJuego rather than kEspera.
TEST_F(Espera, TwoWaitTextsInARowBringBackThePointerFromBeforeTheFirst) {
  dialogos.MostrarMensajeEspera("uno");
  EXPECT_EQ(cursor.Actual(), CursorFalso::kEspera);
  dialogos.MostrarMensajeEspera("dos");
  ASSERT_TRUE(dialogos.HayMensajeEspera());
  EXPECT_EQ(dialogos.Espera()->Texto(), "dos");
  EXPECT_EQ(cursor.Actual(), CursorFalso::kEspera);
  dialogos.QuitarMensajeEspera();
  EXPECT_FALSE(dialogos.HayMensajeEspera());
  EXPECT_EQ(cursor.Actual(), CursorFalso::kJuego);
}

// With no wait window shown, a pointer set elsewhere, here cursor(9), is left alone.
TEST_F(Espera, RemovingWhenNoneIsShownChangesNoPointer) {
  cursor.Poner(CursorFalso::cursor(9));
  dialogos.QuitarMensajeEspera();
  EXPECT_EQ(cursor.Actual(), CursorFalso::cursor(9));
}

// The question closes the wait window. On its answer the pointer returns to the game pointer, not
// the wait pointer.
TEST_F(Espera, AQuestionRemovesTheWaitWindowAndRestoresBothPointers) {
  dialogos.MostrarMensajeEspera("descargando");
  dialogos.MostrarMensajePregunta("¿ seguro ?", "si", "no", "");
  EXPECT_FALSE(dialogos.HayMensajeEspera());
  EXPECT_EQ(cursor.Actual(), CursorFalso::kFlecha);
  pulsarTecla(SDLK_ESCAPE);
  EXPECT_EQ(cursor.Actual(), CursorFalso::kJuego);
}

// The wait window is not modal: ProcesarEvento returns false for keys and for clicks outside it. A
// press inside returns true and drags the window by the motion, here -7 and +4.
TEST_F(Espera, TheWaitWindowIsCentredDraggableAndNotModal) {
  dialogos.MostrarMensajeEspera("cargando");
  EXPECT_FALSE(dialogos.HayVentanaModal());
  const SDL_Rect antes = dialogos.Espera()->Rect();
  EXPECT_EQ(antes.w, 40 + 250);
  EXPECT_EQ(antes.x, (640 - antes.w) / 2);
  // Keys and clicks elsewhere belong to the game.
  EXPECT_FALSE(dialogos.ProcesarEvento(EventoTecla(SDLK_RETURN)));
  EXPECT_FALSE(dialogos.ProcesarEvento(EventoRaton(SDL_MOUSEBUTTONDOWN, {1, 1})));
  const SDL_Point dentro{antes.x + 3, antes.y + 3};
  EXPECT_TRUE(dialogos.ProcesarEvento(EventoRaton(SDL_MOUSEBUTTONDOWN, dentro)));
  dialogos.ProcesarEvento(EventoRaton(SDL_MOUSEMOTION, {dentro.x - 7, dentro.y + 4}));
  dialogos.ProcesarEvento(EventoRaton(SDL_MOUSEBUTTONUP, {dentro.x - 7, dentro.y + 4}));
  EXPECT_EQ(dialogos.Espera()->Rect().x, antes.x - 7);
  EXPECT_EQ(dialogos.Espera()->Rect().y, antes.y + 4);
}

}  // namespace
}  // namespace vantrix::dialogs::testing
