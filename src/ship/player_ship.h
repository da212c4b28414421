#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sprite.h"
#include "platform/sprite_handle.h"
#include "shell/game_state.h"
#include "shell/players.h"
#include "stage/collision.h"

namespace vantrix::stage {
class ListaObjetosMapa;
}
namespace vantrix::online {
struct Weapons;
}

// `TJugador`, a player's ship: the local one, moved by the controls, or a remote copy moved by dead
// reckoning from its messages. It owns its flame, its two shields and its options (entry 0 is the
// invisible one at its nose that fires its own shots), which live in the sprite engine and are kept
// by handle.
namespace vantrix::ship {

class Enemy;
class EnemyShot;
struct ShipWorld;
class TLlama;
class TOption;
class TShield;

enum TTiposDisparos : std::int16_t { tdNormal, tdRipple, tdVector, tdLaser, tdMeteo, tdScreew };

using shell::TEstadoFinNivel;

// What a position message says about a remote ship, decoded.
struct PositionMessage {
  double X = 0;  // stage position
  double Y = 0;
  int frameByte = 0;    // frame, + 16 entering, + 32 killed, + 64 fired
  int screenXByte = 0;  // screen X / 2.65
  int screenYByte = 0;  // screen Y / 1.73
  int flameWidth = 1;
  int TUTrama = 0;  // the age of the batch it came in, ms
};

class TJugador final : public platform::Sprite, public shell::DatosNave {
 public:
  static constexpr int kLagEntrando = -4000;
  static constexpr double kLimiteAdelante = 590;  // screen X, on a 640-wide screen
  static constexpr double kLimiteArriba = 25;
  static constexpr double kLimiteAbajo = 430;

  // Makes a ship with its flame, shields and nose option, resets it for a new game, hides it, and
  // enters it in ListaJugadores and TablaJugadores. A remote ship also announces itself.
  static TJugador& Create(ShipWorld& world, std::int32_t IDEquipo, bool Local, std::string_view Nombre);
  TJugador(platform::SpriteEngine& engine, ShipWorld& world, std::int32_t IDEquipo, bool Local,
           std::string_view Nombre);  // through Create
  ~TJugador() override;

  void move(double moveCount) override;

  double XCentro() const { return x + width / 2.0; }
  double YCentro() const { return y + height / 2.0; }
  bool SoyMaster() const;

  // The power-up bar: a capsule moves the cursor; the take button takes the weapon under it.
  void CogerCapsula();
  void TomarArma();
  // A new option at the oldest trail point of the last one.
  void AddOption();
  // Shield level (0 none, 1 front shield, 2 force field) and its strength; shows the one it is.
  void SetShield(int level, int strength);

  void MostrarJugador(bool visible);
  void ReiniciarJugador(bool perderArmas, bool nuevaPartida);
  // Colour slot, ship skin and flag pictures, depths and input binding.
  void ActualizarValoresJugador(bool actualizarNave);
  // The ship's hit test against an enemy, an enemy shot or scenery, shields included (they take the
  // damage themselves). Only while the game is in ejFase.
  bool ComprobarColision(platform::Sprite& sprite, const stage::Margenes& margenes = {});

  // Attaches the weapons message for everyone and restarts the 5-second repeat.
  void TramaArmas(bool desechable);
  // The frame byte and shield byte of the ship's messages.
  int FrameByte() const;
  int ShieldByte() const;

  // A remote ship's messages. Values from outside are checked: levels and shields are kept within
  // what the bar allows.
  void ApplyPosition(const PositionMessage& mensaje);
  void ApplyWeapons(const online::Weapons& mensaje);

  TLlama* Llama() const;
  TShield* Shield1() const;
  TShield* Shield2() const;
  std::size_t NumOptions() const { return ListaOptions.size(); }
  TOption* Option(std::size_t indice) const;
  ShipWorld& World() const { return world_; }

