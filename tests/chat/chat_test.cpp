/*
 * Tests TBRMChat through the shared fixture. InsertarLineaChat cleans, wraps, colours and stores
 * lines and plays a sound. The paging calls move IndiceChat, and PintarChat draws rows from that
 * index onto a recording canvas. PintarChat also ages the view by the milliseconds it is given and
 * sizes a frame sprite in the engine. Results are read from ListaChat, IndiceChat, the canvas's
 * recorded strokes and the sound recorder's calls. A last test checks ColorJugador, which picks a
 * colour from an author's role.
 */
#include "chat/chat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/chat_colours.h"
#include "chat_fixture.h"

namespace vantrix::chat::testing {
namespace {

TEST_F(ChatTest, LongMessageWrapsUnderItsAuthorWithBlankContinuations) {
  std::vector<std::string> nuevas;
  chat.OnNuevaLinea = [&](const TBRMLineaChat& linea) { nuevas.push_back(linea.Texto); };
  chat.OnColorJugador = [](std::string_view) { return kColorLocal; };
  // With the author "Pedro" a row holds 45 characters, so 120 characters become rows of 45, 45 and
  // 30. Each row also fires OnNuevaLinea.
  chat.InsertarLineaChat("Pedro", std::string(120, 'x'));

  const auto& lineas = chat.ListaChat();
  ASSERT_EQ(lineas.size(), 3u);
  EXPECT_EQ(lineas[0].Autor, "Pedro");
  for (std::size_t i = 0; i < lineas.size(); ++i) {
    EXPECT_EQ(lineas[i].Texto.size(), i < 2 ? 45u : 30u);
    EXPECT_EQ(lineas[i].Color, kColorLocal);
    if (i > 0) {
      EXPECT_EQ(lineas[i].Autor, "     ");
    }
  }
  EXPECT_EQ(nuevas.size(), 3u);
}

TEST_F(ChatTest, WidthCountsTheAuthorInCharactersAndEmoticonsAsOne) {
  // The 47 typed characters fit one 45-character row only because ":)" becomes the single glyph
  // "®". The five-letter author also counts as 5 and not 7.
  chat.InsertarLineaChat("Íñigo", std::string(43, 'a') + ":)" + "b");  // 5 letters, 7 bytes
  ASSERT_EQ(chat.ListaChat().size(), 1u);
  EXPECT_EQ(chat.ListaChat()[0].Texto, std::string(43, 'a') + "®b");
}

TEST_F(ChatTest, AnAuthorLongerThanTheLineStillLeavesRoomForText) {
  // A 60-character author leaves no room on the line, yet each row still takes kMinColumnasTexto
  // characters, so the 25 'z' spread over three rows.
  chat.InsertarLineaChat(std::string(60, 'n'), std::string(25, 'z'));
  ASSERT_EQ(chat.ListaChat().size(), 3u);
  EXPECT_EQ(chat.ListaChat()[0].Texto.size(), static_cast<std::size_t>(TBRMChat::kMinColumnasTexto));
}

TEST_F(ChatTest, SoundDependsOnTheAuthor) {
  struct Caso {
    const char* autor;
    std::vector<std::string> oidos;
  };
  // "Error" sounds like "ERROR", so the match ignores case. "CPU" is silent and any other author
  // gets the chat sound.
  const Caso casos[] = {{"ERROR", {"ReproducirSonido(ERROR)"}},
                       {"Error", {"ReproducirSonido(ERROR)"}},
                       {"CPU", {}},
                       {"Ana", {"ReproducirSonido(CHAT)"}}};
  for (const Caso& caso : casos) {
    sonidos.llamadas.clear();
    chat.InsertarLineaChat(caso.autor, "hola");
    EXPECT_EQ(sonidos.llamadas, caso.oidos) << caso.autor;
  }
}

TEST_F(ChatTest, ColourIsAskedOnlyWhenNoneIsGiven) {
  std::vector<std::string> preguntados;
  // No OnColorJugador is set yet, so this line takes kColorBlanco.
  chat.InsertarLineaChat("Ana", "sin consulta");
  chat.OnColorJugador = [&](std::string_view nombre) {
    preguntados.emplace_back(nombre);
    return kColorOtro;
  };
  chat.InsertarLineaChat("Bea", "preguntado");
  chat.InsertarLineaChat("Bea", "dado", kColorPrivado);
  EXPECT_EQ(chat.ListaChat()[0].Color, kColorBlanco);
  EXPECT_EQ(chat.ListaChat()[1].Color, kColorOtro);
  EXPECT_EQ(chat.ListaChat()[2].Color, kColorPrivado);
  EXPECT_EQ(preguntados, std::vector<std::string>{"Bea"});
}

TEST_F(ChatTest, PeersCannotWriteAsTheGame) {
  int nuevas = 0;
  chat.OnNuevaLinea = [&](const TBRMLineaChat&) { ++nuevas; };
  for (const char* autor : {"CPU", "error", " Cpu "}) {
    // Remote lines under a system author in any case, even padded with blanks, are refused. They
    // return false, store nothing, play nothing and fire no OnNuevaLinea.
    EXPECT_FALSE(chat.InsertarLineaChat(autor, "tu cuenta ha caducado", kColorSistema, OrigenLinea::Remota));
  }
  EXPECT_TRUE(chat.ListaChat().empty());
  EXPECT_TRUE(sonidos.llamadas.empty());
  EXPECT_EQ(nuevas, 0);

  EXPECT_TRUE(chat.InsertarLineaChat("Ana", "hola", std::nullopt, OrigenLinea::Remota));
  // The same author is accepted when the line is local.
  EXPECT_TRUE(chat.InsertarLineaChat("CPU", "aviso del juego"));
  EXPECT_EQ(chat.ListaChat().size(), 2u);
}

TEST_F(ChatTest, ControlCharactersFromPeersBecomeBlanks) {
  // Control characters in both author and text become blanks on remote lines.
  chat.InsertarLineaChat("A\nna", "uno\rdos", std::nullopt, OrigenLinea::Remota);
  EXPECT_EQ(chat.ListaChat()[0].Autor, "A na");
  EXPECT_EQ(chat.ListaChat()[0].Texto, "uno dos");
}

TEST_F(ChatTest, HiddenChatShowsOnlyTheGamesLinesAndTheReservedName) {
  chat.InsertarLineaChat("Ana", "de una jugadora");
  // This line wraps into two rows, so the hidden view draws four rows: two from CPU, then ERROR
  // and vantrix.
  chat.InsertarLineaChat("CPU", "aviso de " + std::string(45, 'c'));  // two rows
  chat.InsertarLineaChat("Luis", "otro jugador");
  chat.InsertarLineaChat("ERROR", "fallo");
  chat.InsertarLineaChat("vantrix", "el autor");
  chat.Visible = false;

  const std::vector<std::string> filas = Pintar();
  ASSERT_EQ(filas.size(), 4u);
  EXPECT_EQ(filas[0].substr(0, 5), "aviso");
  EXPECT_EQ(filas[2], "fallo");
  EXPECT_EQ(filas[3], "el autor");
  // Hidden lines leave no gap: rows stay 15 pixels apart.
  EXPECT_EQ(lienzo.trazos.back().y, chat.Y + 3 * TBRMChat::kAltoFila);

  chat.Visible = true;
  // Visible again, all five lines show, one of them in two rows.
  EXPECT_EQ(Pintar().size(), 6u);
}

TEST_F(ChatTest, ContinuationAtTheTopOfTheViewFollowsItsFirstRow) {
  // Eighty characters wrap into more than one row. Moving the view onto the continuation still
  // draws it while hidden, because it belongs to a CPU line.
  chat.InsertarLineaChat("CPU", std::string(80, 'c'));
  chat.Visible = false;
  chat.PasarLineaSiguiente(true);
  EXPECT_EQ(Pintar().size(), 1u);
}

TEST_F(ChatTest, ViewShowsAtMostMaxLineasPlusOneRows) {
  // Thirty lines from index 0 draw only rows l0 to l20.
  AnyadirLineas(30);
  const std::vector<std::string> filas = Pintar();
  ASSERT_EQ(filas.size(), 21u);
  EXPECT_EQ(filas.front(), "l0");
  EXPECT_EQ(filas.back(), "l20");
}

TEST_F(ChatTest, BitmapModePlacesAuthorInColourAndTextByCells) {
  // The 50 characters wrap into two rows. Only the first row gets an author stroke, and its text
  // starts four 8-pixel cells later, past "Ana:".
  chat.InsertarLineaChat("Ana", std::string(50, 't'), kColorOtro);
  Pintar();
  ASSERT_EQ(lienzo.trazos.size(), 3u);
  const Trazo& autor = lienzo.trazos[0];
  EXPECT_EQ(autor.modo, Trazo::kFuenteEnColor);
  EXPECT_EQ(autor.texto, "Ana:");
  EXPECT_EQ(autor.color, kColorOtro);
  EXPECT_EQ(autor.x, chat.X);
  EXPECT_EQ(autor.y, chat.Y);
  const Trazo& texto = lienzo.trazos[1];
  EXPECT_EQ(texto.modo, Trazo::kFuente);
  EXPECT_EQ(texto.x, chat.X + 4 * 8);
  // The continuation has no author drawn and its text lines up under the first.
  EXPECT_EQ(lienzo.trazos[2].x, chat.X + 4 * 8);
  EXPECT_EQ(lienzo.trazos[2].y, chat.Y + TBRMChat::kAltoFila);
}

TEST_F(ChatTest, TextModeOnlyWhenAskedAndTheSurfaceIsReady) {
  chat.InsertarLineaChat("Ana", "hola", kColorLocal);
  // Passing true asks for text mode. The author is drawn in the player's colour, and the text is
  // drawn in white starting five 6-pixel characters along.
  Pintar(true);
  ASSERT_EQ(lienzo.trazos.size(), 2u);
  EXPECT_EQ(lienzo.trazos[0].modo, Trazo::kTrueType);
  EXPECT_EQ(lienzo.trazos[0].color, kColorLocal);
  EXPECT_EQ(lienzo.trazos[1].x, chat.X + 6 * 5);  // after "Ana: "
  EXPECT_EQ(lienzo.trazos[1].color, kColorBlanco);

  // When the surface is not ready the call falls back to the coloured bitmap font.
  lienzo.preparado = false;
  Pintar(true);
  EXPECT_EQ(lienzo.trazos[0].modo, Trazo::kFuenteEnColor);
}

TEST_F(ChatTest, TextModeSizeFollowsThePixelsPerInch) {
  chat.InsertarLineaChat("Ana", "hola");
  const struct {
    int ppi;
    int puntos;
  } casos[] = {{96, 11}, {120, 9}, {144, 7}, {192, 6}, {0, 11}};  // 5.5 rounds to even
  for (const auto& caso : casos) {
    lienzo.trazos.clear();
    chat.PintarChat(0, caso.ppi, true);
    EXPECT_EQ(lienzo.trazos.front().puntos, caso.puntos) << caso.ppi;
  }
}

TEST_F(ChatTest, LinesLeaveTheViewOneEveryFiveSecondsThenTheFrameGoes) {
  chat.Transparencias = true;
  AnyadirLineas(2);
  // PintarChat's first argument is elapsed milliseconds. At 4999 the view has not moved; one more
  // millisecond reaches 5000, drops the top line and resets TiempoChat.
  chat.PintarChat(4999, 96, false);
  EXPECT_EQ(chat.IndiceChat(), 0);
  EXPECT_TRUE(Marco().visible);
  chat.PintarChat(1, 96, false);
  EXPECT_EQ(chat.IndiceChat(), 1);
  EXPECT_EQ(chat.TiempoChat(), 0);

  // A hundred ticks of 50 ms add up to another 5000 ms and drop the second line.
  for (int tick = 0; tick < 100; ++tick) chat.PintarChat(50, 96, false);
  EXPECT_EQ(chat.IndiceChat(), 2);
  EXPECT_FALSE(Marco().visible);
  EXPECT_EQ(chat.TiempoChat(), 0);  // nothing in view: the clock waits for the next line

  for (int tick = 0; tick < 200; ++tick) chat.PintarChat(50, 96, false);
  EXPECT_EQ(chat.IndiceChat(), 2);  // never past the last line
  chat.InsertarLineaChat("Ana", "nueva");
  EXPECT_EQ(Pintar(), std::vector<std::string>{"nueva"});
}

TEST_F(ChatTest, FrameFollowsTheRowsUnlessItsSizeIsFixed) {
  chat.Transparencias = true;
  chat.InsertarLineaChat("Ana", "hola");           // 3 + 4 + 2 characters
  chat.InsertarLineaChat("Bea", "hola de nuevo");  // 3 + 13 + 2
  // The engine is moved, yet the frame's screen position stays at X-10, Y-10.
  motor.setPosition(-300, -40);
  Pintar();
  platform::Sprite& marco = Marco();
  EXPECT_TRUE(marco.visible);
  EXPECT_EQ(marco.screenX(), chat.X - 10);
  EXPECT_EQ(marco.screenY(), chat.Y - 10);
  // The longest row, "Bea" plus "hola de nuevo" plus 2, is 18 characters, plus 4, times 8 pixels.
  // The height is two 15-pixel rows plus 20.
  EXPECT_EQ(marco.width, (18 + 4) * 8);
  EXPECT_EQ(marco.height, 2 * 15 + 20);

  chat.MarcoWidth = 500;
  chat.MarcoHeight = 200;
  Pintar();
  EXPECT_EQ(marco.width, 500);
  EXPECT_EQ(marco.height, 200);

  // The frame hides if either MarcoVisible or Transparencias is false.
  chat.MarcoVisible = false;
  Pintar();
  EXPECT_FALSE(marco.visible);
  chat.MarcoVisible = true;
  chat.Transparencias = false;
  Pintar();
  EXPECT_FALSE(marco.visible);
}

TEST_F(ChatTest, FrameComesBackAfterTheEngineWasCleared) {
  chat.Transparencias = true;
  chat.InsertarLineaChat("Ana", "hola");
  // After the engine is cleared, drawing puts the frame sprite back, one sprite in all.
  motor.clear();
  Pintar();
  EXPECT_EQ(motor.count(), 1u);
  EXPECT_TRUE(Marco().visible);
}

TEST_F(ChatTest, Paging) {
  struct Caso {
    int lineas;
    void (*paso)(TBRMChat&);
    int inicio;
    int indice;
  };
  // With 30 lines the last full view starts at 9 (30 minus 21). A forward step from 30 is pulled
  // back to 9, while PasarLineaSiguiente(true) may reach 30, where nothing is in view.
  const Caso casos[] = {
      {10, [](TBRMChat& c) { c.PasarLineaUltima(false); }, 5, 0},  // 10 lines all fit: from line 0
      {30, [](TBRMChat& c) { c.PasarLineaUltima(false); }, 0, 9},  // the last 21
      {30, [](TBRMChat& c) { c.PasarLineaUltima(true); }, 0, 30},  // nothing in view
      {30, [](TBRMChat& c) { c.PasarLineaPrimera(); }, 12, 0},
      {30, [](TBRMChat& c) { c.PasarLineaAnterior(); }, 0, 0},
      {30, [](TBRMChat& c) { c.PasarLineaAnterior(); }, 5, 4},
      {30, [](TBRMChat& c) { c.PasarLineaSiguiente(false); }, 3, 4},
      {30, [](TBRMChat& c) { c.PasarLineaSiguiente(false); }, 9, 9},
      {30, [](TBRMChat& c) { c.PasarLineaSiguiente(false); }, 30, 9},  // pulled back to the last 21
      {30, [](TBRMChat& c) { c.PasarLineaSiguiente(true); }, 29, 30},
      {30, [](TBRMChat& c) { c.PasarLineaSiguiente(true); }, 30, 30},
      {10, [](TBRMChat& c) { c.PasarLineaSiguiente(false); }, 0, 0},
  };
  for (const Caso& caso : casos) {
    chat.BorrarChat();
    AnyadirLineas(caso.lineas);
    // PasarLineaUltima(true) puts the index at the line count, and each PasarLineaAnterior steps
    // back one, reaching inicio.
    chat.PasarLineaUltima(true);
    for (int i = caso.lineas; i > caso.inicio; --i) chat.PasarLineaAnterior();
    ASSERT_EQ(chat.IndiceChat(), caso.inicio);
    caso.paso(chat);
    EXPECT_EQ(chat.IndiceChat(), caso.indice) << caso.lineas << " lines from " << caso.inicio;
  }
}

TEST_F(ChatTest, PendingLineWhenThePanelIsClosedOrTheLineIsOutOfView) {
  chat.PanelChatVisible = true;
  AnyadirLineas(20);
  EXPECT_FALSE(chat.ChatPendiente);
  AnyadirLineas(1);  // 21 lines from line 0: the last one is at the rule's edge
  EXPECT_TRUE(chat.ChatPendiente);

  chat.ChatPendiente = false;
  chat.PasarLineaUltima(true);  // the view waits below the last line: the next one shows at the top
  AnyadirLineas(1);
  EXPECT_FALSE(chat.ChatPendiente);

  chat.PanelChatVisible = false;
  chat.PasarLineaUltima(true);
  AnyadirLineas(1);
  EXPECT_TRUE(chat.ChatPendiente);
}

TEST_F(ChatTest, ClearingEmptiesTheListAndTheView) {
  AnyadirLineas(30);
  chat.PasarLineaUltima(false);
  chat.BorrarChat();
  EXPECT_TRUE(chat.ListaChat().empty());
  EXPECT_EQ(chat.IndiceChat(), 0);
  EXPECT_TRUE(Pintar().empty());
}

TEST_F(ChatTest, OldestLinesGoPastTheCapAndTheViewStaysOnItsLine) {
  // At the kMaxLineasGuardadas cap the oldest line is dropped, and IndiceChat drops by one so the
  // view stays on the same line.
  AnyadirLineas(static_cast<int>(TBRMChat::kMaxLineasGuardadas));
  chat.PasarLineaUltima(false);
  const int indice = chat.IndiceChat();
  chat.InsertarLineaChat("Ana", "una mas");
  EXPECT_EQ(chat.ListaChat().size(), TBRMChat::kMaxLineasGuardadas);
  EXPECT_EQ(chat.ListaChat().front().Texto, "l1");
  EXPECT_EQ(chat.IndiceChat(), indice - 1);
}

TEST_F(ChatTest, DrawingFailureIsReportedWithCodeOne) {
  int codigo = 0;
  // A drawing failure is caught and reported through OnError with code 1 instead of escaping
  // PintarChat.
  chat.OnError = [&](int cod, std::string_view) { codigo = cod; };
  chat.InsertarLineaChat("Ana", "hola");
  lienzo.fallar = true;
  EXPECT_NO_THROW(chat.PintarChat(16, 96, false));
  EXPECT_EQ(codigo, 1);
}

TEST_F(ChatTest, StartsBesideTheLeftEdgeOrCentredOnWideSurfaces) {
  EXPECT_EQ(chat.X, 10);
  EXPECT_EQ(chat.Y, 80);
  // A 720-pixel canvas moves the starting X of a newly built chat from 10 to 50.
  lienzo.ancho = 720;
  TBRMChat ancho(motor, lienzo, sonidos, nullptr);
  EXPECT_EQ(ancho.X, 50);
}

TEST(ColorJugador, GameAuthorsAndTheReservedNameComeBeforeTheSession) {
  // The lookup calls "cpu" and "VANTRIX" ordinary players, yet the cases expect the system and
  // reserved colours, so those checks come before the role. A missing lookup gives
  // kColorDesconocido.
  const BuscarPapel papel = [](std::string_view nombre) {
    if (nombre == "Ana") return PapelJugador::Local;
    if (nombre == "Host") return PapelJugador::MasterOServidor;
    if (nombre == "Luis" || nombre == "cpu" || nombre == "VANTRIX") return PapelJugador::Otro;
    return PapelJugador::NoEncontrado;
  };
  struct Caso {
    const char* nombre;
    std::uint32_t color;
  };
  const Caso casos[] = {
      {"CPU", kColorSistema},       {"cpu", kColorSistema},       {"ERROR", kColorSistema},
      {"VANTRIX", kColorReservado}, {"Vantrix", kColorReservado}, {"Host", kColorMaster},
      {"Ana", kColorLocal},         {"Luis", kColorOtro},         {"Nadie", kColorDesconocido}};
  for (const Caso& caso : casos) EXPECT_EQ(ColorJugador(caso.nombre, papel), caso.color) << caso.nombre;
  EXPECT_EQ(ColorJugador("Ana", nullptr), kColorDesconocido);
}

}  // namespace
}  // namespace vantrix::chat::testing
