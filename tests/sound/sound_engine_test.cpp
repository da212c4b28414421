/*
 * Tests the sound engine against the scripted mixer of the EngineTest fixture. Create builds an
 * engine on the script with its switches and table sizes, File writes a file and gives its path,
 * and Play and LoadMusic are shortcuts for playing and loading tracks. The script records each
 * mixer call as text in calls, with the current track, the music and chunk volumes, the freed
 * files and a clock that Advance moves. It also counts in stalls the waits the tests expect never
 * to happen.
 */
#include "sound/sound_engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/log_capture.h"
#include "sound/engine_fixture.h"

namespace vantrix::sound::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The device.

TEST_F(EngineTest, OpensTheDeviceAsAskedAndSetsTheMusicVolume) {
  // By default Create turns both switches on, so the device opens at once.
  TBRMSonidoEngine& e = Create();
  EXPECT_TRUE(e.Inicializado());
  // The order is init audio, open the device, then allocate 32 channels. The numbers are the open
  // arguments as the script records them.
  EXPECT_THAT(script.calls, ElementsAre("InitAudio", "OpenDevice 22050 32784 2 4096 7", "AllocateChannels 32"));
  // 127 is the mixer value for 100 percent.
  EXPECT_EQ(script.musicVolume, 127);
  EXPECT_THAT(reports, IsEmpty());
}

TEST_F(EngineTest, WithBothSwitchesOffTheMixerIsNeverTouched) {
  // With both switches off at creation, no device is opened and every later call returns without
  // touching the script.
  TBRMSonidoEngine& e = Create(false, false);
  File("Musica/a.ogg");
  File("Sonidos/shot.wav");
  EXPECT_TRUE(e.CargarMusica("A", dir / "Musica/a.ogg"));  // nothing to load into: no failure either
  EXPECT_TRUE(e.CargarSonido("Shot", dir / "Sonidos/shot.wav", 100, -1));
  e.FijarSonidosOn(true);  // too late: the device opens only at creation
  e.FijarMusicaOn(true);
  EXPECT_EQ(e.ReproducirSonido("Shot"), -1);
  e.ProximaMusica("A", -1, 500);
  e.Update();
  Play("A");
  e.DetenerMusica(500);
  e.PausarMusica();
  e.PararCanal(-1);
  // With no mixer, the volume read back is 0.
  EXPECT_EQ(e.CambiarVolumenMusica(-1), 0);
  EXPECT_FALSE(e.Inicializado());
  EXPECT_THAT(script.calls, IsEmpty());
}

// Each case fails one device step and lists the single report and the exact mixer calls expected.
struct DeviceFailure {
  bool initFails;
  bool openFails;
  std::string report;
  std::vector<std::string> calls;
};

TEST_F(EngineTest, ADeviceThatDoesNotOpenIsReportedAndLeavesTheSwitchesAsSet) {
  // A failed init stops before OpenDevice. A failed open closes the device it half opened.
  const DeviceFailure cases[] = {
      {true, false, "Can not Init SDL Audio\r\nno audio device", {"InitAudio"}},
      {false, true, "Can not Init SDL Mixer\r\nno audio device",
       {"InitAudio", "OpenDevice 22050 32784 2 4096 7", "CloseDevice"}},
  };
  for (const DeviceFailure& c : cases) {
    // Each case starts on a fresh script and report list, so ElementsAre sees only its own report.
    Reset();
    script.initFails = c.initFails;
    script.openFails = c.openFails;
    TBRMSonidoEngine& e = Create();
    EXPECT_FALSE(e.Inicializado());
    EXPECT_THAT(reports, ElementsAre(c.report));
    // codes collects the code argument of the report callback.
    EXPECT_THAT(codes, ElementsAre(TBRMSonidoEngine::kCodError));
    EXPECT_THAT(script.calls, ::testing::ElementsAreArray(c.calls));
    // The settings writer stores these back: a missing device must not switch the player's sound off.
    EXPECT_TRUE(e.SonidosOn());
    EXPECT_TRUE(e.MusicaOn());
    // After a failed open, plays and updates must not reach the mixer, so only calls from here on
    // are checked.
    script.ForgetCalls();
    EXPECT_EQ(e.ReproducirSonido("Shot"), -1);
    e.Update();
    EXPECT_THAT(script.calls, IsEmpty());
  }
}

