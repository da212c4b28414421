#pragma once

#include <functional>
#include <string>
#include <vector>

#include "stage_art.h"
#include "stage_builder.h"
#include "stage_plan.h"

namespace vantrix::content {

// What sets one of our stages apart. buildStage lays every stage out in the same order from it, so a
// new stage is a recipe in a file named after its identifier.
struct StageRecipe {
  struct Other {
    int kind = 0;
    int from = 0;
    int to = 0;
    int parameter = 0;
  };
  struct Barrier {
    std::string picture;
    int tileHeight = 32;
    int x = 0;
    int columns = 1;
    int tipo = 2;
  };
  struct Boss {
    int type = 1;
    int arena = 0;       // the camera stops here while the boss lives
    int groundLine = 0;  // the boss stands on it
    int firing = 60;
  };

  std::string identifier;
  std::string name;
  std::string description;
  int level = 1;
  int timeLimit = 300;
  int length = 0;
  int previewAt = 0;
  std::vector<StageMusic> musics;
  std::vector<BackgroundLayer> layers;
  std::function<StageArt()> art;
  // The stage's own enemy pictures and settings, if it has any.
  std::function<void(StagePlan&)> ownEnemies;

  std::vector<Section> sections;
  int landscapeSeed = 1;
  int landscapeStep = 16;
  int landscapeHold = 1;

  std::vector<Other> others;
  std::vector<Barrier> barriers;
  std::function<void(StageBuilder&)> enemies;
  Boss boss;
  std::function<void(StageBuilder&, const Landscape&)> decorate;
};

StagePlan buildStage(const StageRecipe& recipe);

}  // namespace vantrix::content
