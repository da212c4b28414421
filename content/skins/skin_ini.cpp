/*
 * Builds the text of the two skin INI files. skinFile joins a fixed header (loop length, menu font
 * and entry places, title music), one [menu_picture_NNN] section for each picture titleScene
 * returns, and the lobby's [chat] block. Each TitlePicture carries a path of Waypoints; section
 * writes times rounded to three decimals and converts speeds and frame rates into the skin's units
 * through speed and frameRate. The two skins differ only in the picture prefix, the planet's path
 * and the menu and lobby colours.
 */
#include "skin_ini.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "title_art.h"

namespace vantrix::content {
namespace {

// The title runs for ten minutes before it starts over; until then pictures stay as they ended.
constexpr double kTitleLoop = 600;
// A time_out equal to the loop length keeps a picture on screen until the title starts over.
constexpr double kForever = kTitleLoop;
// The menu entries appear at 5 s; the plate behind them fades in 0.4 s earlier.
constexpr double kMenuIn = 5.0;
// Also bounds the two-digit key suffix: section writes at most 100 waypoints, numbered 00 to 99.
constexpr int kMaxWaypoints = 100;

// Skin speeds: 1/512 pixel per ms; animation: frames per 8192 ms.
double speed(double pixelsPerMs) { return pixelsPerMs * 512; }
// Example: 18 frames per second becomes 147.456, and speed(0.42) becomes 215.04.
double frameRate(double framesPerSecond) { return framesPerSecond * 8.192; }

// Brace lists in this file fill these fields in declaration order, so {50, 26, 0.32, 0.9} is x 50,
// y 26, 0.32 pixels per ms and a wait of 0.9. The wait is written exactly as given.
struct Waypoint {
  int x = 0;
  int y = 0;
  double pixelsPerMs = 0;
  double wait = 0;
  int animFrom = 0;
  int animTo = 0;
  double framesPerSecond = 0;
  int loops = 0;
};

// Defaults: fully opaque, one frame, colour-keyed, on from timeIn until the loop ends, no fades,
// and no bkcolor key unless one is set.
struct TitlePicture {
  std::string bmp;
  std::vector<Waypoint> path;
  double timeIn = 0;
  double timeOut = kForever;
  double fadeIn = 0;
  double fadeOut = 0;
  int alpha = 255;
  int framesH = 1;
  int framesV = 1;
  bool transparent = true;
  std::string bkcolor;
};

TitlePicture shown(std::string bmp, std::vector<Waypoint> path, double timeIn) {
  TitlePicture picture;
  picture.bmp = std::move(bmp);
  picture.path = std::move(path);
  picture.timeIn = timeIn;
  return picture;
}

// Rounds to three decimals before printing with %g, so 600 prints as "600" and 215.04 as "215.04".
// %g keeps six significant digits, so a larger value would lose precision.
std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", std::round(value * 1000) / 1000);
  return text;
}

// Example: key("anim_ini", 3, "0") gives "anim_ini03=0\n".
std::string key(const char* name, int index, const std::string& value) {
  char line[64];
  std::snprintf(line, sizeof line, "%s%02d=", name, index);
  return line + value + "\n";
}

std::string section(const TitlePicture& picture, int index) {
  char header[40];
  // The section number has three digits, and titleScene's order decides it.
  std::snprintf(header, sizeof header, "[menu_picture_%03d]\n", index);
  std::string text = header;
  text += "bmp=" + picture.bmp + "\nalpha=" + std::to_string(picture.alpha) +
          "\nframes_h=" + std::to_string(picture.framesH) + "\nframes_v=" + std::to_string(picture.framesV) +
          "\ntransparent=" + (picture.transparent ? "1" : "0") + "\ntime_in=" + number(picture.timeIn) +
          "\ntime_out=" + number(picture.timeOut) + "\nfade_in=" + number(picture.fadeIn) +
          "\nfade_out=" + number(picture.fadeOut) + "\n";
  if (!picture.bkcolor.empty()) text += "bkcolor=" + picture.bkcolor + "\n";
  // Path entries past kMaxWaypoints are dropped without notice.
  for (std::size_t n = 0; n < picture.path.size() && n < kMaxWaypoints; ++n) {
    const Waypoint& w = picture.path[n];
    const int i = static_cast<int>(n);
    text += key("x", i, std::to_string(w.x)) + key("y", i, std::to_string(w.y)) +
            key("speed", i, number(speed(w.pixelsPerMs))) + key("wait", i, number(w.wait));
    // A waypoint left at the default 0..0 writes only x, y, speed and wait.
    if (w.animFrom != w.animTo) {
      text += key("anim_ini", i, std::to_string(w.animFrom)) + key("anim_end", i, std::to_string(w.animTo)) +
              key("anim_spd", i, number(frameRate(w.framesPerSecond))) +
              key("loops", i, std::to_string(w.loops));
    }
  }
  return text + "\n";
}

// A ship that flies in to (x, y) and then rides up and down gently, its flame flickering.
std::vector<Waypoint> flyInAndHover(int fromX, int x, int y) {
  // Applied to every waypoint, so the flame cycles through frames 0 to kShipFrames - 1 at 18 fps
  // during the whole flight.
  const auto flame = [](Waypoint w) {
    w.animTo = kShipFrames - 1;
    w.framesPerSecond = 18;
    return w;
  };
  // The ship starts at fromX at speed 0, then flies to (x, y) at 0.42 pixels per ms.
  std::vector<Waypoint> path = {flame({fromX, y}), flame({x, y, 0.42})};
  // The other 98 waypoints alternate y - 6 (even n) and y + 6 (odd n). Each 12-pixel leg at 0.012
  // pixels per ms takes 1000 ms, and the path fills exactly kMaxWaypoints.
  for (int n = 2; n < kMaxWaypoints; ++n) path.push_back(flame({x, y + (n % 2 == 0 ? -6 : 6), 0.012}));
  return path;
}

// The comet moves 860 px left and 860 px down, about 1216 px at 0.75 pixels per ms, which takes
// about 1.6 s. It is removed 2.5 s after it appears.
TitlePicture comet(double timeIn, int startX) {
  TitlePicture picture = shown("title_comet.bmp", {{startX, -80}, {startX - 860, 780, 0.75}}, timeIn);
  picture.timeOut = timeIn + 2.5;
  return picture;
}

struct Scene {
  std::string prefix;
  int planetFromX, planetFromY, planetX, planetY;
};

// Pictures in section order: space, planet, 8 sparkles, 4 comets, logo, two wings and the ship,
// then the plate, 19 sections in all.
std::vector<TitlePicture> titleScene(const Scene& scene) {
  std::vector<TitlePicture> pictures;
  TitlePicture space = shown(scene.prefix + "_space.bmp", {{0, 0}}, 0);
  space.fadeIn = 1.2;
  space.transparent = false;
  // Written only because the space picture is not colour-keyed.
  space.bkcolor = "04070E";
  pictures.push_back(space);
  TitlePicture planet =
      shown(scene.prefix + "_planet.bmp",
            {{scene.planetFromX, scene.planetFromY}, {scene.planetX, scene.planetY, 0.05}}, 0.3);
  planet.fadeIn = 2.5;
  pictures.push_back(planet);
  // Each row is x, y and frames per second; each sparkle cycles frames 0 to kSparkleFrames - 1.
  const int sparkles[][3] = {{84, 150, 9},  {232, 44, 7},  {600, 30, 11}, {520, 180, 8},
                             {30, 420, 10}, {180, 120, 6}, {610, 320, 9}, {404, 448, 7}};
  // Sparkles start 0.37 s apart, so the eighth appears at 3.59 s.
  double timeIn = 1.0;
  for (const auto& [x, y, fps] : sparkles) {
    TitlePicture sparkle =
        shown("title_sparkle.bmp", {{x, y, 0, 0, 0, kSparkleFrames - 1, static_cast<double>(fps)}}, timeIn);
    sparkle.fadeIn = 0.6;
    sparkle.framesH = kSparkleFrames;
    pictures.push_back(sparkle);
    timeIn += 0.37;
  }
  for (const auto& [time, x] : {std::pair{7.5, 760}, {26.0, 620}, {47.0, 900}, {71.0, 700}}) {
    pictures.push_back(comet(time, x));
  }
  // The logo drops 196 px at 0.32 pixels per ms (about 0.6 s), waits 0.9, then plays its 12
  // stacked frames at 4.5 fps.
  TitlePicture logo = shown(scene.prefix + "_logo.bmp",
                            {{50, -170}, {50, 26, 0.32, 0.9}, {50, 26, 0, 0, 0, kLogoFrames - 1, 4.5}}, 0.6);
  logo.fadeIn = 0.5;
  logo.framesV = kLogoFrames;
  pictures.push_back(logo);
  // The wings sit at (30, 220) and (30, 294) and start 0.35 s and 0.5 s after the ship, which
  // rests at (72, 250) from 2.2 s.
  const struct {
    const char* bmp;
    int dx, dy;
    double delay;
  } flight[] = {
      {"title_wing.bmp", -42, -30, 0.35}, {"title_wing.bmp", -42, 44, 0.5}, {"title_ship.bmp", 0, 0, 0}};
  for (const auto& ship : flight) {
    TitlePicture picture =
        shown(ship.bmp, flyInAndHover(-150, 72 + ship.dx, 250 + ship.dy), 2.2 + ship.delay);
    picture.framesV = kShipFrames;
    pictures.push_back(picture);
  }
  TitlePicture plate = shown("title_plate.bmp", {{195, 206}}, kMenuIn - 0.4);
  plate.fadeIn = 0.5;
  plate.alpha = 200;
  pictures.push_back(plate);
  return pictures;
}

struct Colours {
  const char* menuNormal;
  const char* menuSelected;
  const char* lcd;
  const char* players;
  const char* buttonLabel;
};

std::string header(const Colours& c) {
  std::string text = "; Generated by the content generator: edit content/skins/, not this file.\n\n";
  text += "[config]\ntime_loop=" + number(kTitleLoop) + "\n\n";
  text += "[menu]\ntime_in=" + number(kMenuIn) + "\ntime_out=" + number(kTitleLoop) +
          "\nfont_name=DejaVu Sans Condensed\nfont_size=13\nfont_shadow=2\nfont_color1=" + c.menuNormal +
          "\nfont_color2=04070E\nfont_color3=" + c.menuSelected + "\nfont_bold=1\nfont_italic=0\n";
  // The loop bound of 6 must match this array. The entries sit at x 320, with y from 222 to 372 in
  // steps of 30.
  const char* entries[] = {"offline", "join", "create", "hiscores", "options", "exit"};
  for (int i = 0; i < 6; ++i) {
    text += std::string(entries[i]) + "_x=320\n" + entries[i] + "_y=" + std::to_string(222 + 30 * i) + "\n";
  }
  return text + "\n[menu_music_00]\nfile=title.ogg\ntime_in=0.5\ntime_out=" + number(kTitleLoop) +
         "\nfade_in=2\nfade_out=1\nloop=-1\nvolumen=80\n\n";
}

std::string lobby(const Colours& c) {
  return std::string("[chat]\nmusic=chat.ogg\ncockpit_bmp=cockpit.bmp\ncockpit_x=-40\ncockpit_y=0\n") +
         "display_bmp=display.bmp\ndisplay_frames_h=3\ndisplay_frames_v=6\n" +
         "lcd_font_name=DejaVu Sans Condensed\nlcd_font_size=9\nlcd_font_color=" + c.lcd +
         "\nlcd_font_bold=1\n" +
         "players_font_name=DejaVu Sans\nplayers_font_size=7\nplayers_font_color=" + c.players +
         "\nplayers_font_bold=1\n" +
         "menu_font_name=DejaVu Sans Condensed\nmenu_font_size1=9\nmenu_font_size2=12\n" +
         "menu_font_color1=" + c.buttonLabel + "\nmenu_font_color2=FFE2A3\nmenu_font_color3=6F84A3\n" +
         "lives_x=264\nlives_y=431\nlives_bmp=live.bmp\nmax_lives=5\n";
}

// The header comes first, then the picture sections, then the lobby block.
std::string skinFile(const Scene& scene, const Colours& colours) {
  std::string text = header(colours);
  const auto pictures = titleScene(scene);
  for (std::size_t i = 0; i < pictures.size(); ++i) text += section(pictures[i], static_cast<int>(i));
  return text + lobby(colours);
}

}  // namespace

std::string vantrixSkin() {
  // The planet rises from (372, 480) to (350, 218). Colours go in Colours field order.
  return skinFile({"vantrix", 372, 480, 350, 218}, {"D8F6FF", "FFB43A", "4FE6FF", "FFB43A", "4FE6FF"});
}

std::string crackSkin() {
  return skinFile({"crack", -60, 470, -80, 200}, {"FFE2A3", "4FE6FF", "FFB43A", "4FE6FF", "FFB43A"});
}

}  // namespace vantrix::content