// List files and names.

TEST_F(EngineTest, SoundListLoadsEachSectionWithItsChannelClamped) {
  // The sounds play in the order of channels below, so a channel one sound leaves busy is not free
  // for the next.
  TBRMSonidoEngine& e = Create();
  for (const char* file : {"a.wav", "b.wav", "c.wav", "d.wav", "e.wav"}) File(std::string("Sonidos/") + file);
  // Canal is clamped into 0..31 and fixes the channel. Without Canal a sound takes a free channel.
  // The Fichero value is trimmed, and an empty one is skipped without a report.
  dir.write("Sonidos/Sonidos.ini",
            "[Alto]\r\nFichero=a.wav\r\nCanal=40\r\n"
            "[Bajo]\r\nFichero=b.wav\r\nCanal=-5\r\n"
            "[Fijo]\r\nFichero= c.wav \r\nCanal=7\r\n"
            "[Libre]\r\nFichero=d.wav\r\n"
            "[Vacio]\r\nFichero=\r\n"
            "[Cero]\r\nFichero=e.wav\r\nCanal=0\r\n");
  ASSERT_TRUE(e.CargarSonidosFicheroIni(dir / "Sonidos/Sonidos.ini", dir / "Sonidos"));
  EXPECT_FALSE(e.ExisteSonido("Vacio"));
  // Libre gets channel 1 because Bajo still holds 0. Cero still plays on 0 because a fixed channel
  // cuts what it plays.
  const std::pair<const char*, int> channels[] = {{"Alto", 31}, {"Bajo", 0}, {"Fijo", 7}, {"Libre", 1}, {"Cero", 0}};
  for (const auto& [name, channel] : channels) EXPECT_EQ(e.ReproducirSonido(name), channel) << name;
  EXPECT_THAT(reports, IsEmpty());
}

TEST_F(EngineTest, NamesAreFoundInAnyCase) {
  TBRMSonidoEngine& e = Create();
  File("Sonidos/menu.wav");
  File("Musica/menu.ogg");
  dir.write("Sonidos/Sonidos.ini", "[MenuMover]\nFichero=menu.wav\n");
  dir.write("Musica/Musicas.ini", "[GameOver]\nFichero=menu.ogg\n");
  e.CargarSonidosFicheroIni(dir / "Sonidos/Sonidos.ini", dir / "Sonidos");
  e.CargarMusicasFicheroIni(dir / "Musica/Musicas.ini", dir / "Musica");
  EXPECT_TRUE(e.ExisteSonido("MENUMOVER"));
  EXPECT_EQ(e.ReproducirSonido("menumover"), 0);
  EXPECT_TRUE(e.ExisteMusica("gameover"));
  Play("gAmEoVeR");
  EXPECT_EQ(script.music, "menu.ogg");
  // Names are kept upper-cased, so the playing track reads back in capitals.
  EXPECT_EQ(e.MusicaSonando(), "GAMEOVER");
}

// One Fichero value of a one-section music list, and whether it must load.
struct ListEntry {
  std::string fichero;  // as the list file gives it
  bool loads;
};

