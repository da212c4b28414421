#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ini_file.h"
#include "platform/paths.h"
#include "stage/stage_package.h"
#include "support/temp_dir.h"

// What the sound generator lays out: every effect the game plays in Sonidos, every track it or a skin
// names in Musica, and each stage's tracks inside the stage. Files are opened as the game opens them
// (the mixer on the dummy driver) and measured as decoded sound.
namespace vantrix::content {
namespace {

namespace fs = std::filesystem;

fs::path ProgramFolder() {
  const char* folder = std::getenv("VANTRIX_PROGRAM_DIR");
  return folder != nullptr ? fs::path(folder) : fs::path();
}

// Interleaved samples at full scale -1..1.
struct Decoded {
  int rate = 0;
  int channels = 0;
  std::vector<float> samples;

  std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
  double seconds() const { return static_cast<double>(frames()) / rate; }
  float at(std::size_t frame, int channel) const {
    return samples[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)];
  }
};

double Peak(const std::vector<float>& samples, std::size_t from, std::size_t to) {
  double peak = 0;
  for (std::size_t i = from; i < to; ++i) peak = std::max(peak, static_cast<double>(std::fabs(samples[i])));
  return peak;
}

double Decibels(double amplitude) { return amplitude > 1e-7 ? 20 * std::log10(amplitude) : -140; }

// RMS of the loudest window of `seconds`, all channels together.
double LoudestRms(const Decoded& sound, double seconds) {
  const auto window = static_cast<std::size_t>(seconds * sound.rate) * static_cast<std::size_t>(sound.channels);
  const std::size_t count = sound.samples.size();
  double running = 0;
  double loudest = 0;
  for (std::size_t i = 0; i < count; ++i) {
    running += static_cast<double>(sound.samples[i]) * sound.samples[i];
    if (i >= window) running -= static_cast<double>(sound.samples[i - window]) * sound.samples[i - window];
    loudest = std::max(loudest, running);
  }
  return std::sqrt(loudest / static_cast<double>(std::min(window, count)));
}

std::optional<Decoded> DecodeWave(const fs::path& file) {
  SDL_AudioSpec spec;
  Uint8* bytes = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV(file.c_str(), &spec, &bytes, &length) == nullptr) return std::nullopt;
  Decoded sound{spec.freq, spec.channels, {}};
  if (spec.format == AUDIO_S16LSB) {
    const auto* pcm = reinterpret_cast<const Sint16*>(bytes);
    for (Uint32 i = 0; i < length / 2; ++i) sound.samples.push_back(pcm[i] / 32768.0f);
  }
  SDL_FreeWAV(bytes);
  if (sound.samples.empty()) return std::nullopt;
  return sound;
}

std::optional<Decoded> DecodeOgg(const fs::path& file) {
  OggVorbis_File vorbis;
  if (ov_fopen(file.c_str(), &vorbis) != 0) return std::nullopt;
  const vorbis_info* info = ov_info(&vorbis, -1);
  Decoded sound{static_cast<int>(info->rate), info->channels, {}};
  int section = 0;
  for (;;) {
    float** pcm = nullptr;
    const long frames = ov_read_float(&vorbis, &pcm, 4096, &section);
    if (frames <= 0) break;
    for (long f = 0; f < frames; ++f) {
      for (int c = 0; c < sound.channels; ++c) sound.samples.push_back(pcm[c][f]);
    }
  }
  ov_clear(&vorbis);
  if (sound.samples.empty()) return std::nullopt;
  return sound;
}

// The mixer opened as the game opens it, on the dummy driver: what it loads here, the game loads.
class MixerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudioDevice(22050, AUDIO_S16LSB, 2, 4096, nullptr, SDL_AUDIO_ALLOW_ANY_CHANGE), 0)
        << Mix_GetError();
  }
  static void TearDownTestSuite() {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
};

using SoundEffectsContentTest = MixerTest;

