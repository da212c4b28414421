/*
 * Renders every generated picture into one tall PNG: a header, then one block per picture with a
 * name line, a description line and a grid of its patterns zoomed up. writeContactSheet first
 * plans every Block to add up the sheet height, because the surface must be created at its final
 * size. It then draws the header and the blocks top to bottom and saves the file. Cells are
 * sampled from the source picture, and its transparent key colour is replaced by a checkerboard.
 */
#include "contact_sheet.h"

#include <SDL_image.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace vantrix::content {
namespace {

constexpr int kSheetWidth = 1280;
constexpr int kMargin = 20;
// This is the width left between the two margins: 1240 px.
constexpr int kContentWidth = kSheetWidth - 2 * kMargin;
constexpr int kHeaderHeight = 64;
constexpr int kLabelHeight = 40;
constexpr int kBlockGap = 24;
// planBlock zooms a pattern by a whole factor of at most 4, so that its longer side comes near
// this size.
constexpr int kLargestZoomedPattern = 256;
// This is the side of one checkerboard square, in pixels.
constexpr int kChecker = 4;

constexpr const char* kBoldFace = "DejaVuSans-Bold.ttf";
constexpr const char* kPlainFace = "DejaVuSans.ttf";

// Where one picture goes: its patterns side by side at a zoom of num/den, wrapped into rows, with a
// 1-px grid line around every pattern.
struct Block {
  // This points into the caller's picture list, which must outlive the block.
  const GeneratedPicture* picture;
  int patternWidth;
  int patternHeight;
  // planBlock sets zoomDen above 1 only for patterns wider than 1238 px, and then zoomNum is
  // always 1.
  int zoomNum = 1;
  int zoomDen = 1;
  int columns = 1;
  int rows = 1;

