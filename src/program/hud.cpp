/*
 * Draws the play HUD and the overlay above the sprites onto a HudCanvas, using only the plain
 * values in DatosMarcador and DatosPantalla. PintarSobreSprites calls PintarMarcador first. That
 * lays down the score panel picture, then the power-up bar, weapon name, time, lives, stage name
 * and level, speed bar, scores and position markers. After the HUD come the state pictures, the
 * frame counters, the online rows and the 4:3 guide. HUD positions are shifted by desplazamiento
 * so the 4:3 layout sits inside a wider canvas; the online rows hang from the surface's right and
 * bottom edges instead.
 */
#include "program/hud.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "program/hud_canvas.h"

namespace vantrix::program {

namespace {

// The nine power-up cells from left to right; index i pairs with patronesCeldas[i] and is drawn at
// x = 5 + 40 * i.
constexpr std::array<const char*, 9> kCeldas = {"arma_speed",    "arma_missile", "arma_normal",
                                                "arma_uplaser",  "arma_diagonal", "arma_ripple",
                                                "arma_laser",    "arma_option",   "arma_shield"};
constexpr int kXCelda = 5;
constexpr int kPasoCelda = 40;
constexpr int kYCelda = 447;
constexpr int kAlphaCelda = 150;
constexpr int kAlphaRecuadro = 180;
constexpr int kXRecuadro = 385;
constexpr int kYRecuadro = 458;
constexpr int kAnchoCampoArma = 208;
constexpr int kCeldaGrande = 16;
constexpr int kCeldaPeque = 8;
constexpr int kMaxVidas = 9;
constexpr int kLargoTira = 105;
constexpr int kXTira = 13;
constexpr int kMaxLetrasNombre = 9;
constexpr Uint32 kAmarillo = 0xFFFF00;
constexpr SDL_Rect kParteBandera{0, 0, 28, 16};  // of the flag picture, whatever its size

// Zero-padded to `cifras` digits, as "000" and "0000000" print.
std::string Cifras(std::int64_t valor, int cifras) {
  // The width is a minimum. Cifras(5, 3) gives "005" and Cifras(12345, 3) gives "12345". A
  // negative value keeps its sign inside the width, so -5 gives "-05".
  char texto[24];
  std::snprintf(texto, sizeof texto, "%0*lld", cifras, static_cast<long long>(valor));
  return texto;
}

std::string Mayusculas(std::string texto) {
  // Each char goes through unsigned char before toupper, which needs a value in that range.
  std::transform(texto.begin(), texto.end(), texto.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return texto;
}

int Largo(const std::string& texto) { return static_cast<int>(texto.size()); }

void PintarBarra(HudCanvas& lienzo, const DatosMarcador& d) {
  for (std::size_t i = 0; i < kCeldas.size(); ++i) {
    const int x = d.desplazamiento + kXCelda + kPasoCelda * static_cast<int>(i);
    const int patron = d.patronesCeldas[i];
    // With transparencies on, the cell background is stretched into 44 x 32 at alpha 150;
    // otherwise it is drawn plain at its own size. The icon goes on top either way, with the same
    // pattern.
    if (d.Transparencias) {
      lienzo.DrawAlpha("arma_fondo", patron, SDL_Rect{x, kYCelda, 44, 32}, kAlphaCelda);
    } else {
      lienzo.Draw("arma_fondo", patron, x, kYCelda);
    }
    lienzo.Draw(kCeldas[i], patron, x, kYCelda);
  }
}

void PintarNombreArma(HudCanvas& lienzo, const DatosMarcador& d) {
  const int x = d.desplazamiento + kXRecuadro;
  if (d.Transparencias) {
    lienzo.DrawAlpha("arma_recuadro_fondo", 0, SDL_Rect{x, kYRecuadro, 251, 20}, kAlphaRecuadro);
  } else {
    lienzo.Draw("arma_recuadro_fondo", 0, x, kYRecuadro);
  }
  lienzo.Draw("arma_recuadro", 0, x, kYRecuadro);
  // Centres the name in a 208-pixel field at 16 pixels a letter. A 5-letter name gives (208 - 80)
  // / 2 = 64, so x = 391 + 64. A name of more than 13 letters gets a negative offset and starts
  // left of 391.
  const int centrado = (kAnchoCampoArma - kCeldaGrande * Largo(d.NomArma)) / 2;
  lienzo.TextOut(kFuenteGrandeAzul, d.desplazamiento + 391 + centrado, 461, d.NomArma);
}

void PintarFase(HudCanvas& lienzo, const DatosMarcador& d) {
  const std::string nombre = Mayusculas(d.NombreFase);
  // The name is centred on x 205 at 8 pixels a letter, so a 10-letter name starts at 205 - 40 =
  // 165.
  lienzo.TextOut(kFuentePequeAzul, d.desplazamiento + 205 - kCeldaPeque * Largo(nombre) / 2, 27, nombre);
  // The level word followed by two digits, for example "NIVEL:03".
  lienzo.TextOut(kFuentePequeAzul, d.desplazamiento + 339, 27, d.textoNivel + ":" + Cifras(d.NivelFase, 2));
}

void PintarVelocidad(HudCanvas& lienzo, const DatosMarcador& d) {
  // A speed set by a scroll event shows the single locked picture. Otherwise there is one bar
  // pattern per speed step, each 4 pixels apart, so speed 0 draws nothing.
  if (d.velocidadBloqueada) {
    lienzo.Draw("BarraVelocidadBloqueada", 0, d.desplazamiento + 434, 23);
    return;
  }
  for (int i = 0; i < d.VelocidadScroll; ++i) lienzo.Draw("BarraVelocidad", i, d.desplazamiento + 434 + 4 * i, 23);
}

void PintarPosiciones(HudCanvas& lienzo, const DatosMarcador& d) {
  for (const NaveMarcador& nave : d.naves) {
    lienzo.Draw(nave.Local ? "PosNave1" : "PosNave2", 0, d.desplazamiento + XPosicion(nave.X, d.AnchoMapa), 23);
  }
}

// A remote ship in play and alive gets its name over it, centred on its 32 pixels.
void PintarNombreSobreNave(HudCanvas& lienzo, std::string_view fuente, const NaveMarcador& nave, double mundoX,
                           double mundoY) {
  // The local ship is skipped, and so is any ship that is not both playing and alive.
  if (nave.Local || !nave.Jugando || !nave.Vivo) return;
  // Centres the name on the ship's 32-pixel width: a 3-letter name gives (32 - 24) / 2 = 4, and
  // names of more than 4 letters overhang both sides. The text sits 10 pixels above the ship's
  // rounded screen y.
  const int x = static_cast<int>(std::lround(nave.X + mundoX)) + (32 - kCeldaPeque * Largo(nave.Nombre)) / 2;
  lienzo.TextOut(fuente, x, static_cast<int>(std::lround(nave.Y + mundoY)) - 10, nave.Nombre);
}

std::string_view FuenteFila(const NaveMarcador& nave) {
  // Red when the ship lacks the stage. Otherwise blue for the local ship, green for a remote ship
  // in play and yellow for a remote ship not in play.
  if (!nave.TengoLaFase) return kFuentePequeRoja;
  if (nave.Local) return kFuentePequeAzul;
  return nave.Jugando ? kFuentePequeVerde : kFuentePequeAmarilla;
}

// One row per ship from the bottom of the surface, and the names of the remote ships in play over them.
void PintarFilas(HudCanvas& lienzo, const DatosMarcador& d, const DatosPantalla& p) {
  const int n = static_cast<int>(d.naves.size());
  for (int i = 0; i < n; ++i) {
    const NaveMarcador& nave = d.naves[static_cast<std::size_t>(i)];
    // Rows are 12 pixels apart and the last ends 25 pixels above the bottom. With a surface 480
    // high and 3 ships, the rows sit at y 419, 431 and 443.
    const int y = p.altoSuperficie - 12 * n + 12 * i - 25;
    const int ancho = p.anchoSuperficie;
    // The flag picture is "Pais" plus the colour index; its top-left 28 x 16 part is shrunk into a
    // 20 x 10 box 160 pixels from the right edge.
    lienzo.DrawPart("Pais" + std::to_string(nave.IndiceColor), 0, kParteBandera,
                    SDL_Rect{ancho - 160, y - 2, 20, 10});
    const std::string_view fuente = FuenteFila(nave);
    // Names are cut to nine letters, then upper-cased; the seven-digit stage points start 64
    // pixels from the right edge.
    lienzo.TextOut(fuente, ancho - 144, y, Mayusculas(nave.Nombre.substr(0, kMaxLetrasNombre)));
    lienzo.TextOut(fuente, ancho - 64, y, Cifras(nave.PuntosFase, 7));
    PintarNombreSobreNave(lienzo, fuente, nave, p.mundoX, p.mundoY);
  }
}

}  // namespace

std::string_view FuenteTiempo(int tiempoRestante) {
  // Below 10 is red, 10 to 19 is yellow, and 20 or more is blue; a negative time is also red.
  if (tiempoRestante < 10) return kFuenteGrandeRoja;
  return tiempoRestante < 20 ? kFuenteGrandeAmarilla : kFuenteGrandeAzul;
}

// A stage without width puts every marker at the strip's start.
int XPosicion(double x, int anchoMapa) {
  if (anchoMapa <= 0) return kXTira;
  // Scales x onto the 105-pixel strip and caps it at the strip's end. On a stage 2100 wide, x 1000
  // gives 13 + 50 = 63, and x 3000 stays at 13 + 105 = 118.
  return kXTira + static_cast<int>(std::nearbyint(std::min(x * kLargoTira / anchoMapa, double{kLargoTira})));
}

void PintarMarcador(HudCanvas& lienzo, const DatosMarcador& d) {
  // The score panel goes first: the time, like the scores, is written on one of its plates.
  lienzo.Draw("marcador", 0, d.desplazamiento + 1, 4);
  PintarBarra(lienzo, d);
  PintarNombreArma(lienzo, d);
  lienzo.TextOut(FuenteTiempo(d.TiempoRestante), d.desplazamiento + 321, 7, Cifras(d.TiempoRestante, 3));
  lienzo.Draw("vida", 0, d.desplazamiento + 300, 23);
  // Lives are drawn as a single digit: the count is clamped to 0..9, so 12 lives shows 9.
  lienzo.TextOut(kFuenteGrandeAzul, d.desplazamiento + 300, 25, std::to_string(std::clamp(d.Vidas, 0, kMaxVidas)));
  PintarFase(lienzo, d);
  PintarVelocidad(lienzo, d);
  lienzo.TextOut(kFuenteGrandeAzul, d.desplazamiento + 124, 7, Cifras(d.PuntosFase, 7));
  lienzo.TextOut(kFuenteGrandeAzul, d.desplazamiento + 496, 7, Cifras(d.Puntos, 7));
  PintarPosiciones(lienzo, d);
}

void PintarSobreSprites(HudCanvas& lienzo, const DatosMarcador& marcador, const DatosPantalla& p) {
  PintarMarcador(lienzo, marcador);
  const int desplazamiento = marcador.desplazamiento;
  if (p.entrando) lienzo.Draw("Start", 0, desplazamiento + 280, 232);
  if (p.gameOver) lienzo.Draw(p.timeOver ? "TimeOver" : "GameOver", 0, desplazamiento + 260, 232);
  // fps has a value only while frames are being counted, and the sprite count is shown only
  // alongside it.
  if (p.fps) {
    lienzo.TextOut(kFuentePequeAzul, desplazamiento + 575, 27, "FPS:" + std::to_string(*p.fps));
    lienzo.TextOut(kFuentePequeAzul, desplazamiento + 506, 27, "SPR:" + std::to_string(p.sprites));
  }
  // The online rows are placed from the surface's size, not from desplazamiento, so they follow
  // the real right and bottom edges.
  if (p.conectado) PintarFilas(lienzo, marcador, p);
  // The right edge of the 4:3 area, on the logical canvas as it stands.
  if (p.Corte43) lienzo.Line(640, 0, 640, 480, kAmarillo);
}

void PintarNombresLobby(HudCanvas& lienzo, const std::vector<NaveMarcador>& naves, double mundoX, double mundoY) {
  // Each ship goes through the same filter as in play, so the local ship, ships not in play and
  // dead ships get no name.
  for (const NaveMarcador& nave : naves) PintarNombreSobreNave(lienzo, kFuentePequeVerde, nave, mundoX, mundoY);
}

}  // namespace vantrix::program
