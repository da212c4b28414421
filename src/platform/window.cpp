/*
 * Creates and drives the game's single SDL window and its canvas, and maps between window points,
 * output pixels and logical coordinates. create() either builds a headless in-memory canvas or
 * starts SDL video, makes a hidden resizable window and then a canvas through makeCanvas, which
 * tries an accelerated renderer before a software one. flip() copies the canvas into the letterbox
 * rectangle taken from the window's pixel size, runs the before-present hook, presents, and begins
 * the next scene. windowToLogical and warpCursor undo each other through that same rectangle and
 * the points-to-pixels ratio, and most window calls do nothing when window_ is empty.
 */
#include "platform/window.h"

#include <algorithm>
#include <cmath>

namespace vantrix::platform {

SDL_Rect letterbox(int outputWidth, int outputHeight, int logicalWidth, int logicalHeight) {
  // A non-positive size gives an empty rectangle, which windowToLogical treats as having no canvas
  // and answers false.
  if (outputWidth <= 0 || outputHeight <= 0 || logicalWidth <= 0 || logicalHeight <= 0) return {0, 0, 0, 0};
  // std::nearbyint follows the current rounding mode, which by default rounds halves to even.
  const auto round = [](double value) { return static_cast<int>(std::nearbyint(value)); };
  // Compare outputWidth/outputHeight with logicalWidth/logicalHeight without rounding.
  const long long wide = static_cast<long long>(outputWidth) * logicalHeight;
  const long long tall = static_cast<long long>(outputHeight) * logicalWidth;
  // The ratios are compared by cross products held in long long so large sizes cannot overflow
  // int. A relatively wider output keeps the full height with bars left and right: output
  // 1920x1080 and logical 640x480 give 921600 > 691200, width 1080*640/480 = 1440, x =
  // (1920-1440)/2 = 240, so {240, 0, 1440, 1080}.
  if (wide > tall) {
    const double width = static_cast<double>(outputHeight) * logicalWidth / logicalHeight;
    return {round((outputWidth - width) / 2), 0, round(width), outputHeight};
  }
  // Otherwise, equal ratios included, the canvas fills the width: output 640x600 with logical
  // 640x480 gives height 480 and y = 60.
  const double height = static_cast<double>(outputWidth) * logicalHeight / logicalWidth;
  return {0, round((outputHeight - height) / 2), outputWidth, round(height)};
}

std::unique_ptr<Window> Window::create(const WindowOptions& options, std::string& error) {
  // Token is private, so only members can name it, while make_unique can still reach the public
  // constructor.
  auto window = std::make_unique<Window>(Token{});
  if (options.headless) {
    window->canvas_ = Canvas::createHeadless(options.logicalWidth, error);
    // No SDL video is started here and ownsVideo_ stays false, so the destructor will not quit the
    // subsystem.
    return window->canvas_ ? std::move(window) : nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // Set before anything else can fail, so returning nullptr still lets the destructor balance
  // SDL_InitSubSystem.
  window->ownsVideo_ = true;
  window->window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                         SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                         SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE));
  if (!window->window_) {
    error = SDL_GetError();
    return nullptr;
  }
  if (!window->makeCanvas(options.softwareRenderer, options.vsync, options.logicalWidth, error))
    return nullptr;
  return window;
}

Window::~Window() {
  // The canvas, which holds the renderer, goes before the SDL window, and video is quit last.
  canvas_.reset();
  window_.reset();
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::makeCanvas(bool software, bool vsync, int logicalWidth, std::string& error) {
  const Uint32 vsyncFlag = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  SDL_Renderer* renderer = nullptr;
  if (!software) {
    renderer = SDL_CreateRenderer(window_.get(), -1,
                                  SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsyncFlag);
  }
  // The software attempt never asks for vsync, so vsync can silently be lost when acceleration
  // fails.
  if (!renderer)
    renderer = SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer) {
    error = SDL_GetError();
    return false;
  }
  std::unique_ptr<Canvas> canvas =
      Canvas::create(std::shared_ptr<SDL_Renderer>(renderer, SdlDeleter{}), logicalWidth, error);
  // canvas_ is replaced only after the new canvas exists.
  if (!canvas) return false;
  canvas_ = std::move(canvas);
  return true;
}

bool Window::recreateRenderer(bool software, bool vsync, std::string& error) {
  // Read before anything is reset; canvas_ must already exist.
  const int logicalWidth = canvas_->logicalWidth();
  if (headless()) {
    std::unique_ptr<Canvas> canvas = Canvas::createHeadless(logicalWidth, error);
    if (!canvas) return false;
    canvas_ = std::move(canvas);
    return true;
  }
  canvas_.reset();  // SDL allows one renderer per window: the old one goes first
  if (makeCanvas(software, vsync, logicalWidth, error)) return true;
  std::string fallbackError;
  // The caller still gets false and the first attempt's error even when this software fallback
  // succeeds; the fallback's own message is dropped.
  makeCanvas(true, false, logicalWidth, fallbackError);  // keep something to draw on
  return false;
}

void Window::show() {
  if (window_) SDL_ShowWindow(window_.get());
}

void Window::hide() {
  if (window_) SDL_HideWindow(window_.get());
}

void Window::setTitle(const std::string& title) {
  if (window_) SDL_SetWindowTitle(window_.get(), title.c_str());
}

std::string Window::title() const { return window_ ? SDL_GetWindowTitle(window_.get()) : std::string(); }

