#pragma once

#include <string>
#include <string_view>

#include "platform/ini_file.h"
#include "shell/skin_records.h"

namespace vantrix::shell {

inline constexpr int kMaxGraficosTitulo = 1000;
inline constexpr int kMaxMusicasTitulo = 100;
inline constexpr int kMaxGraficosLobby = 100;
inline constexpr int kMaxPuntos = 100;

// Every section and key of a skin file into a record, with the defaults for what is missing. Nothing
// is loaded here: file names are only checked (a name that is not a plain file name is logged and
// read as empty), and pictures keep AnimCount 0 until their images are loaded.
TSkin LeerSkin(const platform::IniFile& fichero);

// The image names the title and lobby pictures are registered under ("menu_pic007", "chat_pic03").
std::string NombreImagenTitulo(int indice);
std::string NombreImagenLobby(int indice);
// The sound engine's name of a title track ("Menu04").
std::string NombreMusicaTitulo(int indice);

// A file name from a skin, kept only when it is a plain name; otherwise empty, and the refusal logged.
std::string NombreFicheroSkin(std::string_view nombre);

}  // namespace vantrix::shell