TEST_F(SoundEffectsContentTest, EveryEffectTheGamePlaysIsListedLoadsAndSitsInTheMix) {
  const fs::path folder = ProgramFolder() / "Sonidos";
  platform::IniFile list;
  ASSERT_TRUE(list.load(folder / "Sonidos.ini"));
  EXPECT_LE(list.sections().size(), 100u);  // the sound table's capacity
  std::vector<double> loudness;
  for (const char* name :
       {"MenuMover", "MenuAceptar", "MenuCancelar", "MenuStart", "Pause", "CogerArma", "JugadorEntra",
        "JugadorSale", "CogerCapsula", "Vida", "ColisionBarrera", "Resucitar", "DisparoNormal", "Ripple",
        "Laser", "Meteo", "Screw", "UpLaser", "Muerte", "Explosion1", "Explosion2", "Explosion3", "Explosion4",
        "DisparoFallado", "DisparoEnemigo", "Disparo1", "Disparo2", "Disparo3", "RobarOption", "Esqueleto",
        "BurbujaRota", "ColumnaCae", "ColumnaToque", "ColumnaRota", "CHAT", "ERROR"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(list.hasSection(name));
    const auto file = platform::resolveName(folder, list.readString(name, "Fichero", ""));
    ASSERT_TRUE(file.has_value());
    const int volumen = list.readInteger(name, "Volumen", 100);
    EXPECT_GE(volumen, 30);
    EXPECT_LE(volumen, 100);
    const int canal = list.readInteger(name, "Canal", -1);
    EXPECT_GE(canal, -1);
    EXPECT_LE(canal, 31);

    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(file->c_str(), "rb"), 1);
    EXPECT_NE(chunk, nullptr) << Mix_GetError();
    Mix_FreeChunk(chunk);

    const auto sound = DecodeWave(*file);
    ASSERT_TRUE(sound.has_value());
    // Short and punchy: loud within its first 10 ms, over within two seconds, and silent at its very
    // end, so a sound cut off or played to its end never clicks.
    EXPECT_GT(sound->seconds(), 0.05);
    EXPECT_LT(sound->seconds(), 2.0);
    const auto tenMs = static_cast<std::size_t>(sound->rate / 100 * sound->channels);
    EXPECT_GT(Decibels(Peak(sound->samples, 0, tenMs)), -20.0);
    EXPECT_LT(Decibels(std::fabs(sound->samples.back())), -50.0);
    // No clipping.
    EXPECT_LT(Peak(sound->samples, 0, sound->samples.size()), 0.9);
    loudness.push_back(Decibels(LoudestRms(*sound, 0.05) * volumen / 100.0));
  }
  // As the mixer plays them: none drowns the others and none is lost under them.
  const auto [quietest, loudest] = std::minmax_element(loudness.begin(), loudness.end());
  EXPECT_LT(*loudest - *quietest, 12.0);
  EXPECT_GT(*quietest, -24.0);
}

using MusicContentTest = MixerTest;

TEST_F(MusicContentTest, TheListedTracksAndTheSkinsTracksExistAndLoad) {
  const fs::path musica = ProgramFolder() / "Musica";
  platform::IniFile list;
  ASSERT_TRUE(list.load(musica / "Musicas.ini"));
  std::vector<std::string> files;
  for (const char* name : {"Menu", "Chat", "GameOver", "FinNivel"}) {
    EXPECT_TRUE(list.hasSection(name)) << name;
    files.push_back(list.readString(name, "Fichero", ""));
  }
  for (const auto& entry : fs::directory_iterator(ProgramFolder() / "Skins")) {
    platform::IniFile skin;
    ASSERT_TRUE(skin.load(entry.path()));
    for (const std::string& section : skin.sections()) {
      if (section.rfind("menu_music_", 0) == 0) files.push_back(skin.readString(section, "file", ""));
    }
    files.push_back(skin.readString("chat", "music", ""));
  }
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    const auto path = platform::resolveName(musica, file);
    ASSERT_TRUE(path.has_value());
    Mix_Music* music = Mix_LoadMUS(path->c_str());
    EXPECT_NE(music, nullptr) << Mix_GetError();
    Mix_FreeMusic(music);
  }
}

// Each stage of ours names its tracks in Config.ini, its first one its own; they must be inside its Musicas
// folder (in the archive, for a zipped stage), long enough to play under a stage.
TEST_F(MusicContentTest, EveryStageMusicEntryNamesALongTrackInsideTheStage) {
  const testing::TempDir scratch;
  const fs::path mapas = ProgramFolder() / "Mapas";
  fs::create_directories(scratch / "Mapas");
  std::vector<fs::path> stages;
  for (const auto& entry : fs::directory_iterator(mapas)) {
    if (entry.is_directory()) {
      if (entry.path().filename() != "_UNZIP") stages.push_back(entry.path());
      continue;
    }
    if (entry.path().extension() != ".zip") continue;
    fs::copy_file(entry.path(), scratch / "Mapas" / entry.path().filename());
    std::string error;
    const auto unpacked =
        stage::DescomprimirMapa(scratch / "Mapas", scratch / "Mapas" / entry.path().filename(), error);
    ASSERT_TRUE(unpacked.has_value()) << error;
    stages.push_back(unpacked->carpetaMapa);
  }
  EXPECT_EQ(stages.size(), 6u);
  std::set<std::string> firstTracks;  // each stage plays a tune of its own
  for (const fs::path& folder : stages) {
    SCOPED_TRACE(folder.filename().string());
    platform::IniFile config;
    ASSERT_TRUE(config.load(folder / "Config.ini"));
    const int count = config.readInteger("Datos", "NumMusicas", 0);
    EXPECT_GE(count, 1);
    EXPECT_TRUE(firstTracks.insert(config.readString("Musica1", "Nombre", "")).second);
    for (int n = 1; n <= count; ++n) {
      const std::string name = config.readString("Musica" + std::to_string(n), "Nombre", "");
      SCOPED_TRACE(name);
      const auto file = stage::FicheroEnSubcarpeta(folder, stage::kCarpetaMusicas, name);
      ASSERT_TRUE(file.has_value());
      Mix_Music* music = Mix_LoadMUS(file->c_str());
      EXPECT_NE(music, nullptr) << Mix_GetError();
      Mix_FreeMusic(music);
      const auto sound = DecodeOgg(*file);
      ASSERT_TRUE(sound.has_value());
      EXPECT_GE(sound->seconds(), 60.0);
    }
  }
}

