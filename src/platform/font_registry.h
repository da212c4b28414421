#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ttf_library.h"

namespace vantrix::platform {

// A font file as its face describes itself. Style words other than weight and slant belong to the
// family ("DejaVu Sans" + "Condensed Bold" is the bold of "DejaVu Sans Condensed").
struct FontFace {
  std::string family;
  bool bold = false;
  bool italic = false;
};

FontFace describeFace(std::string_view family, std::string_view styleName);

// The file to open for a request, and the styles SDL_ttf must fake because no file has them.
struct FontChoice {
  std::filesystem::path file;
  bool syntheticBold = false;
  bool syntheticItalic = false;
  bool operator==(const FontChoice&) const = default;
};

// The fonts of the program folder's Fonts/, looked up by family name ignoring case. The game names
// Windows fonts we do not ship ("Verdana", "MS Sans Serif", "Arial Narrow", ...); those, and any
// unknown family, are mapped to the DejaVu fonts we copy from Debian.
class FontRegistry {
 public:
  static constexpr std::string_view kFallbackFamily = "DejaVu Sans";

  FontRegistry() = default;
  FontRegistry(const FontRegistry&) = delete;
  FontRegistry& operator=(const FontRegistry&) = delete;

  // Registers every file of the folder whose extension is .ttf in any case, in name order so the
  // result never depends on the directory's order. Files SDL_ttf cannot open are skipped. Returns
  // how many were added; a missing folder adds none.
  int scan(const std::filesystem::path& folder);
  // Registers one file under a known face. The first file registered for a face wins.
  void add(const std::filesystem::path& file, const FontFace& face);

  // The file for a family and style; nothing only when no font is registered at all.
  std::optional<FontChoice> resolve(std::string_view family, bool bold, bool italic) const;
  bool empty() const { return entries_.empty(); }

 private:
  struct Entry {
    std::filesystem::path file;
    std::string familyKey;  // lower case
    bool bold;
    bool italic;
  };

  bool hasFamily(std::string_view familyKey) const;
  std::optional<FontChoice> pickInFamily(std::string_view familyKey, bool bold, bool italic) const;

  TtfLibrary ttf_;
  std::vector<Entry> entries_;
};

}  // namespace vantrix::platform
