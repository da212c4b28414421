/*
 * Saves a list of generated pictures into a fresh folder, one PNG each. Each picture is described
 * in index.ini under a section named after it, and then every file is stamped with the same fixed
 * date.
 */
#include "staging.h"

#include <SDL_image.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "platform/ini_file.h"

namespace vantrix::content {
namespace {

std::string hexColour(Colour c) {
  char text[9];
  // "0x" and six hex digits take eight characters; the ninth holds the terminator.
  std::snprintf(text, sizeof text, "0x%02X%02X%02X", c.r, c.g, c.b);
  return text;
}

void describe(platform::IniFile& index, const GeneratedPicture& picture, const std::string& file) {
  index.writeString(picture.name, "File", file);
  index.writeInteger(picture.name, "PatternWidth", picture.patternWidth);
  index.writeInteger(picture.name, "PatternHeight", picture.patternHeight);
  index.writeInteger(picture.name, "SkipWidth", 0);
  index.writeInteger(picture.name, "SkipHeight", 0);
  index.writeBool(picture.name, "Transparent", picture.transparent);
  // Only transparent pictures get a key colour entry, written as hex text such as 0x00FF00.
  if (picture.transparent)
    index.writeString(picture.name, "TransparentColor", hexColour(picture.transparentColour));
}

void fixDates(const std::filesystem::path& folder) {
  using namespace std::chrono;
  const auto fixed =
      std::filesystem::file_time_type::clock::from_sys(sys_seconds{sys_days{year{2000} / January / 1}});
  // This goes over the top level only, which covers every file, since writeStaging makes no
  // subfolders.
  for (const auto& item : std::filesystem::directory_iterator(folder)) {
    std::filesystem::last_write_time(item.path(), fixed);
  }
}

}  // namespace

void writeStaging(const std::vector<GeneratedPicture>& pictures, const std::filesystem::path& folder) {
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  platform::IniFile index;
  for (const auto& picture : pictures) {
    const std::string file = picture.name + ".png";
    if (IMG_SavePNG(picture.pixels.get(), (folder / file).c_str()) != 0) {
      throw std::runtime_error("cannot write " + file + ": " + IMG_GetError());
    }
    describe(index, picture, file);
  }
  if (!index.save(folder / "index.ini", false)) throw std::runtime_error("cannot write index.ini");
  // Dates are fixed after index.ini is saved, so that file gets the same date too.
  fixDates(folder);
}

}  // namespace vantrix::content
