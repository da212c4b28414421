#include "picture.h"

namespace vantrix::content {
namespace {

constexpr int kPreviewWidth = 120;
constexpr int kPreviewHeight = 96;

// A faint radar grid over a navy ground, so an empty preview still looks like part of the screen.
void drawGrid(Canvas& canvas) {
  canvas.verticalGradient({0, 0, canvas.width(), canvas.height()}, palette::kNavy, palette::kNavyDeep);
  for (int x = 8; x < canvas.width(); x += 16) {
    for (int y = 0; y < canvas.height(); ++y) canvas.blend(x, y, palette::kTealDeep, 0.45);
  }
  for (int y = 8; y < canvas.height(); y += 16) {
    for (int x = 0; x < canvas.width(); ++x) canvas.blend(x, y, palette::kTealDeep, 0.45);
  }
}

// Two nested frames: a dark rim and the 1-px teal line inside it.
void drawFrame(Canvas& canvas) {
  canvas.outlineRect({0, 0, canvas.width(), canvas.height()}, palette::kVoid);
  canvas.outlineRect({1, 1, canvas.width() - 2, canvas.height() - 2}, palette::kTeal);
}

void drawCentred(Canvas& canvas, TTF_Font& font, std::string_view text, int y, Colour fill, Colour outline) {
  const int width = textCoverage(font, text).width;
  drawOutlinedText(canvas, font, text, (canvas.width() - width) / 2, y, fill, outline);
}

GeneratedPicture drawDefaultPreview(TypeFaces& faces) {
  GeneratedPicture picture{"PreviewDefecto", makeSurface(kPreviewWidth, kPreviewHeight), kPreviewWidth,
                           kPreviewHeight, false};
  Canvas canvas(*picture.pixels);
  drawGrid(canvas);
  drawFrame(canvas);
  drawCentred(canvas, faces.font("DejaVuSansCondensed-Bold.ttf", 44), "?", 14, palette::kAmber,
              palette::kAmberDeep);
  drawCentred(canvas, faces.font("DejaVuSansCondensed-Bold.ttf", 11), "NO PREVIEW", 70, palette::kCyan,
              palette::kNavyDeep);
  return picture;
}

}  // namespace

std::vector<GeneratedPicture> drawPreviews(TypeFaces& faces) {
  std::vector<GeneratedPicture> pictures;
  pictures.push_back(drawDefaultPreview(faces));
  return pictures;
}

}  // namespace vantrix::content
