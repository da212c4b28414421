// flyersheet: every flying enemy type in motion, for the people who draw them. Each type is made by
// the enemy factory on a small stage of its own (a rock floor and ceiling, one ship to follow, the
// scroll running) with the program's built-in pictures and settings, and flown for a few seconds.
//   flyersheet [--program <folder>] [--types FIRST-LAST] -o sheet.png
// One row per type (and per upside-down subtype): the screen at half size with the enemy drawn every
// 320 ms along its path, then close-ups at twice the size every 600 ms from its first quarter second, each
// with its sprite box (grey), its hit shape (magenta outline), the way it moved since the close-up
// before (yellow) and the frame it shows. Printed
// per type: the frames it showed, when it left or died, and the shots it fired.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "enemies/enemy.h"
#include "enemies/enemy_factory.h"
#include "enemies/enemy_shot.h"
#include "platform/canvas.h"
#include "platform/paths.h"
#include "platform/sdl_ptr.h"
#include "ship/player_ship.h"
#include "stage/collision.h"
#include "support/enemy_playfield.h"

namespace {

namespace fs = std::filesystem;
using namespace vantrix;

constexpr int kTickMs = 16;
constexpr int kVueloMs = 6400;
constexpr int kRastroMs = 320;
constexpr int kPrimerPrimerPlanoMs = 250;
constexpr int kPrimerosPlanos = 10;
constexpr int kPrimerPlanoMs = 600;
constexpr int kCelda = 96;  // a close-up cell: the largest type at twice its size, with a margin
constexpr int kPorFila = 5;
constexpr int kSuelo = 416;
constexpr int kTecho = 32;
constexpr double kScrollPorMs = 0.05;

constexpr Uint32 kFondo = 0xFF101820;
constexpr Uint32 kRoca = 0xFF3A4250;
constexpr Uint32 kCaja = 0xFF707070;
constexpr Uint32 kForma = 0xFFFF00FF;
constexpr Uint32 kRumbo = 0xFFFFE000;
constexpr Uint32 kTexto = 0xFFE0E0E0;
constexpr Uint32 kClave = 0xFF010203;  // what nothing draws

// Where a type starts on the screen: walkers, turrets and hatchlings stand on the floor (upside-down
// ones hang from the ceiling), the rest enter from the right.
struct Salida {
  int tipo;
  char subtipo;
};

std::vector<Salida> Tipos(int primero, int ultimo) {
  std::vector<Salida> tipos;
  for (int t = primero; t <= ultimo; ++t) {
    tipos.push_back({t, 'A'});
    if (t == 6 || t == 8 || t == 24) tipos.push_back({t, 'C'});
  }
  return tipos;
}

bool EnElSuelo(int tipo) {
  for (int t : {5, 6, 8, 9, 10, 12, 14, 24, 25}) {
    if (t == tipo) return true;
  }
  return false;
}

// Digits and a few letters, 3 x 5, for the labels.
void Letra(SDL_Surface& s, char c, int x, int y, Uint32 color) {
  static const char* const kDigitos[] = {"111101101101111", "010110010010111", "111001111100111", "111001111001111",
                                         "101101111001001", "111100111001111", "111100111101111", "111001001001001",
                                         "111101111101111", "111101111001111"};
  const char* forma = nullptr;
  if (c >= '0' && c <= '9') forma = kDigitos[c - '0'];
  if (c == 'A') forma = "010101111101101";
  if (c == 'C') forma = "111100100100111";
  if (c == 'x') forma = "000101010101000";
  if (forma == nullptr) return;
  for (int i = 0; i < 15; ++i) {
    if (forma[i] != '1') continue;
    SDL_Rect punto{x + (i % 3) * 2, y + (i / 3) * 2, 2, 2};
    SDL_FillRect(&s, &punto, color);
  }
}

void Texto(SDL_Surface& s, std::string_view texto, int x, int y, Uint32 color = kTexto) {
  for (char c : texto) {
    Letra(s, c, x, y, color);
    x += 8;
  }
}

void Punto(SDL_Surface& s, int x, int y, Uint32 color) {
  if (x < 0 || y < 0 || x >= s.w || y >= s.h) return;
  static_cast<Uint32*>(s.pixels)[static_cast<std::size_t>(y) * (s.pitch / 4) + x] = color;
}

void Linea(SDL_Surface& s, double x0, double y0, double x1, double y1, Uint32 color) {
  const int pasos = static_cast<int>(std::max(std::abs(x1 - x0), std::abs(y1 - y0))) + 1;
  for (int i = 0; i <= pasos; ++i) {
    const double t = static_cast<double>(i) / pasos;
    Punto(s, static_cast<int>(std::lrint(x0 + (x1 - x0) * t)), static_cast<int>(std::lrint(y0 + (y1 - y0) * t)),
          color);
  }
}

void Marco(SDL_Surface& s, int x, int y, int w, int h, Uint32 color) {
  Linea(s, x, y, x + w - 1, y, color);
  Linea(s, x, y + h - 1, x + w - 1, y + h - 1, color);
  Linea(s, x, y, x, y + h - 1, color);
  Linea(s, x + w - 1, y, x + w - 1, y + h - 1, color);
}

platform::SurfacePtr Superficie(int w, int h) {
  return platform::SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, platform::kPixelFormat));
}

