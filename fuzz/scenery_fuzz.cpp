// Arbitrary bytes as scenery input: the first byte picks what they become.
//   0: lines of "mapa.pmg" (and its version line)
//   1: lines of "eventos.pme", then the old-file conversion of the events read
//   2: a picture (size, patterns, rotation, margins and points from the bytes) probed by the point and
//      overlap tests
// Nothing may crash, read out of bounds or overflow.
#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/picture.h"
#include "platform/sdl_ptr.h"
#include "platform/sprite.h"
#include "platform/sprite_engine.h"
#include "stage/collision.h"
#include "stage/events_file.h"
#include "stage/field_reader.h"
#include "stage/map_file.h"

namespace {

using namespace vantrix;

// Reads the bytes left to right as small numbers; zeros once they run out.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  int next() { return pos_ < size_ ? data_[pos_++] : 0; }
  int signedWord() { return static_cast<std::int16_t>(next() | next() << 8); }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

void mapLines(std::string_view text) {
  const auto lines = stage::LineasDeTexto(text);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    try {
      if (n == 0)
        stage::LeerVersionMapa(lines[n]);
      else
        stage::LeerLineaObjetoMapa(lines[n]);
    } catch (const std::runtime_error&) {
    }
  }
}

void eventLines(std::string_view text) {
  std::vector<stage::TBRMEvento> events;
  for (std::string_view line : stage::LineasDeTexto(text)) {
    try {
      events.push_back(stage::LeerLineaEvento(line, [](char, int tipo) {
        return stage::TBRMParametrosTipo{tipo, 0};
      }));
      stage::MotivoEventoEnemigoNoValido(events.back());
    } catch (const std::runtime_error&) {
    }
  }
  stage::OrdenarEventos(events);
  stage::ConvertirEventosAntiguos(events, 6400);
}

void probes(Bytes bytes) {
  const int width = 1 + bytes.next() % 48;
  const int height = 1 + bytes.next() % 48;
  platform::SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, platform::kPixelFormat));
  auto* texels = static_cast<Uint32*>(pixels->pixels);
  for (int i = 0; i < width * height; ++i) texels[i] = bytes.next() & 1 ? 0xFFFFFFFF : 0xFF000000;
  const platform::PatternLayout layout{bytes.next() % 50, bytes.next() % 50, bytes.next() % 4,
                                       bytes.next() % 4};
  auto picture = std::make_shared<platform::Picture>("p", std::move(pixels), layout);
  platform::SpriteEngine engine;
  auto& a = engine.create<platform::Sprite>();
  auto& b = engine.create<platform::Sprite>();
  for (platform::Sprite* s : {&a, &b}) {
    s->setPicture(picture);
    s->x = bytes.signedWord() / 7.0;
    s->y = bytes.signedWord() / 7.0;
    s->angle = bytes.signedWord();
    s->animStart = bytes.next() % 8;
    s->animPos = bytes.next() / 16.0;
    if (bytes.next() & 1) {
      s->stretch = true;
      s->width = bytes.next() % 200;
      s->height = bytes.next() % 200;
    }
  }
  const stage::Margenes margins{
      static_cast<std::int16_t>(bytes.signedWord() % 64), static_cast<std::int16_t>(bytes.next() % 64),
      static_cast<std::int16_t>(bytes.next() % 64), static_cast<std::int16_t>(bytes.next() % 64)};
  for (int n = 0; n < 16; ++n)
    stage::ColisionPunto(a, bytes.signedWord() / 3.0, bytes.signedWord() / 3.0, margins);
  double x = 0, y = 0;
  stage::ColisionSprites(a, margins, b, {}, x, y);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 3) {
    case 0:
      mapLines(text);
      break;
    case 1:
      eventLines(text);
      break;
    default:
      probes(Bytes(data + 1, size - 1));
      break;
  }
  return 0;
}
