#pragma once

namespace vantrix::shell {

// The game's sprite kinds (the sprite engine's `kind` tag), so that code which clears the field or
// tears a stage down can find sprites without knowing their classes.
enum TipoSprite : int {
  tsOtro = 0,
  tsJugador,
  tsDisparoJugador,
  tsOptionSuelta,
  tsEnemigo,  // every enemy, bases and bosses included
  tsDisparoEnemigo,
  tsCapsula,
  tsExplosion,
  tsObjetoMapa,
  tsFondo,
  tsEstrellas,
  tsChat,
};

}  // namespace vantrix::shell
