#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "stage/enemy_settings.h"
#include "stage/stage_event.h"

namespace vantrix::stage {

class TBRMMapa;

// The events of a loaded stage: enemy events, and the others (Table of kinds in stage_event.h).
struct EventosMapa {
  std::vector<TBRMEvento> ListaEventosEnemigos;
  std::vector<TBRMEvento> ListaOtrosEventos;
};

// The built-in defaults of an enemy event's parameters 1 and 2 for a class letter and type.
using DefectosParametros = std::function<TBRMParametrosTipo(char clase, int tipo)>;

// Parses one non-blank line of "eventos.pme". Fields 12 to 24 may be missing and take their defaults;
// those of parameters 1 and 2 come from `defectos` for enemy events (0 without it, and for the other
// kinds). Throws std::runtime_error for a field that is no integer or a missing required field.
TBRMEvento LeerLineaEvento(std::string_view linea, const DefectosParametros& defectos = {});

// Why an enemy event cannot be used (its class, subtype or identifier is out of range); empty when it
// can. Types are checked when their pictures are prepared.
std::string MotivoEventoEnemigoNoValido(const TBRMEvento& evento);

// By PosXIniScroll ascending, equal values by Parametro0 ascending, otherwise in file order.
void OrdenarEventos(std::vector<TBRMEvento>& eventos);

// Reads "eventos.pme" of the stage into `eventos` (emptied first), preparing the pictures of every
// enemy event and dropping, with a log line, those that cannot be used; converts the events of stages
// written before editor version 13 and sorts both lists. On failure sets the stage's load error (10, or
// 11 when the old events could not be freed) and returns false.
bool LeerEventosMapa(TBRMMapa& mapa, EventosMapa& eventos);

// The old kinds of events (editor versions below 13) turned into today's kinds, in place, for a stage of
// width `anchoMapa`. The list must be sorted.
void ConvertirEventosAntiguos(std::vector<TBRMEvento>& otros, std::int32_t anchoMapa);

}  // namespace vantrix::stage