// List entries are plain names inside their folder, matched ignoring case the way files written on
// another system name them; a name that points out of the folder is no file of the list.
TEST_F(EngineTest, ListFileNamesResolveIgnoringCaseAndStayInsideTheirFolder) {
  File("Musica/Stage_One.ogg");
  File("Musica/sub/Deep.ogg");
  File("outside.ogg");
  // Backslash works as a separator like slash. A folder name, a path with "..", an absolute path
  // and a missing name all fail to load.
  const ListEntry cases[] = {
      {"Stage_One.ogg", true}, {"STAGE_ONE.OGG", true}, {"stage_one.ogg", true},  {"sub\\deep.OGG", true},
      {"sub/DEEP.ogg", true},  {"../outside.ogg", false}, {"missing.ogg", false}, {"sub", false},
      {(dir / "outside.ogg").string(), false},
  };
  for (const ListEntry& c : cases) {
    Reset();
    TBRMSonidoEngine& e = Create();
    // The list loads even when its entry fails: a bad entry costs only its own track and a report
    // naming folder and entry as written.
    dir.write("Musica/Musicas.ini", "[Track]\nFichero=" + c.fichero + "\n");
    EXPECT_TRUE(e.CargarMusicasFicheroIni(dir / "Musica/Musicas.ini", dir / "Musica"));
    EXPECT_EQ(e.ExisteMusica("Track"), c.loads) << c.fichero;
    if (c.loads) {
      EXPECT_THAT(reports, IsEmpty()) << c.fichero;
    } else {
      EXPECT_THAT(reports, ElementsAre("File not exist: " + (dir / "Musica/").string() + c.fichero));
      // A rejected name must never reach the mixer, even though outside.ogg exists.
      EXPECT_FALSE(script.Called("LoadMusic outside.ogg"));
    }
  }
}

TEST_F(EngineTest, AListWithoutFolderReadsFilesBesideItself) {
  TBRMSonidoEngine& e = Create();
  File("Sonidos/shot.wav");
  dir.write("Sonidos/Sonidos.ini", "[Shot]\nFichero=shot.wav\n");
  // An empty folder makes entries resolve beside the list file.
  EXPECT_TRUE(e.CargarSonidosFicheroIni(dir / "Sonidos/Sonidos.ini", ""));
  EXPECT_TRUE(e.ExisteSonido("Shot"));
}

TEST_F(EngineTest, AMissingListLoadsNothingAndIsNoFailure) {
  TBRMSonidoEngine& e = Create();
  // No list file is no failure and no report.
  EXPECT_TRUE(e.CargarSonidosFicheroIni(dir / "Sonidos/Sonidos.ini", dir / "Sonidos"));
  EXPECT_TRUE(e.CargarMusicasFicheroIni(dir / "Musica/Musicas.ini", dir / "Musica"));
  EXPECT_THAT(reports, IsEmpty());
}

TEST_F(EngineTest, AListThatIsNotUtf8IsLoggedAndStillRead) {
  vantrix::testing::LogCapture log;
  TBRMSonidoEngine& e = Create();
  File("Sonidos/ca\xc3\xb1on.wav");                                       // "cañon" on disk, UTF-8
  dir.write("Sonidos/Sonidos.ini", "[Ca\xf1on]\nFichero=ca\xf1on.wav\n");  // the same in Windows-1252
  File("Musica/a.ogg");
  // A comment line holding a byte that is not valid UTF-8 makes this list fail the UTF-8 check
  // too.
  dir.write("Musica/Musicas.ini", "; \xe9\n[Menu]\nFichero=a.ogg\n");
  e.CargarSonidosFicheroIni(dir / "Sonidos/Sonidos.ini", dir / "Sonidos");
  e.CargarMusicasFicheroIni(dir / "Musica/Musicas.ini", dir / "Musica");
  // The section name read as Windows-1252 becomes UTF-8, so the UTF-8 name finds it and its file
  // resolves.
  EXPECT_TRUE(e.ExisteSonido("Ca\xc3\xb1on"));
  EXPECT_TRUE(e.ExisteMusica("Menu"));
  EXPECT_THAT(log.lines(), ElementsAre("ERROR al leer el fichero de sonidos", "ERROR al leer el fichero de musicas"));
}

// Slots.

