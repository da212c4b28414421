/*
 * Builds a list of TTF files described by the family and style names stored in each file, and
 * answers a request for a family and style with one file plus the styles SDL_ttf must fake. scan
 * lists a folder, sorts the paths, opens each through SDL_ttf to read its names, and add stores
 * the family lower-cased. resolve folds the requested name the same way and tries it, then the
 * alias table, then kFallbackFamily, then the first registered family, and pickInFamily chooses
 * the cheapest file within whichever family was settled on.
 */
#include "platform/font_registry.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <sstream>
#include <system_error>

#include "platform/text.h"

namespace vantrix::platform {
namespace {

// Families the game's skins, dialogs and summary name, and what we draw them with. "Hv" is a heavy
// display face for button labels in narrow boxes, hence condensed bold.
struct Alias {
  std::string_view name;  // lower case
  std::string_view family;
  // ORed into the request's bold, so an alias can turn bold on but never off.
  bool bold;
};
// Consulted only when the requested family is not registered itself, so a real font with one of
// these names takes precedence.
constexpr Alias kAliases[] = {
    {"verdana", "DejaVu Sans", false},
    {"tahoma", "DejaVu Sans", false},
    {"ms sans serif", "DejaVu Sans", false},
    {"arial", "DejaVu Sans", false},
    {"arial narrow", "DejaVu Sans Condensed", false},
    {"soniccutthru hv bt", "DejaVu Sans Condensed", true},
    {"courier new", "DejaVu Sans Mono", false},
    {"courier", "DejaVu Sans Mono", false},
    {"lucida console", "DejaVu Sans Mono", false},
};

// The extension is lower-cased first, so ".TTF" and ".Ttf" pass too.
bool hasTtfExtension(const std::filesystem::path& file) {
  return toLower(file.extension().string()) == ".ttf";
}

// SDL_ttf needs a point size to open a file; only the face names are read here. Null names become
// empty, and a face whose described family comes out empty is rejected.
std::optional<FontFace> readFace(const std::filesystem::path& file) {
  TTF_Font* font = TTF_OpenFont(file.c_str(), 12);
  if (font == nullptr) return std::nullopt;
  const char* family = TTF_FontFaceFamilyName(font);
  const char* style = TTF_FontFaceStyleName(font);
  auto face = describeFace(family ? family : "", style ? style : "");
  TTF_CloseFont(font);
  if (face.family.empty()) return std::nullopt;
  return face;
}

}  // namespace

// Splits the style name on whitespace: "bold" sets bold, "italic" or "oblique" set italic,
// book/regular/normal/roman are dropped, and any other word is appended to the family in its own
// case. Example: "DejaVu Sans" with "Condensed Bold Oblique" gives family "DejaVu Sans Condensed",
// bold and italic.
FontFace describeFace(std::string_view family, std::string_view styleName) {
  FontFace face{std::string(trim(family))};
  std::istringstream words{std::string(styleName)};
  for (std::string word; words >> word;) {
    const auto key = toLower(word);
    if (key == "bold") {
      face.bold = true;
    } else if (key == "italic" || key == "oblique") {
      face.italic = true;
    } else if (key != "book" && key != "regular" && key != "normal" && key != "roman") {
      face.family += " " + word;
    }
  }
  return face;
}

int FontRegistry::scan(const std::filesystem::path& folder) {
  std::error_code error;
  std::vector<std::filesystem::path> files;
  // With an error_code the iterator does not throw; a missing or unreadable folder yields no items
  // and the scan returns 0.
  for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
    if (item.is_regular_file(error) && hasTtfExtension(item.path())) files.push_back(item.path());
  }
  // Paths are sorted before registering because registration order decides ties in pickInFamily.
  std::sort(files.begin(), files.end());
  int added = 0;
  for (const auto& file : files) {
    if (const auto face = readFace(file)) {
      add(file, *face);
      ++added;
    }
  }
  return added;
}

void FontRegistry::add(const std::filesystem::path& file, const FontFace& face) {
  // Duplicates are appended, not merged; the earlier entry wins ties when picking.
  entries_.push_back({file, toLower(face.family), face.bold, face.italic});
}

bool FontRegistry::hasFamily(std::string_view familyKey) const {
  // Linear scan; the key must already be lower case.
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.familyKey == familyKey; });
}

// Prefers the file that needs the fewest faked styles; a real bold beats a real italic because faked
// bold looks worse. A bold file is never used for plain text when a plain one exists.
std::optional<FontChoice> FontRegistry::pickInFamily(std::string_view familyKey, bool bold,
                                                     bool italic) const {
  // Cost: 10 when the file adds a style that was not asked for, plus 2 for a wanted bold it lacks,
  // plus 1 for a wanted italic it lacks. Asking bold+italic: bold-italic 0, bold 1, italic 2,
  // plain 3. Asking plain: a plain file costs 0 and a bold one 10.
  const Entry* best = nullptr;
  int bestCost = 0;
  for (const auto& entry : entries_) {
    if (entry.familyKey != familyKey) continue;
    const bool usable = (!entry.bold || bold) && (!entry.italic || italic);
    const int cost = (usable ? 0 : 10) + 2 * (bold && !entry.bold) + (italic && !entry.italic);
    // Strict less-than keeps the earliest entry among equal costs.
    if (best == nullptr || cost < bestCost) {
      best = &entry;
      bestCost = cost;
    }
  }
  if (best == nullptr) return std::nullopt;
  // A style is faked only when asked for and missing; a style the file has but the request did not
  // want is not removed.
  return FontChoice{best->file, bold && !best->bold, italic && !best->italic};
}

std::optional<FontChoice> FontRegistry::resolve(std::string_view family, bool bold, bool italic) const {
  if (entries_.empty()) return std::nullopt;
  auto familyKey = toLower(trim(family));
  if (!hasFamily(familyKey)) {
    const auto alias = std::find_if(std::begin(kAliases), std::end(kAliases),
                                    [&](const Alias& a) { return a.name == familyKey; });
    if (alias != std::end(kAliases)) {
      // Lower-cased to match the stored keys.
      familyKey = toLower(alias->family);
      bold = bold || alias->bold;
    }
  }
  if (!hasFamily(familyKey)) familyKey = toLower(kFallbackFamily);
  // entries_ is non-empty here, so front() is valid and this family exists, so pickInFamily finds
  // a file.
  if (!hasFamily(familyKey)) familyKey = entries_.front().familyKey;
  return pickInFamily(familyKey, bold, italic);
}

}  // namespace vantrix::platform
