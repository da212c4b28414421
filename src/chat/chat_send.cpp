/*
 * Sends a typed chat line. EnviarChat wraps Enviar so that any std::exception is logged instead of
 * escaping. Enviar closes the stage summary, strips terminators and reads an optional "/name"
 * prefix. It then checks that the recipient exists, drops blank lines, sends through the session
 * and echoes the line into the panel when needed. PulsarIntroChat is the Enter handler: it calls
 * EnviarChat, then resets the box.
 */
#include "chat/chat_send.h"

#include <exception>
#include <string>

#include "chat/chat_text_box.h"
#include "chat/chat.h"
#include "chat/chat_line.h"
#include "platform/text.h"
#include "shell/log/log.h"

namespace vantrix::chat {
namespace {

constexpr std::string_view kTerminador = "$$";

// The terminator would end the message early on every machine that reads it.
std::string SinTerminadores(std::string_view texto) {
  std::string limpio;
  limpio.reserve(texto.size());
  // Each pair is skipped whole, and the scan does not look at the result again: "a$$$b" gives
  // "a$b" and "$$$$" gives "".
  for (std::size_t i = 0; i < texto.size(); ++i) {
    if (texto.substr(i, kTerminador.size()) == kTerminador) {
      i += kTerminador.size() - 1;
      continue;
    }
    limpio += texto[i];
  }
  return limpio;
}

// "/name words": the recipient runs to the first blank, the words follow it.
struct Privado {
  std::string destinatario;
  std::string palabras;
};

std::optional<Privado> LeerPrivado(std::string_view texto) {
  if (texto.empty() || texto.front() != '/') return std::nullopt;
  const std::string_view resto = texto.substr(1);
  const std::size_t blanco = resto.find(' ');
  // With no blank, everything after the slash is the recipient and the words are empty, so "/bob"
  // gives recipient "bob".
  if (blanco == std::string_view::npos) return Privado{std::string(resto), ""};
  // Only the words are trimmed: "/bob   hi " gives "bob" and "hi".
  return Privado{std::string(resto.substr(0, blanco)), std::string(platform::trim(resto.substr(blanco + 1)))};
}

void Enviar(TBRMChat& chat, ChatSession& sesion, int indice, std::string_view escrito) {
  if (sesion.CerrarResumen()) chat.PanelChatVisible = true;
  const std::string texto = SinTerminadores(escrito);
  const std::optional<Privado> privado = LeerPrivado(texto);
  // This check comes before the blank test, so "/nobody" with no words still gets the warning.
  if (privado && !sesion.HayJugador(privado->destinatario)) {
    sesion.AvisarJugadorInexistente(privado->destinatario);
    return;
  }
  // An empty chat message makes every receiver drop the rest of its frame.
  if (platform::trim(texto).empty()) return;
  // The full cleaned text goes out, including any "/name" prefix. Parsing here only feeds the
  // recipient check and the local echo.
  sesion.EnviarMensajeChat(indice, texto);

  // A public line typed on a non-server machine is not echoed here; it appears when the server
  // relays it.
  if (!sesion.Soy_Servidor() && !privado) return;
  const std::string autor = sesion.NombreJugador(indice).value_or("???");
  if (privado) {
    chat.InsertarLineaChat(autor, "(" + privado->destinatario + ") " + privado->palabras, kColorPrivado);
  } else {
    chat.InsertarLineaChat(autor, texto);
  }
}

}  // namespace

void EnviarChat(TBRMChat& chat, ChatSession& sesion, int indice, std::string_view texto) {
  try {
    Enviar(chat, sesion, indice, texto);
  } catch (const std::exception& e) {
    shell::LogError(e, "ERROR al enviar el chat");
  }
}

void PulsarIntroChat(ChatTextBox& caja, TBRMChat& chat, ChatSession& sesion, int indice, bool enJuego) {
  if (!platform::trim(caja.Texto()).empty()) EnviarChat(chat, sesion, indice, caja.Texto());
  // The box is emptied even when its text was blank and nothing was sent.
  caja.Vaciar();
  if (enJuego) {
    caja.Visible = false;
  } else {
    chat.PasarLineaUltima(false);
  }
}

}  // namespace vantrix::chat