// The largest second difference (the bend of the wave) across the loop point, and the level of the
// bends anywhere in the track that only one sample in a thousand passes. A click is a bend far
// beyond what the music itself makes.
struct Seam {
  double bend = 0;
  double usualLargest = 0;
};

Seam SeamOf(const Decoded& sound, int channel) {
  const std::size_t n = sound.frames();
  const auto x = [&](std::size_t i) { return static_cast<double>(sound.at((i + n) % n, channel)); };
  std::vector<double> bends;
  for (std::size_t i = 1; i + 1 < n; ++i) bends.push_back(std::fabs(x(i + 1) - 2 * x(i) + x(i - 1)));
  const std::size_t rank = bends.size() - bends.size() / 1000;
  std::nth_element(bends.begin(), bends.begin() + static_cast<std::ptrdiff_t>(rank), bends.end());
  Seam seam;
  seam.usualLargest = bends[rank];
  for (std::size_t i : {n - 1, n, n + 1}) seam.bend = std::max(seam.bend, std::fabs(x(i + 1) - 2 * x(i) + x(i - 1)));
  return seam;
}

struct TrackCase {
  const char* file;
  bool inStageFolder;  // the tracks our stages carry, ready for the stages that name them
  bool loops;
  double minSeconds;
  double maxSeconds;
};

TEST(MusicTracksTest, EachTrackIsLongEnoughCleanAndLoopsWithoutAClick) {
  const fs::path stageMusic = VANTRIX_STAGE_MUSIC_DIR;
  const TrackCase cases[] = {
      {"title.ogg", false, true, 45, 300},   {"menu.ogg", false, true, 30, 300},
      {"chat.ogg", false, true, 45, 300},    {"gameover.ogg", false, false, 3, 15},
      {"finnivel.ogg", false, false, 3, 15}, {"stage1.ogg", true, true, 60, 300},
      {"stage2.ogg", true, true, 60, 300},   {"boss.ogg", true, true, 60, 300},
      {"hive.ogg", true, true, 60, 300},     {"storm.ogg", true, true, 60, 300},
      {"ruins.ogg", true, true, 60, 300},    {"citadel.ogg", true, true, 60, 300},
  };
  for (const TrackCase& c : cases) {
    SCOPED_TRACE(c.file);
    const auto sound = DecodeOgg((c.inStageFolder ? stageMusic : ProgramFolder() / "Musica") / c.file);
    ASSERT_TRUE(sound.has_value());
    EXPECT_EQ(sound->channels, 2);
    EXPECT_GE(sound->seconds(), c.minSeconds);
    EXPECT_LE(sound->seconds(), c.maxSeconds);
    const double peak = Peak(sound->samples, 0, sound->samples.size());
    EXPECT_LT(peak, 0.95);  // no clipping, encoder overshoot included
    EXPECT_GT(peak, 0.5);   // mastered, not left quiet
    if (c.loops) {
      for (int channel = 0; channel < 2; ++channel) {
        const Seam seam = SeamOf(*sound, channel);
        EXPECT_LT(seam.bend, seam.usualLargest) << "channel " << channel;
      }
      // And no gap: the level a moment before the end is the level a moment after the start.
      const auto window = static_cast<std::size_t>(sound->rate / 20 * sound->channels);
      const std::size_t count = sound->samples.size();
      const double end = Decibels(Peak(sound->samples, count - window, count));
      const double start = Decibels(Peak(sound->samples, 0, window));
      EXPECT_LT(std::fabs(end - start), 12.0);
      EXPECT_GT(end, -40.0);
    } else {
      // A one-shot rings out into silence.
      const auto tail = static_cast<std::size_t>(sound->rate / 50 * sound->channels);
      EXPECT_LT(Decibels(Peak(sound->samples, sound->samples.size() - tail, sound->samples.size())), -40.0);
    }
  }
}

}  // namespace
}  // namespace vantrix::content
