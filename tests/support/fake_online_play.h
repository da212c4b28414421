#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "shell/online_play.h"

namespace vantrix::testing {

// An online game the test steers: connected or not, hosting or not, the teams still there; it keeps
// what was sent, and `alLlamar` hears the loop's and closing's calls ("Recibir", "Enviar 15",
// "CerrarPartida").
class FakeOnlinePlay final : public shell::OnlinePlay {
 public:
  bool Estoy_Conectado() const override { return conectado; }
  bool Soy_Servidor() const override { return servidor; }
  bool SoyMaster() const override { return master; }
  void RecibirTramasPendientes() override { llamar("Recibir"); }
  void EnviarTramasPendientes(int intervalo) override { llamar("Enviar " + std::to_string(intervalo)); }
  int IDEquipoPropio() const override { return 0; }
  bool EquipoConectado(int id) const override { return equipos.count(id) != 0; }
  void EnviarMaster(int id) override { mastersEnviados.push_back(id); }
  void EnviarEstado(const shell::DatosNave&, bool, bool) override {}
  void EnviarPuntos(const shell::DatosNave&) override {}
  void EnviarArmas(const shell::DatosNave&) override {}
  void EnviarListaJugadores() override {}
  void EnviarInicio(int tiempo) override { inicios.push_back(tiempo); }
  void EnviarFase(std::string_view id) override { fases.emplace_back(id); }
  void CerrarPartida() override {
    cerrada = true;
    llamar("CerrarPartida");
  }
  void QuitarJugadorRemoto() override {}

  bool conectado = false;
  bool servidor = false;
  bool master = false;
  bool cerrada = false;
  std::set<int> equipos;
  std::vector<int> mastersEnviados;
  std::vector<int> inicios;
  std::vector<std::string> fases;
  std::function<void(const std::string&)> alLlamar;

 private:
  void llamar(const std::string& llamada) {
    if (alLlamar) alLlamar(llamada);
  }
};

}  // namespace vantrix::testing
