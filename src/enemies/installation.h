#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "enemies/enemy.h"
#include "enemies/enemy_table.h"
#include "platform/picture.h"
#include "stage/enemy_settings.h"

// `TBase`, what the ground installations `TBase1`..`TBase19` share: a copy of their type's settings,
// ListaBases, their picture "Base_"NN + subtype, the shot origin and its nearest ship, releasing flying
// enemies, their pieces and decorations, and the values they publish online.
namespace vantrix::enemies {

// The settings an installation type gives itself in its constructor.
struct PerfilBase {
  std::int16_t puntosToque = 0;
  std::int16_t puntosMuerte = 500;
  std::int16_t explosionToque = 1;
  std::int16_t explosionMuerte = 3;
  std::int32_t lagEntreDisparos = 0;
  bool disparaNormal = true;  // false: never; true: as the settings' NormalShoot says
  bool muereEnMove = false;   // a death the host reports is played (Matar) in the next move
  bool sigueScroll = false;   // rides the scroll instead of keeping its map position
};

class TBase : public TEnemigo {
 public:
  // Ships farther than this from the shot origin are not aimed at (the portal reaches 700).
  static constexpr double kAlcance = 600;

  TBase(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo, std::string_view SubTipo,
        std::uint16_t Capsula, int Tipo, const PerfilBase& perfil);
  ~TBase() override;

  // Enters ListaBases as well.
  void Registrar(bool enTabla = true) override;
  // Resets the published values, rides the scroll when it does, plays a reported death, the type's
  // move, then the common move.
  void move(double moveCount) final;

  // The receiver's side of ParametroOnline1 and ParametroOnline2 (only values above 0 are passed on).
  void RecibirValoresOnline(int valor1, int valor2);

  stage::TBRMInfoBase InfoBase;

 protected:
  virtual void Mover(int e) = 0;
  virtual void AplicarValoresOnline(int, int) {}
  // On a client, the host said this tick that the installation fired: it releases its own copies.
  virtual void Remoto() {}

  double XOrigen() const { return x + InfoBase.XDisparo; }
  double YOrigen() const { return y + InfoBase.YDisparo; }
  // The ship in play nearest to the shot origin when it is closer than `alcance`; null otherwise.
  ship::TJugador* NaveCercana(double alcance = kAlcance) const;
  // The nearest ship in play to the origin at any distance; null with none.
  ship::TJugador* NaveMasCercana() const;
  // The scroll position of a ship, or of the camera when there is none.
  double XScrollDe(const ship::TJugador* jugador) const;
  double YScrollDe(const ship::TJugador* jugador) const;
  // The subtype letter is one of `letras`.
  bool SubtipoEn(std::string_view letras) const;
  int Frames() const { return picture() != nullptr ? picture()->patternCount() : 0; }
  // Picture name prefix of auxiliary picture i ("Bas2_06").
  std::string PrefijoAuxiliar(int i) const;
  // Can be hurt when the settings allow it (NHits -1 never can) and `ahora` holds.
  void PuedeMorirSi(bool ahora) { PuedoMorir = puedeMorir_ && ahora; }
  // A missile (flying type 15 "A") from the origin at `objetivo`, at least 1/64 px per ms; a zero
  // component of the aim becomes 1 when `sinCeros`.
  void LanzarMisil(const ship::TJugador& objetivo, bool sinCeros = false);
  // Sends the state with the published values now (first flag set, last clear).
  void EnviarValores();
  // Whether a piece of `lista` is gone (shot down, or removed).
  bool FaltaPieza(const std::vector<platform::SpriteHandle>& lista) const;
  // (X, Y) of a hit falls in the hit box.
  bool EnCaja(double X, double Y) const;
  // Solid at the point: unbroken barriers, then the scenery, then other installations that can be hit.
  bool TocaObstaculo(double px, double py) const;
  // The pieces of an installation that rides the scroll ride it with it.
  void ArrastrarPiezas(const std::vector<platform::SpriteHandle>& lista) const;
  // Kills every enemy sprite of `lista` (with its explosion when `explotar`) and empties it.
  void MatarPiezas(std::vector<platform::SpriteHandle>& lista, bool explotar);

 private:
  PerfilBase perfil_;
  bool puedeMorir_;
  bool enBases_ = false;
};

// Makes a flying enemy an installation releases: on the host (or offline) under a fresh identifier of
// the table; a client makes its own copy outside the table.
template <class T>
T& SoltarEnemigo(EnemyWorld& world, bool decide, std::string_view subtipo, std::uint16_t capsula) {
  T& enemigo = world.Engine().create<T>(world, decide ? world.table.ProximoEnemigoID() : 0, subtipo, capsula);
  enemigo.Registrar(decide);
  return enemigo;
}

// A piece of an installation's arm or body: a plain enemy (class "N", type 0) that the installation
// moves and frees. It only plays the common move (contact, its shot, animation).
class TPiezaBase final : public TEnemigo {
 public:
  struct Perfil {
    std::string prefijo;  // picture prefix ("Bas2_08"), the subtype letter follows
    std::int16_t aguante = -1;  // hits it stands; -1: indestructible
    std::int16_t explosionToque = 5;
    std::int16_t explosionMuerte = 5;
    bool dispara = false;
  };
  TPiezaBase(platform::SpriteEngine& engine, EnemyWorld& world, std::string_view SubTipo, const Perfil& perfil);

  void move(double moveCount) override;

  // A queue of positions (screen X, Y and rotation) the serpent's pieces follow.
  struct Entrada {
    double x, y;
    int angulo;
  };
  std::vector<Entrada> ListaCordenadas;
  std::size_t Primera = 0;  // the oldest entry of the ring
};

// Kills every enemy sprite of `lista` (with its explosion when `explotar`) and empties it.
void MatarPiezas(platform::SpriteEngine& engine, std::vector<platform::SpriteHandle>& lista, bool explotar);

// A piece made for installation `duena` at its position and depth + `dz`, in ListaEnemigos only.
TPiezaBase& NuevaPieza(TBase& duena, EnemyWorld& world, const TPiezaBase::Perfil& perfil, int dz);

// A decoration (the skeleton's dust, the portal's glow): a picture of the stage's enemy list that plays
// its frames and does nothing else.
class TAdorno final : public platform::Sprite {
 public:
  TAdorno(platform::SpriteEngine& engine, const stage::TBRMMapa* mapa, std::string_view prefijo, char letra);
  void move(double moveCount) override { animate(moveCount); }
};

// The signed difference b - a of two angles in degrees, in (-180, 180].
double DiferenciaAngulos(double a, double b);
// Turns `angulo` (degrees, kept in [0, 360)) towards `objetivo` by `paso` when they differ by more than
// 1 degree.
void GirarHacia(double& angulo, double objetivo, double paso);
// The angle of (dx, dy) in degrees.
double AnguloDe(double dx, double dy);
// Moves `pieza` towards (tx, ty) by `paso` along the aimed step (a zero component taken as 1), then
// pulls it to within its height of (ax, ay) by `tiron` per step along the axis of the larger gap.
void AcercarPieza(platform::Sprite& pieza, double tx, double ty, double paso, double ax, double ay, double tiron);

}  // namespace vantrix::enemies
