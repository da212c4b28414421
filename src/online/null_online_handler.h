#pragma once

#include "online/online_handler.h"

// `NullOnlineHandler`: the engine with no game above it. Messages are dropped and events ignored;
// errors still reach the log. It says once in the log that it stands in.
namespace vantrix::online {

class NullOnlineHandler final : public OnlineHandler {
 public:
  NullOnlineHandler();

  void OnMensaje(TBRMEquipo&, std::string_view, int) override {}
  void OnEquipoEntra(TBRMEquipo&) override {}
  void OnEquipoSale(TBRMEquipo&) override {}
  void OnEquipoCae(TBRMEquipo&) override {}
  void OnNuevoServidor(TBRMEquipo&) override {}
  void OnCierreManual() override {}
  void OnDesconexion() override {}
  void OnError(int codError, std::string_view texto) override;
};

}  // namespace vantrix::online
