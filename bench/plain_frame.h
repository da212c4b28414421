#pragma once

// The floor the drawing benchmarks compare the sprite engine with: the same pictures copied to the
// canvas by a plain SDL loop, with nothing of ours in between.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/picture.h"
#include "platform/sprite_engine.h"
#include "stage/map_object.h"
#include "stage/tiled_layer.h"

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

inline SDL_BlendMode MezclaDe(platform::DrawMode modo, const platform::Picture& imagen, int alpha) {
  switch (modo) {
    case platform::DrawMode::Add:
      return SDL_BLENDMODE_ADD;
    case platform::DrawMode::Blend:
      return SDL_BLENDMODE_BLEND;
    default:
      return imagen.needsBlending() || alpha < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
  }
}

// The frame as plain copies: each visible sprite's pattern at its place (stretched where it says),
// each map object's tiles, each tiled layer's tiles over the view.
inline std::vector<Copia> CopiasDelCuadro(platform::SpriteEngine& engine, platform::Canvas& canvas) {
  std::vector<Copia> copias;
  engine.forEach([&](platform::Sprite& s) {
    if (!s.visible || s.dead() || s.picture() == nullptr) return;
    const platform::Picture& imagen = *s.picture();
    const int w = imagen.patternWidth();
    const int h = imagen.patternHeight();
    auto anyadir = [&](const SDL_Rect& destino, platform::DrawMode modo, int alpha) {
      if (destino.x + destino.w <= 0 || destino.x >= 640 || destino.y + destino.h <= 0 || destino.y >= 480) return;
      Copia c{imagen.texture(canvas.renderer()), {}, destino, MezclaDe(modo, imagen, alpha),
              static_cast<Uint8>(alpha), s.angle * 360.0 / 256.0};
      imagen.patternRect(s.frame(), c.fuente);
      copias.push_back(c);
    };
    if (const auto* objeto = dynamic_cast<const stage::TBRMObjetoMapa*>(&s)) {
      for (int col = 0; col < objeto->Columnas; ++col) {
        for (int fila = 0; fila < objeto->Lineas; ++fila)
          anyadir({s.screenX() + col * w, s.screenY() + fila * h, w, h}, s.drawMode, s.alpha);
      }
      return;
    }
    if (dynamic_cast<const stage::CapaTeselada*>(&s) != nullptr) {
      const int x0 = ((s.screenX() % w) + w) % w;
      const int y0 = ((s.screenY() % h) + h) % h;
      for (int y = y0 > 0 ? y0 - h : 0; y < 480; y += h) {
        for (int x = x0 > 0 ? x0 - w : 0; x < 640; x += w) anyadir({x, y, w, h}, s.drawMode, s.alpha);
      }
      return;
    }
    anyadir({s.screenX(), s.screenY(), s.stretch ? s.width : w, s.stretch ? s.height : h}, s.drawMode, s.alpha);
  });
  return copias;
}

// The benchmarks' 640-wide canvas without a window; null (and why, on stderr under `programa`'s name) when
// it cannot be made.
inline std::unique_ptr<platform::Canvas> LienzoDeMedida(const char* programa) {
  std::string error;
  std::unique_ptr<platform::Canvas> canvas = platform::Canvas::createHeadless(640, error);
  if (!canvas) std::fprintf(stderr, "%s: %s\n", programa, error.c_str());
  return canvas;
}

// The engine's own frame (not the floor's) saved as a PNG; the exit code of the benchmark.
inline int GuardarCuadro(platform::SpriteEngine& engine, platform::Canvas& canvas, const char* fichero,
                         const char* programa) {
  canvas.fill(0);
  engine.draw(canvas);
  std::string error;
  if (canvas.savePng(fichero, error)) return 0;
  std::fprintf(stderr, "%s: %s\n", programa, error.c_str());
  return 1;
}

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

// Ours and the plain loop over the engine's frame as it stands, printed after `prefijo`.
inline void MedirDibujo(platform::SpriteEngine& engine, platform::Canvas& canvas, const char* prefijo) {
  canvas.beginScene();
  engine.draw(canvas);  // makes every texture once
  const std::vector<Copia> copias = CopiasDelCuadro(engine, canvas);
  const TiemposCuadro t = CompararConBuclePlano(engine, canvas, copias);
  std::printf("%sdrawing of the frame (%zu copies): %8.1f us   plain SDL %8.1f us   ratio %.3f (goal within 1.3)\n",
              prefijo, copias.size(), t.nuestroUs, t.sueloUs, t.nuestroUs / t.sueloUs);
}

}  // namespace vantrix::bench
