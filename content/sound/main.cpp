// The sound generator: makes every sound effect and every music track of the game.
//
//   vantrix_sound_content --fonts <DejaVu folder> --sonidos <folder> --musica <folder>
//                         --stage-music <folder> --report <folder>
//
// Sonidos gets one WAV per effect and Sonidos.ini; Musica the program's tracks as Ogg Vorbis and
// Musicas.ini. The stage-music folder gets the tracks our stages name, which the picture and stage
// generator copies into each stage's Musicas folder. The report folder gets sound_listing.txt (every
// sound and track with its duration and levels) and a spectrogram of each track in spectrograms/.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <stdexcept>
#include <string>

#include "audio_files.h"
#include "music_catalogue.h"
#include "platform/ini_file.h"
#include "sound_effects.h"
#include "spectrogram.h"

namespace {

namespace fs = std::filesystem;
using namespace vantrix::content;

// Vorbis quality 0.4 is about 128 kbit/s for stereo at 44.1 kHz: clean for synthesized music.
constexpr float kVorbisQuality = 0.4f;

// Reads the arguments as flag and value pairs starting after the program name. An odd trailing
// argument is dropped, and a repeated flag keeps its last value. Unknown flags are stored but
// never read. A missing one of the five throws with the usage text, which main prints before
// returning 1.
std::map<std::string, fs::path> readOptions(int argc, char** argv) {
  std::map<std::string, fs::path> options;
  for (int i = 1; i + 1 < argc; i += 2) options[argv[i]] = argv[i + 1];
  for (const char* required : {"--fonts", "--sonidos", "--musica", "--stage-music", "--report"}) {
    if (!options.contains(required)) {
      throw std::invalid_argument(std::string("missing ") + required +
                                  "\nusage: vantrix_sound_content --fonts <folder> --sonidos <folder> "
                                  "--musica <folder> --stage-music <folder> --report <folder>");
    }
  }
  return options;
}

// Turns a failed save into an exception, so the run ends with status 1 instead of going on without
// the list.
void save(const vantrix::platform::IniFile& ini, const fs::path& file) {
  if (!ini.save(file, false)) throw std::runtime_error("cannot write " + file.string());
}

// printf-style formatting into 256 bytes, so a listing line longer than 255 characters comes back
// truncated.
std::string line(const char* format, auto... values) {
  char text[256];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

// Writes each effect as name.wav in soundEffects() order, adds its Fichero, Volumen and Canal
// under a section named after it in Sonidos.ini, and returns the effects part of the listing. The
// ini is saved only after every WAV is written.
std::string writeEffects(const fs::path& folder) {
  fs::create_directories(folder);
  vantrix::platform::IniFile list;
  std::string listing = "Sound effects: Sonidos/Sonidos.ini (loudness: RMS of the loudest 50 ms)\n";
  listing += line("%-16s %-20s %8s %10s %10s %8s %6s\n", "Name", "File", "Seconds", "Peak dBFS", "Loud dBFS",
                  "Volumen", "Canal");
  // Seeds are 1, 2, 3… in list order, so a rerun gives the same sounds, but inserting an effect
  // changes the seed of every effect after it.
  std::uint32_t seed = 1;
  for (const SoundEffect& effect : soundEffects()) {
    const Audio audio = makeEffect(effect, seed++);
    const std::string file = effect.name + ".wav";
    writeWave(audio, folder / file);
    list.writeString(effect.name, "Fichero", file);
    list.writeInteger(effect.name, "Volumen", effect.volumen);
    list.writeInteger(effect.name, "Canal", effect.canal);
    listing +=
        line("%-16s %-20s %8.3f %10.1f %10.1f %8d %6d\n", effect.name.c_str(), file.c_str(), audio.seconds(),
             decibels(peakOf(audio)), decibels(loudestRms(audio, 0.05)), effect.volumen, effect.canal);
  }
  save(list, folder / "Sonidos.ini");
  return listing;
}

// Keeps the catalogue entry with its composed title, rendered audio and loop flag, so writing and
// listing never compose a song twice.
struct RenderedTrack {
  MusicTrack track;
  std::string title;
  Audio audio;
  bool loops = true;
};

RenderedTrack render(const MusicTrack& track) {
  const Song song = track.compose();
  return {track, song.title(), renderSong(song), song.loops};
}

// The songs render two at a time: each is independent of the others, so the bytes stay the same.
std::vector<RenderedTrack> renderAll() {
  const std::vector<MusicTrack> tracks = musicTracks();
  std::vector<RenderedTrack> rendered;
  // Each pass starts track i+1 on another thread, renders track i here, then waits, so at most two
  // render at once and results keep catalogue order. With an odd count the last future is empty
  // and valid() skips it. The 12 catalogue tracks take six passes. get() passes a worker's
  // exception on to main.
  for (std::size_t i = 0; i < tracks.size(); i += 2) {
    auto second = i + 1 < tracks.size() ? std::async(std::launch::async, render, tracks[i + 1])
                                        : std::future<RenderedTrack>();
    rendered.push_back(render(tracks[i]));
    if (second.valid()) rendered.push_back(second.get());
  }
  return rendered;
}

void writePng(SDL_Surface& picture, const fs::path& file) {
  if (IMG_SavePNG(&picture, file.c_str()) != 0) {
    throw std::runtime_error("cannot write " + file.string() + ": " + IMG_GetError());
  }
}

std::string writeMusic(const std::map<std::string, fs::path>& options, TypeFaces& faces) {
  const fs::path program = options.at("--musica");
  const fs::path stages = options.at("--stage-music");
  const fs::path pictures = options.at("--report") / "spectrograms";
  for (const fs::path& folder : {program, stages, pictures}) fs::create_directories(folder);
  vantrix::platform::IniFile list;
  std::string listing =
      "\nMusic: Musica/Musicas.ini, the skins and the stages (loudness: RMS of the whole track)\n";
  listing += line("%-16s %-16s %-18s %8s %10s %10s %-8s\n", "Name", "File", "Title", "Seconds", "Peak dBFS",
                  "Loud dBFS", "Plays");
  for (const RenderedTrack& r : renderAll()) {
    const MusicTrack& track = r.track;
    const fs::path folder = track.folder == MusicFolder::Program ? program : stages;
    writeOggVorbis(r.audio, folder / track.file, r.title, kVorbisQuality);
    if (!track.listName.empty()) list.writeString(track.listName, "Fichero", track.file);
    // Listing label: the ini name, else "(stage)" for stage tracks, else "(skin)" for unlisted
    // program tracks such as title.ogg.
    const std::string name = !track.listName.empty()               ? track.listName
                             : track.folder == MusicFolder::Stages ? "(stage)"
                                                                   : "(skin)";
    const double seconds = r.audio.seconds();
    listing += line("%-16s %-16s %-18s %8.1f %10.1f %10.1f %-8s\n", name.c_str(), track.file.c_str(),
                    r.title.c_str(), seconds, decibels(peakOf(r.audio)), decibels(rmsOf(r.audio)),
                    r.loops ? "loop" : "once");
    const std::string caption = track.file + "   " + r.title + "   " + line("%.1f s", seconds);
    writePng(*drawSpectrogram(r.audio, caption, faces),
             pictures / (fs::path(track.file).stem().string() + ".png"));
  }
  // Saved after the loop, so a track that fails to write leaves this run without a Musicas.ini.
  save(list, program / "Musicas.ini");
  return listing;
}

}  // namespace

int main(int argc, char** argv) {
  const auto began = std::chrono::steady_clock::now();
  // SDL_Init(0) starts no subsystems. Effects are written before music, which fixes the order of
  // the two sections in sound_listing.txt. Any exception skips the rest and returns 1.
  try {
    const auto options = readOptions(argc, argv);
    if (SDL_Init(0) != 0) throw std::runtime_error(SDL_GetError());
    TypeFaces faces(options.at("--fonts"));
    std::string listing = writeEffects(options.at("--sonidos"));
    listing += writeMusic(options, faces);
    fs::create_directories(options.at("--report"));
    std::ofstream(options.at("--report") / "sound_listing.txt", std::ios::binary | std::ios::trunc)
        << listing;
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
    std::printf("vantrix_sound_content: %zu sound effects and %zu music tracks in %.1f s\n",
                soundEffects().size(), musicTracks().size(), took.count());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vantrix_sound_content: %s\n", error.what());
    return 1;
  }
  SDL_Quit();
  return 0;
}
