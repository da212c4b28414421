#include "lobby_art.h"

#include <cmath>

#include "skin_shapes.h"

namespace vantrix::content {
namespace {

// The cockpit is drawn for the wide screen and placed 40 pixels left of the 4:3 screen's edge, so
// the skin's screen positions land at x + 40 in the picture.
constexpr int kCockpitWidth = 720;
constexpr int kCockpitHeight = 480;
constexpr int kShift = 40;
constexpr int kDisplayWidth = 476;
constexpr int kDisplayHeight = 286;
constexpr int kDisplayColumns = 3;
constexpr int kDisplayFrames = 18;
constexpr int kLedWidth = 14;
constexpr int kLedHeight = 9;
constexpr int kIconWidth = 30;
constexpr int kIconHeight = 18;

Point at(double x, double y) { return {x + kShift, y}; }

// The dashboard: a central console under the preview and the LCD, and two wings that slope down
// to the screen's corners, where the LEDs and player names sit. The bottom-left pixel stays the key.
void drawConsole(Canvas& canvas) {
  const std::vector<Point> outline = {at(-40, 480), at(-40, 452), at(30, 372),  at(196, 352), at(240, 284),
                                      at(400, 284), at(444, 352), at(610, 372), at(680, 452), at(680, 480)};
  const Coverage body = polygonCoverage(outline, canvas.width(), canvas.height());
  paintOutlined(canvas, body, 0, 0, palette::kNavyLight, palette::kNavyDeep);
  // A bevel line just inside the top edge.
  const std::vector<Point> inner = {at(-40, 480), at(-40, 456), at(33, 377),  at(199, 357), at(243, 289),
                                    at(397, 289), at(441, 357), at(607, 377), at(680, 456), at(680, 480)};
  const Coverage bevel = polygonCoverage(inner, canvas.width(), canvas.height());
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      if (body.at(x, y) > 128 && bevel.at(x, y) < 128) canvas.set(x, y, palette::kTeal);
    }
  }
  canvas.set(0, kCockpitHeight - 1, palette::kTransparent);
}

// A recessed, dark glass area with a teal frame, where the lobby draws over the picture.
void drawSlot(Canvas& canvas, int x, int y, int w, int h, Colour glass) {
  canvas.fillRect({x + kShift - 2, y - 2, w + 4, h + 4}, palette::kVoid);
  canvas.verticalGradient({x + kShift, y, w, h}, glass, palette::kVoid);
  canvas.outlineRect({x + kShift - 1, y - 1, w + 2, h + 2}, palette::kTealDeep);
}

void drawRivets(Canvas& canvas) {
  for (const Point p : {at(210, 372), at(430, 372), at(210, 466), at(430, 466), at(24, 430), at(616, 430)}) {
    glow(canvas, p.x, p.y, 3, palette::kSlate, 0.9);
  }
}

// Thin pillars and a brow at the top: the frame of a canopy, leaving the play area open.
void drawCanopy(Canvas& canvas) {
  const std::vector<Point> left = {at(-40, 0), at(-28, 0), at(-28, 360), at(-40, 380)};
  const std::vector<Point> right = {at(668, 0), at(680, 0), at(680, 380), at(668, 360)};
  const std::vector<Point> brow = {at(-40, 0),  at(680, 0),  at(680, 8), at(400, 8),
                                   at(380, 14), at(260, 14), at(240, 8), at(-40, 8)};
  for (const auto& part : {left, right, brow}) {
    paintOutlined(canvas, polygonCoverage(part, canvas.width(), canvas.height()), 0, 0, palette::kNavyLight,
                  palette::kNavy);
  }
  // A teal stripe along the brow, the one bright line across the top.
  canvas.horizontalLine(kShift + 262, kShift + 378, 12, palette::kTeal);
}

SurfacePtr drawCockpit() {
  auto surface = makeSurface(kCockpitWidth, kCockpitHeight);
  Canvas canvas(*surface);
  drawCanopy(canvas);
  drawConsole(canvas);
  drawSlot(canvas, 261, 293, 120, 96, palette::kNavy);                                 // stage preview
  drawSlot(canvas, 262, 392, 120, 34, mix(palette::kTealDeep, palette::kCyan, 0.35));  // LCD
  drawSlot(canvas, 206, 448, 228, 26, palette::kNavyDeep);                             // buttons and label
  for (int i = 0; i < 4; ++i) {
    drawSlot(canvas, 120 - 14 * i, 382 + 25 * i, 74 + 8 * i, 17, palette::kNavyDeep);  // names left
    drawSlot(canvas, 444 + 7 * i, 382 + 25 * i, 66 + 8 * i, 17, palette::kNavyDeep);   // names right
  }
  drawRivets(canvas);
  canvas.set(0, kCockpitHeight - 1, palette::kTransparent);
  return surface;
}

