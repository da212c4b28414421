#include "dialogs/dialog_geometry.h"

#include <algorithm>
#include <cmath>

namespace vantrix::dialogs {
namespace {

// Design sizes of the message window at 96 pixels per inch.
constexpr double kAnchoPorBoton = 160;
constexpr double kMargenLateral = 20;
constexpr double kMargenesTexto = 40;  // both sides of the text together
constexpr double kMargenSuperiorTexto = 24;
constexpr double kAnchoMinimoTexto = 300;
constexpr double kAnchoMaximoTexto = 600;
constexpr double kAltoSinTexto = 90;
constexpr double kAnchoBoton = 140;
constexpr double kAltoBoton = 29;
constexpr double kMargenInferiorBoton = 12;

// Design sizes of the wait window.
constexpr double kMargenSuperiorEspera = 32;
constexpr double kAnchoMinimoEspera = 250;
constexpr double kAnchoMaximoEspera = 580;
constexpr double kMargenesEsperaY = 64;

int TotalAnchoBotones(double s, const BotonesVisibles& visibles) {
  const int porBoton = Redondear(kAnchoPorBoton * s);
  const int cuantos = static_cast<int>(std::count(visibles.begin(), visibles.end(), true));
  // The centre button keeps to the middle of the window while the side buttons keep to the edges; in a
  // window narrower than three buttons it would lie over its neighbour, so it always gets their room.
  const bool centroConVecino = visibles[1] && (visibles[0] || visibles[2]);
  return (centroConVecino ? 3 : cuantos) * porBoton;
}

}  // namespace

int Redondear(double valor) {
  const double abajo = std::floor(valor);
  const double resto = valor - abajo;
  double entero = abajo;
  if (resto > 0.5 || (resto == 0.5 && std::fmod(abajo, 2.0) != 0.0)) entero += 1.0;
  return static_cast<int>(entero);
}

GeometriaMensaje CalcularGeometriaMensaje(double s, const BotonesVisibles& visibles, SDL_Point textoNatural) {
  GeometriaMensaje g;
  g.visibles = visibles;
  const int anchoBotones = TotalAnchoBotones(s, visibles);
  const int margen = Redondear(kMargenLateral * s);

  int anchoTexto = std::max(
      {textoNatural.x, Redondear(kAnchoMinimoTexto * s), anchoBotones - Redondear(kMargenesTexto * s)});
  if (kAnchoMaximoTexto * s < anchoTexto) anchoTexto = Redondear(kAnchoMaximoTexto * s);
  g.texto = {margen, Redondear(kMargenSuperiorTexto * s), anchoTexto, textoNatural.y};

  g.ventana.x = std::max(anchoBotones, anchoTexto + Redondear(kMargenesTexto * s));
  g.ventana.y = Redondear(kAltoSinTexto * s) + textoNatural.y;

  const int anchoBoton = Redondear(kAnchoBoton * s);
  const int altoBoton = Redondear(kAltoBoton * s);
  const int arriba = g.ventana.y - Redondear(kMargenInferiorBoton * s) - altoBoton;
  g.botones[0] = {margen, arriba, anchoBoton, altoBoton};                             // left edge
  g.botones[1] = {(g.ventana.x - anchoBoton) / 2, arriba, anchoBoton, altoBoton};     // centred
  g.botones[2] = {g.ventana.x - margen - anchoBoton, arriba, anchoBoton, altoBoton};  // right edge
  return g;
}

GeometriaEspera CalcularGeometriaEspera(double s, SDL_Point textoNatural) {
  GeometriaEspera g;
  int ancho = textoNatural.x;
  if (kAnchoMinimoEspera * s > ancho) ancho = Redondear(kAnchoMinimoEspera * s);
  if (kAnchoMaximoEspera * s < ancho) ancho = Redondear(kAnchoMaximoEspera * s);
  g.texto = {Redondear(kMargenLateral * s), Redondear(kMargenSuperiorEspera * s), ancho, textoNatural.y};
  g.ventana = {Redondear(kMargenesTexto * s) + ancho, Redondear(kMargenesEsperaY * s) + textoNatural.y};
  return g;
}

SDL_Point Centrar(const SDL_Rect& principal, SDL_Point propio) {
  return {principal.x + (principal.w - propio.x) / 2, principal.y + (principal.h - propio.y) / 2};
}

}  // namespace vantrix::dialogs
