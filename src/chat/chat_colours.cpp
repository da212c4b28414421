/*
 * Picks a chat author's colour: system authors and the reserved name get fixed colours before any
 * role lookup happens, and otherwise the role the lookup returns decides the colour.
 */
#include "chat/chat_colours.h"

#include "chat/chat_text.h"
#include "shell/util/md5.h"

namespace vantrix::chat {

std::uint32_t ColorJugador(std::string_view nombre, const BuscarPapel& buscarPapel) {
  if (EsAutorSistema(nombre)) return kColorSistema;
  if (shell::EsNombreReservado(nombre)) return kColorReservado;
  // With no lookup supplied, the author counts as not found and is drawn in kColorDesconocido.
  switch (buscarPapel ? buscarPapel(nombre) : PapelJugador::NoEncontrado) {
    case PapelJugador::MasterOServidor:
      return kColorMaster;
    case PapelJugador::Local:
      return kColorLocal;
    case PapelJugador::Otro:
      return kColorOtro;
    case PapelJugador::NoEncontrado:
      break;
  }
  return kColorDesconocido;
}

}  // namespace vantrix::chat
