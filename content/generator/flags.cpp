#include <cmath>
#include <initializer_list>
#include <string>

#include "program_folder.h"
#include "sprite_kit.h"

// Country flags for Paises/: the options window shows them and the lobby and HUD take their top-left
// 28 x 16 pixels, so every flag is exactly that size. Flags keep their nations' own colours (the one
// place the generator leaves the palette); only "xx", the picture for "no flag", is in our look.
namespace vantrix::content {
namespace {

constexpr int kWidth = 28;
constexpr int kHeight = 16;
constexpr double kPi = 3.14159265358979323846;

constexpr Colour kWhite = hex(0xFFFFFF);
constexpr Colour kBlack = hex(0x000000);

void rect(Sketch& s, double x, double y, double w, double h, Colour colour) {
  s.flatPolygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, colour);
}

// Equal bands across the flag, top to bottom; a colour named twice makes a band twice as wide.
void horizontalBands(Sketch& s, std::initializer_list<Colour> colours) {
  const double band = static_cast<double>(kHeight) / colours.size();
  int i = 0;
  for (const Colour c : colours) rect(s, 0, std::round(band * i++), kWidth, kHeight, c);
}

// Equal bands along the flag, hoist to fly.
void verticalBands(Sketch& s, std::initializer_list<Colour> colours) {
  const double band = static_cast<double>(kWidth) / colours.size();
  int i = 0;
  for (const Colour c : colours) rect(s, std::round(band * i++), 0, kWidth, kHeight, c);
}

// `count` alternating stripes over `height` rows, starting with `first`.
void stripes(Sketch& s, int count, double height, Colour first, Colour second) {
  for (int i = 0; i < count; ++i) {
    const double top = std::round(height * i / count);
    const double bottom = std::round(height * (i + 1) / count);
    rect(s, 0, top, kWidth, bottom - top, i % 2 == 0 ? first : second);
  }
}

// A Scandinavian cross, its upright towards the hoist; `inner` (when it differs from `cross`) is the
// narrower cross laid over it.
void nordicCross(Sketch& s, Colour field, Colour cross, Colour inner) {
  rect(s, 0, 0, kWidth, kHeight, field);
  rect(s, 8, 0, 4, kHeight, cross);
  rect(s, 0, 6, kWidth, 4, cross);
  rect(s, 9, 0, 2, kHeight, inner);
  rect(s, 0, 7, kWidth, 2, inner);
}

std::vector<Point> starPoints(double cx, double cy, double radius) {
  std::vector<Point> points;
  for (int i = 0; i < 10; ++i) {
    const double r = i % 2 == 0 ? radius : radius * 0.4;
    const double angle = -kPi / 2 + i * kPi / 5;
    points.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
  }
  return points;
}

void spain(Sketch& s) {
  constexpr Colour red = hex(0xAA151B), yellow = hex(0xF1BF00);
  horizontalBands(s, {red, yellow, yellow, red});
}

void unitedKingdom(Sketch& s) {
  constexpr Colour blue = hex(0x012169), red = hex(0xC8102E);
  rect(s, 0, 0, kWidth, kHeight, blue);
  s.line({0, 0}, {kWidth, kHeight}, 4.4, kWhite);
  s.line({0, kHeight}, {kWidth, 0}, 4.4, kWhite);
  // The red saltire sits off the white one's middle, turning the same way round in every quarter:
  // below it in the hoist's upper quarter, the broad white uppermost.
  constexpr double off = 0.8;
  constexpr Point centre{kWidth / 2.0, kHeight / 2.0};
  s.line({0, off}, {centre.x, centre.y + off}, 1.5, red);
  s.line({centre.x, centre.y - off}, {kWidth, kHeight - off}, 1.5, red);
  s.line({0, kHeight + off}, {centre.x, centre.y + off}, 1.5, red);
  s.line({centre.x, centre.y - off}, {kWidth, -off}, 1.5, red);
  rect(s, 11, 0, 6, kHeight, kWhite);
  rect(s, 0, 5, kWidth, 6, kWhite);
  rect(s, 12, 0, 4, kHeight, red);
  rect(s, 0, 6, kWidth, 4, red);
}

void unitedStates(Sketch& s) {
  constexpr Colour red = hex(0xB22234), blue = hex(0x3C3B6E);
  stripes(s, 13, kHeight, red, kWhite);
  rect(s, 0, 0, 11, 9, blue);
  for (int y = 1; y < 9; y += 2) {
    for (int x = 1 + (y / 2) % 2; x < 11; x += 2) s.pixel(x, y, kWhite);
  }
}

void greece(Sketch& s) {
  constexpr Colour blue = hex(0x0D5EAF);
  stripes(s, 9, kHeight, blue, kWhite);
  rect(s, 0, 0, 9, 9, blue);
  rect(s, 3, 0, 3, 9, kWhite);
  rect(s, 0, 3, 9, 3, kWhite);
}

void portugal(Sketch& s) {
  constexpr Colour green = hex(0x006600), red = hex(0xFF0000), yellow = hex(0xFFE900);
  rect(s, 0, 0, 11, kHeight, green);
  rect(s, 11, 0, kWidth - 11, kHeight, red);
  s.flatEllipse(11, 8, 4, 4, yellow);
  rect(s, 9.5, 5.5, 3, 4.5, red);
  rect(s, 10.5, 6.5, 1, 2.5, kWhite);
}

void japan(Sketch& s) {
  rect(s, 0, 0, kWidth, kHeight, kWhite);
  s.flatEllipse(14, 8, 4.8, 4.8, hex(0xBC002D));
}

void switzerland(Sketch& s) {
  rect(s, 0, 0, kWidth, kHeight, hex(0xDA291C));
  rect(s, 12, 2, 4, 12, kWhite);
  rect(s, 8, 6, 12, 4, kWhite);
}

void brazil(Sketch& s) {
  rect(s, 0, 0, kWidth, kHeight, hex(0x009C3B));
  s.flatPolygon({{2, 8}, {14, 1.5}, {26, 8}, {14, 14.5}}, hex(0xFFDF00));
  s.flatEllipse(14, 8, 3.8, 3.8, hex(0x002776));
  s.line({10.5, 7.2}, {17.5, 8.6}, 1.0, kWhite);
}

void argentina(Sketch& s) {
  constexpr Colour sky = hex(0x74ACDF);
  horizontalBands(s, {sky, kWhite, sky});
  s.flatEllipse(14, 8, 2.6, 2.6, hex(0xF6B40E));
}

void mexico(Sketch& s) {
  verticalBands(s, {hex(0x006847), kWhite, hex(0xCE1126)});
  s.flatEllipse(14, 8, 2.4, 2.2, hex(0x8C5A2B));
  s.pixel(13, 10, hex(0x006847));
  s.pixel(14, 10, hex(0x006847));
}

void canada(Sketch& s) {
  constexpr Colour red = hex(0xD80621);
  verticalBands(s, {red, kWhite, kWhite, red});
  std::vector<Point> leaf = {{0, -5.5},   {1.3, -3},    {2.6, -3.9}, {2.2, -1},    {4.6, -2.6}, {4, -1},
                             {5.3, -0.7}, {3.2, 1.5},   {3.6, 2.6},  {0.6, 2.1},   {0.6, 5},    {-0.6, 5},
                             {-0.6, 2.1}, {-3.6, 2.6},  {-3.2, 1.5}, {-5.3, -0.7}, {-4, -1},    {-4.6, -2.6},
                             {-2.2, -1},  {-2.6, -3.9}, {-1.3, -3}};
  for (Point& p : leaf) p = {14 + p.x, 7.8 + p.y};
  s.flatPolygon(leaf, red);
}

void czechia(Sketch& s) {
  horizontalBands(s, {kWhite, hex(0xD7141A)});
  s.flatPolygon({{0, 0}, {14, 8}, {0, kHeight}}, hex(0x11457E));
}

void china(Sketch& s) {
  constexpr Colour yellow = hex(0xFFDE00);
  rect(s, 0, 0, kWidth, kHeight, hex(0xDE2910));
  s.flatPolygon(starPoints(5, 4.5, 3.2), yellow);
  for (const Point p : {Point{10, 1.8}, Point{11.5, 3.6}, Point{11.5, 6}, Point{10, 7.8}})
    s.flatPolygon(starPoints(p.x, p.y, 1.1), yellow);
}

// The picture for "no flag": a blank panel in our own look with a question mark.
void noFlag(Canvas& canvas, TypeFaces& faces) {
  canvas.verticalGradient({0, 0, kWidth, kHeight}, palette::kNavyLight, palette::kNavyDeep);
  canvas.outlineRect({0, 0, kWidth, kHeight}, palette::kTeal);
  const Coverage mark = textCoverage(faces.font("DejaVuSans-Bold.ttf", 11), "?");
  paint(canvas, mark, (kWidth - mark.width) / 2, (kHeight - mark.height) / 2, palette::kAmber);
}

struct Flag {
  const char* code;
  void (*draw)(Sketch&);
};

// Each flag by its lower-case country code, as the settings' "Pais" and the languages' "Bandera" name it.
const Flag kFlags[] = {
    {"es", spain},
    {"gb", unitedKingdom},
    {"us", unitedStates},
    {"de",
     [](Sketch& s) {
       horizontalBands(s, {kBlack, hex(0xDD0000), hex(0xFFCE00)});
     }},
    {"fr",
     [](Sketch& s) {
       verticalBands(s, {hex(0x002395), kWhite, hex(0xED2939)});
     }},
    {"it",
     [](Sketch& s) {
       verticalBands(s, {hex(0x009246), kWhite, hex(0xCE2B37)});
     }},
    {"pt", portugal},
    {"nl",
     [](Sketch& s) {
       horizontalBands(s, {hex(0xAE1C28), kWhite, hex(0x21468B)});
     }},
    {"be",
     [](Sketch& s) {
       verticalBands(s, {kBlack, hex(0xFDDA24), hex(0xEF3340)});
     }},
    {"ie",
     [](Sketch& s) {
       verticalBands(s, {hex(0x169B62), kWhite, hex(0xFF883E)});
     }},
    {"at",
     [](Sketch& s) {
       horizontalBands(s, {hex(0xED2939), kWhite, hex(0xED2939)});
     }},
    {"ch", switzerland},
    {"pl",
     [](Sketch& s) {
       horizontalBands(s, {kWhite, hex(0xDC143C)});
     }},
    {"cz", czechia},
    {"ru",
     [](Sketch& s) {
       horizontalBands(s, {kWhite, hex(0x0039A6), hex(0xD52B1E)});
     }},
    {"ua",
     [](Sketch& s) {
       horizontalBands(s, {hex(0x0057B7), hex(0xFFD700)});
     }},
    {"gr", greece},
    {"se", [](Sketch& s) { nordicCross(s, hex(0x006AA7), hex(0xFECC00), hex(0xFECC00)); }},
    {"no", [](Sketch& s) { nordicCross(s, hex(0xBA0C2F), kWhite, hex(0x00205B)); }},
    {"dk", [](Sketch& s) { nordicCross(s, hex(0xC8102E), kWhite, kWhite); }},
    {"fi", [](Sketch& s) { nordicCross(s, kWhite, hex(0x002F6C), hex(0x002F6C)); }},
    {"jp", japan},
    {"cn", china},
    {"br", brazil},
    {"ar", argentina},
    {"mx", mexico},
    {"ca", canada},
};

GeneratedPicture flagPicture(const std::string& code) {
  return GeneratedPicture{"Paises/" + code + ".gif", makeSurface(kWidth, kHeight), 0, 0, false};
}

}  // namespace

std::vector<GeneratedPicture> drawFlags(TypeFaces& faces) {
  std::vector<GeneratedPicture> flags;
  flags.push_back(flagPicture("xx"));
  {
    Canvas canvas(*flags.back().pixels);
    noFlag(canvas, faces);
  }
  for (const Flag& flag : kFlags) {
    flags.push_back(flagPicture(flag.code));
    Canvas canvas(*flags.back().pixels);
    Sketch sketch(canvas, {0, 0, kWidth, kHeight});
    flag.draw(sketch);
  }
  return flags;
}

}  // namespace vantrix::content
