/*
 * Draws bitmap fonts as horizontal strips with one cell per code point: the small look in four
 * inks and the large look in three, seven pictures named base plus ink, e.g. FontsPequesAzul. Each
 * cell holds either a TrueType glyph centred across the cell and set on the look's baseline or,
 * for a code point found in the emoticon table, a hand-drawn 8x10 pattern. Every cell is painted
 * twice: first the grown coverage in the outline colour, then the coverage itself shaded from the
 * top colour to the bottom colour over it.
 */
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "picture.h"
#include "platform/text.h"

namespace vantrix::content {
namespace {

// The alphabets the settings file gives by default: one cell per code point, in this order.
constexpr std::string_view kSmallAlphabet =
    "0123456789 ?!©'_-=.,:;()<>ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// The chat turns ":)", ":(", ... into these characters; the small font draws each as a face or a hand.
// They follow the default alphabet so a settings file that lists only that alphabet still finds its cells.
constexpr std::string_view kEmoticonCharacters = "®╣½¼«»¬¨·¢¥";
constexpr std::string_view kLargeAlphabet =
    "0123456789?!©®[]ABCDEFGHIJKLMNOPQRSTUVWXYZ      ¿_-=.,:;()<>{}#*";

// 8x10 cells, '#' for ink. Rows 1 to 7 hold the face; the frame of empty cells leaves room for the outline.
struct EmoticonCell {
  char32_t codePoint;
  std::array<std::string_view, 10> rows;
};

constexpr std::string_view kTop = "..####..";
constexpr std::string_view kBrow = ".######.";
constexpr std::string_view kEyes = ".#.##.#.";
constexpr std::string_view kSmileEnds = ".#.##.#.";
constexpr std::string_view kSmileMiddle = ".##..##.";
constexpr std::string_view kBlank = "........";

constexpr std::array kEmoticonCells = {
    EmoticonCell{U'®', {kBlank, kTop, kBrow, kEyes, kBrow, kSmileEnds, kSmileMiddle, kTop, kBlank, kBlank}},
    EmoticonCell{U'╣', {kBlank, kTop, kBrow, kEyes, kBrow, kSmileMiddle, kSmileEnds, kTop, kBlank, kBlank}},
    EmoticonCell{U'½', {kBlank, kTop, kBrow, kEyes, kBrow, ".#....#.", kBrow, kTop, kBlank, kBlank}},
    EmoticonCell{U'¼', {kBlank, kTop, kBrow, kEyes, kBrow, ".#....#.", kBrow, kTop, "...##...", kBlank}},
    EmoticonCell{U'«', {kBlank, kTop, kBrow, kEyes, kBrow, ".#....#.", kSmileMiddle, kTop, kBlank, kBlank}},
    EmoticonCell{U'»', {kBlank, kTop, kBrow, kEyes, kBrow, kSmileMiddle, kSmileMiddle, kTop, kBlank, kBlank}},
    EmoticonCell{U'¬',
                 {kBlank, kTop, kBrow, ".#.####.", kBrow, kSmileEnds, kSmileMiddle, kTop, kBlank, kBlank}},
    EmoticonCell{U'¨', {kBlank, kTop, kBrow, kEyes, kBrow, ".##.#.#.", ".#.#.##.", kTop, kBlank, kBlank}},
    EmoticonCell{U'·', {kBlank, kTop, kBrow, kEyes, kBrow, kBrow, kSmileMiddle, kTop, kBlank, kBlank}},
    EmoticonCell{
        U'¢',
        {kBlank, "....#...", "...##...", "...##...", kBrow, kBrow, ".#####..", ".#####..", kBlank, kBlank}},
    EmoticonCell{
        U'¥',
        {kBlank, ".#####..", ".#####..", kBrow, kBrow, "...##...", "...##...", "....#...", kBlank, kBlank}},
};

// Linear search over the eleven patterns; null means the code point is drawn from the typeface.
const EmoticonCell* emoticonCell(char32_t codePoint) {
  for (const EmoticonCell& cell : kEmoticonCells) {
    if (cell.codePoint == codePoint) return &cell;
  }
  return nullptr;
}

// Copies the pattern clipped to both the cell and the pattern, with every '#' at full coverage
// 255.
Coverage emoticonCoverage(const EmoticonCell& emoticon, int width, int height) {
  Coverage cell(width, height);
  for (int y = 0; y < height && y < static_cast<int>(emoticon.rows.size()); ++y) {
    for (int x = 0; x < width && x < static_cast<int>(emoticon.rows[y].size()); ++x) {
      if (emoticon.rows[y][x] == '#') cell.raise(x, y, 255);
    }
  }
  return cell;
}

struct InkColours {
  std::string_view suffix;
  Colour top;
  Colour bottom;
  Colour outline;
};

constexpr InkColours kBlue{"Azul", hex(0x6FB8FF), hex(0x2456E0), hex(0xC9E9FF)};
constexpr InkColours kGreen{"Verde", hex(0x7CF29A), hex(0x17A44A), hex(0xD4FFE0)};
constexpr InkColours kRed{"Rojo", hex(0xFF8A7A), hex(0xD02A2A), hex(0xFFD8D2)};
constexpr InkColours kYellow{"Amarillo", hex(0xFFE27A), hex(0xE09A12), hex(0xFFF4CF)};

struct FontLook {
  std::string_view baseName;
  std::string_view alphabet;
  int cellWidth;
  int cellHeight;
  std::string_view fontFile;
  int pixels;
  int baseline;  // the first row under the capitals
  bool crisp;    // whole pixels only: small glyphs blur when smoothed
  std::vector<InkColours> colours;
};

// kSmall keeps only a view of this string, so the string must be defined before it and live as
// long as it does.
const std::string kSmallWithEmoticons = std::string(kSmallAlphabet) + std::string(kEmoticonCharacters);
const FontLook kSmall{.baseName = "FontsPeques",
                      .alphabet = kSmallWithEmoticons,
                      .cellWidth = 8,
                      .cellHeight = 10,
                      .fontFile = "DejaVuSansMono-Bold.ttf",
                      .pixels = 9,
                      .baseline = 8,
                      .crisp = true,
                      .colours = {kBlue, kGreen, kRed, kYellow}};
const FontLook kLarge{.baseName = "FontsGrandes",
                      .alphabet = kLargeAlphabet,
                      .cellWidth = 16,
                      .cellHeight = 16,
                      .fontFile = "DejaVuSansCondensed-Bold.ttf",
                      .pixels = 15,
                      .baseline = 12,
                      .crisp = false,
                      .colours = {kBlue, kYellow, kRed}};

// The glyph's ink centred across the cell, standing on the cell's baseline. Ink is kept off the top
// row and the side columns so the outline fits in the cell; descenders may use the bottom row.
Coverage glyphCell(TTF_Font& font, char32_t codePoint, const FontLook& look) {
  // The pattern table is checked before the typeface, whatever the look.
  if (const EmoticonCell* emoticon = emoticonCell(codePoint)) {
    return emoticonCoverage(*emoticon, look.cellWidth, look.cellHeight);
  }
  Coverage cell(look.cellWidth, look.cellHeight);
  const Coverage glyph = glyphCoverage(font, codePoint);
  // left starts past the last column and right before the first, so any inked column narrows them;
  // if no pixel has ink, right stays below left.
  int left = glyph.width;
  int right = -1;
  for (int y = 0; y < glyph.height; ++y) {
    for (int x = 0; x < glyph.width; ++x) {
      if (glyph.at(x, y) > 0) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  }
  if (right < left) return cell;  // a blank
  // Centres the inked columns: in an 8-wide cell, ink in columns 1 to 5 is 5 wide, so shiftX = (8
  // - 5) / 2 - 1 = 0 and the ink stays in columns 1 to 5.
  const int shiftX = (look.cellWidth - (right - left + 1)) / 2 - left;
  // Row `ascent` of the glyph lands on row `look.baseline` of the cell.
  const int shiftY = look.baseline - TTF_FontAscent(&font);
  for (int y = 0; y < glyph.height; ++y) {
    for (int x = 0; x < glyph.width; ++x) {
      const int cx = x + shiftX;
      const int cy = y + shiftY;
      // Ink that falls on row 0, on the first or last column, or below the cell is dropped, which
      // leaves the frame the outline grows into.
      if (cx >= 1 && cy >= 1 && cx < look.cellWidth - 1 && cy < look.cellHeight) {
        cell.raise(cx, cy, glyph.at(x, y));
      }
    }
  }
  return cell;
}

GeneratedPicture drawFont(TypeFaces& faces, const FontLook& look, const InkColours& ink) {
  TTF_Font& font = faces.font(look.fontFile, look.pixels);
  // Mono hinting snaps outlines to whole pixels for the crisp small look.
  TTF_SetFontHinting(&font, look.crisp ? TTF_HINTING_MONO : TTF_HINTING_NORMAL);
  // Cells are counted in code points, not bytes. The small alphabet with emoticons has 89 code
  // points although © and each emoticon take several bytes, so its strip is 89 x 8 = 712 pixels
  // wide; the large alphabet has 64 cells, 1024 pixels.
  const std::u32string alphabet = platform::decodeUtf8(look.alphabet);
  GeneratedPicture picture{std::string(look.baseName) + std::string(ink.suffix),
                           makeSurface(look.cellWidth * static_cast<int>(alphabet.size()), look.cellHeight),
                           look.cellWidth, look.cellHeight};
  Canvas canvas(*picture.pixels);
  for (std::size_t i = 0; i < alphabet.size(); ++i) {
    const Coverage glyph = glyphCell(font, alphabet[i], look);
    const int x = static_cast<int>(i) * look.cellWidth;
    // The outline goes first, so the glyph drawn next covers its inner part.
    paint(canvas, grown(glyph), x, 0, ink.outline);
    paint(canvas, glyph, x, 0, ink.top, ink.bottom);
  }
  return picture;
}

}  // namespace

// Pictures follow the looks and then their inks: the four small pictures first, then the three
// large ones.
std::vector<GeneratedPicture> drawBitmapFonts(TypeFaces& faces) {
  std::vector<GeneratedPicture> pictures;
  for (const FontLook* look : {&kSmall, &kLarge}) {
    for (const auto& ink : look->colours) pictures.push_back(drawFont(faces, *look, ink));
  }
  return pictures;
}

}  // namespace vantrix::content
