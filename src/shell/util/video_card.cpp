/*
 * Builds the list of video adapter names from a DRM folder. It collects the entries that are plain
 * numbered cards together with their numbers, sorts them, then reads each card's vendor file and
 * turns the vendor id into a maker's name.
 */
#include "shell/util/video_card.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string_view>
#include <utility>
#include <vector>

namespace vantrix::shell {

namespace fs = std::filesystem;

namespace {

std::string ReadTrimmed(const fs::path& file) {
  std::ifstream in(file);
  std::string text;
  // Only the first line is read, and trailing blanks such as a CR are stripped; a file that cannot
  // be opened yields an empty string.
  std::getline(in, text);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  return text;
}

std::string AdapterName(const std::string& vendor) {
  constexpr std::pair<std::string_view, std::string_view> kMakers[] = {
      {"0x8086", "INTEL Graphics"}, {"0x10de", "NVIDIA Graphics"}, {"0x1002", "AMD Radeon Graphics"}};
  std::string id = vendor;
  std::transform(id.begin(), id.end(), id.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const auto& [code, name] : kMakers) {
    // Ids are compared lower-cased, so "0x10DE" also matches; an unknown id keeps its original
    // spelling in the fallback name.
    if (id == code) return std::string(name);
  }
  return "Video adapter " + vendor;
}

// "card0", "card12"; connectors ("card0-HDMI-A-1") and render nodes are not adapters.
int CardNumber(const std::string& name) {
  constexpr std::string_view kPrefix = "card";
  if (name.rfind(kPrefix, 0) != 0 || name.size() == kPrefix.size()) return -1;
  const std::string digits = name.substr(kPrefix.size());
  if (!std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); })) return -1;
  return std::stoi(digits);
}

}  // namespace

std::string NombreTarjetaVideo(bool todas, const fs::path& carpetaDrm) {
  std::vector<std::pair<int, fs::path>> cards;
  std::error_code error;
  // With the error code, a missing or unreadable folder gives an end iterator at once, so the
  // result is empty instead of an exception.
  for (const auto& entry : fs::directory_iterator(carpetaDrm, error)) {
    const int number = CardNumber(entry.path().filename().string());
    if (number >= 0) cards.emplace_back(number, entry.path() / "device" / "vendor");
  }
  // Directory order is unspecified; sorting by number puts card2 before card10.
  std::sort(cards.begin(), cards.end());
  std::string names;
  for (const auto& [number, vendorFile] : cards) {
    const std::string vendor = ReadTrimmed(vendorFile);
    // A card without a readable vendor is skipped and does not count as the first one when `todas`
    // is false.
    if (vendor.empty()) continue;
    names += AdapterName(vendor) + "\r\n";
    if (!todas) break;
  }
  return names;
}

}  // namespace vantrix::shell
