#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/ini_file.h"
#include "platform/sdl_ptr.h"
#include "shell/ship_list.h"

// What the content build lays out in the program folder for start-up: the logos, flags and ships.
namespace vantrix::content {
namespace {

namespace fs = std::filesystem;

constexpr Uint32 kRgb = 0x00FFFFFF;
constexpr Uint32 kRim = 0x04070E;  // the near-black rim of the look

fs::path ProgramFolder() {
  const char* folder = std::getenv("VANTRIX_PROGRAM_DIR");
  return folder != nullptr ? fs::path(folder) : fs::path();
}

platform::SurfacePtr Load(const fs::path& file) {
  platform::SurfacePtr read(IMG_Load(file.c_str()));
  if (!read) return nullptr;
  return platform::SurfacePtr(SDL_ConvertSurfaceFormat(read.get(), SDL_PIXELFORMAT_XRGB8888, 0));
}

Uint32 At(const SDL_Surface& s, int x, int y) {
  const auto* row = static_cast<const Uint8*>(s.pixels) + static_cast<std::size_t>(y) * s.pitch;
  return reinterpret_cast<const Uint32*>(row)[x] & kRgb;
}

TEST(ProgramFolderContentTest, TheLogosFloatFreeWithNoFringeOfTheCutAwayColour) {
  for (const char* name : {"Logo.bmp", "LogoD.bmp"}) {
    SCOPED_TRACE(name);
    const platform::SurfacePtr logo = Load(ProgramFolder() / "Graficos" / name);
    ASSERT_NE(logo, nullptr) << IMG_GetError();
    const Uint32 key = At(*logo, 0, 0);
    int kept = 0;
    for (int y = 0; y < logo->h; ++y) {
      for (int x = 0; x < logo->w; ++x) {
        if (At(*logo, x, y) == key) continue;
        ++kept;
        // The start window cuts the key away exactly: a pixel beside a hole that is a blend with the
        // key would show as a coloured seam around the floating logo.
        const bool besideHole =
            (x > 0 && At(*logo, x - 1, y) == key) || (x + 1 < logo->w && At(*logo, x + 1, y) == key) ||
            (y > 0 && At(*logo, x, y - 1) == key) || (y + 1 < logo->h && At(*logo, x, y + 1) == key);
        if (besideHole) {
          ASSERT_EQ(At(*logo, x, y), kRim) << x << "," << y;
        }
      }
    }
    EXPECT_GT(kept, logo->w * logo->h / 3);       // a logo, not a speck
    EXPECT_LT(kept, logo->w * logo->h * 9 / 10);  // and shaped, not a rectangle
  }
}

TEST(ProgramFolderContentTest, EveryFlagReadsAtTheSizeTheLobbyTakesAndTheLanguagesFlagsExist) {
  const fs::path flags = ProgramFolder() / "Paises";
  int count = 0;
  for (const auto& entry : fs::directory_iterator(flags)) {
    SCOPED_TRACE(entry.path().filename().string());
    const platform::SurfacePtr flag = Load(entry.path());
    ASSERT_NE(flag, nullptr) << IMG_GetError();
    EXPECT_EQ(flag->w, 28);
    EXPECT_EQ(flag->h, 16);
    ++count;
  }
  EXPECT_GE(count, 14);
  for (const char* code : {"es", "gb", "xx"}) EXPECT_TRUE(fs::exists(flags / (std::string(code) + ".gif")));
  for (const auto& entry : fs::directory_iterator(ProgramFolder() / "Lenguajes")) {
    platform::IniFile language;
    ASSERT_TRUE(language.load(entry.path()));
    const std::string code = language.readString("Idioma", "Bandera", "xx");
    EXPECT_TRUE(fs::exists(flags / (code + ".gif"))) << entry.path().filename() << " flies " << code;
  }
}

TEST(ProgramFolderContentTest, TheShipsPassTheShipListAndKeyTheirCornerPixel) {
  const fs::path ships = ProgramFolder() / "Naves";
  EXPECT_EQ(shell::LeerListaNaves(ships), (std::vector<std::string>{"default", "falcon", "raptor"}));
  for (const char* name : {"Default.bmp", "Falcon.bmp", "Raptor.bmp"}) {
    SCOPED_TRACE(name);
    const platform::SurfacePtr raw(SDL_LoadBMP((ships / name).c_str()));
    ASSERT_NE(raw, nullptr) << SDL_GetError();
    EXPECT_EQ(raw->format->BitsPerPixel, 24);
    const platform::SurfacePtr ship = Load(ships / name);
    const int frameWidth = ship->w / 10;
    // The ship takes its transparent colour from the first frame's bottom-left pixel: it must be the
    // key, and every frame must draw something on it.
    const Uint32 key = At(*ship, 0, ship->h - 1);
    EXPECT_EQ(key, 0u);
    for (int frame = 0; frame < 10; ++frame) {
      int drawn = 0;
      for (int y = 0; y < ship->h; ++y) {
        for (int x = frame * frameWidth; x < (frame + 1) * frameWidth; ++x) drawn += At(*ship, x, y) != key;
      }
      EXPECT_GT(drawn, frameWidth * ship->h / 4) << "frame " << frame;
    }
  }
}

}  // namespace
}  // namespace vantrix::content