  int cellWidth() const { return patternWidth * zoomNum / zoomDen; }
  int cellHeight() const { return patternHeight * zoomNum / zoomDen; }
  // Each row of cells adds its height plus one grid line, and one more line closes the bottom. For
  // example, 2 rows of 64-px cells give 131 px.
  int gridHeight() const { return rows * (cellHeight() + 1) + 1; }
  int height() const { return kLabelHeight + gridHeight() + kBlockGap; }
};

Block planBlock(const GeneratedPicture& picture) {
  // A pattern size of 0 means the whole picture is one pattern.
  Block block{&picture, picture.patternWidth > 0 ? picture.patternWidth : picture.pixels->w,
              picture.patternHeight > 0 ? picture.patternHeight : picture.pixels->h};
  const int largestSide = std::max(block.patternWidth, block.patternHeight);
  // A 16x16 pattern gives 256 / 16 = 16, which clamps to 4 (64-px cells). A 100x40 pattern gives
  // zoom 2. Anything over 256 px stays at 1.
  block.zoomNum = std::clamp(kLargestZoomedPattern / std::max(largestSide, 1), 1, 4);
  const int roomForOne = kContentWidth - 2;  // a pattern wider than the sheet is shrunk to fit
  // This is ceiling division. A 3000-px-wide pattern gets zoomDen 3, so its cell is 1000 px wide.
  if (block.patternWidth > roomForOne) block.zoomDen = (block.patternWidth + roomForOne - 1) / roomForOne;
  // Every cell takes its width plus one grid line. 64-px cells fit 1239 / 65 = 19 columns.
  block.columns = std::max(1, (kContentWidth - 1) / (block.cellWidth() + 1));
  // At least one cell is planned even when patternCount is 0.
  const int count = std::max(picture.patternCount(), 1);
  // With fewer patterns than columns, the grid is only as wide as the patterns need.
  block.columns = std::min(block.columns, count);
  // This is ceiling division: 20 patterns in 19 columns need 2 rows.
  block.rows = (count + block.columns - 1) / block.columns;
  return block;
}

std::string describe(const GeneratedPicture& picture) {
  std::string text = std::to_string(picture.pixels->w) + " x " + std::to_string(picture.pixels->h);
  text +=
      "   pattern " + std::to_string(picture.patternWidth) + " x " + std::to_string(picture.patternHeight);
  const int count = picture.patternCount();
  text += "   " + std::to_string(count) + (count == 1 ? " pattern   " : " patterns   ");
  if (!picture.transparent) return text + "opaque";
  // The key colour is formatted as 0x plus six hex digits, which fits the 16-byte buffer.
  char key[16];
  std::snprintf(key, sizeof key, "0x%02X%02X%02X", picture.transparentColour.r, picture.transparentColour.g,
                picture.transparentColour.b);
  return text + "transparent " + key;
}

Colour checker(int x, int y) {
  // The squares alternate every kChecker pixels in both directions. The coordinates are
  // cell-local, so every cell starts in the same phase.
  return ((x / kChecker + y / kChecker) % 2) ? palette::kNavy : palette::kNavyDeep;
}

// One pattern, zoomed by nearest sampling, into the cell whose top-left is (left, top).
void drawPattern(Canvas& sheet, const Canvas& source, const Block& block, int pattern, int left, int top) {
  const auto& picture = *block.picture;
  // Patterns are numbered left to right, then top to bottom, across the source. perRow is at least
  // 1.
  const int perRow = std::max(1, picture.pixels->w / block.patternWidth);
  const int originX = (pattern % perRow) * block.patternWidth;
  const int originY = (pattern / perRow) * block.patternHeight;
  for (int y = 0; y < block.cellHeight(); ++y) {
    for (int x = 0; x < block.cellWidth(); ++x) {
      // This is nearest sampling: cell pixel x reads source x * den / num. At zoom 4, cell pixels
      // 0..3 all read source pixel 0. At 1/3, cell pixel 1 reads source pixel 3.
      const Colour c =
          source.at(originX + x * block.zoomDen / block.zoomNum, originY + y * block.zoomDen / block.zoomNum);
      // Only pixels that exactly equal the key colour become checkerboard.
      const bool hole = picture.transparent && c == picture.transparentColour;
      sheet.set(left + x, top + y, hole ? checker(x, y) : c);
    }
  }
}

void drawBlock(Canvas& sheet, TypeFaces& faces, const Block& block, int top) {
  const auto& picture = *block.picture;
  // The bold name sits at the block top and the description 20 px below it, both inside the first
  // kLabelHeight pixels.
  drawOutlinedText(sheet, faces.font(kBoldFace, 15), picture.name, kMargin, top, palette::kAmber,
                   palette::kVoid);
  drawOutlinedText(sheet, faces.font(kPlainFace, 11), describe(picture), kMargin, top + 20, palette::kSlate,
                   palette::kVoid);
  const int gridTop = top + kLabelHeight;
  // This Canvas keeps the picture locked while it is sampled and unlocks it when drawBlock
  // returns.
  Canvas source(*picture.pixels);
  const int count = std::max(picture.patternCount(), 1);
  for (int pattern = 0; pattern < count; ++pattern) {
    // Cells step by cellWidth + 1, so the outline of one cell is also the left grid line of the
    // next.
    const int left = kMargin + 1 + (pattern % block.columns) * (block.cellWidth() + 1);
    const int cellTop = gridTop + 1 + (pattern / block.columns) * (block.cellHeight() + 1);
    // The outline sits one pixel outside the cell on every side.
    sheet.outlineRect({left - 1, cellTop - 1, block.cellWidth() + 2, block.cellHeight() + 2},
                      palette::kTealDeep);
    drawPattern(sheet, source, block, pattern, left, cellTop);
  }
}

void drawHeader(Canvas& sheet, TypeFaces& faces, std::size_t pictureCount, std::string_view title) {
  sheet.verticalGradient({0, 0, kSheetWidth, kHeaderHeight}, palette::kNavyLight, palette::kNavyDeep);
  // The teal line is drawn on the last row of the header.
  sheet.horizontalLine(0, kSheetWidth - 1, kHeaderHeight - 1, palette::kTeal);
  // The returned width places the title 16 px after the name.
  const int width = drawOutlinedText(sheet, faces.font(kBoldFace, 22), "VANTRIX ONLINE", kMargin, 10,
                                     palette::kCyan, palette::kVoid);
  drawOutlinedText(sheet, faces.font(kPlainFace, 14), title, kMargin + width + 16, 16, palette::kIce,
                   palette::kVoid);
  drawOutlinedText(sheet, faces.font(kPlainFace, 11),
                   std::to_string(pictureCount) + " pictures, in list order", kMargin, 40, palette::kSlate,
                   palette::kVoid);
}

}  // namespace

void writeContactSheet(const std::vector<GeneratedPicture>& pictures, TypeFaces& faces,
                       const std::filesystem::path& file, std::string_view title) {
  std::vector<Block> blocks;
  // The first block starts after the header and one gap. Each block then adds its own trailing
  // gap.
  int height = kHeaderHeight + kBlockGap;
  for (const auto& picture : pictures) {
    blocks.push_back(planBlock(picture));
    height += blocks.back().height();
  }
  // The surface is created at its final height and filled with kVoid, so the margins and the gaps
  // come out dark.
  const SurfacePtr surface = makeSurface(kSheetWidth, height, palette::kVoid);
  {
    // The scope ends this Canvas before saving, so the surface is unlocked when IMG_SavePNG reads
    // it.
    Canvas sheet(*surface);
    drawHeader(sheet, faces, pictures.size(), title);
    int top = kHeaderHeight + kBlockGap;
    for (const auto& block : blocks) {
      drawBlock(sheet, faces, block, top);
      top += block.height();
    }
  }
  std::filesystem::create_directories(file.parent_path());
  // IMG_SavePNG returns nonzero on failure, and IMG_GetError gives the reason.
  if (IMG_SavePNG(surface.get(), file.c_str()) != 0) {
    throw std::runtime_error("cannot write " + file.string() + ": " + IMG_GetError());
  }
}

}  // namespace vantrix::content
