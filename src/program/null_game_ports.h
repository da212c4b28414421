#pragma once

#include <string>
#include <vector>

#include "program/game_ports.h"

namespace vantrix::platform {
class SpriteEngine;
}

// Stand-ins for the engines of later parts: each keeps what the states need to read back and does
// nothing else.
namespace vantrix::program {

// The local ship until the ship's own class exists: a record with the new-game and new-stage resets.
class NaveNula final : public NaveJuego {
 public:
  explicit NaveNula(int vidasIniciales = 3) : vidasIniciales_(vidasIniciales) {}
  DatosNave& Datos() override { return datos_; }
  void ReiniciarJugador(bool perderArmas, bool nuevaPartida) override;
  void MostrarJugador(bool) override {}

 private:
  DatosNave datos_;
  int vidasIniciales_;
};

// Offline: the local ship alone.
class JugadoresLocales final : public JugadoresJuego {
 public:
  explicit JugadoresLocales(NaveJuego& local) : local_(local) {}
  std::vector<NaveJuego*> Lista() override { return {&local_}; }
  void Ordenar(bool) override {}

 private:
  NaveJuego& local_;
};

class SonidoJuegoNulo final : public SonidoJuego {
 public:
  bool CargarMusica(std::string_view, const std::filesystem::path&) override { return false; }
  void ReproducirMusica(std::string_view, int, int) override {}
  void DetenerMusica(int) override {}
  void CambiarVolumenMusica(int) override {}
  void ReproducirSonido(std::string_view) override {}
  void ColaMusica(std::string_view, int, int) override {}
  void BorrarMusica(std::string_view) override {}
};

class OnlineNulo final : public OnlineJuego {
 public:
  bool Conectado() const override { return false; }
  bool Servidor() const override { return false; }
  bool SoyMaster() const override { return false; }
  void EnviarEstado(const DatosNave&, bool, bool) override {}
  void EnviarPuntos(const DatosNave&) override {}
  void EnviarArmas(const DatosNave&) override {}
  void EnviarListaJugadores() override {}
  void EnviarInicio(int) override {}
  void EnviarFase(std::string_view) override {}
  void CerrarPartida() override {}
  void QuitarJugadorRemoto() override {}
  void RefrescarWeb() override {}
  void RetirarWeb() override {}
};

class EscenarioNulo final : public EscenarioJuego {
 public:
  Lectura Leer(stage::TBRMMapa&) override { return {}; }
  void CrearEstrellasYNubes(stage::TBRMMapa&, bool) override {}
  void OcultarFondos() override {}
  void CrearEnemigosIniciales() override {}
  void LimpiarCampo() override {}
  void EventosEnemigos() override {}
  Otros OtrosEventos() override { return {}; }
  void Liberar() override {}
};

// Until the HUD exists the play screen is the sprites alone, and there is no summary.
class MarcadorSoloSprites final : public MarcadorJuego {
 public:
  MarcadorSoloSprites(PantallaJuego& pantalla, platform::SpriteEngine& sprites)
      : pantalla_(pantalla), sprites_(sprites) {}
  void PintarPantallaJuego() override;
  void ConstruirResumen() override {}
  void PintarMedallas() override {}
  void PintarResumen() override {}

 private:
  PantallaJuego& pantalla_;
  platform::SpriteEngine& sprites_;
};

class VentanasNulas final : public VentanasJuego {
 public:
  bool FaltaCuenta() const override { return false; }
  // No options window yet: it closes at once, accepted.
  void AbrirOpciones(std::function<void(bool)> alCerrar) override {
    if (alCerrar) alCerrar(false);
  }
  void BuscarActualizaciones() override {}
  void TrabajoActualizador() override {}
  void ActualizarFase(std::string_view) override {}
  void Minimizar() override {}
};

}  // namespace vantrix::program
