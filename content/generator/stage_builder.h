#pragma once

#include <vector>

#include "stage_art.h"
#include "stage_plan.h"
#include "terrain.h"

namespace vantrix::content {

// One stretch of a landscape: heights swing around their base up to the given amount.
struct Section {
  int endColumn = 0;
  int floor = 416;
  int floorSwing = 0;
  int ceiling = 0;  // 0: open sky
  int ceilingSwing = 0;
};

// Heights that wander smoothly through the sections. `step` is the height unit (16 gives slopes,
// 32 gives the steps of built structures), `hold` the columns a height stays before it may change.
Landscape buildLandscape(const std::vector<Section>& sections, int seed, int step, int hold);

// Places the events and decorations of a stage on its landscape.
class StageBuilder {
 public:
  StageBuilder(StagePlan& plan, const Landscape& landscape);

  // A wave of flying enemies entering at the screen's right edge when the camera reaches `at`, at
  // height `y` moved into the open passage there.
  StageEvent& wave(int at, int type, int y, int count = 1, int delay = 0);
  // A flying enemy or an installation standing on the ground (or hanging from the ceiling) at stage X.
  StageEvent& onFloor(char enemyClass, int type, int x, char subtype = 'A');
  StageEvent& onCeiling(char enemyClass, int type, int x, char subtype);
  // A capsule carrier giving capsule kind `kind`.
  void capsule(int at, int y, int kind = 0);
  // The boss fight: the camera stops at `arena` while the boss lives; the stage ends after it. Stage
  // music 1 plays until the fight draws near, music 2 during it.
  void boss(int type, int arena, int y, int firing, int id = 900);
  // A boss met on the way, standing with its bottom on `groundLine`: the camera stops at `stop` while it
  // lives, then the stage goes on. Its identifier must differ from the last boss's.
  StageEvent& guardian(int type, int stop, int groundLine, int firing, int id);
  void other(int kind, int from, int to, int parameter);

  // A wall of barrier tiles closing the passage at stage X, from ceiling to floor.
  void barrier(const std::string& picture, int tileHeight, int x, int columns, int tipo);
  void decoration(const std::string& picture, int x, int y, int z, int plane = 0, int animSpeed = 0);

  // Gives every enemy event a distinct identifier and puts the landscape into the plan.
  void finish(const TerrainTiles& tiles);

 private:
  StageEvent& add(StageEvent event);
  // An enemy event at height `y` as given.
  StageEvent& event(int at, int type, int y, int count = 1, int delay = 0);
  // A boss entering at the right of the view when the camera stops at `stop`.
  StageEvent& bossEvent(int type, int stop, int y, int firing, int id);

  StagePlan& plan_;
  const Landscape& landscape_;
};

}  // namespace vantrix::content
