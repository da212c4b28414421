/*
 * Turns section outlines into per-column floor and ceiling heights, and offers a StageBuilder that
 * appends enemy, boss, control and scenery entries to a StagePlan, fitted to those heights. Events
 * go into plan_.events, so any reference handed out lasts only until the next push. finish runs
 * after all events are added: it fills in built-in parameters, numbers the enemies and adds the
 * landscape objects.
 */
#include "stage_builder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "enemy_catalogue.h"
#include "enemy_settings_file.h"

namespace vantrix::content {
namespace {

constexpr int kEnterAhead = 680;       // enemies appear just right of a 640-pixel screen
constexpr double kScrollPerMs = 0.05;  // a little above the default scroll, so zones last long enough
constexpr int kPassageMargin = 8;      // room a wave keeps from the rock above and below it

// Steps towards `to` by at most `step` without passing it: towards(320, 384, 16) gives 336.
int towards(int from, int to, int step) {
  if (to > from) return std::min(to, from + step);
  return std::max(to, from - step);
}

// Nearest multiple of step: 37 with step 16 rounds 2.31 to 2, giving 32.
int quantised(double value, int step) { return static_cast<int>(std::lround(value / step)) * step; }

}  // namespace

Landscape buildLandscape(const std::vector<Section>& sections, int seed, int step, int hold) {
  Landscape land;
  // sections must be non-empty and ordered by endColumn; one floor and ceiling value is stored for
  // every column up to the last endColumn.
  int floor = sections.front().floor;
  int ceiling = sections.front().ceiling;
  std::size_t s = 0;
  for (int column = 0; column <= sections.back().endColumn; ++column) {
    while (column > sections[s].endColumn) ++s;
    const Section& section = sections[s];
    // Targets change only every `hold` columns (hold must not be zero); two sines per edge, with
    // phases shifted by the seed, make the swing.
    if (column % hold == 0) {
      const double a = std::sin(column * 0.11 + seed) * 0.6 + std::sin(column * 0.037 + seed * 2.3) * 0.4;
      const double b =
          std::sin(column * 0.093 + seed * 1.7) * 0.6 + std::sin(column * 0.029 + seed * 0.7) * 0.4;
      const int floorTarget = quantised(section.floor + section.floorSwing * a, step);
      const int ceilingTarget =
          section.ceiling <= 0 ? 0 : quantised(section.ceiling + section.ceilingSwing * b, step);
      // With 16-px steps an edge moves at most 16 px per update, so a 64-px change takes four
      // updates; any other step jumps straight to the target.
      floor = towards(floor, std::min(floorTarget, kScreenBottom - kTile), step == 16 ? 16 : 480);
      ceiling = towards(ceiling, std::max(ceilingTarget, 0), step == 16 ? 16 : 480);
    }
    land.floor.push_back(floor);
    land.ceiling.push_back(ceiling);
  }
  return land;
}

StageBuilder::StageBuilder(StagePlan& plan, const Landscape& landscape)
    : plan_(plan), landscape_(landscape) {}

StageEvent& StageBuilder::add(StageEvent event) {
  plan_.events.push_back(event);
  return plan_.events.back();
}

StageEvent& StageBuilder::wave(int at, int type, int y, int count, int delay) {
  StageEvent& e = event(at, type, y, count, delay);
  // While the wave is on screen it crosses the stretch from its entry back to about the screen's middle:
  // it starts in the open there, never inside rock.
  const int height = flyingEnemySize(type).height;
  int ceiling = 0;
  int floor = kScreenBottom;
  for (int x = at + kEnterAhead / 2; x < at + kEnterAhead + kTile; x += kTile / 2) {
    ceiling = std::max(ceiling, landscape_.ceilingAt(x));
    floor = std::min(floor, landscape_.floorAt(x));
  }
  const int top = ceiling + kPassageMargin;
  const int bottom = floor - height - kPassageMargin;
  // Ceiling 64, floor 352 and a 32-px enemy allow 72 to 312; when the gap is too narrow for any
  // value, the wave is centred.
  e.y = top <= bottom ? std::clamp(y, top, bottom) : (ceiling + floor - height) / 2;
  return e;
}

StageEvent& StageBuilder::event(int at, int type, int y, int count, int delay) {
  StageEvent e;
  e.from = at;
  // Count 5 and delay 300 give 75 px of scroll plus 32, so to = at + 107; delays under 100 count
  // as 100.
  e.to = at + static_cast<int>(count * std::max(delay, 100) * kScrollPerMs) + 32;
  e.x = at + kEnterAhead;
  e.y = y;
  e.type = type;
  e.speed = 32;
  e.count = count;
  e.delay = delay;
  return add(e);
}

StageEvent& StageBuilder::onFloor(char enemyClass, int type, int x, char subtype) {
  const PatternSize size = enemyClass == 'B' ? installationSize(type) : flyingEnemySize(type);
  int ground = kScreenBottom;
  // Takes the highest floor under the footprint, sampled every half tile, so the object never
  // sinks into a rise.
  for (int at = x; at < x + size.width; at += kTile / 2) ground = std::min(ground, landscape_.floorAt(at));
  StageEvent& e = event(x - kEnterAhead - 20, type, ground - size.height);
  e.x = x;
  e.enemyClass = enemyClass;
  e.subtype = subtype;
  e.speed = 8;
  e.z = 6;
  return e;
}

StageEvent& StageBuilder::onCeiling(char enemyClass, int type, int x, char subtype) {
  const PatternSize size = enemyClass == 'B' ? installationSize(type) : flyingEnemySize(type);
  int underside = 0;
  for (int at = x; at < x + size.width; at += kTile / 2)
    underside = std::max(underside, landscape_.ceilingAt(at));
  StageEvent& e = onFloor(enemyClass, type, x, subtype);
  e.y = underside;
  return e;
}

void StageBuilder::capsule(int at, int y, int kind) {
  StageEvent& e = wave(at, 31, y);
  e.capsule = 1;
  e.speed = 0;
  e.parametro1 = kind;
}

StageEvent& StageBuilder::bossEvent(int type, int stop, int y, int firing, int id) {
  StageEvent& e = event(stop - 60, type, y);
  e.x = stop + 600 - bossLayout(type).width;
  e.enemyClass = 'M';
  e.parameter = id;
  e.speed = 24;
  e.firing = firing;
  e.z = 6;
  return e;
}

StageEvent& StageBuilder::guardian(int type, int stop, int groundLine, int firing, int id) {
  bossEvent(type, stop, groundLine - bossLayout(type).height, firing, id);
  const std::size_t index = plan_.events.size() - 1;
  other(3, stop, stop + 640, id);  // may move the events: hand out the boss's by its place
  return plan_.events[index];
}

void StageBuilder::boss(int type, int arena, int y, int firing, int id) {
  bossEvent(type, arena, y, firing, id).endsStage = true;
  other(1, 0, arena - 200, 1);
  other(1, arena - 200, plan_.length, 2);
  other(3, arena, plan_.length, id);
  other(9, arena + 900, plan_.length, 0);
}

void StageBuilder::other(int kind, int from, int to, int parameter) {
  StageEvent e;
  e.parametro1 = e.parametro2 = 0;
  e.from = from;
  e.kind = kind;
  e.to = to;
  e.parameter = parameter;
  add(e);
}

void StageBuilder::barrier(const std::string& picture, int tileHeight, int x, int columns, int tipo) {
  const int top = landscape_.ceilingAt(x);
  const int bottom = landscape_.floorAt(x);
  // Rows round up to cover the gap: 288 px with 32-px tiles needs 9 rows, stacked to end 4 px
  // below the floor line.
  const int rows = (bottom - top + tileHeight - 1) / tileHeight;
  plan_.objects.push_back({x, bottom - rows * tileHeight + 4, columns, rows, 5, picture + ".png", tipo});
}

void StageBuilder::decoration(const std::string& picture, int x, int y, int z, int plane, int animSpeed) {
  MapObject o{x, y, 1, 1, z, picture + ".png", 1};
  o.plane = plane;
  o.animSpeed = animSpeed;
  plan_.objects.push_back(o);
}

void StageBuilder::finish(const TerrainTiles& tiles) {
  int id = 1;
  for (StageEvent& e : plan_.events) {
    if (e.kind != 0) continue;
    const TypeParameters defaults = builtInParameters(e.enemyClass, e.type);
    if (e.parametro1 == kBuiltInParameter) e.parametro1 = defaults.parametro1;
    if (e.parametro2 == kBuiltInParameter) e.parametro2 = defaults.parametro2;
    if (e.enemyClass == 'M') continue;
    e.parameter = id;
    // Each wave takes one identifier per member: a wave of 5 gets 1 to 5 and the next starts at 6.
    // Bosses keep the id they were given.
    id += std::max(e.count, 1);
  }
  if (id >= 900) throw std::logic_error("enemy identifiers reach the boss's");
  addLandscape(plan_.objects, landscape_, tiles, 5);
}

}  // namespace vantrix::content
