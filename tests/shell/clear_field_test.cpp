/*
 * LimpiarCampo kills and hides each sprite of the field kinds and empties the enemy and base
 * handle lists it is given. Ships, map objects and scenery stay alive and visible, and dead
 * sprites stay reachable until the engine's sweepDead removes them.
 */
#include "shell/util/clear_field.h"

#include <gtest/gtest.h>

#include "platform/sprite.h"
#include "platform/sprite_engine.h"
#include "shell/sprite_kinds.h"

namespace vantrix::shell {
namespace {

TEST(LimpiarCampoTest, KillsAndHidesTheFieldButKeepsShipsAndScenery) {
  struct Caso {
    TipoSprite tipo;
    bool muere;
  };
  const Caso casos[] = {
      {tsEnemigo, true},   {tsDisparoEnemigo, true}, {tsCapsula, true},  {tsOptionSuelta, true},
      {tsExplosion, true}, {tsDisparoJugador, true}, {tsJugador, false}, {tsObjetoMapa, false},
      {tsFondo, false},    {tsEstrellas, false},     {tsChat, false},    {tsOtro, false},
  };
  platform::SpriteEngine motor;
  std::vector<platform::SpriteHandle> enemigos;
  std::vector<platform::SpriteHandle> bases;
  std::vector<platform::SpriteHandle> creados;
  for (const auto& caso : casos) {
    auto& sprite = motor.create<platform::Sprite>();
    sprite.kind = caso.tipo;
    creados.push_back(sprite.handle());
    // Each enemy is put in both lists, so both must come back empty.
    if (caso.tipo == tsEnemigo) {
      enemigos.push_back(sprite.handle());
      bases.push_back(sprite.handle());
    }
  }

  LimpiarCampo(motor, enemigos, bases);

  EXPECT_TRUE(enemigos.empty());
  EXPECT_TRUE(bases.empty());
  for (std::size_t i = 0; i < std::size(casos); ++i) {
    SCOPED_TRACE(casos[i].tipo);
    const platform::Sprite* sprite = motor.get(creados[i]);
    ASSERT_NE(sprite, nullptr);  // still there until the sweep
    EXPECT_EQ(sprite->dead(), casos[i].muere);
    EXPECT_EQ(sprite->visible, !casos[i].muere);
  }
  motor.sweepDead();
  // Index 0 is the enemy case and index 6 the player ship.
  EXPECT_EQ(motor.get(creados[0]), nullptr);
  EXPECT_NE(motor.get(creados[6]), nullptr);
}

}  // namespace
}  // namespace vantrix::shell
