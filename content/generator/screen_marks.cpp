#include "screen_marks.h"

#include <string_view>

#include "sprite_kit.h"

namespace vantrix::content {
namespace {

constexpr int kPreviewWidth = 120;
constexpr int kPreviewHeight = 96;
constexpr std::string_view kHeadingFont = "DejaVuSansCondensed-Bold.ttf";

void keepKeyAtBottomLeft(GeneratedPicture& picture) {
  Canvas(*picture.pixels).set(0, picture.pixels->h - 1, palette::kTransparent);
}

int centredX(const Canvas& canvas, TTF_Font& font, std::string_view text) {
  return (canvas.width() - textCoverage(font, text).width) / 2;
}

// The large bitmap font's look: a top-to-bottom gradient with a 1-px light outline, the capitals
// standing on row 12 as they do in the font's 16-pixel cells. "Start" is cyan; the ends of a game,
// which need the eye, are amber.
GeneratedPicture drawBanner(TypeFaces& faces, std::string name, std::string_view text, int width,
                            const Ramp& ink) {
  constexpr int kBaseline = 12;
  GeneratedPicture picture{std::move(name), makeSurface(width, 16)};
  {
    Canvas canvas(*picture.pixels);
    TTF_Font& font = faces.font(kHeadingFont, 15);
    const Coverage letters = textCoverage(font, text);
    const int x = (canvas.width() - letters.width) / 2;
    const int y = kBaseline - TTF_FontAscent(&font);
    paint(canvas, grown(letters), x, y, ink.light);
    paint(canvas, letters, x, y, ink.mid, ink.deep);
  }
  keepKeyAtBottomLeft(picture);
  return picture;
}

// Stretched to the chat panel and blended behind its text, so it stays plain: no detail to smear.
GeneratedPicture drawChatFrame(TypeFaces&) {
  GeneratedPicture picture{"MarcoChat", makeSurface(64, 64), 0, 0, false};
  Canvas canvas(*picture.pixels);
  canvas.verticalGradient({0, 0, canvas.width(), canvas.height()}, palette::kNavy, palette::kNavyDeep);
  canvas.outlineRect({0, 0, canvas.width(), canvas.height()}, palette::kCyan);
  return picture;
}

// A dark plate with a coloured frame and a word, across the lower part of a stage preview.
void drawLabelPlate(Canvas& canvas, TypeFaces& faces, std::string_view word, Colour ink, Colour frame) {
  const SDL_Rect plate{20, 66, 80, 20};
  canvas.fillRect({plate.x - 1, plate.y - 1, plate.w + 2, plate.h + 2}, palette::kVoid);
  canvas.verticalGradient(plate, palette::kNavyLight, palette::kNavyDeep);
  canvas.outlineRect(plate, frame);
  TTF_Font& font = faces.font(kHeadingFont, 13);
  drawOutlinedText(canvas, font, word, centredX(canvas, font, word), plate.y + 2, ink, palette::kVoid);
}

// An overlay for the stage preview: a sprite-kit emblem above a label plate, keyed everywhere else
// so the preview shows through.
template <typename Emblem>
GeneratedPicture drawPreviewStamp(TypeFaces& faces, std::string name, std::string_view word, Colour ink,
                                  Colour frame, Emblem emblem) {
  GeneratedPicture picture = drawStrip(std::move(name), kPreviewWidth, kPreviewHeight, 1,
                                       [&](Sketch& sketch, int) { emblem(sketch); });
  Canvas canvas(*picture.pixels);
  drawLabelPlate(canvas, faces, word, ink, frame);
  return picture;
}

void drawCheck(Sketch& sketch) {
  sketch.polygon({{34, 36}, {44, 26}, {54, 36}, {76, 10}, {86, 20}, {54, 56}}, ramps::kTeal);
}

void drawLock(Sketch& sketch) {
  // The shackle: a ring with its lower half hidden by the body.
  sketch.ellipse(60, 28, 15, 17, ramps::kSteel);
  sketch.flatEllipse(60, 28, 9, 11, palette::kTransparent);
  sketch.box(40, 30, 40, 28, ramps::kAmber);
  sketch.ellipse(60, 41, 4, 4, ramps::kDark);
  sketch.box(58, 43, 4, 9, ramps::kDark);
}

// The empty preview's look: the default preview's radar ground and frame, with a placeholder slot
// where a stage's picture would be.
GeneratedPicture drawNoStagePreview(TypeFaces& faces) {
  GeneratedPicture picture{"PreviewSinMapa", makeSurface(kPreviewWidth, kPreviewHeight), kPreviewWidth,
                           kPreviewHeight, false};
  Canvas canvas(*picture.pixels);
  canvas.verticalGradient({0, 0, canvas.width(), canvas.height()}, palette::kNavy, palette::kNavyDeep);
  for (int x = 8; x < canvas.width(); x += 16)
    canvas.verticalLine(x, 0, canvas.height() - 1, palette::kNavyLight);
  for (int y = 8; y < canvas.height(); y += 16)
    canvas.horizontalLine(0, canvas.width() - 1, y, palette::kNavyLight);
  canvas.outlineRect({0, 0, canvas.width(), canvas.height()}, palette::kVoid);
  canvas.outlineRect({1, 1, canvas.width() - 2, canvas.height() - 2}, palette::kTeal);
  // A dashed empty slot.
  const SDL_Rect slot{36, 14, 48, 32};
  canvas.fillRect(slot, palette::kNavyDeep);
  for (int x = slot.x; x < slot.x + slot.w; ++x) {
    if ((x - slot.x) % 6 < 3) {
      canvas.set(x, slot.y, palette::kTeal);
      canvas.set(x, slot.y + slot.h - 1, palette::kTeal);
    }
  }
  for (int y = slot.y; y < slot.y + slot.h; ++y) {
    if ((y - slot.y) % 6 < 3) {
      canvas.set(slot.x, y, palette::kTeal);
      canvas.set(slot.x + slot.w - 1, y, palette::kTeal);
    }
  }
  TTF_Font& title = faces.font(kHeadingFont, 14);
  drawOutlinedText(canvas, title, "NO STAGE", centredX(canvas, title, "NO STAGE"), 54, palette::kCyan,
                   palette::kNavyDeep);
  TTF_Font& hint = faces.font(kHeadingFont, 10);
  drawOutlinedText(canvas, hint, "PICK ONE", centredX(canvas, hint, "PICK ONE"), 74, palette::kSlate,
                   palette::kNavyDeep);
  return picture;
}

}  // namespace

std::vector<GeneratedPicture> drawScreenMarks(TypeFaces& faces) {
  std::vector<GeneratedPicture> pictures;
  pictures.push_back(
      drawBanner(faces, "Start", "START", 80, {palette::kTeal, palette::kCyan, palette::kIce}));
  pictures.push_back(drawChatFrame(faces));
  pictures.push_back(
      drawPreviewStamp(faces, "PreviewPass", "PASSED", palette::kCyan, palette::kTeal, drawCheck));
  pictures.push_back(
      drawPreviewStamp(faces, "PreviewDenied", "LOCKED", palette::kAmber, palette::kAmber, drawLock));
  pictures.push_back(drawNoStagePreview(faces));
  // Both drawn at (260, 232): 120 wide, centred on the 4:3 screen as "Start" is.
  pictures.push_back(drawBanner(faces, "GameOver", "GAME OVER", 120, ramps::kAmber));
  pictures.push_back(drawBanner(faces, "TimeOver", "TIME OVER", 120, ramps::kAmber));
  return pictures;
}

}  // namespace vantrix::content
