#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantrix::chat {

class ChatTextBox;
class TBRMChat;

// What sending a typed line needs from the game: the session's players, the online engine and the
// screens around the chat. Offline, the game is its own server and sending goes nowhere.
class ChatSession {
 public:
  virtual ~ChatSession() = default;
  // The name of the ship with this player index; nothing when there is none.
  virtual std::optional<std::string> NombreJugador(int indice) const = 0;
  // A player of the session has this name (ignoring case).
  virtual bool HayJugador(std::string_view nombre) const = 0;
  virtual bool Soy_Servidor() const = 0;
  // The chat game message to everyone: kind 3, the player index, the text and its terminator.
  virtual void EnviarMensajeChat(int indice, std::string_view texto) = 0;
  // A private line named nobody of the session: the "no player with the name" message, then the name.
  virtual void AvisarJugadorInexistente(std::string_view nombre) = 0;
  // Closes the end-of-stage summary; true when it was on screen.
  virtual bool CerrarResumen() = 0;
};

// Sends a line typed by player `indice` (not blank): a "/name text" line goes privately to that
// player, any other line to all. The line is shown here when this machine is the server or the line
// is private; other machines show what the server relays. Failures are logged, never thrown.
void EnviarChat(TBRMChat& chat, ChatSession& sesion, int indice, std::string_view texto);

// Enter in the chat box: sends a line that is not blank, then empties the box. During play the box
// hides; elsewhere the panel jumps to its last lines. The box keeps the focus.
void PulsarIntroChat(ChatTextBox& caja, TBRMChat& chat, ChatSession& sesion, int indice, bool enJuego);

}  // namespace vantrix::chat
