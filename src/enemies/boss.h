#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "enemies/enemy.h"
#include "enemies/installation.h"
#include "stage/enemy_settings.h"

// `TMonstruo`, what the bosses `TMonstruo1`..`TMonstruo12` share: up to five cores (core 1 under a
// shell that opens once the others are down and 10 s have passed), ten laser mouths, counter-fire on
// hits, the damage frames of the cores, and the death fall that ends the stage.
namespace vantrix::enemies {

// One core of a boss: its settings and its state in play.
struct CoreMonstruo : stage::TBRMInfoCore {
  std::int16_t Toques = 0;
  std::int16_t AguanteToques = 1;
  platform::SpriteHandle Sprite;  // the core's picture, at depth Z + 1
  bool NoSePuedeMatar = false;    // NHits -1: it stands every hit

  bool Caido() const { return !NoSePuedeMatar && Toques >= AguanteToques; }
};

// The settings a boss type gives itself in its constructor.
struct PerfilMonstruo {
  std::int16_t puntosToque = 100;
  std::int16_t puntosMuerte = 5000;
  std::int16_t explosionToque = 1;
  std::int16_t explosionMuerte = 4;
  std::int16_t explosionSubCore = 4;
  bool caeAlMorir = true;  // false: dies at once when beaten
};

class TMonstruo : public TEnemigo {
 public:
  static constexpr int kCores = 5;
  static constexpr int kLasers = 10;
  static constexpr std::int32_t kBloqueo = 10000;  // ms before the shell may open
  static constexpr double kAperturaPorMs = 1 / 512.0;
  static constexpr double kFinCaida = 460;
  static constexpr int kPerdidos = 249;  // the item of a message that reports lost arms or supports

  TMonstruo(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo, int Z,
            std::string_view SubTipo, bool FinalNivel, int Tipo, const PerfilMonstruo& perfil);
  ~TMonstruo() override;

  // The type's move while alive, then the cores and the common move; once beaten, the fall.
  void move(double moveCount) final;
  // The core rule: a boss absorbs every shot that reaches it.
  std::int16_t Hit(ship::TJugador& Jugador, double X, std::int16_t Potencia, double Y) override;
  // Its cores go with it.
  void Matar() override;

  // The receiver's side of the host's values: 1..5 a core's hits (`toques`, the hits byte) raise that
  // core's; 7 starts the shell's wait again.
  void RecibirValoresOnline(int valor1, int valor2, int toques);

  // Fires mouth m (1..10) when the boss is on its followed ship's screen.
  void DispararLaser(int m, bool ConSonido);
  // Mouths desde..hasta; the first that fires plays its sound when the boss is right of the followed
  // ship's view edge (and, with `dentro`, left of its right edge).
  void DispararLasers(int desde = 1, int hasta = kLasers, bool dentro = false);

  double DireccionY = 0;
  double DireccionX = 0;
  std::int16_t DireccionA = 0;
  std::array<CoreMonstruo, kCores + 1> Cores;               // 1..5
  std::array<stage::TBRMInfoLaser, kLasers + 1> Lasers;     // 1..10
  stage::TBRMInfoBoss InfoBoss;
  bool CoreBloqueado = true;
  bool SubCoresMuertos = true;
  double PosCoreBloqueado = 0;
  std::int16_t ExplosionSubCore = 4;
  std::int32_t LagSalto = 0;

 protected:
  virtual void Mover(int e) = 0;
  // The type's own values from the host (parts lost, angles).
  virtual void AplicarValores(int, int) {}
  // The parts that fall with it (arms, legs), by the fall of this move.
  virtual void CaerPartes(int, double) {}
  // The followed ship, re-picked as the nearest when it is gone; null with none.
  ship::TJugador* Jugador() { return Seguido(); }
  // The followed ship's view: its scroll position, or the camera's with none.
  double XScroll();
  double YScroll();
  // The boss lies on the followed ship's screen (there is one).
  bool EnPantallaSeguido();
  // Directions towards the followed ship (a dead zone of 40 pixels in each axis), turned back inside
  // the view: `arriba` and `abajo` pixels from its top, `izquierda` from its left, its right edge in.
  void Acercarse(double arriba, double abajo, double izquierda);
  // Closing on its ship: a new Acercarse (30 and 450 pixels from the view's top, `izquierda` from its
  // left) once LagMovimiento passes its wait, or after `esperaBorde` ms near the view's edges (with
  // `soloFuera`, only while some of it lies outside the view); the next wait is random(2000) + `minimo` ms.
  void Perseguir(int e, int minimo, int esperaBorde, double izquierda, bool soloFuera = false);
  int Frames() const;
  // Moving as the armed bosses do: closing on its ship inside the view like the hunter (without its
  // hunt), moving only once LagMovimiento passes 2000 ms, firing every mouth after each wait; a client
  // fires when the host says so.
  void Rondar(int e);
  // How far the boss went since (`xAnt`, `yAnt`), which then follow it.
  void Desplazamiento(double& xAnt, double& yAnt, double& dx, double& dy) const;
  // The pieces of an arm fall with the boss, piece k by (`piezas` - k) / `piezas` of its fall.
  void CaerBrazo(const std::vector<platform::SpriteHandle>& brazo, double caida, double piezas);
  // A part of the boss (arm piece, eye, leg): a piece at its position and depth `z`, in ListaEnemigos only.
  TPiezaBase& NuevaParte(const TPiezaBase::Perfil& perfil, int z);
  // Reports the parts (arms, supports) lost this move at once, as item 249 with their bits.
  void InformarPerdidos(int bits);
  // The bits 2^(i + 1) set in `valor` mark parts 1..n to be killed.
  static void MarcarPerdidos(int valor, bool* matar, int n);
  // The hit box of the settings holds (X, Y).
  bool EnCaja(double X, double Y) const;

 private:
  void CrearCores(std::int16_t nhits);
  void MoverCores(int e);
  void Caer(int e);
  bool GolpeCore(ship::TJugador& jugador, int i, double X, double Y, std::int16_t potencia);
  void OcultarCores();

  PerfilMonstruo perfil_;
  double giro_ = 0;          // the fall's rotation
  std::int32_t fueraDesde_ = 0;  // ms spent near the view's edges
};

}  // namespace vantrix::enemies
