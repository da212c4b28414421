// The play screen's HUD: the power-up bar's cells, the weapon-name box, the speed bar, the score panel
// and the position strip's marks. Every picture is drawn for the place the HUD puts it: the panel at
// (1, 4) leaves its pods under the numbers the big font writes, the cells stand 40 pixels apart on
// the bottom row.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "light_kit.h"
#include "ship_art.h"
#include "sprite_kit.h"

namespace vantrix::content {
namespace {

namespace p = palette;
constexpr std::string_view kLabelFont = "DejaVuSansCondensed-Bold.ttf";

// Small text in whole pixels: hinted for a monochrome screen and cut at half coverage.
Coverage crispText(TypeFaces& faces, int pixels, std::string_view text) {
  TTF_Font& font = faces.font(kLabelFont, pixels);
  TTF_SetFontHinting(&font, TTF_HINTING_MONO);
  Coverage shape = textCoverage(font, text);
  for (auto& value : shape.values) value = value >= 128 ? 255 : 0;
  return shape;
}

// The ink's columns and rows, so text can be placed by what it draws rather than by its line box.
SDL_Rect inkBounds(const Coverage& shape) {
  int left = shape.width, right = -1, top = shape.height, bottom = -1;
  for (int y = 0; y < shape.height; ++y) {
    for (int x = 0; x < shape.width; ++x) {
      if (shape.at(x, y) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  return right < left ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}

// Paints the ink of `text` with its top-left at (x, y), its outline around it; returns the ink's width.
int paintLabel(Canvas& canvas, const Coverage& text, int x, int y, Colour ink, Colour outline) {
  const SDL_Rect bounds = inkBounds(text);
  paint(canvas, grown(text), x - bounds.x, y - bounds.y, outline);
  paint(canvas, text, x - bounds.x, y - bounds.y, ink);
  return bounds.w;
}

// A plate with its corners cut, filled top to bottom, framed in one pixel and rimmed in kVoid outside.
void drawPlate(Canvas& canvas, SDL_Rect area, Colour top, Colour bottom, Colour frame, int chamfer = 2) {
  const auto inside = [&](int x, int y, int grow) {
    const int dx = std::min(x - (area.x - grow), area.x + area.w - 1 + grow - x);
    const int dy = std::min(y - (area.y - grow), area.y + area.h - 1 + grow - y);
    return dx >= 0 && dy >= 0 && dx + dy >= chamfer;
  };
  for (int y = area.y - 1; y <= area.y + area.h; ++y) {
    for (int x = area.x - 1; x <= area.x + area.w; ++x) {
      if (inside(x, y, 0)) {
        const bool edge =
            !inside(x - 1, y, 0) || !inside(x + 1, y, 0) || !inside(x, y - 1, 0) || !inside(x, y + 1, 0);
        canvas.set(x, y, edge ? frame : mix(top, bottom, (y - area.y) / std::max(1.0, area.h - 1.0)));
      } else if (inside(x, y, 1)) {
        canvas.set(x, y, p::kVoid);
      }
    }
  }
}

// ---- The power-up bar ----------------------------------------------------------------------------

constexpr int kCellWidth = 44;  // the backing is drawn into 44 x 32; the cells stand 40 apart
constexpr int kCellHeight = 32;
constexpr int kCellStates = 4;  // 0 plain, 1 selected, 2 at the top level, 3 both
constexpr SDL_Rect kCellPlate{2, 1, 39, 30};

struct CellInk {
  Colour icon;
  Colour iconShade;
  Colour label;
};

// Selected cells are lit amber; cells at their top level are dimmed.
constexpr CellInk kCellInks[kCellStates] = {
    {p::kCyan, p::kTeal, p::kIce},
    {p::kWhite, p::kAmberLight, p::kVoid},
    {p::kSlate, p::kNavyLight, p::kSlate},
    {p::kAmberLight, p::kAmber, p::kNavyDeep},
};

GeneratedPicture drawCellBacking() {
  GeneratedPicture picture{"arma_fondo", makeSurface(kCellWidth * kCellStates, kCellHeight), kCellWidth,
                           kCellHeight};
  {
    Canvas canvas(*picture.pixels);
    struct Look {
      Colour top, bottom, frame;
    };
    const Look looks[kCellStates] = {
        {p::kNavyLight, p::kNavyDeep, p::kTeal},
        {p::kAmber, p::kAmberDeep, p::kAmberLight},
        {p::kNavy, p::kVoid, p::kSlate},
        {p::kAmberDeep, mix(p::kAmberDeep, p::kVoid, 0.6), p::kAmber},
    };
    for (int state = 0; state < kCellStates; ++state) {
      SDL_Rect plate = kCellPlate;
      plate.x += state * kCellWidth;
      drawPlate(canvas, plate, looks[state].top, looks[state].bottom, looks[state].frame, 3);
    }
  }
  keepKeyCorners(picture);
  return picture;
}

// Each cell's icon, drawn in the 44 x 32 pattern above its label.
using IconDraw = void (*)(Sketch&, const CellInk&);

void speedIcon(Sketch& s, const CellInk& ink) {
  for (const double x : {12.0, 20.0}) {
    s.flatPolygon({{x, 4}, {x + 4, 4}, {x + 10, 10}, {x + 4, 16}, {x, 16}, {x + 6, 10}},
                  x < 15 ? ink.iconShade : ink.icon);
  }
}

void missileIcon(Sketch& s, const CellInk& ink) {
  s.flatPolygon({{12, 5}, {27, 12}, {24, 15}}, ink.icon);
  s.flatPolygon({{26, 11}, {32, 16}, {25, 15}}, ink.iconShade);
  s.flatPolygon({{12, 5}, {14, 3}, {17, 7}}, ink.iconShade);
}

void normalIcon(Sketch& s, const CellInk& ink) {
  s.flatEllipse(26, 7, 4, 2, ink.icon);
  s.line({14, 7}, {23, 7}, 1.2, ink.iconShade);
  s.flatEllipse(18, 14, 4, 2, ink.icon);
  s.line({21, 14}, {30, 14}, 1.2, ink.iconShade);
}

void upLaserIcon(Sketch& s, const CellInk& ink) {
  s.flatPolygon({{13, 6}, {31, 6}, {29, 8}, {15, 8}}, ink.icon);
  s.flatPolygon({{22, 2}, {26, 6}, {18, 6}}, ink.icon);
  s.line({22, 10}, {22, 17}, 2, ink.iconShade);
}

void diagonalIcon(Sketch& s, const CellInk& ink) {
  s.line({15, 16}, {27, 4}, 2.2, ink.icon);
  s.line({15, 4}, {27, 16}, 2.2, ink.iconShade);
}

void rippleIcon(Sketch& s, const CellInk& ink) {
  for (int ring = 0; ring < 3; ++ring) {
    const double rx = 3 + ring * 3.5;
    const double ry = 2.5 + ring * 3;
    const Colour c = ring == 2 ? ink.icon : ink.iconShade;
    for (double a = -1.2; a <= 1.2; a += 0.05) {
      s.pixel(static_cast<int>(14 + rx * std::cos(a)), static_cast<int>(10 + ry * std::sin(a)), c);
    }
  }
}

void laserIcon(Sketch& s, const CellInk& ink) {
  s.flatPolygon({{10, 8}, {30, 8}, {34, 10}, {30, 12}, {10, 12}}, ink.iconShade);
  s.flatPolygon({{10, 9}, {31, 9}, {33, 10}, {31, 11}, {10, 11}}, ink.icon);
}

void optionIcon(Sketch& s, const CellInk& ink) {
  s.flatEllipse(22, 10, 5.5, 5.5, ink.iconShade);
  s.flatEllipse(22, 10, 3.5, 3.5, ink.icon);
  s.pixel(15, 5, ink.icon);
  s.pixel(29, 15, ink.icon);
}

void shieldIcon(Sketch& s, const CellInk& ink) {
  std::vector<Point> bow;
  for (double y = 3; y <= 17; y += 1) bow.push_back({20 + 6 * std::sin((y - 3) / 14 * 3.14159), y});
  for (double y = 17; y >= 3; y -= 1) bow.push_back({17 + 4 * std::sin((y - 3) / 14 * 3.14159), y});
  s.flatPolygon(bow, ink.icon);
  s.flatPolygon({{11, 8}, {17, 10}, {11, 12}}, ink.iconShade);
}

struct Cell {
  const char* name;
  const char* label;
  IconDraw icon;
};

constexpr Cell kCells[] = {
    {"arma_speed", "SPEED", speedIcon},      {"arma_missile", "MISSILE", missileIcon},
    {"arma_normal", "BEAM", normalIcon},     {"arma_uplaser", "UP", upLaserIcon},
    {"arma_diagonal", "DIAG", diagonalIcon}, {"arma_ripple", "RIPPLE", rippleIcon},
    {"arma_laser", "LASER", laserIcon},      {"arma_option", "OPTION", optionIcon},
    {"arma_shield", "SHIELD", shieldIcon},
};

GeneratedPicture drawCell(TypeFaces& faces, const Cell& cell) {
  GeneratedPicture picture = drawStrip(cell.name, kCellWidth, kCellHeight, kCellStates,
                                       [&](Sketch& s, int state) { cell.icon(s, kCellInks[state]); });
  const Coverage label = crispText(faces, 8, cell.label);
  Canvas canvas(*picture.pixels);
  for (int state = 0; state < kCellStates; ++state) {
    const int x = state * kCellWidth + kCellPlate.x + (kCellPlate.w - inkBounds(label).w) / 2;
    const Colour outline = state % 2 ? p::kAmberLight : p::kVoid;
    paintLabel(canvas, label, x, 21, kCellInks[state].label,
               state == 1   ? p::kAmber
               : state == 3 ? p::kAmberDeep
                            : outline);
  }
  return picture;
}

// ---- The weapon-name box -------------------------------------------------------------------------

constexpr int kBoxWidth = 251;
constexpr int kBoxHeight = 20;

// Blended behind the caption: a plain gradient, nothing to smear when it is stretched.
GeneratedPicture drawBoxBacking() {
  GeneratedPicture picture{"arma_recuadro_fondo", makeSurface(kBoxWidth, kBoxHeight), 0, 0, false};
  Canvas(*picture.pixels).verticalGradient({0, 0, kBoxWidth, kBoxHeight}, p::kNavyLight, p::kNavyDeep);
  return picture;
}

// The box's frame, open inside, with brackets at its ends.
GeneratedPicture drawBoxFrame() {
  GeneratedPicture picture{"arma_recuadro", makeSurface(kBoxWidth, kBoxHeight)};
  {
    Canvas canvas(*picture.pixels);
    canvas.outlineRect({0, 0, kBoxWidth, kBoxHeight}, p::kVoid);
    canvas.outlineRect({1, 1, kBoxWidth - 2, kBoxHeight - 2}, p::kTeal);
    for (const int x : {2, kBoxWidth - 3}) {
      const int inward = x < kBoxWidth / 2 ? 1 : -1;
      canvas.verticalLine(x, 2, kBoxHeight - 3, p::kCyan);
      canvas.horizontalLine(x, x + 4 * inward, 2, p::kCyan);
      canvas.horizontalLine(x, x + 4 * inward, kBoxHeight - 3, p::kCyan);
    }
  }
  keepKeyCorners(picture);
  return picture;
}

// ---- Speed bar -----------------------------------------------------------------------------------

constexpr int kSegmentWidth = 4;  // segment i is drawn at 434 + 4 i
constexpr int kSegmentHeight = 10;
constexpr int kSegments = 16;  // the scroll speed runs from 1 to 16

// Segments rise to the right and warm from teal to amber as the scroll speeds up. The first column of
// each stays open, so the bars stand apart.
GeneratedPicture drawSpeedBar() {
  GeneratedPicture picture{"BarraVelocidad", makeSurface(kSegmentWidth * kSegments, kSegmentHeight),
                           kSegmentWidth, kSegmentHeight};
  {
    Canvas canvas(*picture.pixels);
    for (int i = 0; i < kSegments; ++i) {
      const int height = 3 + (i * 7 + 7) / 15;
      const Ramp& ramp = i < 6 ? ramps::kTeal : i < 12 ? ramps::kIce : ramps::kAmber;
      canvas.verticalGradient({i * kSegmentWidth + 1, kSegmentHeight - height, 3, height}, ramp.light,
                              ramp.deep);
    }
  }
  return picture;
}

// While a scroll event holds the speed: the gauge hatched over, with a padlock.
GeneratedPicture drawLockedSpeedBar() {
  constexpr int kWidth = kSegmentWidth * kSegments;
  GeneratedPicture picture{"BarraVelocidadBloqueada", makeSurface(kWidth, kSegmentHeight)};
  {
    Canvas canvas(*picture.pixels);
    for (int y = 2; y < kSegmentHeight; ++y) {
      for (int x = 11; x < kWidth; ++x) canvas.set(x, y, (x + y) % 4 < 2 ? p::kAmberDeep : p::kNavy);
    }
    canvas.outlineRect({10, 1, kWidth - 10, kSegmentHeight - 1}, p::kAmber);
    // The padlock: a shackle over a body with a keyhole.
    canvas.outlineRect({2, 1, 5, 4}, p::kAmberLight);
    canvas.fillRect({1, 4, 7, 6}, p::kAmber);
    canvas.set(4, 6, p::kVoid);
    canvas.set(4, 7, p::kVoid);
  }
  keepKeyCorners(picture);
  return picture;
}

// ---- Score panel and position marks -------------------------------------------------------------

constexpr int kPanelX = 1;  // where the HUD draws the panel
constexpr int kPanelY = 4;
constexpr int kPanelWidth = 638;
constexpr int kPanelHeight = 36;

// A pod behind a number the HUD writes at (digitsX, 7) in 16-pixel cells, labelled on its left.
struct Pod {
  int left;  // screen x of the pod's left edge
  int digitsX;
  int digits;
  const char* label;
};

constexpr Pod kPods[] = {
    {60, 124, 7, "STAGE"},   // the stage's score
    {246, 321, 3, "TIME"},   // the time left
    {380, 496, 7, "SCORE"},  // the game's score
};

GeneratedPicture drawPanel(TypeFaces& faces) {
  GeneratedPicture picture{"marcador", makeSurface(kPanelWidth, kPanelHeight)};
  {
    Canvas canvas(*picture.pixels);
    const auto at = [](int screenX, int screenY) { return SDL_Point{screenX - kPanelX, screenY - kPanelY}; };
    for (const Pod& pod : kPods) {
      const SDL_Point corner = at(pod.left, 5);
      const int right = pod.digitsX + 16 * pod.digits + 3 - kPanelX;
      drawPlate(canvas, {corner.x, corner.y, right - corner.x, 19}, p::kNavyLight, p::kNavyDeep, p::kTeal);
      const Coverage label = crispText(faces, 9, pod.label);
      const int labelRight = pod.digitsX - 6 - kPanelX;
      const SDL_Point labelAt = at(0, 11);
      paintLabel(canvas, label, labelRight - inkBounds(label).w, labelAt.y, p::kCyan, p::kNavyDeep);
      canvas.verticalLine(pod.digitsX - 3 - kPanelX, corner.y + 3, corner.y + 15, p::kTealDeep);
    }
    // The position strip's track: the ship marks stand on it from x = 13 to 118.
    const SDL_Point track = at(13, 32);
    canvas.horizontalLine(track.x - 1, track.x + 113, track.y + 1, p::kVoid);
    canvas.horizontalLine(track.x - 1, track.x + 113, track.y, p::kTeal);
    for (const int tick : {0, 56, 112}) canvas.verticalLine(track.x + tick, track.y - 2, track.y, p::kCyan);
    // The speed gauge's frame, round the sixteen segments at (434 + 4 i, 23).
    const SDL_Point gauge = at(433, 22);
    canvas.outlineRect({gauge.x - 1, gauge.y - 1, 68, 14}, p::kVoid);
    canvas.outlineRect({gauge.x, gauge.y, 66, 12}, p::kTealDeep);
  }
  keepKeyCorners(picture);
  return picture;
}

// A little arrowhead on the strip: amber for the player's own ship, slate for the others.
GeneratedPicture drawPositionMark(const char* name, const Ramp& ramp) {
  return drawStrip(name, 8, 9, 1, [&ramp](Sketch& s, int) {
    s.polygon({{0.5, 0.5}, {7.5, 4.5}, {0.5, 8.5}, {2.5, 4.5}}, ramp);
  });
}

}  // namespace

std::vector<GeneratedPicture> drawHudPictures(TypeFaces& faces) {
  std::vector<GeneratedPicture> pictures;
  pictures.push_back(drawCellBacking());
  for (const Cell& cell : kCells) pictures.push_back(drawCell(faces, cell));
  pictures.push_back(drawBoxBacking());
  pictures.push_back(drawBoxFrame());
  pictures.push_back(drawSpeedBar());
  pictures.push_back(drawLockedSpeedBar());
  pictures.push_back(drawPanel(faces));
  pictures.push_back(drawPositionMark("PosNave1", ramps::kAmber));
  pictures.push_back(drawPositionMark("PosNave2", ramps::kSteel));
  return pictures;
}

}  // namespace vantrix::content
