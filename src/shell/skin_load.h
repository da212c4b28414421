#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/image_list.h"
#include "shell/skin_records.h"
#include "sound/sound.h"

namespace vantrix::shell {

// What loading a skin reads from and fills: the skin file in CarpetaDatos/Skins, pictures from
// CarpetaPrograma/Graficos into the image list, music from CarpetaPrograma/Musica into the sound engine.
struct DestinoSkin {
  std::filesystem::path CarpetaPrograma;
  std::filesystem::path CarpetaDatos;
  platform::ImageList& imagenes;
  sound::Sound& musica;
  // Called with the file name of a picture that exists but cannot be loaded; the caller queues the
  // notice (text m101 followed by the name). Start-up goes on.
  std::function<void(const std::string& fichero)> errorDeImagen;
};

// Reads the skin `nombreSkin` and loads what it names. A missing file gives every default; a skin
// name that is not a plain file name is logged and read as no file. Must run after the image list
// holds graficos.dxg, whose "Cockpit", "DisplayChat", "LedJugador1".."8", "MenuChat", "MenuJugar",
// "MenuSalir", "MenuFase" and "Vida" the skin's files replace.
TSkin CargarSkin(std::string_view nombreSkin, const DestinoSkin& destino);

}  // namespace vantrix::shell
