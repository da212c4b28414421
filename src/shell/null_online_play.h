#pragma once

#include "shell/online_play.h"

// `NullOnlinePlay`: never connected, so every online step of the loop and the states is skipped. It
// says once in the log that it stands in for the online engine.
namespace vantrix::shell {

class NullOnlinePlay final : public OnlinePlay {
 public:
  NullOnlinePlay();

  bool Estoy_Conectado() const override { return false; }
  bool Soy_Servidor() const override { return false; }
  bool SoyMaster() const override { return false; }
  void RecibirTramasPendientes() override {}
  void EnviarTramasPendientes(int) override {}
  int IDEquipoPropio() const override { return 0; }
  bool EquipoConectado(int) const override { return false; }
  void EnviarMaster(int) override {}
  void EnviarEstado(const DatosNave&, bool, bool) override {}
  void EnviarPuntos(const DatosNave&) override {}
  void EnviarArmas(const DatosNave&) override {}
  void EnviarListaJugadores() override {}
  void EnviarInicio(int) override {}
  void EnviarFase(std::string_view) override {}
  void CerrarPartida() override {}
  void QuitarJugadorRemoto() override {}
};

}  // namespace vantrix::shell
