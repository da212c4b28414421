/*
 * Tests EnviarChat and PulsarIntroChat against SesionFalsa, a fake session that records what is
 * sent and which warnings are raised, while the fixture's chat panel shows what is echoed locally.
 * Each test first sets the fake's flags: client or server, summary open, or sends that throw. It
 * then makes one call and checks three things: the sent list, the warnings and the panel's lines.
 */
#include "chat/chat_send.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "chat/chat_text_box.h"
#include "chat/chat_colours.h"
#include "chat_fixture.h"
#include "platform/text.h"
#include "shell/log/log.h"
#include "support/temp_dir.h"

namespace vantrix::chat::testing {
namespace {

// Answers player lookups from the jugadores map, records each send in enviados unless fallar makes
// it throw, and reports the resumen flag through CerrarResumen.
class SesionFalsa final : public ChatSession {
 public:
  std::optional<std::string> NombreJugador(int indice) const override {
    const auto encontrado = jugadores.find(indice);
    if (encontrado == jugadores.end()) return std::nullopt;
    return encontrado->second;
  }
  bool HayJugador(std::string_view nombre) const override {
    // The match ignores case, which is what lets "/bob" in a later test find "Bob".
    for (const auto& [indice, jugador] : jugadores)
      if (platform::equalsIgnoreCase(jugador, nombre)) return true;
    return false;
  }
  bool Soy_Servidor() const override { return servidor; }
  void EnviarMensajeChat(int indice, std::string_view texto) override {
    if (fallar) throw std::runtime_error("sin conexión");
    enviados.emplace_back(indice, texto);
  }
  void AvisarJugadorInexistente(std::string_view nombre) override { avisos.emplace_back(nombre); }
  // std::exchange returns the old flag and leaves false, so only the first call after resumen is
  // set reports an open summary.
  bool CerrarResumen() override { return std::exchange(resumen, false); }

