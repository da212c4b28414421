// Renders title frames of a skin offscreen, with the menu entries as the title menu draws them, and
// one lobby frame, so the look can be checked without a window:
//
//   title_preview --program <program folder> --skin <name> --out <file prefix> [--fonts <folder>]
//                 [--times 1,3,6,12] [--width 640]
//
// Writes <prefix>_<seconds>s.png for each time and <prefix>_lobby.png.

#include <SDL.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/font_registry.h"
#include "platform/image_list.h"
#include "platform/text_renderer.h"
#include "shell/skin_colour.h"
#include "shell/skin_load.h"
#include "shell/skin_title.h"
#include "shell/skin_title_draw.h"
#include "sound/null_sound.h"

namespace {

namespace fs = std::filesystem;
using namespace vantrix;

// The title clock advances in fixed 15 ms steps.
constexpr int kTickMs = 15;

// Arguments are read strictly in flag-value pairs, so a trailing lone argument is ignored and a
// repeated flag keeps its last value. --times and --width have defaults.
std::map<std::string, std::string> readOptions(int argc, char** argv) {
  std::map<std::string, std::string> options{{"--times", "1,3,6,12"}, {"--width", "640"}};
  for (int i = 1; i + 1 < argc; i += 2) options[argv[i]] = argv[i + 1];
  for (const char* required : {"--program", "--skin", "--out"}) {
    if (!options.contains(required)) {
      throw std::invalid_argument(std::string("missing ") + required +
                                  "\nusage: title_preview --program <folder> --skin <name> --out <prefix> "
                                  "[--fonts <folder>] [--times 1,3,6,12] [--width 640]");
    }
  }
  return options;
}

// std::stod throws on an item that is not a number, and main reports the error.
std::vector<double> readTimes(const std::string& list) {
  std::vector<double> times;
  std::stringstream stream(list);
  for (std::string item; std::getline(stream, item, ',');) times.push_back(std::stod(item));
  return times;
}

SDL_Color sdlColour(shell::TColor colour) {
  const Uint32 rgb = shell::ColorRGB(colour);
  // ColorRGB packs the colour as 0xRRGGBB, the bytes are split out, and alpha is always opaque.
  return {static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255};
}

// The six entries as the title menu draws them: shadow first, the first entry selected.
void drawMenu(platform::TextRenderer& text, const shell::TSkin& skin, int shift) {
  const char* labels[] = {"OFFLINE", "UNIRSE ONLINE", "CREAR ONLINE", "RECORDS", "OPCIONES", "SALIR"};
  const shell::TSkinTexto* places[] = {&skin.menu_offline,  &skin.menu_join,    &skin.menu_create,
                                       &skin.menu_hiscores, &skin.menu_options, &skin.menu_exit};
  const shell::TSkinFont& font = skin.menu_font;
  platform::TextStyle style{font.name, font.size1, font.bold, font.italic, {}};
  // Each label is centred on its place's x plus shift. A shadow in color2, offset by font.shadow
  // pixels, is drawn first, and entry 0 is drawn in color3 as the selected entry.
  for (int i = 0; i < 6; ++i) {
    const int width = text.extent(style, labels[i]).x;
    const int x = shift + places[i]->x - width / 2;
    if (font.shadow != 0) {
      style.colour = sdlColour(font.color2);
      text.draw(style, labels[i], x + font.shadow, places[i]->y + font.shadow);
    }
    style.colour = sdlColour(i == 0 ? font.color3 : font.color1);
    text.draw(style, labels[i], x, places[i]->y);
  }
}

void drawLobby(platform::Canvas& canvas, const platform::ImageList& images, const shell::TSkin& skin,
               int shift) {
  canvas.beginScene();
  // The lobby background is a flat fill; only the skin images found in the list are drawn over it.
  canvas.fill(0x13264A);
  // An image missing from the list is skipped without error.
  const auto place = [&](const char* image, const shell::TSkinGrafico& g, int frame) {
    if (const platform::Picture* picture = images.find(image)) {
      canvas.draw(*picture, frame, static_cast<int>(g.x) + shift, static_cast<int>(g.y));
    }
  };
  place("Cockpit", skin.chat_cockpit, 0);
  place("DisplayChat", skin.chat_display, 0);
  for (int i = 0; i < shell::kJugadoresSkin; ++i) {
    // The LED frame cycles 0, 1, 2 across players.
    place(("LedJugador" + std::to_string(i + 1)).c_str(), skin.chat_ply_led[i], i % 3);
  }
  place("MenuJugar", skin.chat_menu_bmp, 0);
  for (int i = 0; i < 3; ++i) {
    shell::TSkinGrafico life = skin.chat_lives;
    // Three life icons sit side by side, each offset by the width of "Vida".
    life.x += i * (images.find("Vida") ? images.find("Vida")->width() : 0);
    place("Vida", life, 0);
  }
}

void save(const platform::Canvas& canvas, const std::string& file) {
  std::string error;
  if (!canvas.savePng(file, error)) throw std::runtime_error(error);
  std::printf("%s\n", file.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const auto options = readOptions(argc, argv);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) throw std::runtime_error(SDL_GetError());
    const int width = std::stoi(options.at("--width"));
    std::string error;
    auto canvas = platform::Canvas::createHeadless(width, error);
    if (!canvas) throw std::runtime_error(error);
    platform::FontRegistry fonts;
    fonts.scan(options.contains("--fonts") ? fs::path(options.at("--fonts"))
                                           : fs::path(options.at("--program")) / "Fonts");
    platform::TextRenderer text(fonts, canvas->renderer());
    platform::ImageList images;
    sound::NullSound music;
    const fs::path program = options.at("--program");
    shell::TSkin skin = shell::CargarSkin(options.at("--skin"), {program, program, images, music, {}});
    // shift centres the 640-wide layout, so width 800 gives 80 and a narrower canvas gives a
    // negative shift.
    const int shift = (width - 640) / 2;
    shell::TColor background = 0;
    // clockMs carries across the requested times, so each saved frame continues from the previous
    // one. With 1,3 it ticks to 1005 ms, saves, and then goes on to 3000 ms; a time not above the
    // previous one saves the same frame again.
    double clockMs = 0;
    for (const double seconds : readTimes(options.at("--times"))) {
      for (; clockMs < seconds * 1000; clockMs += kTickMs) {
        canvas->beginScene();
        shell::AvanzarRelojTitulo(skin, kTickMs);
        shell::PintarTitulo(skin, background, kTickMs, {*canvas, images, shift, true});
        if (shell::MenuVisible(skin)) drawMenu(text, skin, shift);
      }
      // The file name truncates the seconds, so 1.5 is written as _1s.png.
      save(*canvas, options.at("--out") + "_" + std::to_string(static_cast<int>(seconds)) + "s.png");
    }
    // The lobby is drawn after the last title frame, on the same canvas.
    drawLobby(*canvas, images, skin, shift);
    save(*canvas, options.at("--out") + "_lobby.png");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "title_preview: %s\n", error.what());
    return 1;
  }
  // Reached only when no exception was thrown.
  SDL_Quit();
  return 0;
}
