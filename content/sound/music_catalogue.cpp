#include "music_catalogue.h"

#include "songs.h"

namespace vantrix::content {

std::vector<MusicTrack> musicTracks() {
  using enum MusicFolder;
  return {
      {"menu.ogg", "Menu", Program, menuSong},
      // The skins load the lobby track themselves; the list names it too, so the lobby has its music
      // under a skin that names none.
      {"chat.ogg", "Chat", Program, chatSong},
      {"gameover.ogg", "GameOver", Program, gameOverSong},
      {"finnivel.ogg", "FinNivel", Program, levelEndSong},
      {"title.ogg", "", Program, titleSong},  // the skins' first title track
      {"stage1.ogg", "", Stages, cavernSong},
      {"stage2.ogg", "", Stages, foundrySong},
      {"boss.ogg", "", Stages, bossSong},
      {"hive.ogg", "", Stages, hiveSong},
      {"storm.ogg", "", Stages, stormSong},
      {"ruins.ogg", "", Stages, ruinsSong},
      {"citadel.ogg", "", Stages, citadelSong},
  };
}

}  // namespace vantrix::content
