#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/canvas.h"
#include "platform/sdl_ptr.h"

namespace vantrix::platform {

struct WindowOptions {
  std::string title = "Vantrix Online";
  int logicalWidth = 640;  // 640 or 720; the height is always 480
  int width = 640;         // the window's own size
  int height = 480;
  bool headless = false;  // no window at all: a software canvas in memory
  bool softwareRenderer = false;
  bool vsync = false;
};

// Where the canvas lands in an output of the given size: as large as fits, aspect kept, centred, each
// value rounded to the nearest pixel (halves to even).
SDL_Rect letterbox(int outputWidth, int outputHeight, int logicalWidth, int logicalHeight);

// The game's one window: resizable, hidden until shown, with a renderer (accelerated, else software)
// and the logical canvas. Headless, it has no SDL window and flip() only keeps the frame.
class Window {
 public:
  static std::unique_ptr<Window> create(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  Canvas& canvas() { return *canvas_; }
  bool headless() const { return !window_; }
  SDL_Window* sdlWindow() const { return window_.get(); }

  void show();
  void hide();
  void setTitle(const std::string& title);
  std::string title() const;
  bool setFullscreen(bool fullscreen);  // desktop-sized full screen
  bool fullscreen() const;
  bool maximized() const;
  bool minimized() const;
  void maximize();
  void minimize();
  void restore();  // from minimised or maximised
  void raise();
  void setBordered(bool bordered);
  // Position and size in screen points; a headless window reports the canvas at (0, 0).
  SDL_Rect placement() const;
  void setPlacement(const SDL_Rect& placement);
  void setClientSize(int width, int height);
  void center();
  // The size of the window's output in pixels (the canvas's own size when headless).
  void outputSize(int& width, int& height) const;
  // A new logical width (640 or 720) for the canvas; its frame is lost. False when the canvas cannot
  // be re-made, and the old one stays.
  bool setLogicalWidth(int width) { return canvas_->setLogicalWidth(width); }

  // Copies the canvas letterboxed to the window and presents it. Calling it again without drawing shows
  // the same frame (expose, pause).
  void flip();
  // Runs inside flip() after the canvas is copied and before the frame is presented: what is drawn in
  // window pixels over the game (the dialogs) goes here.
  void setBeforePresent(std::function<void()> hook) { beforePresent_ = std::move(hook); }
  // The canvas's place in the window's output, in output pixels.
  SDL_Rect letterboxRect() const;
  // Window (mouse) coordinates to logical ones; false when the point is outside the canvas (the point
  // is then clamped to it).
  bool windowToLogical(int windowX, int windowY, int& logicalX, int& logicalY) const;

  void showCursor(bool visible);
  void warpCursor(int logicalX, int logicalY);

  // Makes a new renderer and canvas (the old frame is lost). Image lists must then be restored; their
  // old textures died with the old renderer. False on failure, and the old renderer stays.
  bool recreateRenderer(bool software, bool vsync, std::string& error);

 private:
  struct Token {
    explicit Token() = default;
  };

 public:
  explicit Window(Token) {}  // use create()

 private:
  bool makeCanvas(bool software, bool vsync, int logicalWidth, std::string& error);

  bool ownsVideo_ = false;
  WindowPtr window_;  // declared first: destroyed after the canvas and its renderer
  std::unique_ptr<Canvas> canvas_;
  std::function<void()> beforePresent_;
};

}  // namespace vantrix::platform