TEST_F(EngineTest, ReloadingANameReplacesItsSoundInTheSameSlot) {
  // A sound table of two slots.
  TBRMSonidoEngine& e = Create(true, true, 2, 15);
  ASSERT_TRUE(e.CargarSonido("Shot", File("Sonidos/old.wav"), 100, 5));
  ASSERT_TRUE(e.CargarSonido("Boom", File("Sonidos/boom.wav"), 100, -1));
  // The same name in another case replaces the old sound in its slot: the old chunk is freed and
  // the new channel 6 applies.
  ASSERT_TRUE(e.CargarSonido("SHOT", File("Sonidos/new.wav"), 100, 6));  // a full table still reloads
  EXPECT_THAT(script.freed, ElementsAre("old.wav"));
  EXPECT_EQ(e.ReproducirSonido("shot"), 6);
  EXPECT_TRUE(script.Called("PlayChannel 6 new.wav 0"));
  EXPECT_THAT(reports, IsEmpty());
}

TEST_F(EngineTest, ADeletedSoundLeavesTheOthersAndItsPlaceToTheNextName) {
  TBRMSonidoEngine& e = Create(true, true, 3, 15);
  e.CargarSonido("A", File("Sonidos/a.wav"), 100, -1);
  e.CargarSonido("B", File("Sonidos/b.wav"), 100, -1);
  e.CargarSonido("C", File("Sonidos/c.wav"), 100, -1);
  // Deleting a sound halts every channel first.
  e.BorrarSonido("b");
  EXPECT_TRUE(script.Called("HaltChannel -1"));
  EXPECT_FALSE(e.ExisteSonido("B"));
  EXPECT_EQ(e.ReproducirSonido("B"), -1);
  EXPECT_GE(e.ReproducirSonido("A"), 0);
  EXPECT_GE(e.ReproducirSonido("C"), 0);
  EXPECT_TRUE(e.CargarSonido("D", File("Sonidos/d.wav"), 100, -1));  // the table is full but for B's place
  EXPECT_GE(e.ReproducirSonido("D"), 0);
  // With all three slots taken again, a new name is refused and reported.
  EXPECT_FALSE(e.CargarSonido("E", File("Sonidos/e.wav"), 100, -1));
  EXPECT_THAT(reports, ElementsAre("Sound Index Out Of Range"));
  // BorrarSonidos empties the whole table, so E fits again.
  e.BorrarSonidos();
  EXPECT_FALSE(e.ExisteSonido("A"));
  EXPECT_TRUE(e.CargarSonido("E", File("Sonidos/e.wav"), 100, -1));
}

// The default music table holds 15 tracks.
TEST_F(EngineTest, ASixteenthTrackIsRefusedUntilOneIsDeleted) {
  TBRMSonidoEngine& e = Create();
  for (int i = 0; i < 15; ++i) {
    ASSERT_TRUE(e.CargarMusica("T" + std::to_string(i), File("Musica/t" + std::to_string(i) + ".ogg")));
  }
  EXPECT_FALSE(e.CargarMusica("Extra", File("Musica/extra.ogg")));
  EXPECT_THAT(reports, ElementsAre("Music Index Out Of Range"));
  EXPECT_FALSE(e.ExisteMusica("Extra"));
  e.BorrarMusica("T3");
  EXPECT_TRUE(e.CargarMusica("Extra", File("Musica/extra.ogg")));
  Play("Extra");
  EXPECT_EQ(script.music, "extra.ogg");
}

