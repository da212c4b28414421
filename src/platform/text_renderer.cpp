/*
 * Turns a TextStyle and a string into pixels. font() resolves the family through the registry and
 * opens each file, size and synthetic style once. rendered() looks the string up in the cache by
 * font pointer, colour, kind and text, and renders it only on a miss. placed() aligns it. The two
 * draw overloads differ only in the kind they ask for and where they copy it.
 */
#include "platform/text_renderer.h"

#include <algorithm>

namespace vantrix::platform {
namespace {

std::uint32_t packColour(SDL_Color c) {
  // Packs the colour for the cache key, red in the top byte: {255, 0, 0, 255} becomes 0xFF0000FF.
  return (std::uint32_t{c.r} << 24) | (std::uint32_t{c.g} << 16) | (std::uint32_t{c.b} << 8) | c.a;
}

}  // namespace

TextRenderer::TextRenderer(const FontRegistry& fonts, std::shared_ptr<SDL_Renderer> renderer,
                           std::size_t cacheBytes)
    : fonts_(fonts), renderer_(std::move(renderer)), cache_(cacheBytes) {}

void TextRenderer::setRenderer(std::shared_ptr<SDL_Renderer> renderer) {
  // Clearing first destroys cached textures while the old renderer is still held.
  cache_.clear();
  renderer_ = std::move(renderer);
}

// Adding 36, half of 72, rounds to nearest: 10 points gives (960 + 36) / 72 = 13 pixels.
int TextRenderer::pixelSize(int points) { return (points * kDpi + 36) / 72; }

TTF_Font* TextRenderer::font(const TextStyle& style) {
  const auto choice = fonts_.resolve(style.family, style.bold, style.italic);
  if (!choice) return nullptr;
  const int flags =
      (choice->syntheticBold ? TTF_STYLE_BOLD : 0) | (choice->syntheticItalic ? TTF_STYLE_ITALIC : 0);
  const int points = std::max(style.points, 1);
  FontKey key{choice->file.string(), points, flags};
  // A font that fails to open leaves a null slot, so the next call tries to open it again.
  auto& slot = openFonts_[key];
  if (!slot) {
    slot.reset(TTF_OpenFont(choice->file.c_str(), pixelSize(points)));  // SDL_ttf's 72 dpi: points = pixels
    if (slot) TTF_SetFontStyle(slot.get(), flags);
  }
  return slot.get();
}

SDL_Point TextRenderer::extent(const TextStyle& style, std::string_view text) {
  TTF_Font* ttf = font(style);
  if (ttf == nullptr) return {0, 0};
  if (text.empty()) return {0, TTF_FontHeight(ttf)};
  int width = 0;
  int height = 0;
  // TTF_SizeUTF8 needs a terminated string, hence the copy.
  if (TTF_SizeUTF8(ttf, std::string(text).c_str(), &width, &height) != 0) return {0, TTF_FontHeight(ttf)};
  return {width, height};
}

const RenderedText* TextRenderer::rendered(const TextStyle& style, std::string_view text, bool asTexture) {
  TTF_Font* ttf = font(style);
  if (ttf == nullptr) return nullptr;
  TextCacheKey key{ttf, packColour(style.colour), asTexture, std::string(text)};
  if (const auto* cached = cache_.find(key)) return cached;

  RenderedText made;
  made.surface.reset(TTF_RenderUTF8_Blended(ttf, key.text.c_str(), style.colour));
  // Failures are not cached, so each call retries the render.
  if (!made.surface) return nullptr;
  made.width = made.surface->w;
  made.height = made.surface->h;
  if (asTexture) {
    made.texture.reset(SDL_CreateTextureFromSurface(renderer_.get(), made.surface.get()));
    if (!made.texture) return nullptr;
    SDL_SetTextureBlendMode(made.texture.get(), SDL_BLENDMODE_BLEND);
    made.surface.reset();  // the texture holds the pixels now
  }
  return &cache_.insert(std::move(key), std::move(made));
}

SDL_Rect TextRenderer::placed(const RenderedText& text, int x, int y, TextAlign align) {
  // Centre uses integer halving: width 101 at x = 200 starts at 150.
  const int left = align == TextAlign::Left     ? x
                   : align == TextAlign::Centre ? x - text.width / 2
                                                 : x - text.width;
  return {left, y, text.width, text.height};
}

bool TextRenderer::draw(const TextStyle& style, std::string_view text, int x, int y, TextAlign align) {
  if (renderer_ == nullptr) return false;
  // With drawing off, or nothing to draw, only whether the font opens decides the result.
  if (!drawing_ || text.empty()) return font(style) != nullptr;
  const auto* made = rendered(style, text, true);
  if (made == nullptr) return false;
  const SDL_Rect where = placed(*made, x, y, align);
  return SDL_RenderCopy(renderer_.get(), made->texture.get(), nullptr, &where) == 0;
}

bool TextRenderer::draw(SDL_Surface& target, const TextStyle& style, std::string_view text, int x, int y,
                        TextAlign align) {
  if (text.empty()) return font(style) != nullptr;
  const auto* made = rendered(style, text, false);
  if (made == nullptr) return false;
  SDL_Rect where = placed(*made, x, y, align);
  return SDL_BlitSurface(made->surface.get(), nullptr, &target, &where) == 0;
}

}  // namespace vantrix::platform
