/*
 * Builds a serpent boss whose head steers after the nearest ship while a trail of body pieces
 * follows it. The body is made once, on the first move. After that, each move rides the scroll,
 * drags the body and steers the head. It also publishes the heading as ParametroOnline1, which
 * AplicarValores decodes on other machines. A hit that would beat the head while at least three
 * pieces live instead kills the front part of the body. The machine that decides then raises a
 * stage event for a second serpent built from the remaining pieces.
 */
#include "enemies/serpent_boss.h"

#include <algorithm>
#include <cmath>

#include "enemies/enemy_factory.h"
#include "ship/player_ship.h"
#include "ship/ship_sprite.h"
#include "stage/stage_event.h"

namespace vantrix::enemies {

namespace {

constexpr int kMinPiezas = 3;  // it splits while it has more than two body pieces
// Offset added to the encoded heading. For example, Angulo 90 is sent as lrint(30) + 8 = 38, and
// AplicarValores turns 38 back into 38 * 3 - 24 = 90.
constexpr int kValorAngulo = 8;

}  // namespace

TMonstruo12::TMonstruo12(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id, int z,
                         std::string_view subtipo, bool finalNivel, double X, double Y, int numCuerpos,
                         int separacion)
    : TMonstruo(engine, world, id, z, subtipo, finalNivel, 12,
                {.puntosMuerte = 2000, .explosionMuerte = 3, .explosionSubCore = 3, .caeAlMorir = false}),
      NumCuerpos(std::clamp(numCuerpos, 0, kMaxCuerpos)),
      Separacion(std::clamp(separacion, 0, kMaxSeparacion)) {
  x = X;
  y = Y;
  DisparaNormal = InfoBoss.NormalShoot;
}

// The destructor passes false to MatarPiezas, while Matar passes true.
TMonstruo12::~TMonstruo12() { MatarPiezas(engine(), ListaCuerpo, false); }

void TMonstruo12::Matar() {
  TMonstruo::Matar();
  MatarPiezas(engine(), ListaCuerpo, true);
}

void TMonstruo12::CrearCuerpo() {
  armado_ = true;
  // The loop makes NumCuerpos + 1 pieces. The last one is the tail, drawn at the head's depth; the
  // others are drawn one level behind. With NumCuerpos 0 there is only a tail.
  for (int k = 0; k <= NumCuerpos; ++k) {
    const bool cola = k == NumCuerpos;
    TPiezaBase& pieza = NuevaParte({.prefijo = cola ? "Bos3_12" : "Bos2_12", .explosionMuerte = 3}, cola ? z() : z() - 1);
    ship::CentreOn(pieza, XCentro(), YCentro());
    LlenarCola(pieza, Separacion);
    ListaCuerpo.push_back(pieza.handle());
  }
}

void TMonstruo12::Mover(int e) {
  // armado_ makes sure the body is built only once, on the first move.
  if (!armado_) CrearCuerpo();
  ship::RideScroll(*this);
  ArrastrarCuerpo(engine());
  SeguirA(nullptr);  // the nearest ship
  double tx = 0;
  double ty = 0;
  CentroSeguido(tx, ty);
  Serpentear(*this, e, Velocidad, Decide(), tx, ty);
  ParametroOnline1 = static_cast<int>(std::lrint(Angulo / 3)) + kValorAngulo;
  SeguirCabeza(*this, e);
}

void TMonstruo12::AplicarValores(int valor1, int) {
  // Values below kValorAngulo leave Angulo unchanged.
  if (valor1 >= kValorAngulo) Angulo = valor1 * 3 - 3 * kValorAngulo;
}

std::int16_t TMonstruo12::Hit(ship::TJugador& jugador, double X, std::int16_t Potencia, double Y) {
  // This is true only when this hit would use up AguanteToques on a live head with core 1 off, no
  // core block, PuedoMorir set and the point inside its box.
  const bool abatido = !HeMuerto && !dead() && !Cores[1].Enabled && !CoreBloqueado && PuedoMorir &&
                       Toques + Potencia >= AguanteToques && EnCaja(X, Y);
  // Toques is cleared before the base Hit runs, so the damage starts counting again from this hit.
  if (abatido && PiezasVivas(engine()) >= kMinPiezas) {
    Toques = 0;
    Dividir();
  }
  return TMonstruo::Hit(jugador, X, Potencia, Y);
}

void TMonstruo12::Dividir() {
  // Dead or missing handles are dropped first, so the halving counts only live pieces.
  std::erase_if(ListaCuerpo, [this](platform::SpriteHandle handle) {
    const platform::Sprite* pieza = engine().get(handle);
    return pieza == nullptr || pieza->dead();
  });
  // Example: 6 live pieces give (6 - 1) / 2 = 2 shed and 4 kept; 5 live pieces give 2 shed and 3
  // kept.
  const auto perdidas = static_cast<std::ptrdiff_t>((ListaCuerpo.size() - 1) / 2);
  // The front pieces, those nearest the head, are copied out before they are erased and killed.
  std::vector<platform::SpriteHandle> delante(ListaCuerpo.begin(), ListaCuerpo.begin() + perdidas);
  ListaCuerpo.erase(ListaCuerpo.begin(), ListaCuerpo.begin() + perdidas);
  MatarPiezas(engine(), delante, true);
  // Only the deciding machine raises the spawn event; the other machines only shed pieces.
  if (!Decide()) return;
  stage::TBRMEvento evento;
  evento.ClaseEnemigo = "M";
  evento.TipoEnemigo = 12;
  evento.SubTipoEnemigo = SubTipoEnemigo;
  evento.XEnemigo = static_cast<std::int32_t>(std::lrint(x));
  evento.YEnemigo = static_cast<std::int32_t>(std::lrint(y));
  evento.ZEnemigo = z();
  evento.VelocidadEnemigo = static_cast<std::int16_t>(std::lrint(Velocidad * 256));
  evento.FinNivel = FinalNivel;
  evento.DaCapsula = DaCapsula;
  if (const ship::TJugador* jugador = Jugador()) evento.IndiceJugadorSigo = static_cast<std::int16_t>(jugador->Indice);
  evento.ProbabilidadDisparo =
      static_cast<std::int16_t>(ProbabiDisparo == 0 ? 0 : std::lrint(101 - ProbabiDisparo / 4.0));
  evento.Grupo = Grupo;
  // CrearCuerpo builds Parametro1 + 1 pieces, so 4 pieces left become a count of 3.
  evento.Parametro1 = static_cast<std::int32_t>(ListaCuerpo.size()) - 1;
  evento.Parametro2 = Separacion;
  evento.IDEnemigo = world_.table.ProximoEnemigoID();
  CrearEnemigo(world_, evento);
}

}  // namespace vantrix::enemies