// Every stage loads its tracks as "Mapa1".."MapaN" and deletes them when it is freed; the places they
// leave must serve the next stage, or stage music runs out after a few stages.
TEST_F(EngineTest, TwentyStagesInARowEachPlayTheirOwnMusic) {
  TBRMSonidoEngine& e = Create();
  LoadMusic({{"Menu", "menu.ogg"}, {"GameOver", "over.ogg"}, {"FinNivel", "end.ogg"}, {"Chat", "chat.ogg"}});
  for (int stage = 1; stage <= 20; ++stage) {
    // 1 + stage % 5 gives one to five tracks, so places are freed and reused in uneven numbers;
    // stage 4, for example, loads five.
    const int tracks = 1 + stage % 5;
    for (int n = 1; n <= tracks; ++n) {
      const std::string file = "stage" + std::to_string(stage) + "_" + std::to_string(n) + ".ogg";
      ASSERT_TRUE(e.CargarMusica("Mapa" + std::to_string(n), File("Mapas/Musicas/" + file))) << file;
    }
    // The last track of the stage is queued with loops 0 behind a 500 ms fade-out. After the clock
    // passes 500 ms, Update starts it.
    e.ProximaMusica("Mapa" + std::to_string(tracks), 0, 500);
    e.DetenerMusica(500);
    script.Advance(500);
    e.Update();
    EXPECT_EQ(script.music, "stage" + std::to_string(stage) + "_" + std::to_string(tracks) + ".ogg");
    for (int n = 1; n <= tracks; ++n) e.BorrarMusica("Mapa" + std::to_string(n));
  }
  EXPECT_THAT(reports, IsEmpty());
  Play("Chat");
  EXPECT_EQ(script.music, "chat.ogg");
}

// A bad file costs its own track only: the switch the settings writer stores stays on.
TEST_F(EngineTest, AMusicFileThatFailsToLoadIsSkippedAndMusicStaysOn) {
  TBRMSonidoEngine& e = Create();
  // The script fails to load these two file names.
  script.unloadable = {"broken.ogg", "broken.wav"};
  File("Musica/broken.ogg");
  File("Musica/good.ogg");
  dir.write("Musica/Musicas.ini", "[Broken]\nFichero=broken.ogg\n[Good]\nFichero=good.ogg\n");
  EXPECT_TRUE(e.CargarMusicasFicheroIni(dir / "Musica/Musicas.ini", dir / "Musica"));
  EXPECT_FALSE(e.CargarSonido("Broken", File("Sonidos/broken.wav"), 100, -1));
  EXPECT_THAT(reports, ElementsAre("Can not Load Music File: " + (dir / "Musica/broken.ogg").string(),
                                   "Can not Load Sound File: " + (dir / "Sonidos/broken.wav").string()));
  EXPECT_TRUE(e.MusicaOn());
  Play("Broken");
  // A track that failed to load plays nothing.
  EXPECT_EQ(script.music, "");
  Play("Good");
  EXPECT_EQ(script.music, "good.ogg");
  e.BorrarMusica("Broken");  // its place goes back to the table even though nothing loaded
  EXPECT_FALSE(e.ExisteMusica("Broken"));
}

// Playing and stopping music.

TEST_F(EngineTest, PlayStartsWithOrWithoutFadeAndKeepsTheTrackBefore) {
  TBRMSonidoEngine& e = Create();
  LoadMusic({{"A", "a.ogg"}, {"B", "b.ogg"}});
  // Play takes name, loops and fade in ms. A fade of 0 plays directly and a longer one fades in.
  Play("A", 0, 0);
  Play("b", -1, 1000);
  EXPECT_TRUE(script.Called("PlayMusic a.ogg 0"));
  EXPECT_TRUE(script.Called("FadeInMusic b.ogg -1 1000"));
  EXPECT_EQ(e.MusicaSonando(), "B");
  EXPECT_EQ(e.UltimaMusica(), "A");
  // An unknown name leaves the current track.
  Play("Unknown");
  EXPECT_EQ(e.MusicaSonando(), "B");
  e.DetenerMusica(0);
  EXPECT_TRUE(script.Called("HaltMusic"));
  // Any fade above 0 stops with a fade-out.
  e.DetenerMusica(1);
  EXPECT_TRUE(script.Called("FadeOutMusic 1"));
}

