/*
 * Adapts the stage library's scenery to the game's EscenarioJuego interface. Leer rebuilds the map
 * events and the map-object layer from a loaded map, sorts them, and points the ships' stage view
 * at that map and layer; CrearEstrellasYNubes builds the star field; OtrosEventos runs the scroll
 * events each tick and reports whether they ended the stage. The adapter is also the stage
 * library's PartidaEventos, whose callbacks read and write the shell state. Liberar drops what
 * Leer and CrearEstrellasYNubes built and resets the ships' view, and the destructor calls it.
 */
#include "program/stage_scenery_adapter.h"

#include <exception>

#include "platform/sprite_engine.h"
#include "shell/log/log.h"
#include "shell/util/clear_field.h"
#include "stage/background_layer.h"
#include "stage/map_layer.h"
#include "stage/map_object.h"
#include "stage/stage.h"
#include "stage/star_field.h"

namespace vantrix::program {

namespace {

using shell::EstadoJuego;

// Runs a sort; false (and a log line) when it failed.
template <typename Orden>
bool Ordenado(std::string_view linea, Orden&& orden) {
  // A sort that throws is caught here, so loading goes on; LeerEscenario turns the false into a
  // warning.
  try {
    orden();
    return true;
  } catch (const std::exception& e) {
    shell::LogError(e, linea);
    return false;
  }
}

template <typename Sprite>
void Ocultar(Sprite* sprite) {
  if (sprite == nullptr) return;
  // Hidden both by the flag and by zero alpha; a null sprite is skipped.
  sprite->visible = false;
  sprite->alpha = 0;
}

}  // namespace

StageSceneryAdapter::StageSceneryAdapter(platform::SpriteEngine& sprites,
                                         const platform::ImageList& principal, shell::ShellState& shell,
                                         const FaseActual& fase, sound::Sound& sonido,
                                         stage::Enemies& enemigos, shell::Players& jugadores,
                                         const GameVariables& variables, std::function<int(int)> aleatorio,
                                         ship::ShipStage& naves)
    : sprites_(sprites),
      principal_(principal),
      shell_(shell),
      fase_(fase),
      sonido_(sonido),
      enemigos_(enemigos),
      jugadores_(jugadores),
      variables_(variables),
      aleatorio_(std::move(aleatorio)),
      naves_(naves) {}

StageSceneryAdapter::~StageSceneryAdapter() { Liberar(); }

EscenarioJuego::Lectura StageSceneryAdapter::Leer(stage::TBRMMapa& mapa) {
  Lectura lectura;
  // Cleared so that an end flag left from the previous stage cannot end the new one.
  finDeFase_ = false;
  // Emptied first so the events read now do not join those of the previous map.
  eventos_ = {};
  lectura.eventos = stage::LeerEventosMapa(mapa, eventos_);
  lectura.ordenEnemigos = Ordenado("ERROR al ordenar los eventos de enemigos",
                                   [this] { stage::OrdenarEventos(eventos_.ListaEventosEnemigos); });
  lectura.ordenOtros =
      Ordenado("ERROR al ordenar los eventos", [this] { stage::OrdenarEventos(eventos_.ListaOtrosEventos); });
  // Replacing the pointer destroys the previous layer before the new one is used.
  capa_ = std::make_unique<stage::CapaMapa>(sprites_);
  const stage::OpcionesDibujo dibujo{mapa.Transparencias, mapa.CanalAlpha != 0};
  // With &&, the objects are sorted only when they were read, and objetos is false if either step
  // fails.
  lectura.objetos = capa_->LeerObjetosMapa(mapa, dibujo) &&
                    Ordenado("ERROR al ordenar los objetos del mapa", [this] { capa_->OrdenarListas(); });
  // naves_ is a reference, so this writes into the shared ShipStage the ships read.
  naves_ = {&mapa, capa_.get()};
  // The baseline for BarrerasRotas: 5 barriers read here and 3 still standing later gives 2
  // broken.
  barrerasIniciales_ = static_cast<int>(capa_->ListaBarreras().Size());  // every one stands
  return lectura;
}

void StageSceneryAdapter::CrearEstrellasYNubes(stage::TBRMMapa&, bool transparencias) {
  estrellas_ = std::make_unique<stage::CampoEstrellas>(sprites_, principal_, transparencias, aleatorio_);
}

void StageSceneryAdapter::OcultarFondos() {
  const stage::TBRMMapa* mapa = fase_.Mapa.get();
  if (mapa != nullptr) {
    // Only a background made of CapasFondo has its layers hidden; any other kind is left as is.
    if (const auto* capas = dynamic_cast<const stage::CapasFondo*>(mapa->SpriteFondo.get())) {
      // Layers are numbered from 1 to Cantidad.
      for (int n = 1; n <= capas->Cantidad(); ++n) Ocultar(capas->Capa(n));
    }
  }
  if (!estrellas_) return;
  // The three star sprites are numbered 1 to 3; the clouds follow.
  for (int n = 1; n <= 3; ++n) Ocultar(estrellas_->Estrellas(n));
  Ocultar(estrellas_->Nuves());
}

bool StageSceneryAdapter::LimpiarPantalla() const { return stage::LimpiarPantalla(estrellas_.get()); }

shell::OtherEvents StageSceneryAdapter::OtrosEventos() {
  stage::TBRMMapa* mapa = fase_.Mapa.get();
  if (mapa == nullptr) return {};
  // TerminarFase may set the flag while ActualizarScroll runs; it is copied into the result below.
  finDeFase_ = false;
  stage::EscenaEventos escena{
      *mapa, eventos_, dynamic_cast<stage::CapasFondo*>(mapa->SpriteFondo.get()), estrellas_.get(), sonido_,
      *this, enemigos_};
  shell::OtherEvents resultado =
      stage::ActualizarScroll(escena, -sprites_.x(), -sprites_.y(), shell_.MoveCount);
  resultado.finDeFase = finDeFase_;
  return resultado;
}

int StageSceneryAdapter::BarrerasEnPie() const {
  // Before Leer or after Liberar there is no layer, so no barrier stands.
  if (!capa_) return 0;
  const stage::ListaObjetosMapa& barreras = capa_->ListaBarreras();
  int enPie = 0;
  for (std::size_t i = 0; i < barreras.Size(); ++i) {
    const stage::TBRMObjetoMapa* barrera = barreras.Objeto(i);
    // Only barriers neither dead nor broken count; null entries are skipped.
    if (barrera != nullptr && !barrera->dead() && !barrera->Roto()) ++enPie;
  }
  return enPie;
}

void StageSceneryAdapter::Liberar() {
  // The ships lose their pointers to the map and layer before the layer is freed below.
  naves_ = {};
  barrerasIniciales_ = 0;
  estrellas_.reset();
  capa_.reset();
  eventos_ = {};
  sprites_.sweepDead();
}

bool MusicaDeFasePermitida(const shell::ShellState& shell, shell::TEstadoFinNivel estadoFinNivel,
                           const shell::DatosNave& local) {
  // All five must hold: for example 0 time left or Vidas at -1 stops the music.
  return shell.PartidaIniciada && shell.EstadoJuego == EstadoJuego::ejFase && shell.TiempoRestante > 0 &&
         estadoFinNivel == shell::TEstadoFinNivel::efnNada && local.Vidas >= 0;
}

bool StageSceneryAdapter::MusicaPermitida() const {
  return MusicaDeFasePermitida(shell_, variables_.EstadoFinNivel, jugadores_.JugadorLocal());
}

bool StageSceneryAdapter::AntesDeEmpezar() const {
  return shell_.EstadoJuego != EstadoJuego::ejFase && shell_.EstadoJuego != EstadoJuego::ejFinFase;
}

bool StageSceneryAdapter::Jugando() const { return shell_.EstadoJuego == EstadoJuego::ejFase; }

// The clearing works over the enemy and base handles registered in these two lists.
void StageSceneryAdapter::LimpiarCampo() { shell::LimpiarCampo(sprites_, ListaEnemigos_, ListaBases_); }

}  // namespace vantrix::program