// One type's flight on its own small stage.
class Vuelo : public testing::EnemyPlayfield {
 public:
  Vuelo(const fs::path& programa, const Salida& salida) : EnemyPlayfield(20000), salida_(salida) {
    mapa->AltoMapa = 480;
    mapa->Enemigos->Cargar(programa, {});
    mapa->Enemigos->PrepararGraficosEnemigo('N', salida.tipo, salida.subtipo);
    mapa->VelocidadDisparo = 8;
    Roca();
    ship::TJugador& nave = ship::TJugador::Create(world, 0, true, "Nave");
    nave.Estado = shell::EstadoJuego::ejFase;
    nave.MostrarJugador(true);
    nave.LagMuriendo = 0;
    nave.x = 120;
    nave.y = 230;
    enemigo_ = Crear();
  }

  // The enemy, or null once it has gone.
  enemies::TEnemigo* Enemigo() const {
    return enemigo_ ? dynamic_cast<enemies::TEnemigo*>(engine.get(*enemigo_)) : nullptr;
  }
  void Tick() {
    engine.scroll(kScrollPorMs * kTickMs, 0);
    shell.MoveCount = kTickMs;
    engine.move(kTickMs);
    engine.forEach([&](platform::Sprite& s) {
      if (dynamic_cast<enemies::TDisparoEnemigo*>(&s) != nullptr) disparos_.insert(s.sequence());
    });
    engine.sweepDead();
  }
  std::size_t Disparos() const { return disparos_.size(); }

 private:
  void Roca() {
    platform::SurfacePtr roca = Superficie(64, kTecho);
    SDL_FillRect(roca.get(), nullptr, kRoca);
    mapa->DXImageListMapa->add("roca", std::move(roca));
    SolidRows("roca", 2000, {0, kSuelo, kSuelo + kTecho});
  }
  std::optional<platform::SpriteHandle> Crear() {
    stage::TBRMEvento evento;
    evento.TipoEnemigo = static_cast<std::int16_t>(salida_.tipo);
    evento.SubTipoEnemigo = std::string(1, salida_.subtipo);
    const auto parametros = mapa->Enemigos->ParametrosPorDefecto('N', salida_.tipo);
    evento.Parametro1 = parametros.Parametro1;
    evento.Parametro2 = parametros.Parametro2;
    evento.VelocidadEnemigo = 32;
    evento.ProbabilidadDisparo = 60;
    evento.Temporal1 = 50;
    evento.Temporal2 = 50;
    evento.XEnemigo = EnElSuelo(salida_.tipo) ? 500 : 600;
    evento.YEnemigo = 200;
    if (EnElSuelo(salida_.tipo)) {
      const int alto = Alto();
      evento.YEnemigo = salida_.subtipo == 'C' ? kTecho : kSuelo - alto;
    }
    enemies::TEnemigo* enemigo = enemies::CrearEnemigo(motor.World(), evento);
    if (enemigo == nullptr) return std::nullopt;
    return enemigo->handle();
  }
  int Alto() const {
    const auto imagen = mapa->DXImageListEnemigos->share(stage::NombreImagenEnemigo('N', salida_.tipo, salida_.subtipo));
    return imagen ? imagen->patternHeight() : 0;
  }

