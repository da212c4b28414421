#pragma once

// The floor the drawing benchmarks compare the sprite engine with: the same pictures copied to the
// canvas by a plain SDL loop, with nothing of ours in between.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/canvas.h"
#include "platform/sprite_engine.h"

namespace vantrix::bench {

// One draw of the plain loop.
struct Copia {
  SDL_Texture* textura;
  SDL_Rect fuente;
  SDL_Rect destino;
  SDL_BlendMode mezcla;
  Uint8 alpha;
  double angulo = 0;  // degrees, about the centre
};

struct TiemposCuadro {
  double nuestroUs;
  double sueloUs;
};

// Microseconds per frame of `cuadro`, after a warm-up, once the renderer has done every draw.
template <class Cuadro>
double MicrosegundosPorCuadro(Cuadro cuadro, platform::Canvas& canvas) {
  for (int i = 0; i < 10; ++i) cuadro();
  const int cuadros = 40;
  const auto inicio = std::chrono::steady_clock::now();
  for (int i = 0; i < cuadros; ++i) cuadro();
  canvas.readPixels();  // the renderer may batch
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - inicio).count() / cuadros;
}

// The engine's draw of the frame and the plain loop over `copias` take turns; the best round of each
// counts. The engine has drawn once before the copies were taken, so every texture exists.
inline TiemposCuadro CompararConBuclePlano(platform::SpriteEngine& engine, platform::Canvas& canvas,
                                           const std::vector<Copia>& copias) {
  SDL_Renderer* renderer = canvas.renderer().get();
  auto nuestro = [&] {
    canvas.fill(0);
    engine.draw(canvas);
  };
  auto plano = [&] {
    canvas.fill(0);
    for (const Copia& c : copias) {
      SDL_SetTextureBlendMode(c.textura, c.mezcla);
      SDL_SetTextureAlphaMod(c.textura, c.mezcla == SDL_BLENDMODE_NONE ? 255 : c.alpha);
      SDL_RenderCopyEx(renderer, c.textura, &c.fuente, &c.destino, c.angulo, nullptr, SDL_FLIP_NONE);
    }
  };
  TiemposCuadro t{1e300, 1e300};
  for (int ronda = 0; ronda < 5; ++ronda) {
    t.nuestroUs = std::min(t.nuestroUs, MicrosegundosPorCuadro(nuestro, canvas));
    t.sueloUs = std::min(t.sueloUs, MicrosegundosPorCuadro(plano, canvas));
  }
  return t;
}

}  // namespace vantrix::bench