bool Window::setFullscreen(bool fullscreen) {
  if (!window_) return false;
  return SDL_SetWindowFullscreen(window_.get(), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

bool Window::fullscreen() const {
  // SDL's desktop full-screen flag includes this bit, so both full-screen kinds report true.
  return window_ && (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool Window::maximized() const {
  return window_ && (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MAXIMIZED) != 0;
}

bool Window::minimized() const {
  return window_ && (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MINIMIZED) != 0;
}

void Window::maximize() {
  if (window_) SDL_MaximizeWindow(window_.get());
}

void Window::minimize() {
  if (window_) SDL_MinimizeWindow(window_.get());
}

void Window::restore() {
  if (window_) SDL_RestoreWindow(window_.get());
}

void Window::raise() {
  if (window_) SDL_RaiseWindow(window_.get());
}

void Window::setBordered(bool bordered) {
  if (window_) SDL_SetWindowBordered(window_.get(), bordered ? SDL_TRUE : SDL_FALSE);
}

SDL_Rect Window::placement() const {
  // Headless, the canvas size at (0, 0) is what remains.
  SDL_Rect rect{0, 0, canvas_->logicalWidth(), canvas_->logicalHeight()};
  if (window_) {
    SDL_GetWindowPosition(window_.get(), &rect.x, &rect.y);
    SDL_GetWindowSize(window_.get(), &rect.w, &rect.h);
  }
  return rect;
}

void Window::setPlacement(const SDL_Rect& placement) {
  if (!window_) return;
  SDL_SetWindowSize(window_.get(), placement.w, placement.h);
  SDL_SetWindowPosition(window_.get(), placement.x, placement.y);
}

void Window::setClientSize(int width, int height) {
  if (window_) SDL_SetWindowSize(window_.get(), width, height);
}

void Window::center() {
  if (window_) SDL_SetWindowPosition(window_.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void Window::outputSize(int& width, int& height) const {
  // Starting from the canvas size makes a headless window report the canvas.
  width = canvas_->logicalWidth();
  height = canvas_->logicalHeight();
  // Not SDL_GetRendererOutputSize: while the canvas is the target, that reports the canvas.
  if (window_) SDL_GetWindowSizeInPixels(window_.get(), &width, &height);
}

SDL_Rect Window::letterboxRect() const {
  int width = 0;
  int height = 0;
  outputSize(width, height);
  return letterbox(width, height, canvas_->logicalWidth(), canvas_->logicalHeight());
}

// The hook draws over the copied canvas in window pixels, and beginScene runs only after
// presenting, ready for the next frame.
void Window::flip() {
  canvas_->copyToOutput(letterboxRect());
  if (beforePresent_) beforePresent_();
  SDL_RenderPresent(canvas_->renderer().get());
  canvas_->beginScene();
}

// Example: a 1280x720-point window with 2560x1440 pixels and a 640x480 canvas gives box {320, 0,
// 1920, 1440}; the mouse at (640, 360) becomes pixel (1280, 720), then x = floor(960*640/1920) =
// 320 and y = 240.
bool Window::windowToLogical(int windowX, int windowY, int& logicalX, int& logicalY) const {
  // Mouse positions are in window points; the output may have more pixels (high-density displays).
  int pointsWide = canvas_->logicalWidth();
  int pointsHigh = canvas_->logicalHeight();
  if (window_) SDL_GetWindowSize(window_.get(), &pointsWide, &pointsHigh);
  int pixelsWide = 0;
  int pixelsHigh = 0;
  outputSize(pixelsWide, pixelsHigh);
  const SDL_Rect box = letterboxRect();
  if (box.w <= 0 || box.h <= 0 || pointsWide <= 0 || pointsHigh <= 0) return false;
  const double pixelX = static_cast<double>(windowX) * pixelsWide / pointsWide;
  const double pixelY = static_cast<double>(windowY) * pixelsHigh / pointsHigh;
  // floor, not truncation, keeps points just left of or above the box negative so they count as
  // outside.
  const int x = static_cast<int>(std::floor((pixelX - box.x) * canvas_->logicalWidth() / box.w));
  const int y = static_cast<int>(std::floor((pixelY - box.y) * canvas_->logicalHeight() / box.h));
  logicalX = std::clamp(x, 0, canvas_->logicalWidth() - 1);
  logicalY = std::clamp(y, 0, canvas_->logicalHeight() - 1);
  // True only when clamping left both values unchanged.
  return logicalX == x && logicalY == y;
}

// The SDL cursor setting is global, so this acts even when headless.
void Window::showCursor(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

void Window::warpCursor(int logicalX, int logicalY) {
  if (!window_) return;
  int pointsWide = 0;
  int pointsHigh = 0;
  SDL_GetWindowSize(window_.get(), &pointsWide, &pointsHigh);
  int pixelsWide = 0;
  int pixelsHigh = 0;
  outputSize(pixelsWide, pixelsHigh);
  const SDL_Rect box = letterboxRect();
  // Guards the pixel-to-point division below.
  if (pixelsWide <= 0 || pixelsHigh <= 0) return;
  // Aiming at the pixel's centre lets windowToLogical map the position back to the same cell:
  // logical (320, 240) in the example above gives pixel 1281.5, point 640.
  const double pixelX = box.x + (logicalX + 0.5) * box.w / canvas_->logicalWidth();
  const double pixelY = box.y + (logicalY + 0.5) * box.h / canvas_->logicalHeight();
  SDL_WarpMouseInWindow(window_.get(), static_cast<int>(pixelX * pointsWide / pixelsWide),
                        static_cast<int>(pixelY * pointsHigh / pixelsHigh));
}

}  // namespace vantrix::platform
