// Arbitrary bytes as enemy events: the lines are read as lines of "eventos.pme", and every enemy event
// the reader accepts (whatever its class, type, subtype, identifier, counts, spreads and parameters)
// goes to the enemy engine, which makes the stage's first enemies and then runs the events and the
// enemies for three seconds of play with the camera moving; then each event goes straight to the
// factory, as online play does with received values. Nothing may crash, read out of bounds, overflow or
// grow without bound.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "enemies/enemy_factory.h"
#include "ship/player_ship.h"
#include "stage/events_file.h"
#include "stage/field_reader.h"
#include "support/enemy_playfield.h"

using namespace vantrix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static vantrix::testing::EnemyPlayfield mundo(4000);
  constexpr int kMs = 16;
  constexpr int kTicks = 190;  // about three seconds
  mundo.engine.clear();
  mundo.engine.setPosition(0, 0);
  mundo.rng.seed(static_cast<std::uint32_t>(size));
  mundo.shell.MoveCount = kMs;
  // A ship in play, whose scroll position opens the events' zones as the camera moves.
  ship::TJugador& nave = ship::TJugador::Create(mundo.world, 0, true, "Fuzz");
  nave.Estado = shell::EstadoJuego::ejFase;
  nave.MostrarJugador(true);
  nave.LagMuriendo = 0;
  nave.x = 100;
  nave.y = 200;
  stage::EventosMapa eventos;
  const std::string_view texto(reinterpret_cast<const char*>(data), size);
  for (std::string_view linea : stage::LineasDeTexto(texto)) {
    try {
      stage::TBRMEvento evento = stage::LeerLineaEvento(linea, [](char, int tipo) {
        return stage::TBRMParametrosTipo{tipo, tipo % 5};
      });
      if (evento.TipoEvento == stage::teEnemigo) eventos.ListaEventosEnemigos.push_back(evento);
    } catch (const std::runtime_error&) {
    }
  }
  mundo.motor.CrearEnemigosIniciales(eventos);
  for (int tick = 0; tick < kTicks; ++tick) {
    mundo.engine.scroll(2, 0);
    mundo.motor.EventosEnemigos(eventos);
    mundo.engine.move(kMs);
    mundo.engine.sweepDead();
  }
  for (const stage::TBRMEvento& evento : eventos.ListaEventosEnemigos)
    enemies::CrearEnemigo(mundo.motor.World(), evento);
  mundo.engine.move(kMs);
  return 0;
}
