#pragma once

#include <SDL.h>

#include <memory>

namespace vantrix::dialogs {

// The mouse pointer of the screen. The dialogs save it, show the arrow or the hourglass and put the
// saved one back; behind an interface so that tests need no mouse driver.
class CursorPantalla {
 public:
  virtual ~CursorPantalla() = default;
  virtual SDL_Cursor* Actual() const = 0;
  virtual void Poner(SDL_Cursor* cursor) = 0;
  virtual SDL_Cursor* Flecha() const = 0;
  virtual SDL_Cursor* Espera() const = 0;
};

// The real pointer through SDL. Drivers without system cursors (offscreen, dummy) give null cursors,
// which are never set.
class CursorSdl final : public CursorPantalla {
 public:
  CursorSdl();
  SDL_Cursor* Actual() const override;
  void Poner(SDL_Cursor* cursor) override;
  SDL_Cursor* Flecha() const override { return flecha_.get(); }
  SDL_Cursor* Espera() const override { return espera_.get(); }

 private:
  struct Liberar {
    void operator()(SDL_Cursor* cursor) const { SDL_FreeCursor(cursor); }
  };
  std::unique_ptr<SDL_Cursor, Liberar> flecha_;
  std::unique_ptr<SDL_Cursor, Liberar> espera_;
};

}  // namespace vantrix::dialogs