// The game changes tracks by queueing the next one and fading the current one out.
TEST_F(EngineTest, AQueuedTrackStartsOnTheFirstUpdateAfterTheFadeOut) {
  TBRMSonidoEngine& e = Create();
  LoadMusic({{"Mapa1", "stage.ogg"}, {"FinNivel", "end.ogg"}});
  Play("Mapa1", -1, 500);
  e.ProximaMusica("FinNivel", 0, 500);
  e.DetenerMusica(500);
  // At 0 and then 300 ms the fade-out still runs, so the queue is kept and the old track plays on.
  e.Update();
  script.Advance(300);
  e.Update();
  EXPECT_EQ(script.music, "stage.ogg");
  EXPECT_EQ(e.ProxMusicaId(), "FinNivel");
  // At 500 ms the fade ends. Update starts the queued track with its own loops and fade, and
  // empties the queue.
  script.Advance(200);
  e.Update();
  EXPECT_EQ(script.music, "end.ogg");
  EXPECT_TRUE(script.Called("FadeInMusic end.ogg 0 500"));
  EXPECT_EQ(e.ProxMusicaId(), "");
  EXPECT_EQ(e.MusicaSonando(), "FINNIVEL");
  EXPECT_EQ(e.UltimaMusica(), "MAPA1");
  EXPECT_EQ(script.stalls, 0);
}

TEST_F(EngineTest, UpdateForgetsTheTrackOnceNothingPlays) {
  TBRMSonidoEngine& e = Create();
  LoadMusic({{"A", "a.ogg"}});
  Play("A", 0);
  e.Update();
  EXPECT_EQ(e.MusicaSonando(), "A");
  // The script ends the track as if it played out.
  script.EndTrack();
  e.Update();
  // Only the playing track is forgotten; the last track stays.
  EXPECT_EQ(e.MusicaSonando(), "");
  EXPECT_EQ(e.UltimaMusica(), "A");
}

// Starting a track at once does not empty the queue: a track queued before it still starts after the
// next stop.
TEST_F(EngineTest, AQueuedTrackOutlivesADirectStart) {
  TBRMSonidoEngine& e = Create();
  LoadMusic({{"Mapa1", "stage.ogg"}, {"Chat", "chat.ogg"}});
  Play("Mapa1", -1);
  e.ProximaMusica("Chat", -1, 500);  // entering the lobby
  e.DetenerMusica(500);
  // Starting Chat directly leaves the queued Chat in place.
  Play("Chat", -1, 500);  // the summary, in the same tick
  EXPECT_EQ(e.ProxMusicaId(), "Chat");
  e.Update();
  // While music plays, Update keeps the queue.
  EXPECT_EQ(e.ProxMusicaId(), "Chat");
  e.DetenerMusica(0);
  script.ForgetCalls();
  // Once stopped, the queued entry starts with its queued loops and fade.
  e.Update();
  EXPECT_THAT(script.calls, ElementsAre("FadeInMusic chat.ogg -1 500"));
  EXPECT_EQ(e.ProxMusicaId(), "");
}

// The mixer holds a start made during a fade-out until the fade ends; the main loop must not wait.
TEST_F(EngineTest, StartingOrFreeingMusicDuringAFadeOutDoesNotWaitForIt) {
  TBRMSonidoEngine& e = Create();
  LoadMusic({{"Mapa1", "stage.ogg"}, {"Chat", "chat.ogg"}});
  Play("Mapa1", -1);
  e.DetenerMusica(500);
  script.ForgetCalls();
  Play("Chat", -1, 500);
  // A HaltMusic before the fade-in ends the fade-out, so the mixer has no reason to hold the
  // start.
  EXPECT_THAT(script.calls, ElementsAre("HaltMusic", "FadeInMusic chat.ogg -1 500"));
  e.DetenerMusica(500);
  e.FijarMusicaOn(false);  // switched off while it fades: DetenerMusica does nothing any more
  e.BorrarMusica("Chat");
  EXPECT_EQ(script.stalls, 0);
}

