/*
 * Renders a stage plan the way the game would show it, for previews and sheets. Pictures indexes
 * every picture the plan can name. renderView draws one 640 by 480 screen for a camera position:
 * layers first, then map objects in z order, then enemy events on top. renderStageViews shrinks
 * several such screens by box averaging and sets them side by side in one strip. Anything the plan
 * names that has no picture is left out.
 */
#include <algorithm>
#include <cstdio>
#include <map>

#include "stage_plan.h"

namespace vantrix::content {
namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

struct Pictures {
  std::map<std::string, const GeneratedPicture*> byName;

  explicit Pictures(const StagePlan& plan) {
    // Tiles and backgrounds are keyed with ".png" added, because layers and map objects name them
    // as files. Enemy art is keyed by its bare name, and a later picture with the same key
    // replaces an earlier one.
    for (const auto* list : {&plan.tiles, &plan.backgrounds}) {
      for (const StagePicture& item : *list) byName[item.picture.name + ".png"] = &item.picture;
    }
    if (plan.enemyArt) {
      for (const GeneratedPicture& picture : *plan.enemyArt) byName[picture.name] = &picture;
    }
  }
  const GeneratedPicture* find(const std::string& name) const {
    const auto found = byName.find(name);
    return found == byName.end() ? nullptr : found->second;
  }
};

// The picture of an enemy event: its subtype's, else subtype A's.
const GeneratedPicture* enemyPicture(const Pictures& pictures, const StageEvent& event) {
  // For example class 'B', type 6, subtype 'C' tries "Base_06C", then "Base_06A", and otherwise
  // gives null.
  const char* prefix = event.enemyClass == 'B' ? "Base_" : event.enemyClass == 'M' ? "Boss_" : "Enemy";
  char name[16];
  std::snprintf(name, sizeof name, "%s%02d%c", prefix, event.type, event.subtype);
  if (const GeneratedPicture* own = pictures.find(name)) return own;
  std::snprintf(name, sizeof name, "%s%02dA", prefix, event.type);
  return pictures.find(name);
}

std::uint8_t addChannel(std::uint8_t a, std::uint8_t b, double amount) {
  // Mixing is additive and clamped at 255: under 200 plus source 100 gives 255 at alpha 255 and
  // about 250 at alpha 128.
  return static_cast<std::uint8_t>(std::min(255.0, a + b * amount));
}

// Frame 0 of a picture at (left, top) of the screen, as the game draws it.
void drawFrame(Canvas& screen, const GeneratedPicture& picture, int left, int top, int alpha, int drawMode) {
  Canvas source(*picture.pixels);
  const int w = picture.patternWidth > 0 ? picture.patternWidth : source.width();
  const int h = picture.patternHeight > 0 ? picture.patternHeight : source.height();
  const double amount = alpha / 255.0;
  // Starting at -top or -left and stopping at the screen edge clips the frame, so a picture partly
  // off screen draws only its visible pixels.
  for (int y = std::max(0, -top); y < h && top + y < kScreenHeight; ++y) {
    for (int x = std::max(0, -left); x < w && left + x < kScreenWidth; ++x) {
      const Colour c = source.at(x, y);
      if (picture.transparent && c == palette::kTransparent) continue;
      if (drawMode == 1) {
        const Colour under = screen.at(left + x, top + y);
        screen.set(left + x, top + y,
                   {addChannel(under.r, c.r, amount), addChannel(under.g, c.g, amount),
                    addChannel(under.b, c.b, amount)});
      } else {
        screen.blend(left + x, top + y, c, amount);
      }
    }
  }
}

void drawLayer(Canvas& screen, const GeneratedPicture& item, const BackgroundLayer& layer) {
  const int w = item.pixels->w;
  const int h = item.pixels->h;
  // Repeats the picture from the top-left corner until the screen is covered; the layer's scroll
  // speeds play no part here.
  for (int top = 0; top < kScreenHeight; top += h) {
    for (int left = 0; left < kScreenWidth; left += w)
      drawFrame(screen, item, left, top, layer.alpha, layer.drawMode);
  }
}

void drawObject(Canvas& screen, const GeneratedPicture& item, const MapObject& object, int cameraX) {
  const int w = item.patternWidth > 0 ? item.patternWidth : item.pixels->w;
  const int h = item.patternHeight > 0 ? item.patternHeight : item.pixels->h;
  // Plane p scrolls by 1 - p/4 of the camera: with the camera at 1000, plane 0 moves 1000 pixels,
  // plane 2 moves 500 and plane 4 does not move.
  const int left = object.x - static_cast<int>(cameraX * (1.0 - object.plane / 4.0));
  if (left > kScreenWidth || left + w * object.columns < 0) return;
  for (int r = 0; r < object.rows; ++r) {
    for (int c = 0; c < object.columns; ++c) {
      drawFrame(screen, item, left + c * w, object.y + r * h, object.alpha, object.drawMode);
    }
  }
}

SurfacePtr renderView(const StagePlan& plan, const Pictures& pictures, int cameraX) {
  SurfacePtr surface = makeSurface(kScreenWidth, kScreenHeight, palette::kVoid);
  Canvas screen(*surface);
  for (const BackgroundLayer& layer : plan.layers) {
    if (const GeneratedPicture* item = pictures.find(layer.picture)) drawLayer(screen, *item, layer);
  }
  std::vector<const MapObject*> objects;
  for (const MapObject& object : plan.objects) objects.push_back(&object);
  // The stable sort keeps objects of equal z in plan order, so later ones still draw over earlier
  // ones.
  std::stable_sort(objects.begin(), objects.end(), [](auto* a, auto* b) { return a->z < b->z; });
  for (const MapObject* object : objects) {
    if (const GeneratedPicture* item = pictures.find(object->picture))
      drawObject(screen, *item, *object, cameraX);
  }
  for (const StageEvent& event : plan.events) {
    // Only events of kind 0 are drawn, at full alpha and scrolled fully with the camera.
    if (event.kind != 0) continue;
    if (const GeneratedPicture* picture = enemyPicture(pictures, event)) {
      drawFrame(screen, *picture, event.x - cameraX, event.y, 255, 0);
    }
  }
  return surface;
}

}  // namespace

GeneratedPicture renderStageViews(const StagePlan& plan, const std::vector<int>& cameraX, int shrink,
                                  std::string name) {
  const Pictures pictures(plan);
  // With shrink 5 each view becomes a 128 by 96 cell, and the strip is one cell wide per camera
  // position.
  const int w = kScreenWidth / shrink;
  const int h = kScreenHeight / shrink;
  GeneratedPicture strip{std::move(name), makeSurface(w * static_cast<int>(cameraX.size()), h), w, h, false};
  Canvas to(*strip.pixels);
  for (std::size_t i = 0; i < cameraX.size(); ++i) {
    const SurfacePtr view = renderView(plan, pictures, cameraX[i]);
    Canvas from(*view);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        int r = 0, g = 0, b = 0;
        for (int sy = 0; sy < shrink; ++sy) {
          for (int sx = 0; sx < shrink; ++sx) {
            const Colour c = from.at(x * shrink + sx, y * shrink + sy);
            r += c.r, g += c.g, b += c.b;
          }
        }
        // Each output pixel is the truncated mean of a shrink by shrink block, 25 screen pixels
        // when shrink is 5.
        const int n = shrink * shrink;
        to.set(static_cast<int>(i) * w + x, y,
               {static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n),
                static_cast<std::uint8_t>(b / n)});
      }
    }
  }
  return strip;
}

}  // namespace vantrix::content
