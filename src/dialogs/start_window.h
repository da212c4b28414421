#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantrix::platform {
class IniFile;
}

namespace vantrix::dialogs {

// The logo file name: key "Logo" of section "Graficos" of the settings ("Logo.bmp" by default) for a
// plain install, "LogoD" ("LogoD.bmp") for a per-user install.
std::string NombreLogo(const platform::IniFile& configuracion, bool instalacionPorUsuario);

// True for a plain file name: not empty, no folder separators, not "." or "..". The logo name comes
// from a settings file, and must never lead outside the program's "Graficos" folder.
bool EsNombreDeFicheroSimple(std::string_view nombre);

// Which pixels of a logo belong to the start window: every pixel whose colour differs from the colour
// of the top-left pixel. One byte per pixel, row by row; 1 belongs.
struct FormaLogo {
  int ancho = 0;
  int alto = 0;
  std::vector<std::uint8_t> dentro;
  bool Pertenece(int x, int y) const { return dentro[static_cast<std::size_t>(y) * ancho + x] != 0; }
};

FormaLogo CalcularFormaLogo(const SDL_Surface& logo);

// The start window: the logo alone, borderless, on top, centred, shaped like the logo where the video
// driver can shape windows and a plain logo-sized window otherwise. Shown while the game starts.
class TF_Inicio {
 public:
  // Reads "Vantrix Online.ini" of the data folder and opens the window. On a missing or unreadable logo
  // returns null and sets `error` to the text to show the player.
  static std::unique_ptr<TF_Inicio> Crear(const std::filesystem::path& carpetaPrograma,
                                          const std::filesystem::path& carpetaDatos, std::string& error);
  // Crear, or on failure the error box and the end of the process: the game cannot start without it.
  static std::unique_ptr<TF_Inicio> CrearOTerminar(const std::filesystem::path& carpetaPrograma,
                                                   const std::filesystem::path& carpetaDatos);
  struct CerrarVentana {
    void operator()(SDL_Window* ventana) const { SDL_DestroyWindow(ventana); }
  };
  using VentanaPtr = std::unique_ptr<SDL_Window, CerrarVentana>;

  TF_Inicio(VentanaPtr ventana, bool conForma) : ventana_(std::move(ventana)), conForma_(conForma) {}

  SDL_Window* Ventana() const { return ventana_.get(); }
  // False when the video driver cannot shape windows and a plain rectangle shows the logo.
  bool ConForma() const { return conForma_; }

 private:
  VentanaPtr ventana_;
  bool conForma_;
};

}  // namespace vantrix::dialogs
