#pragma once

#include <SDL.h>

#include <initializer_list>
#include <memory>
#include <set>
#include <string>

#include "platform/image_list.h"
#include "platform/picture.h"
#include "platform/sdl_ptr.h"
#include "platform/sprite_engine.h"
#include "stage/enemies.h"
#include "stage/scroll_events.h"
#include "stage/stage.h"

// A sprite engine and a stage object with empty image lists, for the scenery tests: no stage is read
// from disk unless a test points `mapa->Path` at one.
namespace vantrix::stage::testing {

// Pixels from text rows: '#' opaque white, '.' black (the default transparent colour), 'r' red.
inline platform::SurfacePtr Pixeles(std::initializer_list<std::string> filas) {
  const int alto = static_cast<int>(filas.size());
  const int ancho = static_cast<int>(filas.begin()->size());
  platform::SurfacePtr superficie(SDL_CreateRGBSurfaceWithFormat(0, ancho, alto, 32, platform::kPixelFormat));
  int y = 0;
  for (const std::string& fila : filas) {
    auto* pixeles =
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(superficie->pixels) + y * superficie->pitch);
    for (int x = 0; x < ancho; ++x) {
      pixeles[x] = fila[x] == '#' ? 0xFFFFFFFF : fila[x] == 'r' ? 0xFFFF0000 : 0xFF000000;
    }
    ++y;
  }
  return superficie;
}

inline platform::SurfacePtr Liso(int ancho, int alto, Uint32 argb) {
  platform::SurfacePtr superficie(SDL_CreateRGBSurfaceWithFormat(0, ancho, alto, 32, platform::kPixelFormat));
  SDL_FillRect(superficie.get(), nullptr, argb);
  return superficie;
}

// The game around the stage for the event tests: settable answers, counted stage ends.
// The game around the stage and its enemies: `vivos` are the enemies alive.
class PartidaFalsa : public PartidaEventos, public Enemies {
 public:
  double& FactorScrollX() override { return factorX; }
  double& FactorScrollY() override { return factorY; }
  bool MusicaPermitida() const override { return musicaPermitida; }
  bool AntesDeEmpezar() const override { return antesDeEmpezar; }
  bool Jugando() const override { return jugando; }
  bool EnemigoVivo(int id) const override { return vivos.count(id) > 0; }
  void EventosEnemigos(EventosMapa&) override {}
  void CrearEnemigosIniciales(EventosMapa&) override {}
  void TerminarFase() override { ++fasesTerminadas; }

  double factorX = 1;
  double factorY = 0;
  bool musicaPermitida = true;
  bool antesDeEmpezar = false;
  bool jugando = true;
  std::set<int> vivos;
  int fasesTerminadas = 0;
};

class EscenaPrueba {
 public:
  EscenaPrueba() : mapa(std::make_unique<TBRMMapa>(ParametrosMapa{})) {
    mapa->ErrorDeCarga = ecCargado;
    mapa->Juego = "Vantrix";
    mapa->Version_Editor = 17;
    for (int p = 0; p < 6; ++p) mapa->MultPlanoX[p] = p / 4.0;
    mapa->DXImageListMapa = std::make_unique<platform::ImageList>();
    mapa->DXImageListFondo = std::make_unique<platform::ImageList>();
    mapa->DXImageListEnemigos = std::make_unique<platform::ImageList>();
  }

  platform::SpriteEngine engine{640, 480};
  std::unique_ptr<TBRMMapa> mapa;
};

}  // namespace vantrix::stage::testing
