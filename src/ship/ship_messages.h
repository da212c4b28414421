#pragma once

namespace vantrix::ship {

class TJugador;

// The messages a ship sends about itself, handed to the online engine, which lays out their bytes and
// batches them. Offline nothing is connected and nothing is sent.
class ShipMessages {
 public:
  virtual ~ShipMessages() = default;
  virtual bool Estoy_Conectado() const = 0;
  virtual bool Soy_Servidor() const = 0;
  // The engine's time between batches, in ms: a ship that fired more recently than this says so.
  virtual int TiempoEntreTramas() const = 0;
  // The position message, for the current send slot, discardable.
  virtual void TramaPosicion(const TJugador& jugador) = 0;
  // The weapons message, for everyone; reliable unless `desechable`.
  virtual void TramaArmas(const TJugador& jugador, bool desechable) = 0;
  // The score message, for everyone, reliable.
  virtual void TramaPuntos(const TJugador& jugador) = 0;
  // The master message with the new master's peer ID, to everyone at once.
  virtual void EnviarMaster(int idMaster) = 0;
};

// Offline: never connected; every message goes nowhere. Says once in the log that it stands in.
class NullShipMessages final : public ShipMessages {
 public:
  NullShipMessages();
  bool Estoy_Conectado() const override { return false; }
  bool Soy_Servidor() const override { return false; }
  int TiempoEntreTramas() const override { return kTiempoEntreTramasOffline; }
  void TramaPosicion(const TJugador&) override {}
  void TramaArmas(const TJugador&, bool) override {}
  void TramaPuntos(const TJugador&) override {}
  void EnviarMaster(int) override {}

  static constexpr int kTiempoEntreTramasOffline = 30;
};

}  // namespace vantrix::ship
