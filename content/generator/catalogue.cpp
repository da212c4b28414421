#include "lobby_art.h"
#include "picture.h"
#include "screen_marks.h"
#include "ship_art.h"

namespace vantrix::content {
namespace {

// New pictures join the package by adding their family here, in the order the list should hold them.
constexpr PictureFamily kFamilies[] = {
    drawBitmapFonts,
    drawPreviews,
    drawLobbyPictures,
    drawStarFields,
    drawScreenMarks,
    // The play screen: the ships, what they fire and carry, the blasts and the HUD.
    drawPlayerColours,
    drawPlayerShots,
    drawShipCompanions,
    drawEnemyShots,
    drawExplosions,
    drawHudPictures,
};

int countAlong(int size, int pattern) { return pattern > 0 ? size / pattern : 1; }

}  // namespace

int GeneratedPicture::patternCount() const {
  if (!pixels) return 0;
  return countAlong(pixels->w, patternWidth) * countAlong(pixels->h, patternHeight);
}

std::vector<GeneratedPicture> drawAllPictures(TypeFaces& faces) {
  std::vector<GeneratedPicture> all;
  for (const auto family : kFamilies) {
    for (auto& picture : family(faces)) all.push_back(std::move(picture));
  }
  return all;
}

}  // namespace vantrix::content
