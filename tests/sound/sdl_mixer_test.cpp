/*
 * Runs the sound engine on the real SDL2_mixer through SdlMixer, with a temporary folder of
 * generated tone WAVs and list files written before each test. Each test drives the engine only
 * through its public calls and then checks the mixer's own state with Mix_Playing,
 * Mix_PlayingMusic and Mix_FadingMusic. It also checks the text handed to the report callback,
 * which the fixture collects in reports.
 */
#include "sound/sdl_mixer.h"

#include <SDL_mixer.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sound/sound_engine.h"
#include "support/temp_dir.h"
#include "support/tone_wav.h"

// The engine on SDL2_mixer itself, with SDL's dummy audio driver: the device opens and mixes into
// nothing, so loading, channels, volumes and music run as they do with a sound card.
namespace vantrix::sound {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using vantrix::testing::ToneWav;

class SdlEngineTest : public ::testing::Test {
 protected:
  // The report callback drops its code argument and keeps only the text. The 100 and 15 bound the
  // sound and music tables, as the engine tests show with smaller sizes.
  SdlEngineTest()
      : engine_(true, true, 100, 15, [this](int, std::string_view text) { reports.emplace_back(text); },
                std::make_unique<SdlMixer>()) {
    dir.write("Sonidos/shot.wav", ToneWav(150, 880));
    // SHOT.WAV only matches shot.wav on disk by ignoring case. Canal=40 lies past the last of the
    // 32 channels.
    dir.write("Sonidos/Sonidos.ini",
              "[DisparoNormal]\r\nFichero=SHOT.WAV\r\nVolumen=80\r\n[Laser]\r\nFichero=shot.wav\r\nCanal=40\r\n");
    dir.write("Musica/a.wav", ToneWav(1000, 220));
    dir.write("Musica/b.wav", ToneWav(1000, 330));
    dir.write("Musica/Musicas.ini", "[A]\r\nFichero=a.wav\r\n[B]\r\nFichero=b.wav\r\n");
  }

  vantrix::testing::TempDir dir;
  std::vector<std::string> reports;
  // Declared after dir and reports, so both exist before the engine's callback can use reports.
  // The engine is destroyed first, so it frees its sounds before the folder goes.
  TBRMSonidoEngine engine_;
};

TEST_F(SdlEngineTest, PlaysSoundsOnTheChannelsTheListGives) {
  ASSERT_TRUE(engine_.Inicializado());
  engine_.FijarVolumenSonidos(100);
  ASSERT_TRUE(engine_.CargarSonidosFicheroIni(dir / "Sonidos/Sonidos.ini", dir / "Sonidos"));
  // Canal=40 is clamped to channel 31.
  EXPECT_EQ(engine_.ReproducirSonido("laser"), 31);
  // A sound without Canal takes the first free channel. The 150 ms tone still holds channel 0 when
  // the second play starts, so that one gets channel 1.
  EXPECT_EQ(engine_.ReproducirSonido("DisparoNormal"), 0);
  EXPECT_EQ(engine_.ReproducirSonido("DisparoNormal"), 1);
  EXPECT_EQ(Mix_Playing(-1), 3);
  // -1 only reads the volume: the Volumen=80 loaded at setting 100 comes back as 80.
  EXPECT_EQ(engine_.CambiarVolumenSonido("DisparoNormal", -1), 80);
  engine_.PararCanal(-1);
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_EQ(engine_.Started().TotalSounds(), 3);
  EXPECT_THAT(reports, IsEmpty());
}

TEST_F(SdlEngineTest, PlaysQueuesAndStopsMusic) {
  ASSERT_TRUE(engine_.CargarMusicasFicheroIni(dir / "Musica/Musicas.ini", dir / "Musica"));
  engine_.ReproducirMusica("A", -1, 0);
  EXPECT_TRUE(Mix_PlayingMusic());
  EXPECT_EQ(engine_.CambiarVolumenMusica(-1), 100);
  // Queued only: while A still plays, Update leaves it playing.
  engine_.ProximaMusica("B", -1, 0);
  engine_.Update();
  EXPECT_EQ(engine_.MusicaSonando(), "A");
  engine_.DetenerMusica(0);
  engine_.Update();
  EXPECT_EQ(engine_.MusicaSonando(), "B");
  EXPECT_TRUE(Mix_PlayingMusic());
  EXPECT_EQ(engine_.UltimaMusica(), "A");
}

// Without the engine's care both calls below would wait in the mixer for the ten-minute fade-out to
// end, and the test would run into its time limit.
TEST_F(SdlEngineTest, NeitherStartingNorFreeingWaitsForAFadeOut) {
  ASSERT_TRUE(engine_.CargarMusicasFicheroIni(dir / "Musica/Musicas.ini", dir / "Musica"));
  constexpr int kTenMinutes = 600'000;
  engine_.ReproducirMusica("A", -1, 0);
  engine_.DetenerMusica(kTenMinutes);
  ASSERT_EQ(Mix_FadingMusic(), MIX_FADING_OUT);
  engine_.ReproducirMusica("B", -1, 0);
  // Starting B ended the ten-minute fade instead of waiting behind it.
  EXPECT_EQ(Mix_FadingMusic(), MIX_NO_FADING);
  EXPECT_TRUE(Mix_PlayingMusic());
  engine_.DetenerMusica(kTenMinutes);
  engine_.FijarMusicaOn(false);
  engine_.BorrarMusica("B");
  EXPECT_FALSE(Mix_PlayingMusic());
}

// Each unreadable file gets its own report with its full path. The failed sound has no entry to
// play.
TEST_F(SdlEngineTest, FilesTheMixerCannotReadAreReportedAndSkipped) {
  dir.write("Musica/bad.ogg", "not a sound at all");
  dir.write("Sonidos/bad.wav", "RIFF? no");
  EXPECT_FALSE(engine_.CargarMusica("Bad", dir / "Musica/bad.ogg"));
  EXPECT_FALSE(engine_.CargarSonido("Bad", dir / "Sonidos/bad.wav", 100, -1));
  EXPECT_THAT(reports, ElementsAre("Can not Load Music File: " + (dir / "Musica/bad.ogg").string(),
                                   "Can not Load Sound File: " + (dir / "Sonidos/bad.wav").string()));
  EXPECT_TRUE(engine_.MusicaOn());
  EXPECT_EQ(engine_.ReproducirSonido("Bad"), -1);
}

}  // namespace
}  // namespace vantrix::sound
