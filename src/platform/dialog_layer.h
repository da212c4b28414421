#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct ImFont;
struct ImGuiContext;

namespace vantrix::platform {

enum class DialogFont { Regular, Bold };

// The Dear ImGui context that dialog windows are drawn with, over the game's frame in the same SDL
// window. Either pointer may be null: without a renderer nothing is drawn (tests, dedicated servers),
// without a window SDL events are not forwarded to ImGui and the display size is the one set here.
// Everything else (fonts, text measuring, frames) works the same, so dialog logic runs headless.
// One layer at a time: ImGui's SDL backends keep per-process state.
class DialogLayer {
 public:
  // Font heights at 96 pixels per inch; they scale with the window's pixels per inch.
  static constexpr double kFontHeightAt96 = 16.0;

  DialogLayer(SDL_Window* window, SDL_Renderer* renderer, double pixelsPerInch);
  ~DialogLayer();
  DialogLayer(const DialogLayer&) = delete;
  DialogLayer& operator=(const DialogLayer&) = delete;

  // Loads the regular and bold TrueType faces at kFontHeightAt96 scaled. On a missing or broken file
  // ImGui's built-in font stays in use (ASCII only) and false is returned. Call before the first frame
  // or between frames.
  bool loadFonts(const std::filesystem::path& regular, const std::filesystem::path& bold);

  // pixels per inch / 96: every design size of a dialog is multiplied by it.
  double scale() const { return scale_; }

  // Hands an event to ImGui. True when ImGui wants this kind of input (mouse or keyboard) for itself,
  // so the game should not act on it.
  bool processEvent(const SDL_Event& event);
  bool wantsMouse() const;
  bool wantsKeyboard() const;

  // The area dialogs are centred in: the window's client size, or the size set for a window-less layer.
  SDL_Point displaySize() const;
  void setDisplaySize(SDL_Point size) { headlessSize_ = size; }

  // One ImGui frame: begin after the game drew its canvas, build the dialog windows, then render
  // (before the renderer presents). render() draws onto the renderer's current target.
  void beginFrame();
  void render();
  bool inFrame() const { return inFrame_; }
  bool canDraw() const { return renderer_ != nullptr; }

  ImFont* font(DialogFont style) const;
  // Width of the widest line and height of all lines of `text` in `style` ("\n", "\r\n" and "\r" break
  // lines). Works outside frames.
  SDL_Point measureText(std::string_view text, DialogFont style) const;

 private:
  void makeCurrent() const;
  void useDefaultFont();
  void rebuildFontTexture();

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  double scale_;
  ImGuiContext* context_;
  SDL_Point headlessSize_{640, 480};
  bool inFrame_ = false;
  std::vector<std::vector<char>> fontFiles_;  // the atlas reads the faces from here while it builds
  ImFont* regular_ = nullptr;
  ImFont* bold_ = nullptr;
};

// Splits a dialog text into its lines ("\n", "\r\n" and "\r" break lines; a trailing break adds an
// empty last line, as a label shows it).
std::vector<std::string_view> splitLines(std::string_view text);

}  // namespace vantrix::platform
