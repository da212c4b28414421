#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/font_registry.h"
#include "platform/text_cache.h"
#include "platform/ttf_library.h"

namespace vantrix::platform {

// Font sizes are given in points at 96 pixels per inch, as the game's screens were laid out.
struct TextStyle {
  std::string family{FontRegistry::kFallbackFamily};
  int points = 10;
  bool bold = false;
  bool italic = false;
  SDL_Color colour{255, 255, 255, 255};
};

// Where x lies on the drawn text.
enum class TextAlign { Left, Centre, Right };

// TrueType text by family name through the font registry, with a cache of rendered strings. Works
// with a renderer (cached textures) and without one (cached surfaces blitted onto a surface).
class TextRenderer {
 public:
  static constexpr int kDpi = 96;
  static constexpr std::size_t kDefaultCacheBytes = std::size_t{8} << 20;

  // `renderer` may be null (surface drawing only). It is shared so that cached textures are always
  // destroyed before their renderer.
  explicit TextRenderer(const FontRegistry& fonts, std::shared_ptr<SDL_Renderer> renderer = nullptr,
                        std::size_t cacheBytes = kDefaultCacheBytes);
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // The pixel size of a point size at 96 dpi, rounded as the game's screens were measured.
  static int pixelSize(int points);

  // Width and line height of the text ({0, line height} for empty text; {0, 0} when no font opens).
  SDL_Point extent(const TextStyle& style, std::string_view text);
  // Draws UTF-8 text with its top at y, on the renderer's current target. False when there is no
  // renderer or no font; empty text draws nothing and succeeds.
  bool draw(const TextStyle& style, std::string_view text, int x, int y, TextAlign align = TextAlign::Left);
  // The same onto a surface, blended by the text's own alpha.
  bool draw(SDL_Surface& target, const TextStyle& style, std::string_view text, int x, int y,
            TextAlign align = TextAlign::Left);

  // Off, drawing onto the renderer only checks the font: see Canvas::setDrawing.
  void setDrawing(bool on) { drawing_ = on; }

  // After the display re-created its renderer: drops every cached string, then takes the new one.
  void setRenderer(std::shared_ptr<SDL_Renderer> renderer);

  const TextCacheStats& cacheStats() const { return cache_.stats(); }

 private:
  struct FontClose {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
  };
  using FontKey = std::tuple<std::string, int, int>;  // file, points, TTF style flags

  TTF_Font* font(const TextStyle& style);
  const RenderedText* rendered(const TextStyle& style, std::string_view text, bool asTexture);
  static SDL_Rect placed(const RenderedText& text, int x, int y, TextAlign align);

  // Declared in teardown order, last first: cached textures go before the renderer, fonts before SDL_ttf.
  TtfLibrary ttf_;
  const FontRegistry& fonts_;
  std::shared_ptr<SDL_Renderer> renderer_;
  bool drawing_ = true;
  std::map<FontKey, std::unique_ptr<TTF_Font, FontClose>> openFonts_;
  TextCache cache_;
};

}  // namespace vantrix::platform