  Salida salida_;
  std::optional<platform::SpriteHandle> enemigo_;
  std::set<std::uint64_t> disparos_;
};

// The picture of whatever `dibujar` draws over a key colour.
platform::PixelImage Pintar(platform::Canvas& canvas, const std::function<void()>& dibujar) {
  canvas.beginScene();
  canvas.fill(kClave);
  dibujar();
  return canvas.readPixels();
}

// What `imagen` drew (every pixel but the key colour) copied onto `destino` at (x, y), `escala` times.
void Calcar(const platform::PixelImage& imagen, SDL_Rect zona, SDL_Surface& destino, int x, int y, int escala) {
  for (int j = 0; j < zona.h; ++j) {
    for (int i = 0; i < zona.w; ++i) {
      const Uint32 color = imagen.at(zona.x + i, zona.y + j);
      if ((color & 0xFFFFFF) == (kClave & 0xFFFFFF)) continue;
      for (int k = 0; k < escala * escala; ++k) Punto(destino, x + i * escala + k % escala, y + j * escala + k / escala, color);
    }
  }
}

// The enemy's current frame drawn alone at twice its size into a cell, with its box, hit shape and the
// way it moved since the last close-up.
void PrimerPlano(enemies::TEnemigo& enemigo, platform::Canvas& canvas, SDL_Surface& hoja, int cx, int cy,
                 double dx, double dy) {
  constexpr int kMargen = 8;
  const double x = enemigo.x;
  const double y = enemigo.y;
  enemigo.x = kMargen - enemigo.engine().x();
  enemigo.y = kMargen - enemigo.engine().y();
  const platform::PixelImage imagen = Pintar(canvas, [&] { enemigo.draw(canvas); });
  std::vector<bool> forma(static_cast<std::size_t>(enemigo.width * enemigo.height));
  for (int j = 0; j < enemigo.height; ++j) {
    for (int i = 0; i < enemigo.width; ++i) {
      forma[static_cast<std::size_t>(j * enemigo.width + i)] =
          stage::ColisionPunto(enemigo, enemigo.x + i, enemigo.y + j);
    }
  }
  enemigo.x = x;
  enemigo.y = y;
  SDL_Rect celda{cx, cy, kCelda, kCelda};
  SDL_FillRect(&hoja, &celda, kFondo);
  Calcar(imagen, {0, 0, kCelda / 2, kCelda / 2}, hoja, cx, cy, 2);
  const int ox = cx + 2 * kMargen;
  const int oy = cy + 2 * kMargen;
  Marco(hoja, ox - 1, oy - 1, enemigo.width * 2 + 2, enemigo.height * 2 + 2, kCaja);
  const auto solido = [&](int i, int j) {
    return i >= 0 && j >= 0 && i < enemigo.width && j < enemigo.height &&
           forma[static_cast<std::size_t>(j * enemigo.width + i)];
  };
  for (int j = 0; j < enemigo.height; ++j) {
    for (int i = 0; i < enemigo.width; ++i) {
      if (!solido(i, j) || (solido(i - 1, j) && solido(i + 1, j) && solido(i, j - 1) && solido(i, j + 1))) continue;
      Punto(hoja, ox + 2 * i, oy + 2 * j, kForma);
      Punto(hoja, ox + 2 * i + 1, oy + 2 * j + 1, kForma);
    }
  }
  const double largo = std::hypot(dx, dy);
  if (largo > 0.5) {
    const double mx = cx + kCelda / 2.0;
    const double my = cy + kCelda - 6.0;
    const double hx = mx + dx / largo * 14;
    const double hy = my + dy / largo * 14;
    Linea(hoja, mx, my, hx, hy, kRumbo);
    Marco(hoja, static_cast<int>(hx) - 1, static_cast<int>(hy) - 1, 3, 3, kRumbo);  // the head
  }
  Texto(hoja, std::to_string(enemigo.frame()), cx + 2, cy + kCelda + 3);
}

std::string Nombre(const Salida& s) {
  char texto[8];
  std::snprintf(texto, sizeof texto, "%02d%c", s.tipo, s.subtipo);
  return texto;
}

