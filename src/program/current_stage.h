#pragma once

#include <string>
#include <string_view>

namespace vantrix::stage {
struct TBRMInfoMapa;
}

namespace vantrix::program {

struct Game;

// Stage identifiers reach the stage folder's path: only plain names of at most 64 characters, with
// no separators, "..", ":" or blanks, are taken, whoever supplies them.
bool IdentificadorValido(std::string_view identificador);

// Loads the catalogue entry `entrada` as the chosen stage, or with null leaves no stage chosen. The
// entry comes from the catalogue, never from a received text: callers look identifiers up first.
void CargarFase(Game& juego, const stage::TBRMInfoMapa* entrada);
// The message of a stage load error, if it has one; an old stage also offers its update.
// `mapaMasNuevo`: the error came from a map layer written by a newer editor.
void MostrarErrorCarga(Game& juego, int codigo, bool mapaMasNuevo, const std::string& identificador);
// A new game: no stage is passed any more, every score is 0, and no stage is chosen.
void ReiniciarPartida(Game& juego);
// The loaded stage goes with its musics and every sprite made for it.
void LiberarFase(Game& juego);

}  // namespace vantrix::program
