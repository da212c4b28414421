#pragma once

#include <cstdint>
#include <string_view>

namespace vantrix::stage {

// Why a stage did not load (`TBRMMapa::ErrorDeCarga`); 0 means it loaded. Codes 9 to 11 and 13 are
// raised by the map-layer and event readers.
enum CodigoErrorCarga : std::uint16_t {
  ecCargado = 0,
  ecVersionAntigua = 1,   // VersionEditor below 3
  ecVersionNueva = 2,     // VersionEditor above 17, or a map written by a newer editor
  ecManipulada = 3,       // stored digest differs
  ecConfiguracion = 4,    // Config.ini or Info.ini
  ecEnemigos = 5,         // enemy, base and boss settings and pictures
  ecGraficos = 7,         // map or background pictures
  ecFondos = 8,           // background layer sprites
  ecDecorado = 9,         // mapa.pmg
  ecEventos = 10,         // eventos.pme
  ecBorrarEventos = 11,   // discarding the previous events
  ecOtro = 12,            // anything else; shown without a text
  ecOtroJuego = 13,       // mapa.pmg names another game
  ecFaltanFicheros = 14,  // package incomplete, or its archive refused
};

// The language texts (section "Mensajes") with which the shell reports a load error.
struct TextoErrorCarga {
  std::string_view clave;     // empty: no text (loaded, or code 12)
  std::string_view pregunta;  // non-empty: also ask whether to update the stage (yes/no)
};

// `mapaMasNuevo`: code 2 came from a map layer written by a newer editor, which asks like code 1.
TextoErrorCarga TextoDeErrorCarga(int codigo, bool mapaMasNuevo = false);

// Related texts of stage loading.
inline constexpr std::string_view kTextoErrorMusica = "m18";
inline constexpr std::string_view kTextoErrorOrdenarEnemigos = "m11";
inline constexpr std::string_view kTextoErrorOrdenarEventos = "m12";
inline constexpr std::string_view kTextoErrorOrdenarObjetos = "m23";

}  // namespace vantrix::stage
