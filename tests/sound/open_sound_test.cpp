/*
 * Checks OpenSound on the scripted mixer against a scratch program folder that lists one effect
 * and one track. It covers three cases: volumes applied on an open device before the lists load, a
 * silent engine that still reports the player's settings when the device fails or both switches
 * are off, and list entries that fail being logged while the rest load. LogCapture records the
 * "[SOUND]" lines each case expects.
 */
#include "sound/open_sound.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "shell/log_capture.h"
#include "sound/fake_mixer.h"
#include "support/temp_dir.h"

namespace vantrix::sound::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

constexpr const char* kSilent = "[SOUND] No sound engine: the game runs silently";

// A program folder with one effect and one track in its lists.
class OpenSoundTest : public ::testing::Test {
 protected:
  OpenSoundTest() {
    // Each list is an ini file whose section name is the sound's name and whose Fichero key names
    // the file in the same folder.
    program.write("Sonidos/Sonidos.ini", "[Disparo]\nFichero=disparo.wav\nVolumen=100\n");
    program.write("Sonidos/disparo.wav", "RIFF");
    program.write("Musica/Musicas.ini", "[Menu]\nFichero=menu.ogg\n");
    program.write("Musica/menu.ogg", "OggS");
  }
  std::unique_ptr<Sound> Open(const SoundSettings& ajustes) {
    return OpenSound(ajustes, program.path(), std::make_unique<FakeMixer>(script));
  }

  vantrix::testing::TempDir program;
  MixerScript script;  // outlives what Open returns
};

TEST_F(OpenSoundTest, AnOpenDeviceGetsThePlayersVolumesBeforeTheListsLoad) {
  vantrix::testing::LogCapture log;
  const std::unique_ptr<Sound> sonido = Open({true, true, 50, 50});
  // Lookups ignore case: "DISPARO" finds [Disparo] and "menu" finds [Menu].
  EXPECT_TRUE(sonido->ExisteSonido("DISPARO"));
  EXPECT_TRUE(sonido->ExisteMusica("menu"));
  EXPECT_EQ(script.chunkVolumes["disparo.wav"], 64);  // 100 × 1.27 × 50%, the tie 63.5 to even
  EXPECT_EQ(script.musicVolume, 64);                  // the music follows the setting from the start
  EXPECT_EQ(sonido->VolumenSonidos(), 50);
  EXPECT_EQ(sonido->VolumenMusica(), 50);
  // The first free channel of the scripted mixer is 0.
  EXPECT_EQ(sonido->ReproducirSonido("Disparo"), 0);
  EXPECT_EQ(sonido->Started().Sounds("DISPARO"), 1);
  EXPECT_THAT(log.lines(), IsEmpty());
}

struct Silent {
  const char* what;
  bool openFails;
  SoundSettings ajustes;
  std::vector<std::string> lines;
};

TEST_F(OpenSoundTest, WithoutADeviceTheGameRunsSilentlyAndKeepsThePlayersSettings) {
  const Silent cases[] = {
      {"no device", true, {true, false, 40, 70}, {"[SOUND] Can not Init SDL Mixer : no audio device", kSilent}},
      {"both switches off", false, {false, false, 10, 90}, {kSilent}},
  };
  for (const Silent& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh script per case, so openFails and the recorded calls do not carry over.
    script = MixerScript{};
    script.openFails = c.openFails;
    vantrix::testing::LogCapture log;
    const std::unique_ptr<Sound> sonido = Open(c.ajustes);
    EXPECT_THAT(log.lines(), ElementsAreArray(c.lines));
    EXPECT_FALSE(sonido->ExisteSonido("Disparo"));
    // With no engine behind it, playing reports -1 as no channel was started.
    EXPECT_EQ(sonido->ReproducirSonido("Disparo"), -1);
    // The settings writer may store them back: a missing device must not switch the player's sound off.
    EXPECT_EQ(sonido->SonidosOn(), c.ajustes.sonidosOn);
    EXPECT_EQ(sonido->MusicaOn(), c.ajustes.musicaOn);
    EXPECT_EQ(sonido->VolumenSonidos(), c.ajustes.volumenSonidos);
    EXPECT_EQ(sonido->VolumenMusica(), c.ajustes.volumenMusica);
    // Neither list was loaded in a silent run.
    EXPECT_THAT(script.calls, ::testing::Not(Contains("LoadChunk disparo.wav")));
  }
}

TEST_F(OpenSoundTest, ListEntriesThatFailAreLoggedAndTheRestLoads) {
  // Three tracks: one loads, roto.ogg exists but is marked unloadable, falta.ogg has no file. Each
  // failure is logged in list order and only Menu remains.
  program.write("Musica/Musicas.ini", "[Menu]\nFichero=menu.ogg\n[Roto]\nFichero=roto.ogg\n[Falta]\nFichero=falta.ogg\n");
  program.write("Musica/roto.ogg", "junk");
  script.unloadable.insert("roto.ogg");
  vantrix::testing::LogCapture log;
  const std::unique_ptr<Sound> sonido = Open({true, true, 25, 100});
  EXPECT_THAT(log.lines(), ElementsAre("[SOUND] Can not Load Music File: " + (program / "Musica/roto.ogg").string(),
                                       "[SOUND] File not exist: " + (program / "Musica/").string() + "falta.ogg"));
  EXPECT_TRUE(sonido->ExisteMusica("Menu"));
  EXPECT_TRUE(sonido->MusicaOn());
}

}  // namespace
}  // namespace vantrix::sound::testing
