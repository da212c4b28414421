#include "shell/closing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vantrix::shell {
namespace {

using Pasos = std::vector<std::string>;

class PasosAnotados final : public ClosingSteps {
 public:
  explicit PasosAnotados(Closing& cierre) : cierre_(cierre) {}
  void DetenerTemporizador() override { anotar("Temporizador"); }
  bool OnlineConectado() const override { return conectado; }
  void CerrarPartida() override {
    anotar("CerrarPartida");
    segundoCierre = cierre_.FormClose(*this);  // leaving the game asks to close again
  }
  void PararMusica() override { anotar("Musica"); }
  void ProcesarMensajes() override { anotar("Mensajes"); }
  void GrabarConfiguracion() override { anotar("Configuracion"); }
  void DetenerHilos() override { anotar("Hilos"); }
  void LiberarListasNombres() override { anotar("ListasNombres"); }
  void LiberarFase() override { anotar("Fase"); }
  void LiberarMapas() override { anotar("Mapas"); }
  void RetirarJugadorLocal() override { anotar("JugadorLocal"); }
  void LiberarConfiguracionYSuperficie() override { anotar("Superficie"); }
  void LiberarMotores() override { anotar("Motores"); }
  void LiberarListasJuego() override { anotar("ListasJuego"); }
  void BorrarCarpetaUnzip() override { anotar("Unzip"); }

  bool conectado = false;
  bool segundoCierre = true;
  Pasos pasos;

 private:
  void anotar(const char* paso) { pasos.emplace_back(paso); }
  Closing& cierre_;
};

TEST(ClosingTest, ClosingWhileOnlineStopsTheTimerThenLeavesTheGameBeforeAnythingIsFreed) {
  Closing cierre;
  PasosAnotados pasos(cierre);
  pasos.conectado = true;
  EXPECT_TRUE(cierre.FormClose(pasos));
  EXPECT_FALSE(pasos.segundoCierre);
  EXPECT_EQ(pasos.pasos, (Pasos{"Temporizador", "CerrarPartida", "Musica", "Mensajes", "Configuracion",
                                "Hilos", "ListasNombres", "Fase", "Mapas", "JugadorLocal", "Superficie",
                                "Motores", "Mensajes", "ListasJuego", "Unzip"}));
}

TEST(ClosingTest, OfflineThereIsNoGameToLeaveAndASecondCloseIsRefused) {
  Closing cierre;
  PasosAnotados pasos(cierre);
  EXPECT_TRUE(cierre.FormClose(pasos));
  EXPECT_EQ(pasos.pasos.front(), "Temporizador");
  EXPECT_EQ(std::count(pasos.pasos.begin(), pasos.pasos.end(), "CerrarPartida"), 0);
  const std::size_t pasosDados = pasos.pasos.size();
  EXPECT_FALSE(cierre.FormClose(pasos));
  EXPECT_EQ(pasos.pasos.size(), pasosDados);
}

}  // namespace
}  // namespace vantrix::shell
