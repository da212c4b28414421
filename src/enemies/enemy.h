#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "enemies/enemy_world.h"
#include "platform/sprite_engine.h"
#include "ship/enemy.h"
#include "stage/enemy_settings.h"

namespace vantrix::ship {
class TJugador;
}
namespace vantrix::stage {
struct TBRMEvento;
struct TBRMInfoEnemy;
}  // namespace vantrix::stage

// `TEnemigo`, what every enemy shares: construction from the stage's type settings, the registry, hits
// and points, death with its explosion, capsule and the stage's end, the normal aimed shot, contact with
// ships, the followed player and the online state.
namespace vantrix::enemies {

class TEnemigo : public ship::Enemy {
 public:
  // The common construction: the settings record of class, type and subtype (defaults when the stage
  // has none), the counters, the kind. The enemy enters the lists in Registrar.
  TEnemigo(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo,
           std::string_view SubTipo, int Tipo, char Clase);
  ~TEnemigo() override;

  // Enters ListaEnemigos and, unless `enTabla` is false (an enemy a client makes on its own), the
  // enemy table. Called by the maker once the engine has the enemy.
  virtual void Registrar(bool enTabla = true);

  std::int16_t Hit(ship::TJugador& Jugador, double X, std::int16_t Potencia, double Y) override;
  void Matar() override;

  // The factory's settings that depend on the type, after position, speed and parameters are set.
  virtual void Preparar(const stage::TBRMEvento&) {}

  // The followed player: the one set, or when that one has left, died or finished, the nearest ship in
  // play, which becomes the followed one. Null when no ship is in play.
  ship::TJugador* Seguido();
  void SeguirA(const ship::TJugador* jugador);
  // The centre of the followed player; of the screen, and false, when no ship is in play.
  bool CentroSeguido(double& cx, double& cy);
  // The player a normal shot goes to (a random start, then the first ship in play within 700 px).
  ship::TJugador* ObjetivoDisparo() const;

  // The enemy state message: kind 7, the local player, position, state, hits, identifier, item, value.
  // Its fired flag tells each shot once: the first state built after it.
  std::vector<std::uint8_t> TramaEnemigo(int item, int valor);
  // It fired (a shot or a release of its own, not one the host ordered): the next state says so.
  void Disparado();

  double ScreenX() const { return engine().x() + x; }
  double ScreenY() const { return engine().y() + y; }
  // Its screen position lies within 0..screen width and 0..480.
  bool EnPantalla() const;
  EnemyWorld& World() const { return world_; }

  double IncX = 0;
  double IncY = 0;
  double UltimoIncX = 0;
  double UltimoIncY = 0;
  std::int32_t UltimoTT = 0;  // ms since the last state from the host
  std::int32_t XUltimaTrama = 0;
  std::int32_t YUltimaTrama = 0;
  std::int32_t Lag = 0;
  std::int32_t LagDisparos = 0;
  std::int32_t LagMovimiento = 0;
  std::int32_t ProxLagMovimiento = 0;
  std::int32_t ProxLagDisparo = 0;
  std::uint16_t DaCapsula = 0;
  std::int16_t Toques = 0;
  std::int16_t PuntosToque = 0;
  std::int16_t PuntosMuerte = 100;
  std::int16_t ExplosionToque = 1;
  std::int16_t ExplosionMuerte = 1;
  double Velocidad = 0;
  std::int16_t ProbabiDisparo = 0;
  std::int32_t LagEntreDisparos = 2000;
  std::int32_t IDEnemigo = 0;
  std::int32_t Grupo = 0;
  bool DisparaNormal = true;
  bool FinalNivel = false;
  bool DisparoRemoto = false;
  bool SincronizacionOnline = false;
  std::string SubTipoEnemigo;
  std::int32_t TipoEnemigo = 0;
  std::int32_t ParametroOnline1 = 0;
  std::int32_t ParametroOnline2 = 0;
  std::int32_t XDisparo = 0;
  std::int32_t YDisparo = 0;
  bool PuedoMatar = true;
  std::int32_t Parametro0 = 0;
  std::int32_t Parametro1 = 0;
  std::int32_t Parametro2 = 0;

 protected:
  // Lag, shots, contact, online state, animation: the end of every enemy's move.
  void MoveComun(int e);
  // Leaves the stage: dies with no explosion, capsule or points.
  void Salir() { kill(); }
  // Picture `prefijo` + subtype of the stage's enemy list (the "A" one when the stage has none).
  void PonerImagen(std::string_view prefijo);
  // The capsule a dying enemy leaves, centred on it.
  virtual void SoltarCapsula();
  // An explosion of `tipo` centred on the enemy, moved by (dx, dy).
  void Explotar(int tipo, double dx = 0, double dy = 0);
  // Sends the state now (first flag set, last clear) when the state is exchanged online.
  void EnviarEstadoUrgente();
  // A shot that missed the hit box: "DisparoFallado", at most once per 30 ms.
  void SonidoFallado();
  // Phases, timers and random draws are taken here: offline, or on the host.
  bool Decide() const;
  // Chance one in n (never for n below 1).
  bool Azar(int n) const { return n > 0 && world_.Random(n) == 0; }
  // The whole picture is in the sprite's frames and shots start at its centre.
  void AjustarAImagen();
  // The stage's settings of its class, type and subtype; null when the stage has none.
  const stage::TBRMInfoEnemy* AjustesPropios() const {
    return Ajustes(ClaseEnemigo[0], TipoEnemigo, SubTipoEnemigo);
  }

  EnemyWorld& world_;

 private:
  void DisparoNormal();
  void ContactoConNaves();
  void EstadoOnline(int e);
  bool UltimoFinalNivel() const;
  const stage::TBRMInfoEnemy* Ajustes(char clase, int tipo, std::string_view subtipo) const;

  platform::SpriteHandle seguido_;
  bool disparoPorContar_ = false;  // fired since its last state was built
  bool enTabla_ = false;
  bool registrado_ = false;
};

// The record of a family for a type number and subtype letter ("A".."H"); null outside the family.
template <typename Info>
const Info* Registro(const stage::FamiliaEnemigos<Info>& familia, int tipo, std::string_view subtipo) {
  const int letra = subtipo.empty() ? -1 : subtipo[0] - 'A';
  if (tipo < 1 || tipo > familia.NumeroDeTipos() || letra < 0 || letra >= stage::kSubtipos) return nullptr;
  return &familia.Tipos[static_cast<std::size_t>(tipo)][static_cast<std::size_t>(letra)];
}

// Makes an enemy of type T through the engine and enters it in the lists.
template <class T, class... Args>
T& NuevoEnemigo(EnemyWorld& world, Args&&... args) {
  T& enemigo = world.Engine().create<T>(world, std::forward<Args>(args)...);
  enemigo.Registrar();
  return enemigo;
}

// The Indice of the ship in play nearest to (x, y); with none in play, the first ship's; -1 without ships.
int JugadorMasCercano(const EnemyWorld& world, double x, double y);
// A ship that enemies may aim at or touch: in play, shown, alive, not finished, not removed.
bool NaveEnJuego(const ship::TJugador& jugador);
// Whether `sprite` can touch the ship at all: it overlaps the ship or its front shield. The ship's own
// test finds nothing elsewhere, so the many sprites far from a ship skip it.
bool AlAlcance(const ship::TJugador& jugador, const platform::Sprite& sprite);
// The stage is won: message 105 online, the stage-end state, its music.
void GanarFase(EnemyWorld& world);

}  // namespace vantrix::enemies