// The chat display: open (frame 0) is a dark glass panel; it folds up into its top bar by frame 17.
void drawDisplayFrame(Canvas& canvas, int left, int top, int frame) {
  const double open = 1.0 - frame / static_cast<double>(kDisplayFrames - 1);
  const double height = std::max(8L, std::lround(kDisplayHeight * open));
  const std::vector<Point> panel = {{6, 0},
                                    {kDisplayWidth - 6.0, 0},
                                    {kDisplayWidth, 6},
                                    {kDisplayWidth, height - 8.0},
                                    {kDisplayWidth - 8.0, height},
                                    {8, height},
                                    {0, height - 8.0},
                                    {0, 6}};
  const Coverage shape = polygonCoverage(panel, kDisplayWidth, kDisplayHeight);
  paint(canvas, grown(shape), left, top, palette::kTeal);
  paintBy(canvas, shape, left, top, [&](int, int y) {
    const Colour glass = mix(palette::kNavy, palette::kVoid, y / static_cast<double>(kDisplayHeight));
    return y % 3 == 0 ? mix(glass, palette::kTealDeep, 0.18) : glass;  // faint scan lines
  });
  canvas.fillRect({left + 10, top + 2, kDisplayWidth - 20, 3}, palette::kTealDeep);
  canvas.horizontalLine(left + 10, left + 10 + static_cast<int>((kDisplayWidth - 20) * open), top + 3,
                        palette::kCyan);
}

SurfacePtr drawDisplay() {
  const int rows = kDisplayFrames / kDisplayColumns;
  auto surface = makeSurface(kDisplayWidth * kDisplayColumns, kDisplayHeight * rows);
  Canvas canvas(*surface);
  for (int frame = 0; frame < kDisplayFrames; ++frame) {
    drawDisplayFrame(canvas, (frame % kDisplayColumns) * kDisplayWidth,
                     (frame / kDisplayColumns) * kDisplayHeight, frame);
  }
  return surface;
}

// Three LEDs side by side: lit cyan (playing), amber (ready), dark (no stage). Slanted outward.
SurfacePtr drawLeds(bool right) {
  auto surface = makeSurface(kLedWidth * 3, kLedHeight);
  Canvas canvas(*surface);
  const Colour lit[] = {palette::kCyan, palette::kAmber, palette::kNavyLight};
  for (int frame = 0; frame < 3; ++frame) {
    const double lean = right ? 3 : -3;
    const std::vector<Point> shape = {{3 + lean, 1},
                                      {kLedWidth - 3 + lean, 1},
                                      {kLedWidth - 3.0 - lean, kLedHeight - 1.0},
                                      {3 - lean, kLedHeight - 1.0}};
    const Coverage led = polygonCoverage(shape, kLedWidth, kLedHeight);
    const Colour core = frame == 2 ? palette::kNavyLight : mix(lit[frame], palette::kWhite, 0.45);
    paintOutlined(canvas, led, frame * kLedWidth, 0, core, lit[frame]);
  }
  canvas.set(0, kLedHeight - 1, palette::kTransparent);
  return surface;
}

// One button icon in a small rounded plate; `symbol` draws in the plate's 30 x 18 box.
template <typename Symbol>
SurfacePtr drawIcon(Symbol symbol) {
  auto surface = makeSurface(kIconWidth, kIconHeight);
  Canvas canvas(*surface);
  const std::vector<Point> plate = {{3, 1},
                                    {kIconWidth - 3.0, 1},
                                    {kIconWidth - 1.0, 3},
                                    {kIconWidth - 1.0, kIconHeight - 3.0},
                                    {kIconWidth - 3.0, kIconHeight - 1.0},
                                    {3, kIconHeight - 1.0},
                                    {1, kIconHeight - 3.0},
                                    {1, 3}};
  paintOutlined(canvas, polygonCoverage(plate, kIconWidth, kIconHeight), 0, 0, palette::kNavyLight,
                palette::kNavyDeep);
  Coverage mark = symbol();
  paintOutlined(canvas, mark, 0, 0, palette::kIce, palette::kCyan);
  canvas.set(0, kIconHeight - 1, palette::kTransparent);
  return surface;
}

