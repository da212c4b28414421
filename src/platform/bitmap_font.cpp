#include "platform/bitmap_font.h"

#include "platform/text.h"

namespace vantrix::platform {

BitmapFont::BitmapFont(std::shared_ptr<const Picture> picture, std::string_view alphabet)
    : picture_(std::move(picture)) {
  setAlphabet(alphabet);
}

void BitmapFont::setAlphabet(std::string_view alphabet) {
  patterns_.clear();
  const std::u32string codePoints = decodeUtf8(alphabet);
  for (std::size_t i = 0; i < codePoints.size(); ++i) patterns_.emplace(codePoints[i], static_cast<int>(i));
}

int BitmapFont::patternOf(char32_t codePoint) const {
  const auto found = patterns_.find(codePoint);
  return found == patterns_.end() ? -1 : found->second;
}

int BitmapFont::cellWidth() const { return picture_ ? picture_->patternWidth() : 0; }

int BitmapFont::cellHeight() const { return picture_ ? picture_->patternHeight() : 0; }

int BitmapFont::textWidth(std::string_view utf8) const {
  return static_cast<int>(decodeUtf8(utf8).size()) * cellWidth();
}

void BitmapFont::textOut(Canvas& canvas, int x, int y, std::string_view utf8, int alpha) const {
  if (!picture_) return;
  const DrawMode mode = alpha >= 255 ? DrawMode::Plain : DrawMode::Blend;
  const int advance = cellWidth();
  for (const char32_t codePoint : decodeUtf8(utf8)) {
    const int pattern = patternOf(codePoint);
    if (pattern >= 0) canvas.draw(*picture_, pattern, x, y, mode, alpha);
    x += advance;
  }
}

}  // namespace vantrix::platform
