#pragma once

#include "enemies/installation.h"

// The falling ones: `TBase18`, a column piece that hangs from or stands on the scenery, cracks in four
// stages as it is hit and falls once nothing holds it; `TBase19`, a block that falls until the scenery
// or a column piece holds it up. Column pieces stack on each other.
namespace vantrix::enemies {

class ColumnInstallation : public TBase {
 public:
  ColumnInstallation(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo,
                     std::string_view SubTipo, std::uint16_t Capsula, int Tipo, const PerfilBase& perfil);

  // Falls at the event's speed whatever its sign.
  void Preparar(const stage::TBRMEvento& evento) override;

  bool Cayendo = false;

 protected:
  enum class Soporte { Ninguno, Sujeta, Apoyada };
  // X of the three probes across it.
  void Sondas(double (&xs)[3]) const;
  bool TocaSondas(const platform::Sprite& objeto, double py) const;
  // The scenery object met first decides: touching an upper probe holds it, only lower ones land it.
  Soporte SoporteEscenario(bool arriba) const;
  // Another column piece (18, or 18 and 19 with `bloques`) for which `toca` holds.
  template <class F>
  bool OtraColumna(bool bloques, F&& toca) const;
  // Held or landed: it waits; otherwise it falls (once Lag has passed Parametro1 x 8 ms).
  void Caer(int e, Soporte soporte);

 private:
  void Mover(int e) final;
  virtual Soporte Buscar() const = 0;
};

class TBase18 final : public ColumnInstallation {
 public:
  TBase18(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo, std::string_view SubTipo,
          std::uint16_t Capsula);

  // Cracks a stage further every quarter of the hits it stands.
  std::int16_t Hit(ship::TJugador& Jugador, double X, std::int16_t Potencia, double Y) override;

 private:
  Soporte Buscar() const override;
};

class TBase19 final : public ColumnInstallation {
 public:
  TBase19(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo, std::string_view SubTipo,
          std::uint16_t Capsula);

 private:
  Soporte Buscar() const override;
};

}  // namespace vantrix::enemies
