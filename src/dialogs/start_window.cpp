/*
 * Shows the start-up logo window. It reads the logo's file name from the configuration, loads the
 * image from the program's Graficos folder, and opens a borderless, always-on-top window cut to
 * the logo's non-background pixels. When shaping fails it falls back to a plain rectangular
 * window. CalcularFormaLogo makes a per-pixel mask, SuperficieDeForma turns it into the
 * colour-keyed surface that SDL shapes the window with, and PintarLogo paints the logo over black.
 * Crear reports failure as a null result plus a message; CrearOTerminar logs that message, shows
 * it in a box and exits.
 */
#include "dialogs/start_window.h"

#include <SDL_image.h>
#include <SDL_shape.h>

#include <cstdlib>
#include <system_error>

#include "platform/ini_file.h"
#include "shell/log/log.h"

namespace vantrix::dialogs {
namespace {

constexpr char kTitulo[] = "Inicio";
constexpr char kFicheroConfiguracion[] = "Vantrix Online.ini";
// Masking off the alpha byte means pixels are compared by colour only.
constexpr Uint32 kColorRgb = 0x00FFFFFF;  // ARGB8888 without its alpha

struct LiberarSuperficie {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Superficie = std::unique_ptr<SDL_Surface, LiberarSuperficie>;

// The file system is asked first; when it cannot answer, for example because a path does not
// exist, the normalised paths are compared as text.
bool MismaCarpeta(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code error;
  const bool iguales = std::filesystem::equivalent(a, b, error);
  if (!error) return iguales;
  return a.lexically_normal() == b.lexically_normal();
}

Superficie CargarLogo(const std::filesystem::path& fichero) {
  Superficie leida(IMG_Load(fichero.string().c_str()));
  if (!leida) return nullptr;
  // Converting to ARGB8888 lets Pixel read each pixel as one 32-bit word.
  return Superficie(SDL_ConvertSurfaceFormat(leida.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

Uint32 Pixel(const SDL_Surface& s, int x, int y) {
  // Rows are pitch bytes apart, which can be more than width times 4, so each row is located in
  // bytes before 32-bit pixels are indexed.
  const auto* fila = static_cast<const std::uint8_t*>(s.pixels) + static_cast<std::size_t>(y) * s.pitch;
  return reinterpret_cast<const Uint32*>(fila)[x];
}

// The shape SDL cuts the window to: white where the logo belongs, black (the key) elsewhere.
Superficie SuperficieDeForma(const FormaLogo& forma) {
  Superficie s(SDL_CreateRGBSurfaceWithFormat(0, forma.ancho, forma.alto, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!s) return nullptr;
  for (int y = 0; y < forma.alto; ++y) {
    auto* fila = reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(s->pixels) +
                                           static_cast<std::size_t>(y) * s->pitch);
    for (int x = 0; x < forma.ancho; ++x) fila[x] = forma.Pertenece(x, y) ? 0xFFFFFFFF : 0xFF000000;
  }
  return s;
}

SDL_Window* CrearVentanaConForma(const FormaLogo& forma) {
  const Uint32 flags =
      SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_HIDDEN;
  SDL_Window* ventana = SDL_CreateShapedWindow(kTitulo, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                               forma.ancho, forma.alto, flags);
  if (ventana == nullptr) return nullptr;
  Superficie mascara = SuperficieDeForma(forma);
  SDL_WindowShapeMode modo;
  // With a colour key, mask pixels equal to opaque black are cut away, which matches the black
  // written for pixels outside the logo.
  modo.mode = ShapeModeColorKey;
  modo.parameters.colorKey = SDL_Color{0, 0, 0, 255};
  if (!mascara || SDL_SetWindowShape(ventana, mascara.get(), &modo) != 0) {
    SDL_DestroyWindow(ventana);
    return nullptr;
  }
  return ventana;
}

SDL_Window* CrearVentanaSencilla(int ancho, int alto) {
  return SDL_CreateWindow(
      kTitulo, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ancho, alto,
      SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_HIDDEN);
}

// Paints the logo's own pixels on black; the top-left colour is see-through.
bool PintarLogo(SDL_Window* ventana, SDL_Surface& logo) {
  SDL_Surface* destino = SDL_GetWindowSurface(ventana);
  if (destino == nullptr) return false;
  SDL_FillRect(destino, nullptr, SDL_MapRGB(destino->format, 0, 0, 0));
  // The logo's top-left colour is skipped in the blit, so background pixels leave the black fill
  // showing. This is the same background rule CalcularFormaLogo uses for the shape.
  SDL_SetColorKey(&logo, SDL_TRUE, Pixel(logo, 0, 0));
  return SDL_BlitSurface(&logo, nullptr, destino, nullptr) == 0 && SDL_UpdateWindowSurface(ventana) == 0;
}

}  // namespace

std::string NombreLogo(const platform::IniFile& configuracion, bool instalacionPorUsuario) {
  // The caller passes true when the program and data folders differ; that selects the LogoD entry
  // and its default name.
  return instalacionPorUsuario ? configuracion.readString("Graficos", "LogoD", "LogoD.bmp")
                               : configuracion.readString("Graficos", "Logo", "Logo.bmp");
}

bool EsNombreDeFicheroSimple(std::string_view nombre) {
  // Accepts only a single entry name: not empty, not "." or "..", and with no slash or backslash,
  // so the path stays directly inside Graficos.
  return !nombre.empty() && nombre != "." && nombre != ".." &&
         nombre.find_first_of("/\\") == std::string_view::npos;
}

FormaLogo CalcularFormaLogo(const SDL_Surface& logo) {
  FormaLogo forma;
  forma.ancho = logo.w;
  forma.alto = logo.h;
  // The mask is row-major, w times h entries, all starting outside; an empty image or a failed
  // conversion returns it this way.
  forma.dentro.assign(static_cast<std::size_t>(logo.w) * logo.h, 0);
  if (logo.w == 0 || logo.h == 0) return forma;
  Superficie argb(SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&logo), SDL_PIXELFORMAT_ARGB8888, 0));
  if (!argb) return forma;
  // The top-left pixel's colour is taken as the background. Any pixel of another colour belongs to
  // the shape.
  const Uint32 fondo = Pixel(*argb, 0, 0) & kColorRgb;
  for (int y = 0; y < logo.h; ++y) {
    for (int x = 0; x < logo.w; ++x) {
      forma.dentro[static_cast<std::size_t>(y) * logo.w + x] = (Pixel(*argb, x, y) & kColorRgb) != fondo;
    }
  }
  return forma;
}

std::unique_ptr<TF_Inicio> TF_Inicio::Crear(const std::filesystem::path& carpetaPrograma,
                                            const std::filesystem::path& carpetaDatos, std::string& error) {
  platform::IniFile configuracion;
  configuracion.load(carpetaDatos / kFicheroConfiguracion);  // a missing file gives the defaults
  const std::string nombre = NombreLogo(configuracion, !MismaCarpeta(carpetaPrograma, carpetaDatos));
  // The message is set before any check, so every early return carries it; it is cleared only when
  // the window is ready.
  error = "File not found ..\\Graficos\\" + nombre;
  if (!EsNombreDeFicheroSimple(nombre)) return nullptr;
  Superficie logo = CargarLogo(carpetaPrograma / "Graficos" / nombre);
  // A logo of zero width or height is treated like a missing file.
  if (!logo || logo->w == 0 || logo->h == 0) return nullptr;

  const FormaLogo forma = CalcularFormaLogo(*logo);
  VentanaPtr ventana(CrearVentanaConForma(forma));
  // This records whether the window got its shape before the plain fallback replaces it.
  const bool conForma = ventana != nullptr;
  if (!conForma) ventana.reset(CrearVentanaSencilla(logo->w, logo->h));
  if (!ventana) return nullptr;
  // The window is shown before painting, and its surface is updated only after the blit.
  SDL_ShowWindow(ventana.get());
  if (!PintarLogo(ventana.get(), *logo)) return nullptr;
  auto inicio = std::make_unique<TF_Inicio>(std::move(ventana), conForma);
  error.clear();
  return inicio;
}

std::unique_ptr<TF_Inicio> TF_Inicio::CrearOTerminar(const std::filesystem::path& carpetaPrograma,
                                                     const std::filesystem::path& carpetaDatos) {
  std::string error;
  std::unique_ptr<TF_Inicio> inicio = Crear(carpetaPrograma, carpetaDatos, error);
  if (inicio) return inicio;
  // The message is also logged, so it is seen where no message box can appear; the process then
  // ends with EXIT_FAILURE.
  shell::AnyadirLog("ERROR " + error, true);  // also seen where no message box can be shown (headless)
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Vantrix Online", error.c_str(), nullptr);
  std::exit(EXIT_FAILURE);
}

}  // namespace vantrix::dialogs