// The switches set after creation, and whether Update must empty the queue.
struct SwitchCase {
  bool sonidosOn;
  bool musicaOn;
  bool dropsQueue;
};

TEST_F(EngineTest, WithMusicOffUpdateDropsTheQueueUnlessBothSwitchesAreOff) {
  // Music off with sounds on drops the queue. With both off, Update leaves it.
  const SwitchCase cases[] = {{true, false, true}, {false, false, false}};
  for (const SwitchCase& c : cases) {
    // Creating again replaces the engine of the case before.
    TBRMSonidoEngine& e = Create();
    LoadMusic({{"A", "a.ogg"}});
    e.FijarSonidosOn(c.sonidosOn);
    e.FijarMusicaOn(c.musicaOn);
    e.ProximaMusica("A", -1, 0);
    e.Update();
    EXPECT_EQ(script.music, "");
    EXPECT_EQ(e.ProxMusicaId().empty(), c.dropsQueue) << c.sonidosOn;
  }
}

TEST_F(EngineTest, SwitchingOffSilencesWhatComesButNotWhatPlays) {
  TBRMSonidoEngine& e = Create();
  LoadMusic({{"A", "a.ogg"}});
  e.CargarSonido("Shot", File("Sonidos/shot.wav"), 100, -1);
  Play("A");
  // The track already playing keeps playing; only later calls are silenced.
  e.FijarMusicaOn(false);
  e.FijarSonidosOn(false);
  script.ForgetCalls();
  EXPECT_EQ(e.ReproducirSonido("Shot"), -1);
  e.DetenerMusica(0);
  e.PausarMusica();
  e.ReanudarMusica();
  // With the switches off, volume calls change nothing and return 0.
  EXPECT_EQ(e.CambiarVolumenMusica(50), 0);
  EXPECT_EQ(e.CambiarVolumenSonido("Shot", 50), 0);
  EXPECT_THAT(script.calls, IsEmpty());
  EXPECT_EQ(script.music, "a.ogg");
  // Music on again lets pause and resume reach the mixer even though sounds stay off.
  e.FijarMusicaOn(true);
  e.PausarMusica();
  e.ReanudarMusica();
  EXPECT_THAT(script.calls, ElementsAre("PauseMusic", "ResumeMusic"));
}

TEST_F(EngineTest, PlayReturnsTheChannelAndStopsByNameOrChannel) {
  TBRMSonidoEngine& e = Create();
  e.CargarSonido("Fixed", File("Sonidos/fixed.wav"), 100, 9);
  e.CargarSonido("Free", File("Sonidos/free.wav"), 100, -1);
  // The second argument is the loop count handed to PlayChannel.
  EXPECT_EQ(e.ReproducirSonido("Fixed", 2), 9);
  EXPECT_TRUE(script.Called("PlayChannel 9 fixed.wav 2"));
  // The free sound fills the 31 channels left beside 9.
  for (int i = 0; i < 31; ++i) EXPECT_GE(e.ReproducirSonido("Free"), 0);
  EXPECT_EQ(e.ReproducirSonido("Free"), -1);  // all 32 busy
  EXPECT_EQ(e.ReproducirSonido("Fixed"), 9);  // a fixed channel cuts what it played
  // A name stops its fixed channel.
  e.PararCanal("Fixed");
  EXPECT_TRUE(script.Called("HaltChannel 9"));
  e.PararCanal("Unknown");
  e.PararCanal(-1);
  EXPECT_EQ(script.calls.back(), "HaltChannel -1");
  EXPECT_EQ(e.ReproducirSonido(""), -1);
}

// Volumes.

