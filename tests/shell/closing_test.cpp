/*
 * Tests the order of closing steps. PasosAnotados records, in one list, every step FormClose calls
 * through ClosingSteps, plus the fake sound's music stop and the fake online play's calls. Leaving
 * an online game calls Cerrar again from inside the close, and that nested call must return false.
 * A finished close also refuses any later call without taking a step.
 */
#include "shell/closing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/fake_online_play.h"
#include "support/fake_sound.h"

namespace vantrix::shell {
namespace {

using Pasos = std::vector<std::string>;

class PasosAnotados final : public ClosingSteps {
 public:
  explicit PasosAnotados(Closing& cierre) : cierre_(cierre) {
    sonido.alDetenerMusica = [this] { anotar("Musica"); };
    online.alLlamar = [this](const std::string& llamada) {
      pasos.push_back(llamada);
      // The result of the nested close is kept so the test can check that it was refused.
      segundoCierre = Cerrar();  // leaving the game asks to close again
    };
  }
  bool Cerrar() { return cierre_.FormClose(*this, online, sonido); }
  void DetenerTemporizador() override { anotar("Temporizador"); }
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

  testing::FakeOnlinePlay online;
  testing::FakeSound sonido;
  // Starts true, so a nested close that never happened cannot pass for a refused one.
  bool segundoCierre = true;
  Pasos pasos;

  void anotar(const char* paso) { pasos.emplace_back(paso); }

 private:
  Closing& cierre_;
};

TEST(ClosingTest, ClosingWhileOnlineStopsTheTimerThenLeavesTheGameBeforeAnythingIsFreed) {
  Closing cierre;
  PasosAnotados pasos(cierre);
  pasos.online.conectado = true;
  EXPECT_TRUE(pasos.Cerrar());
  EXPECT_FALSE(pasos.segundoCierre);
  // Online, the timer stops first and the game is left right after, before anything is released.
  // Messages are processed twice: once after the music stops and again after the engines are
  // freed.
  EXPECT_EQ(pasos.pasos, (Pasos{"Temporizador", "CerrarPartida", "Musica", "Mensajes", "Configuracion",
                                "Hilos", "ListasNombres", "Fase", "Mapas", "JugadorLocal", "Superficie",
                                "Motores", "Mensajes", "ListasJuego", "Unzip"}));
}

TEST(ClosingTest, OfflineThereIsNoGameToLeaveAndASecondCloseIsRefused) {
  Closing cierre;
  PasosAnotados pasos(cierre);
  EXPECT_TRUE(pasos.Cerrar());
  EXPECT_EQ(pasos.pasos.front(), "Temporizador");
  // Offline, nothing calls CerrarPartida.
  EXPECT_EQ(std::count(pasos.pasos.begin(), pasos.pasos.end(), "CerrarPartida"), 0);
  const std::size_t pasosDados = pasos.pasos.size();
  // A second close after a finished one takes no step and returns false.
  EXPECT_FALSE(pasos.Cerrar());
  EXPECT_EQ(pasos.pasos.size(), pasosDados);
}

}  // namespace
}  // namespace vantrix::shell
