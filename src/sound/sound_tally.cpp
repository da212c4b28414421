/*
 * Counts started sound effects and music tracks in two ordered maps keyed by the upper-cased name,
 * so a query in any case finds the same entry. The helpers in the unnamed namespace serve both
 * maps alike, and Summary lists each map in key order.
 */
#include "sound/sound_tally.h"

#include "sound/named_slots.h"

namespace vantrix::sound {

namespace {

void Add(std::map<std::string, int, std::less<>>& counts, std::string upperName) {
  ++counts[std::move(upperName)];
}

int Count(const std::map<std::string, int, std::less<>>& counts, std::string_view id) {
  // An unknown name counts 0 without adding an entry, so asking never changes what Summary lists.
  const auto found = counts.find(UpperCaseName(id));
  return found == counts.end() ? 0 : found->second;
}

std::string List(const std::map<std::string, int, std::less<>>& counts) {
  std::string text;
  for (const auto& [name, count] : counts) text += " " + name + "=" + std::to_string(count);
  return text;
}

}  // namespace

void SoundTally::AddSound(std::string_view id) { Add(sounds_, UpperCaseName(id)); }
void SoundTally::AddMusic(std::string_view id) { Add(music_, UpperCaseName(id)); }

int SoundTally::Sounds(std::string_view id) const { return Count(sounds_, id); }
int SoundTally::Music(std::string_view id) const { return Count(music_, id); }

int SoundTally::TotalSounds() const {
  int total = 0;
  for (const auto& [name, count] : sounds_) total += count;
  return total;
}

std::string SoundTally::Summary() const { return "sounds:" + List(sounds_) + "; music:" + List(music_); }

}  // namespace vantrix::sound