  double IncX = 0;
  double IncY = 0;
  double UltimoIncX = 0;
  double UltimoIncY = 0;
  std::int32_t UltimoTT = 0;
  std::int32_t XUltimaTrama = 0;
  std::int32_t YUltimaTrama = 0;
  bool TengoScroll = false;
  std::string Pais = "es";
  std::string PaisPuesto = "xx";
  std::string Nave = "Default";
  std::string NavePuesta = "Default";
  bool VerLlama = true;
  std::int16_t Posicion = 4;
  std::int16_t PosicionLlama = 0;
  std::int32_t LagPosicion = 0;
  std::int32_t ContadorPosicionY = 0;
  std::int32_t ContadorPosicionX = 0;
  bool InvertirDireccion = false;
  bool AceleracionProgresiva = true;
  std::int32_t LagDisparos = 0;
  std::int16_t EstadoShield = 0;
  std::int32_t LagOptions = 0;
  std::vector<platform::SpriteHandle> ListaOptions;
  std::string NomArma;
  std::int16_t PosArma = 0;
  std::int16_t NumSpeed = 0;
  std::int16_t NumMissile = 0;
  std::int16_t NumNormal = 1;
  std::int16_t NumUpLaser = 0;
  std::int16_t NumDiagonal = 0;
  std::int16_t NumRipple = 0;
  std::int16_t NumLaser = 0;
  std::int16_t NumOption = 0;
  std::int16_t NumShield = 0;
  double Velocidad = 1.5;
  std::int16_t MaxDisparos = 4;
  TTiposDisparos TipoDisparo = tdNormal;
  std::int32_t LagScroll = 0;
  std::int32_t LagTrama = 0;        // a remote ship: ms since its last position arrived
  std::int32_t LagUltimaTrama = 0;  // the interval between its last two positions
  std::int32_t LagUltTramaArma = 0;
  std::int32_t HeDisparado = 0;
  bool TengoQueDisparar = false;
  bool MeHeMovido = false;
  double UltimoWorldX = 0;
  double UltimoWorldY = 0;

 private:
  void Init();
  void Register();
  // The per-tick steps.
  void MoveAlive(int ms, std::uint64_t states);
  bool MoveLocal(int ms, std::uint64_t states);
  void MoveAlong(int ms, std::uint64_t states);
  void MoveUpDown(int ms, std::uint64_t states);
  void StepScrollSpeed(int ms, int direction);
  void ChooseFrame(int ms);
  void AwardExtraLife();
  void MoveRemote(int ms);
  void Enter(int ms, std::uint64_t states);
  void TestScenery();
  bool TouchesScenery(const stage::ListaObjetosMapa& list, bool barriers);
  void MoveOptions(int ms, bool moved);
  void SampleTrail(bool advance);
  void PlaceCompanions();
  void MoveDead(int ms, std::uint64_t states);
  void Explode();
  void Respawn();
  void EndGame();
  void DeadReckon(const PositionMessage& message);
  // The fire step.
  void Fire();
  void FireOption(TOption& option, bool newPress);
  void FireMain(TOption& option);
  void FireDiagonals(TOption& option);
  // Shields.
  bool FrontShieldStops(platform::Sprite& sprite, const stage::Margenes& margenes);
  bool ForceFieldStops(platform::Sprite& sprite);
  void Absorb(EnemyShot& shot);
  bool Ram(Enemy& enemy, double hitX, double hitY, bool alwaysHolds);
  void DrainShield(int damage);
  void DropSpentShields();
  // Options.
  void RemoveOptions(bool drop);
  void RemoveFirstOption();
  // Skin and flag.
  void LoadSkin(const std::string& picture);
  void LoadFlag();

  ShipWorld& world_;
  platform::SpriteHandle llama_;
  platform::SpriteHandle shield1_;
  platform::SpriteHandle shield2_;
  std::int64_t nextExtraLife_ = 100000;
};

}  // namespace vantrix::ship
