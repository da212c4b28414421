#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/canvas.h"
#include "platform/picture.h"

namespace vantrix::platform {

// Text drawn from a picture whose patterns are the glyph cells of a fixed alphabet, in alphabet order.
// The alphabet is read as UTF-8 code points ("©", "®", "¿" are one cell each). Every character takes
// one cell, the pattern width: a character outside the alphabet is left blank but still takes its
// cell, so the screens that centre text by "cell width x length" stay aligned whatever is typed.
class BitmapFont {
 public:
  BitmapFont(std::shared_ptr<const Picture> picture, std::string_view alphabet);

  // Changing colour means switching to another picture of the same cells.
  void setPicture(std::shared_ptr<const Picture> picture) { picture_ = std::move(picture); }
  const Picture* picture() const { return picture_.get(); }
  void setAlphabet(std::string_view alphabet);

  // The pattern that draws a code point; -1 when it is not in the alphabet. A code point listed twice
  // uses its first cell.
  int patternOf(char32_t codePoint) const;
  int cellWidth() const;   // 0 without a picture
  int cellHeight() const;  // 0 without a picture
  int textWidth(std::string_view utf8) const;

  // Draws with the first cell's top-left at (x, y); alpha below 255 blends.
  void textOut(Canvas& canvas, int x, int y, std::string_view utf8, int alpha = 255) const;

 private:
  std::shared_ptr<const Picture> picture_;
  std::unordered_map<char32_t, int> patterns_;
};

}  // namespace vantrix::platform