  std::map<int, std::string> jugadores{{0, "Ana"}, {1, "Bob"}};
  bool servidor = true;  // offline the game is its own server
  bool resumen = false;
  bool fallar = false;
  std::vector<std::pair<int, std::string>> enviados;
  std::vector<std::string> avisos;
};

class EnviarChatTest : public ChatTest {
 protected:
  SesionFalsa sesion;
};

TEST_F(EnviarChatTest, OfflineLineAppearsAsThePlayersOwn) {
  chat.OnColorJugador = [](std::string_view nombre) { return nombre == "Ana" ? kColorLocal : kColorOtro; };
  EnviarChat(chat, sesion, 0, "hola a todos");
  ASSERT_EQ(chat.ListaChat().size(), 1u);
  EXPECT_EQ(chat.ListaChat()[0].Autor, "Ana");
  EXPECT_EQ(chat.ListaChat()[0].Texto, "hola a todos");
  EXPECT_EQ(chat.ListaChat()[0].Color, kColorLocal);
  EXPECT_EQ(sesion.enviados, (std::vector<std::pair<int, std::string>>{{0, "hola a todos"}}));
}

TEST_F(EnviarChatTest, TerminatorsAreRemovedAndALineOfNothingIsNotSent) {
  // Each "$$" pair is dropped left to right, so "a$$b$$$c" loses two pairs and keeps one lone "$",
  // giving "ab$c". The other two lines come down to nothing or blanks and send nothing.
  EnviarChat(chat, sesion, 0, "a$$b$$$c");
  EnviarChat(chat, sesion, 0, "$$$$");
  EnviarChat(chat, sesion, 0, " $$ ");
  EXPECT_EQ(sesion.enviados, (std::vector<std::pair<int, std::string>>{{0, "ab$c"}}));
  ASSERT_EQ(chat.ListaChat().size(), 1u);
  EXPECT_EQ(chat.ListaChat()[0].Texto, "ab$c");
}

TEST_F(EnviarChatTest, ClientLeavesTheEchoToTheServer) {
  // As a client the line still goes to the session, but nothing is put on the local panel.
  sesion.servidor = false;
  EnviarChat(chat, sesion, 1, "hola");
  EXPECT_EQ(sesion.enviados.size(), 1u);
  EXPECT_TRUE(chat.ListaChat().empty());
}

TEST_F(EnviarChatTest, PrivateLineToAPlayerIsShownHereInMagenta) {
  sesion.servidor = false;
  // The sent text keeps its double blank and loses only the "$$". The local echo puts the name in
  // brackets with a single blank after it, and it appears even on a client, in the private colour.
  EnviarChat(chat, sesion, 0, "/bob  nos vemos$$ luego");
  EXPECT_EQ(sesion.enviados, (std::vector<std::pair<int, std::string>>{{0, "/bob  nos vemos luego"}}));
  ASSERT_EQ(chat.ListaChat().size(), 1u);
  EXPECT_EQ(chat.ListaChat()[0].Autor, "Ana");
  EXPECT_EQ(chat.ListaChat()[0].Texto, "(bob) nos vemos luego");
  EXPECT_EQ(chat.ListaChat()[0].Color, kColorPrivado);
}

TEST_F(EnviarChatTest, PrivateLineToNobodyWarnsAndSendsNothing) {
  // A name no player has is passed to AvisarJugadorInexistente. A bare "/" warns with an empty
  // name.
  EnviarChat(chat, sesion, 0, "/Carla hola");
  EnviarChat(chat, sesion, 0, "/");
  EXPECT_EQ(sesion.avisos, (std::vector<std::string>{"Carla", ""}));
  EXPECT_TRUE(sesion.enviados.empty());
  EXPECT_TRUE(chat.ListaChat().empty());
}

TEST_F(EnviarChatTest, SenderWithoutShipIsShownAsQuestionMarks) {
  // Index 7 is not in jugadores, so NombreJugador gives no name.
  EnviarChat(chat, sesion, 7, "hola");
  ASSERT_EQ(chat.ListaChat().size(), 1u);
  EXPECT_EQ(chat.ListaChat()[0].Autor, "???");
}

TEST_F(EnviarChatTest, SendingClosesTheSummaryAndOpensThePanel) {
  sesion.resumen = true;
  EnviarChat(chat, sesion, 0, "hola");
  EXPECT_TRUE(chat.PanelChatVisible);
}

TEST_F(EnviarChatTest, FailureIsLoggedNotThrown) {
  vantrix::testing::TempDir carpeta;
  shell::EstablecerCarpetaLog(carpeta.path());
  sesion.fallar = true;
  EXPECT_NO_THROW(EnviarChat(chat, sesion, 0, "hola"));
  // The log folder is set back before the files are read.
  shell::EstablecerCarpetaLog({});
  EXPECT_TRUE(chat.ListaChat().empty());

  std::string escrito;
  for (const auto& fichero : std::filesystem::directory_iterator(carpeta.path()))
    escrito += vantrix::testing::TempDir::read(fichero.path());
  EXPECT_NE(escrito.find("ERROR std::runtime_error : sin conexión"), std::string::npos) << escrito;
  EXPECT_NE(escrito.find("ERROR al enviar el chat"), std::string::npos);
}

TEST_F(EnviarChatTest, EnterSendsEmptiesTheBoxAndShowsTheLastLines) {
  ChatTextBox caja;
  caja.Visible = caja.Foco = true;
  // With 30 lines, an IndiceChat of 9 means the view shows the last 21 lines.
  AnyadirLineas(30);

  caja.PonerTexto("   ");
  PulsarIntroChat(caja, chat, sesion, 0, false);
  EXPECT_TRUE(sesion.enviados.empty());
  EXPECT_EQ(caja.Texto(), "");
  EXPECT_EQ(chat.IndiceChat(), 9);

  caja.PonerTexto("hola");
  PulsarIntroChat(caja, chat, sesion, 0, true);
  EXPECT_EQ(sesion.enviados.size(), 1u);
  EXPECT_EQ(caja.Texto(), "");
  EXPECT_FALSE(caja.Visible);  // during play the line closes after sending
  EXPECT_TRUE(caja.Foco);
}

}  // namespace
}  // namespace vantrix::chat::testing
