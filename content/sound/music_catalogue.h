#pragma once

#include <string>
#include <vector>

#include "song.h"

namespace vantrix::content {

// Where a track goes: the program's Musica folder, or the stage-music folder the stage writer copies
// each stage's tracks from.
enum class MusicFolder { Program, Stages };

struct MusicTrack {
  std::string file;
  // Its section in Musicas.ini; empty for the tracks only a skin or a stage names.
  std::string listName;
  MusicFolder folder = MusicFolder::Program;
  Song (*compose)() = nullptr;
};

// Every track, in Musicas.ini order for those it lists.
std::vector<MusicTrack> musicTracks();

}  // namespace vantrix::content
