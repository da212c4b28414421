#include "enemy_catalogue.h"

namespace vantrix::content {

// Moves the flying-enemy, installation, boss and laser pictures into one list, in that order.
std::vector<GeneratedPicture> drawAllEnemyPictures(TypeFaces& faces) {
  std::vector<GeneratedPicture> all;
  for (const auto family : {drawFlyingEnemies, drawInstallations, drawBosses, drawLasers}) {
    for (auto& picture : family(faces)) all.push_back(std::move(picture));
  }
  return all;
}

}  // namespace vantrix::content
