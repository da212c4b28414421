/*
 * Reads a stage's "eventos.pme", one comma-separated event per line, into a list of enemy events
 * and a list of all other kinds. LeerEventosMapa empties both lists, then parses each line with
 * LeerLineaEvento, passing parameter defaults from the stage's enemy settings. An enemy event is
 * kept only when MotivoEventoEnemigoNoValido finds nothing and its pictures can be prepared. For
 * stages from editor versions before 13, it then adjusts enemy counts, adds whole-stage old events
 * and runs ConvertirEventosAntiguos before the final sorts.
 */
#include "stage/events_file.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "platform/image_list.h"
#include "platform/text.h"
#include "shell/log/log.h"
#include "stage/enemy_pictures.h"
#include "stage/field_reader.h"
#include "stage/stage.h"
#include "stage/stage_package.h"
#include "stage/stage_values.h"

namespace vantrix::stage {
namespace {

// Stages whose Version_Editor is below this value go through the old-event conversion.
constexpr int kVersionEventosActuales = 13;
constexpr std::int32_t kAltoZonaAntigua = 480;

// Clamps into the unsigned 16-bit range before the cast: -5 becomes 0 and 70000 becomes 65535.
std::uint16_t SinSigno16(int valor) { return static_cast<std::uint16_t>(std::clamp(valor, 0, 0xFFFF)); }

// Old kinds of event added for a stage's settings before conversion.
constexpr std::int16_t kAntiguoEstrellas = 17;
constexpr std::int16_t kAntiguoNuves = 18;
// ConvertirEventosAntiguos turns kind 12 into a music event with IDEnemigo 1 (12 - 11), ending
// where the next old music event starts.
constexpr std::int16_t kAntiguoMusica1 = 12;

void LeerCamposOpcionales(LectorCampos& campos, TBRMEvento& evento, const DefectosParametros& defectos) {
  // Each call consumes the next field when one is left, and otherwise returns the default. Fields
  // must therefore be read in file order, and once fields run out every later one takes its
  // default.
  const auto opcional = [&campos](int porDefecto) {
    return campos.QuedanCampos() ? campos.Entero() : porDefecto;
  };
  // The end never lies before the start: a start of 300 with a written end of 200 gives 300, and a
  // missing end also gives 300.
  evento.PosXFinScroll = std::max(opcional(evento.PosXIniScroll), evento.PosXIniScroll);
  evento.PosCadScroll = opcional(0);
  evento.XVEnemigo = opcional(0);
  evento.YVEnemigo = opcional(0);
  evento.SubTipoEnemigo = campos.QuedanCampos() ? campos.Texto() : "A";
  evento.ClaseEnemigo = campos.QuedanCampos() ? campos.Texto() : "N";
  evento.ZEnemigo = opcional(7);
  evento.Parametro0 = opcional(0);
  TBRMParametrosTipo porDefecto;
  // Defaults are looked up only for enemy events that have a class letter and a `defectos`
  // function; every other case keeps 0 and 0.
  if (evento.TipoEvento == teEnemigo && defectos && !evento.ClaseEnemigo.empty()) {
    porDefecto = defectos(evento.ClaseEnemigo[0], evento.TipoEnemigo);
  }
  evento.Parametro1 = opcional(porDefecto.Parametro1);
  evento.Parametro2 = opcional(porDefecto.Parametro2);
  evento.PosYIniScroll = std::max(0, opcional(0));
  evento.PosYFinScroll = std::max(opcional(kAltoZonaAntigua), evento.PosYIniScroll);
  evento.CantidadACrear = std::max(0, opcional(1));
}

bool EsLetra(const std::string& texto, char primera, char ultima) {
  return !texto.empty() && texto[0] >= primera && texto[0] <= ultima;
}

// Prepares an enemy event's pictures and takes it into the stage; false when it cannot be used.
bool PrepararEventoEnemigo(TBRMMapa& mapa, TBRMEvento& evento) {
  // An event with an invalid class, subtype, type or identifier is logged and dropped; it does not
  // fail the whole file.
  if (const std::string motivo = MotivoEventoEnemigoNoValido(evento); !motivo.empty()) {
    shell::AnyadirLog("Evento de enemigo descartado en X " + std::to_string(evento.PosXIniScroll) + " : " +
                      motivo);
    return false;
  }
  mapa.UltimoID = std::max(mapa.UltimoID, evento.IDEnemigo);
  mapa.UltimoGrupo = std::max(mapa.UltimoGrupo, evento.Grupo);
  const char clase = evento.ClaseEnemigo[0];
  const char letra = evento.SubTipoEnemigo[0];
  evento.NombreBMP = NombreImagenEnemigo(clase, evento.TipoEnemigo, letra);
  const platform::Picture* imagen = nullptr;
  // The picture is looked up only when preparation succeeded and the stage has an enemy image
  // list. If either fails, `imagen` stays null and the event is dropped.
  if (mapa.PrepararGraficosEnemigo(clase, evento.TipoEnemigo, letra) && mapa.DXImageListEnemigos) {
    imagen = mapa.DXImageListEnemigos->find(evento.NombreBMP);
  }
  if (imagen == nullptr) {
    shell::AnyadirLog("Evento de enemigo descartado: sin gráficos para " + evento.NombreBMP);
    return false;
  }
  // The stage grows to hold the enemy: at X 1000 with a pattern 64 wide, AnchoMapa becomes at
  // least 1064.
  mapa.AnchoMapa = std::max(mapa.AnchoMapa, evento.XEnemigo + imagen->patternWidth());
  mapa.AltoMapa = std::max(mapa.AltoMapa, evento.YEnemigo);
  return true;
}

void LeerEventos(TBRMMapa& mapa, EventosMapa& eventos) {
  const auto fichero = FicheroEnCarpeta(mapa.Path, kEventosPme);
  if (!fichero) throw std::runtime_error("falta " + std::string(kEventosPme));
  const std::string texto = LeerFichero(*fichero);
  DefectosParametros defectos;
  // Without enemy settings, `defectos` stays empty and parameters 1 and 2 default to 0.
  if (mapa.Enemigos) {
    defectos = [&mapa](char clase, int tipo) { return mapa.Enemigos->ParametrosPorDefecto(clase, tipo); };
  }
  for (std::string_view linea : LineasDeTexto(texto)) {
    if (LineaEnBlanco(linea)) continue;
    // A malformed line throws and aborts the whole file, not just that line.
    TBRMEvento evento = LeerLineaEvento(linea, defectos);
    if (evento.TipoEvento != teEnemigo) {
      eventos.ListaOtrosEventos.push_back(std::move(evento));
    } else if (PrepararEventoEnemigo(mapa, evento)) {
      eventos.ListaEventosEnemigos.push_back(std::move(evento));
    }
  }
}

TBRMEvento EventoAntiguo(std::int16_t tipo, std::int32_t anchoMapa) {
  TBRMEvento evento;
  evento.TipoEvento = tipo;
  evento.PosXIniScroll = 0;
  evento.PosXFinScroll = anchoMapa;
  evento.PosYIniScroll = 0;
  evento.PosYFinScroll = kAltoZonaAntigua;
  return evento;
}

void ConvertirEventosEnemigosAntiguos(std::vector<TBRMEvento>& enemigos) {
  for (TBRMEvento& evento : enemigos) {
    // An old enemy event with no horizontal extent creates one enemy over a zone stretched 500 to
    // the right, so a start of 2000 ends at 2500. An event that already has a zone creates 1000.
    if (evento.PosXIniScroll == evento.PosXFinScroll) {
      evento.CantidadACrear = 1;
      evento.PosXFinScroll += 500;
    } else {
      evento.CantidadACrear = 1000;
    }
  }
}

}  // namespace

TBRMEvento LeerLineaEvento(std::string_view linea, const DefectosParametros& defectos) {
  LectorCampos campos(linea);
  TBRMEvento evento;
  evento.PosXIniScroll = std::max(0, campos.Entero());
  evento.TipoEvento = Entero16(campos.Entero());
  evento.XEnemigo = campos.Entero();
  evento.YEnemigo = campos.Entero();
  evento.TipoEnemigo = Entero16(campos.Entero());
  evento.VelocidadEnemigo = Entero16(campos.Entero());
  evento.ProbabilidadDisparo = Entero16(campos.Entero());
  evento.DaCapsula = SinSigno16(campos.Entero());
  // Field 9 must be present. Only the text "1", after platform::trim, marks the end of the level.
  if (!campos.QuedanCampos()) throw std::runtime_error("faltan campos en el evento");
  evento.FinNivel = platform::trim(campos.Texto()) == "1";
  evento.IDEnemigo = campos.Entero();
  evento.Grupo = campos.Entero();
  LeerCamposOpcionales(campos, evento, defectos);
  return evento;
}

std::string MotivoEventoEnemigoNoValido(const TBRMEvento& evento) {
  if (evento.ClaseEnemigo.empty() ||
      std::string_view("BMN").find(evento.ClaseEnemigo[0]) == std::string_view::npos) {
    return "clase de enemigo '" + evento.ClaseEnemigo + "'";
  }
  if (!EsLetra(evento.SubTipoEnemigo, 'A', 'H')) return "subtipo de enemigo '" + evento.SubTipoEnemigo + "'";
  if (evento.TipoEnemigo < 1) return "tipo de enemigo " + std::to_string(evento.TipoEnemigo);
  if (evento.IDEnemigo < 0 || evento.IDEnemigo > kMaxIDEnemigo) {
    return "identificador de enemigo " + std::to_string(evento.IDEnemigo);
  }
  return {};
}

void OrdenarEventos(std::vector<TBRMEvento>& eventos) {
  std::stable_sort(eventos.begin(), eventos.end(), [](const TBRMEvento& a, const TBRMEvento& b) {
    return a.PosXIniScroll != b.PosXIniScroll ? a.PosXIniScroll < b.PosXIniScroll
                                              : a.Parametro0 < b.Parametro0;
  });
}

bool LeerEventosMapa(TBRMMapa& mapa, EventosMapa& eventos) {
  // Emptying the lists has its own handler, so a failure there is recorded as ecBorrarEventos
  // rather than ecEventos.
  try {
    eventos.ListaEventosEnemigos.clear();
    eventos.ListaOtrosEventos.clear();
  } catch (const std::exception& e) {
    shell::LogError(e, "Error al borrar los eventos de la fase");
    mapa.ErrorDeCarga = ecBorrarEventos;
    return false;
  }
  try {
    LeerEventos(mapa, eventos);
    if (mapa.Version_Editor < kVersionEventosActuales) {
      // Old global settings become events spanning the whole stage from X 0. They are appended out
      // of order, so the list is sorted first, because ConvertirEventosAntiguos pairs each start
      // with the first later matching event.
      ConvertirEventosEnemigosAntiguos(eventos.ListaEventosEnemigos);
      if (mapa.Estrellas)
        eventos.ListaOtrosEventos.push_back(EventoAntiguo(kAntiguoEstrellas, mapa.AnchoMapa));
      if (mapa.Nuves) eventos.ListaOtrosEventos.push_back(EventoAntiguo(kAntiguoNuves, mapa.AnchoMapa));
      if (mapa.Musica.size() > 1 && !mapa.Musica[1].Nombre.empty()) {
        eventos.ListaOtrosEventos.push_back(EventoAntiguo(kAntiguoMusica1, mapa.AnchoMapa));
      }
      OrdenarEventos(eventos.ListaOtrosEventos);
      ConvertirEventosAntiguos(eventos.ListaOtrosEventos, mapa.AnchoMapa);
    }
    // Both lists are sorted again at the end, because conversion can move a start to 0 and the
    // enemy list has not been sorted yet.
    OrdenarEventos(eventos.ListaEventosEnemigos);
    OrdenarEventos(eventos.ListaOtrosEventos);
    return true;
  } catch (const std::exception& e) {
    shell::LogError(e, "Error al leer los eventos de la fase");
    mapa.ErrorDeCarga = ecEventos;
    // On any failure both lists are emptied, so a caller never sees a half-read stage.
    eventos.ListaEventosEnemigos.clear();
    eventos.ListaOtrosEventos.clear();
    return false;
  }
}

}  // namespace vantrix::stage