TEST_F(EngineTest, MusicVolumeFollowsTheMusicSetting) {
  TBRMSonidoEngine& e = Create();
  EXPECT_EQ(e.CambiarVolumenMusica(100), 100);
  // Music volume is percent times the music setting: 100% of 100% is 127.
  EXPECT_EQ(script.musicVolume, 127);
  e.FijarVolumenMusica(50);
  EXPECT_EQ(e.CambiarVolumenMusica(100), 100);
  // 100% of 50% is 63.5, which rounds to the even 64.
  EXPECT_EQ(script.musicVolume, 64);
  // Read back, mixer 64 is 50 percent.
  EXPECT_EQ(e.CambiarVolumenMusica(-1), 50);
  EXPECT_EQ(script.musicVolume, 64);
}

TEST_F(EngineTest, SoundVolumeIsFixedAtLoadTime) {
  TBRMSonidoEngine& e = Create();
  e.FijarVolumenSonidos(25);
  File("Sonidos/a.wav");
  File("Sonidos/b.wav");
  dir.write("Sonidos/Sonidos.ini", "[A]\nFichero=a.wav\nVolumen=80\n[B]\nFichero=b.wav\n");
  e.CargarSonidosFicheroIni(dir / "Sonidos/Sonidos.ini", dir / "Sonidos");
  EXPECT_EQ(script.chunkVolumes["a.wav"], 25);  // 80 × 1.27 × 25%
  EXPECT_EQ(script.chunkVolumes["b.wav"], 32);  // 100 × 1.27 × 25%
  EXPECT_EQ(e.CambiarVolumenSonido("A", -1), 20);  // 25 (80 × 1.27 × 25%) back in percent
  e.FijarVolumenSonidos(100);
  EXPECT_EQ(e.CambiarVolumenSonido("A", -1), 20);  // a new setting reaches only sounds loaded later
  // A change returns the percent it replaces and sets the new one without the sound setting: the
  // next read gives 100.
  EXPECT_EQ(e.CambiarVolumenSonido("A", 100), 20);
  EXPECT_EQ(e.CambiarVolumenSonido("A", -1), 100);
  // An unknown name returns 0.
  EXPECT_EQ(e.CambiarVolumenSonido("Unknown", 100), 0);
}

// What a headless run reports.

TEST_F(EngineTest, TheTallyCountsWhatReallyStarted) {
  // Only sounds and tracks that really start are counted, by upper-cased name.
  TBRMSonidoEngine& e = Create();
  LoadMusic({{"Mapa1", "stage.ogg"}});
  e.CargarSonido("DisparoNormal", File("Sonidos/shot.wav"), 100, 3);
  e.ReproducirSonido("DisparoNormal");
  e.ReproducirSonido("disparonormal");
  e.ReproducirSonido("Explosion1");  // not in the list: silent, not counted
  e.ProximaMusica("Mapa1", -1, 500);
  e.Update();
  // A play with sounds switched off is not counted.
  e.FijarSonidosOn(false);
  e.ReproducirSonido("DisparoNormal");
  EXPECT_EQ(e.Started().Sounds("DisparoNormal"), 2);
  EXPECT_EQ(e.Started().Sounds("Explosion1"), 0);
  // The queued track started by Update counts once.
  EXPECT_EQ(e.Started().Music("mapa1"), 1);
  EXPECT_EQ(e.Started().TotalSounds(), 2);
  EXPECT_EQ(e.Started().Summary(), "sounds: DISPARONORMAL=2; music: MAPA1=1");
}

TEST_F(EngineTest, FreeingTheEngineStopsAndFreesEverything) {
  TBRMSonidoEngine& e = Create();
  LoadMusic({{"A", "a.ogg"}});
  e.CargarSonido("Shot", File("Sonidos/shot.wav"), 100, -1);
  Play("A");
  e.DetenerMusica(500);
  // The old engine must free every track and chunk and close the device without waiting for the
  // fade-out set above.
  Create(false, false);  // frees the first engine
  EXPECT_THAT(script.freed, ::testing::UnorderedElementsAre("a.ogg", "shot.wav"));
  EXPECT_EQ(script.stalls, 0);
  EXPECT_TRUE(script.Called("CloseDevice"));
}

}  // namespace
}  // namespace vantrix::sound::testing
