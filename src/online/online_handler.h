#pragma once

#include <string_view>

// The game's side of the online engine: game messages (kinds 1 to 240) and the engine's events, all
// raised on the main thread. The game messages and the online game flow implement it;
// `NullOnlineHandler` stands in until they do.
namespace vantrix::online {

class TBRMEquipo;

class OnlineHandler {
 public:
  virtual ~OnlineHandler() = default;
  // `tuTrama` is the sender's batch age in ms, or -1 for a message sent at once. `texto` holds one
  // message or a batch of them, in Windows-1252.
  virtual void OnMensaje(TBRMEquipo& equipo, std::string_view texto, int tuTrama) = 0;
  virtual void OnEquipoEntra(TBRMEquipo& equipo) = 0;
  virtual void OnEquipoSale(TBRMEquipo& equipo) = 0;
  virtual void OnEquipoCae(TBRMEquipo& equipo) = 0;
  virtual void OnNuevoServidor(TBRMEquipo& equipo) = 0;
  virtual void OnCierreManual() = 0;
  virtual void OnDesconexion() = 0;
  virtual void OnError(int codError, std::string_view texto) = 0;
};

}  // namespace vantrix::online
