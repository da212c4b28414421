/*
 * Maps a stage load error code to the "Mensajes" keys the shell shows, plus a second key when it
 * should also offer to update the stage.
 */
#include "stage/load_errors.h"

namespace vantrix::stage {

TextoErrorCarga TextoDeErrorCarga(int codigo, bool mapaMasNuevo) {
  constexpr std::string_view kPreguntaActualizar = "m90";
  switch (codigo) {
    case ecVersionAntigua:
      return {"m13", kPreguntaActualizar};
    case ecVersionNueva:
      // Code 2 asks about updating only when the newer-editor flag is set, exactly as code 1 does;
      // otherwise it gets its own plain message.
      return mapaMasNuevo ? TextoErrorCarga{"m13", kPreguntaActualizar} : TextoErrorCarga{"m14", {}};
    case ecManipulada:
      return {"m15", {}};
    case ecConfiguracion:
      return {"m16", {}};
    case ecEnemigos:
      return {"m17", {}};
    case ecGraficos:
      return {"m19", {}};
    case ecFondos:
      return {"m20", {}};
    case ecDecorado:
      return {"m22", {}};
    case ecEventos:
      return {"m10", {}};
    case ecBorrarEventos:
      return {"m9", {}};
    case ecOtroJuego:
      return {"m107", {}};
    case ecFaltanFicheros:
      return {"m108", {}};
    // Code 0, code 12 and any unknown code get empty keys, so nothing is shown.
    default:
      return {};
  }
}

}  // namespace vantrix::stage