Coverage chatSymbol() {
  Coverage bubble = ellipseCoverage(15, 8, 8, 5, kIconWidth, kIconHeight);
  return united(bubble, polygonCoverage({{10, 11}, {14, 12}, {9, 16}}, kIconWidth, kIconHeight));
}
Coverage playSymbol() { return polygonCoverage({{11, 4}, {21, 9}, {11, 14}}, kIconWidth, kIconHeight); }
Coverage exitSymbol() {
  return united(polygonCoverage({{9, 5}, {11, 4}, {21, 12}, {19, 14}}, kIconWidth, kIconHeight),
                polygonCoverage({{19, 4}, {21, 5}, {11, 14}, {9, 12}}, kIconWidth, kIconHeight));
}
Coverage stageSymbol() {
  // A flag on a pole: the stage to fly.
  return united(polygonCoverage({{9, 3}, {11, 3}, {11, 15}, {9, 15}}, kIconWidth, kIconHeight),
                polygonCoverage({{11, 3}, {21, 5}, {17, 7}, {21, 9}, {11, 9}}, kIconWidth, kIconHeight));
}

// A life: the player's ship, small, nose to the right.
SurfacePtr drawLife() {
  constexpr int kWidth = 18;
  constexpr int kHeight = 11;
  auto surface = makeSurface(kWidth, kHeight);
  Canvas canvas(*surface);
  const std::vector<Point> hull = {{1, 2}, {6, 4}, {16, 5.5}, {6, 7}, {1, 9}, {3, 5.5}};
  paintOutlined(canvas, polygonCoverage(hull, kWidth, kHeight), 0, 0, palette::kIce, palette::kSlate);
  canvas.set(10, 5, palette::kCyan);
  canvas.set(0, kHeight - 1, palette::kTransparent);
  return surface;
}

struct LobbyPicture {
  const char* file;
  SurfacePtr (*draw)();
  int patternWidth;
  int patternHeight;
};

SurfacePtr leftLeds() { return drawLeds(false); }
SurfacePtr rightLeds() { return drawLeds(true); }
SurfacePtr chatIcon() { return drawIcon(chatSymbol); }
SurfacePtr playIcon() { return drawIcon(playSymbol); }
SurfacePtr exitIcon() { return drawIcon(exitSymbol); }
SurfacePtr stageIcon() { return drawIcon(stageSymbol); }

const LobbyPicture kFiles[] = {
    {"cockpit.bmp", drawCockpit, 0, 0},
    {"display.bmp", drawDisplay, kDisplayWidth, kDisplayHeight},
    {"ledsleft.bmp", leftLeds, kLedWidth, 0},
    {"ledsright.bmp", rightLeds, kLedWidth, 0},
    {"menuchat.bmp", chatIcon, 0, 0},
    {"menuplay.bmp", playIcon, 0, 0},
    {"menuexit.bmp", exitIcon, 0, 0},
    {"menustage.bmp", stageIcon, 0, 0},
    {"live.bmp", drawLife, 0, 0},
};

// The package's names for the same pictures.
struct PackageName {
  const char* image;
  const char* file;
};
const PackageName kPackageNames[] = {
    {"Cockpit", "cockpit.bmp"},       {"DisplayChat", "display.bmp"},   {"LedJugador1", "ledsleft.bmp"},
    {"LedJugador2", "ledsleft.bmp"},  {"LedJugador3", "ledsleft.bmp"},  {"LedJugador4", "ledsleft.bmp"},
    {"LedJugador5", "ledsright.bmp"}, {"LedJugador6", "ledsright.bmp"}, {"LedJugador7", "ledsright.bmp"},
    {"LedJugador8", "ledsright.bmp"}, {"MenuChat", "menuchat.bmp"},     {"MenuJugar", "menuplay.bmp"},
    {"MenuSalir", "menuexit.bmp"},    {"MenuFase", "menustage.bmp"},    {"Vida", "live.bmp"},
};

const LobbyPicture& byFile(std::string_view file) {
  for (const LobbyPicture& picture : kFiles) {
    if (file == picture.file) return picture;
  }
  throw std::logic_error("no lobby picture " + std::string(file));
}

}  // namespace

std::vector<GeneratedPicture> drawLobbyPictures(TypeFaces&) {
  std::vector<GeneratedPicture> pictures;
  for (const PackageName& name : kPackageNames) {
    const LobbyPicture& source = byFile(name.file);
    pictures.push_back({name.image, source.draw(), source.patternWidth, source.patternHeight});
  }
  return pictures;
}

std::vector<SkinFile> drawLobbyFiles() {
  std::vector<SkinFile> files;
  for (const LobbyPicture& picture : kFiles) files.push_back({picture.file, picture.draw()});
  return files;
}

}  // namespace vantrix::content
