// One tick (move and draw) of many animated sprites through the sprite engine, next to a plain SDL loop
// that draws the same patterns at the same places: the floor for the software renderer. Then the cost
// of solid-mask probes. Prints its figures; run build/bench/sprite_bench.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/picture.h"
#include "platform/sprite_engine.h"

namespace {

using namespace vantrix::platform;
using Clock = std::chrono::steady_clock;

constexpr int kPatternSize = 32;
constexpr int kFrames = 8;
constexpr double kTickMs = 16;

// A picture of eight 32 x 32 frames: a disc on the black key colour, a different shade per frame.
std::shared_ptr<Picture> makeFrames(Uint32 tint) {
  SurfacePtr pixels(
      SDL_CreateRGBSurfaceWithFormat(0, kPatternSize * kFrames, kPatternSize, 32, kPixelFormat));
  auto* texels = static_cast<Uint32*>(pixels->pixels);
  for (int y = 0; y < kPatternSize; ++y) {
    for (int x = 0; x < kPatternSize * kFrames; ++x) {
      const int dx = x % kPatternSize - kPatternSize / 2;
      const int dy = y - kPatternSize / 2;
      const bool inside = dx * dx + dy * dy < 14 * 14;
      texels[y * pixels->pitch / 4 + x] =
          inside ? 0xFF000000u | (tint + static_cast<Uint32>(x / kPatternSize) * 0x10) : 0xFF000000u;
    }
  }
  return std::make_shared<Picture>("frames", std::move(pixels),
                                   PatternLayout{kPatternSize, kPatternSize, 0, 0});
}

struct Placement {
  double x, y, vx, vy, animPos, animSpeed;
  int picture;
};

std::vector<Placement> placements(int count) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> across(0, 640 - kPatternSize), down(0, 480 - kPatternSize),
      speed(-0.1, 0.1), anim(0.005, 0.02);
  std::vector<Placement> result;
  for (int i = 0; i < count; ++i)
    result.push_back({across(random), down(random), speed(random), speed(random), 0, anim(random), i % 4});
  return result;
}

// The motion both loops share: bounce inside the screen, advance the looped animation.
void step(double& x, double& y, double& vx, double& vy, double ms) {
  x += vx * ms;
  y += vy * ms;
  if (x < 0 || x > 640 - kPatternSize) vx = -vx;
  if (y < 0 || y > 480 - kPatternSize) vy = -vy;
}

class Mover : public Sprite {
 public:
  Mover(SpriteEngine& engine, const Placement& place, std::shared_ptr<const Picture> picture)
      : Sprite(engine), vx_(place.vx), vy_(place.vy) {
    setPicture(std::move(picture));
    x = place.x;
    y = place.y;
    animCount = kFrames;
    animLooped = true;
    animSpeed = place.animSpeed;
  }
  void move(double ms) override {
    step(x, y, vx_, vy_, ms);
    animate(ms);
  }

 private:
  double vx_, vy_;
};

template <class Tick>
double microsecondsPerTick(Tick tick, Canvas& canvas) {
  for (int i = 0; i < 20; ++i) tick();
  const int ticks = 50;
  const auto start = Clock::now();
  for (int i = 0; i < ticks; ++i) tick();
  canvas.readPixels();  // the renderer may batch: make sure every draw has happened
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / ticks;
}

// Engine and plain loop take turns, and the best round of each counts: other work on the machine only
// ever slows a round down.
void benchSprites(Canvas& canvas, const std::vector<std::shared_ptr<Picture>>& pictures, int count) {
  SpriteEngine engine;
  for (const Placement& place : placements(count)) engine.create<Mover>(place, pictures[place.picture]);
  auto engineTick = [&] {
    canvas.fill(0);
    engine.move(kTickMs);
    engine.draw(canvas);
  };

  std::vector<Placement> plain = placements(count);
  SDL_Renderer* renderer = canvas.renderer().get();
  std::vector<SDL_Texture*> textures;
  for (const auto& picture : pictures) {
    textures.push_back(picture->texture(canvas.renderer()));
    SDL_SetTextureBlendMode(textures.back(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(textures.back(), 255);
  }
  auto plainTick = [&] {
    canvas.fill(0);
    for (Placement& p : plain) {
      step(p.x, p.y, p.vx, p.vy, kTickMs);
      p.animPos += p.animSpeed * kTickMs;
      if (p.animPos >= kFrames) p.animPos -= kFrames;
      const int frame = static_cast<int>(p.animPos);
      const SDL_Rect source{frame * kPatternSize, 0, kPatternSize, kPatternSize};
      const SDL_Rect dest{static_cast<int>(p.x + 0.5), static_cast<int>(p.y + 0.5), kPatternSize,
                          kPatternSize};
      SDL_RenderCopy(renderer, textures[p.picture], &source, &dest);
    }
  };

  double ours = 1e300;
  double floor = 1e300;
  for (int round = 0; round < 5; ++round) {
    ours = std::min(ours, microsecondsPerTick(engineTick, canvas));
    floor = std::min(floor, microsecondsPerTick(plainTick, canvas));
  }
  std::printf("%5d sprites: engine %8.1f us/tick   plain SDL %8.1f us/tick   ratio %.3f\n", count, ours,
              floor, ours / floor);
}

template <class Probe>
double nanosecondsPer(int repeats, Probe probe) {
  const auto start = Clock::now();
  long long solid = 0;
  for (int i = 0; i < repeats; ++i) solid += probe(i);
  const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count() / repeats;
  if (solid < 0) std::puts("");  // keeps the probes from being optimised away
  return ns;
}

void benchMask(int width, int height) {
  SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kPixelFormat));
  std::mt19937 random(3);
  auto* texels = static_cast<Uint32*>(pixels->pixels);
  for (int i = 0; i < width * height; ++i) texels[i] = random() % 3 ? 0xFFFFFFFF : 0xFF000000;
  const Picture picture("mask", std::move(pixels));
  picture.mask();
  std::vector<SDL_Point> points(4096);
  for (SDL_Point& point : points)
    point = {static_cast<int>(random() % width), static_cast<int>(random() % height)};

  const double point = nanosecondsPer(10'000'000, [&](int i) {
    const SDL_Point& p = points[i & 4095];
    return solidAt(picture, 0, p.x, p.y) ? 1 : 0;
  });
  // A whole overlap of the picture with itself, sampled every third pixel as the overlap test does.
  const double overlap = nanosecondsPer(2'000, [&](int) {
    int hits = 0;
    for (int k = 0; k < width * height; k += 3) hits += solidAt(picture, 0, k % width, k / width) ? 1 : 0;
    return hits;
  });
  std::printf("mask %3dx%-3d: one point %6.2f ns   whole overlap every third pixel %9.0f ns\n", width, height,
              point, overlap);
}

}  // namespace

int main() {
  std::string error;
  std::unique_ptr<Canvas> canvas = Canvas::createHeadless(640, error);
  if (!canvas) {
    std::fprintf(stderr, "sprite_bench: %s\n", error.c_str());
    return 1;
  }
  canvas->beginScene();
  std::vector<std::shared_ptr<Picture>> pictures;
  for (Uint32 tint : {0xC02020u, 0x20C020u, 0x2020C0u, 0xC0C020u}) pictures.push_back(makeFrames(tint));
  std::puts("software renderer, 640x480 canvas, 32x32 colour-keyed animated sprites");
  for (int count : {500, 2000, 5000}) benchSprites(*canvas, pictures, count);
  benchMask(64, 64);
  benchMask(200, 150);
  return 0;
}
