/*
 * Turns a StageRecipe into a StagePlan by copying its settings, adding its own enemy pictures and
 * art, building the landscape, then laying out other events, barriers, the recipe's enemies, the
 * boss and decorations through one StageBuilder.
 */
#include "stage_recipe.h"

#include "enemy_catalogue.h"

namespace vantrix::content {

StagePlan buildStage(const StageRecipe& recipe) {
  StagePlan plan;
  plan.identifier = recipe.identifier;
  plan.name = recipe.name;
  plan.description = recipe.description;
  plan.level = recipe.level;
  plan.timeLimit = recipe.timeLimit;
  plan.length = recipe.length;
  plan.previewAt = recipe.previewAt;
  plan.stars = true;
  plan.musics = recipe.musics;
  plan.layers = recipe.layers;
  if (recipe.ownEnemies) recipe.ownEnemies(plan);
  StageArt art = recipe.art();
  useArt(plan, art);

  const Landscape land =
      buildLandscape(recipe.sections, recipe.landscapeSeed, recipe.landscapeStep, recipe.landscapeHold);
  StageBuilder b(plan, land);
  for (const auto& other : recipe.others) b.other(other.kind, other.from, other.to, other.parameter);
  for (const auto& barrier : recipe.barriers) {
    b.barrier(barrier.picture, barrier.tileHeight, barrier.x, barrier.columns, barrier.tipo);
  }
  recipe.enemies(b);
  // Boss y is its top: a groundLine of 432 with a layout height of 100 gives 332.
  b.boss(recipe.boss.type, recipe.boss.arena, recipe.boss.groundLine - bossLayout(recipe.boss.type).height,
         recipe.boss.firing);
  recipe.decorate(b, land);
  // Runs last, so every event added above gets an identifier.
  b.finish(art.terrain);
  return plan;
}

}  // namespace vantrix::content
