#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/sprite.h"
#include "stage/collision.h"

namespace vantrix::platform {
class Picture;
}

namespace vantrix::stage {

class TBRMMapa;
struct LineaObjetoMapa;

// The user's display options that change how map objects are drawn.
struct OpcionesDibujo {
  bool Transparencias = true;  // off: every object is opaque (alpha 255)
  bool CanalAlpha = true;      // off: every object is drawn plainly (TipoDraw 0)
};

// A regenerating barrier stays away this long after a hit, and fades back in during the end of it.
inline constexpr int kLagRegeneracion = 4000;

// One map object: a picture of the stage's map image list at fixed stage coordinates, repeated
// Columnas x Lineas times, on a parallax plane. The stage (`Mapa`) must outlive it.
class TBRMObjetoMapa : public platform::Sprite, public FormaColision {
 public:
  // Takes position, copies, kind and drawing settings from the line, the sprite size from the picture
  // (`tesela`: one copy of a barrier), and places it for the engine's current camera.
  TBRMObjetoMapa(platform::SpriteEngine& engine, const TBRMMapa& mapa, const LineaObjetoMapa& linea,
                 std::shared_ptr<const platform::Picture> imagen, const OpcionesDibujo& opciones);

  void move(double moveCount) override;
  void draw(platform::Canvas& canvas) override;

  // A shot hit the object. A regenerating barrier breaks (false when it was already broken); any other
  // kind dies. False when the object is already dead.
  bool Matar();
  // A broken regenerating barrier: scans of scenery skip it.
  bool Roto() const { return LagRegenerativo > 0; }

  // Sprite position from the stage position and the camera, by the plane's multipliers; and back.
  void CalcularXY();
  void CalcularXYOrig();

  int ColumnasColision() const override { return Columnas; }
  int LineasColision() const override { return Lineas; }

  const TBRMMapa& Mapa;
  std::int16_t Plano = 0;
  std::int16_t VelocidadAnim = 0;
  std::int32_t PauseAnim = 0;
  double XOrig = 0;
  double YOrig = 0;
  std::int32_t Lineas = 1;
  std::int32_t Columnas = 1;
  std::string NombreBMP;
  std::int16_t Tipo = 0;
  std::int16_t TipoDraw = 0;
  std::int32_t LagRegenerativo = 0;
  std::int32_t HeightVisible = 0;
  std::int32_t WidthVisible = 0;
  std::int32_t XVisible = 0;
  std::int32_t YVisible = 0;
  bool EstoyVisible = false;

 private:
  void Regenerar(double ms);
  platform::DrawMode ModoDibujo() const;

  bool transparencias_;
};

}  // namespace vantrix::stage