// One row: the path at half size, then the close-ups. Prints what the type did.
void Fila(const fs::path& programa, const Salida& salida, platform::Canvas& canvas, SDL_Surface& hoja, int y0) {
  Vuelo vuelo(programa, salida);
  platform::SurfacePtr rastro = Superficie(640, 480);
  {
    const platform::PixelImage escena = Pintar(canvas, [&] { vuelo.engine.draw(canvas); });
    SDL_FillRect(rastro.get(), nullptr, kFondo);
    Calcar(escena, {0, 0, 640, 480}, *rastro, 0, 0, 1);
  }
  std::set<int> frames;
  int vivo = 0;
  double px = 0;
  double py = 0;
  int plano = 0;
  for (int t = 0; t <= kVueloMs; t += kTickMs) {
    enemies::TEnemigo* enemigo = vuelo.Enemigo();
    if (enemigo == nullptr || enemigo->dead()) break;
    vivo = t;
    frames.insert(enemigo->frame());
    if (t % kRastroMs < kTickMs) {
      const platform::PixelImage paso = Pintar(canvas, [&] { enemigo->draw(canvas); });
      Calcar(paso, {0, 0, 640, 480}, *rastro, 0, 0, 1);
    }
    const int enPlano = t - kPrimerPrimerPlanoMs;
    if (enPlano >= plano * kPrimerPlanoMs && plano < kPrimerosPlanos) {
      PrimerPlano(*enemigo, canvas, hoja, 328 + (plano % kPorFila) * (kCelda + 4),
                  y0 + 12 + (plano / kPorFila) * (kCelda + 20), enemigo->ScreenX() - px, enemigo->ScreenY() - py);
      ++plano;
    }
    px = enemigo->ScreenX();
    py = enemigo->ScreenY();
    vuelo.Tick();
  }
  SDL_Rect mitad{0, y0 + 8, 320, 240};  // the path at half size
  SDL_BlitScaled(rastro.get(), nullptr, &hoja, &mitad);
  std::string vistos;
  for (int f : frames) vistos += " " + std::to_string(f);
  std::printf("%s: frames seen%s; %s at %d ms; %zu shots\n", Nombre(salida).c_str(), vistos.c_str(),
              vuelo.Enemigo() ? "still flying" : "gone", vivo, vuelo.Disparos());
  Texto(hoja, Nombre(salida), 4, y0 + 12);
}

}  // namespace

int main(int argc, char** argv) {
  fs::path salida;
  fs::path programa;
  int primero = 1;
  int ultimo = 32;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view opcion = argv[i];
    if (opcion == "-o") salida = argv[i + 1];
    if (opcion == "--program") programa = argv[i + 1];
    if (opcion == "--types" && std::sscanf(argv[i + 1], "%d-%d", &primero, &ultimo) != 2) primero = 0;
  }
  if (salida.empty() || primero < 1 || ultimo > 32 || primero > ultimo) {
    std::fprintf(stderr, "usage: flyersheet [--program <folder>] [--types FIRST-LAST] -o sheet.png\n");
    return 2;
  }
  if (programa.empty()) programa = fs::path(platform::executableFolder()).parent_path() / "bin";
  std::string error;
  const auto canvas = platform::Canvas::createHeadless(640, error);
  if (!canvas) {
    std::fprintf(stderr, "flyersheet: no canvas: %s\n", error.c_str());
    return 1;
  }
  const std::vector<Salida> tipos = Tipos(primero, ultimo);
  constexpr int kAltoFila = 252;
  platform::SurfacePtr hoja =
      Superficie(328 + kPorFila * (kCelda + 4), kAltoFila * static_cast<int>(tipos.size()));
  SDL_FillRect(hoja.get(), nullptr, 0xFF000000);
  try {
    for (std::size_t n = 0; n < tipos.size(); ++n) Fila(programa, tipos[n], *canvas, *hoja, static_cast<int>(n) * kAltoFila);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "flyersheet: %s\n", e.what());
    return 1;
  }
  platform::SurfacePtr rgb(SDL_ConvertSurfaceFormat(hoja.get(), SDL_PIXELFORMAT_RGB24, 0));
  if (!rgb || IMG_SavePNG(rgb.get(), salida.string().c_str()) != 0) {
    std::fprintf(stderr, "flyersheet: cannot write %s: %s\n", salida.c_str(), SDL_GetError());
    return 1;
  }
  return 0;
}
