/*
 * Draws a repeating pattern over the whole viewport, shifting the grid so tile edges line up with
 * the sprite's screen position.
 */
#include "platform/tiled_sprite.h"

#include "platform/picture.h"
#include "platform/sprite_engine.h"

namespace vantrix::platform {
namespace {

// The first tile's edge at or left of 0 so that tiles land on `offset` modulo `size`.
int firstTileEdge(int offset, int size) {
  // The double modulo makes negative offsets positive: offset -70, size 64 gives start 58 and a
  // first edge of -6, which is -70 modulo 64.
  const int start = ((offset % size) + size) % size;
  return start > 0 ? start - size : 0;
}

}  // namespace

void TiledSprite::draw(Canvas& canvas) {
  if (!picture()) return;
  const int tileWidth = picture()->patternWidth();
  const int tileHeight = picture()->patternHeight();
  if (tileWidth <= 0 || tileHeight <= 0) return;
  const int viewWidth = engine().viewWidth();
  const int viewHeight = engine().viewHeight();
  const int left = firstTileEdge(screenX(), tileWidth);
  for (int top = firstTileEdge(screenY(), tileHeight); top < viewHeight; top += tileHeight) {
    for (int tileX = left; tileX < viewWidth; tileX += tileWidth) {
      drawTile(canvas, SDL_Rect{tileX, top, tileWidth, tileHeight});
    }
  }
}

void TiledSprite::drawTile(Canvas& canvas, const SDL_Rect& dest) { drawFrame(canvas, frame(), dest); }

}  // namespace vantrix::platform
