/*
 * Tests skins for the title screen and the lobby. Ini text is parsed into a TSkin with defaults,
 * clamps and refused file names, and colour texts become TColor values. The title clock is
 * advanced, along with its pictures moving between waypoints, animating and fading, and its music
 * started and stopped by time. Picture and music files are loaded into the image list and the
 * sound fake, and title pictures are drawn on a headless canvas. Parse goes through IniFile to
 * LeerSkin, so most cases state a skin as ini text.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/image_list.h"
#include "platform/ini_file.h"
#include "shell/log_capture.h"
#include "support/fake_sound.h"
#include "shell/skin_colour.h"
#include "shell/skin_load.h"
#include "shell/skin_parse.h"
#include "shell/skin_title.h"
#include "shell/skin_title_draw.h"
#include "support/temp_dir.h"

namespace vantrix::shell {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

TSkin Parse(std::string_view text) {
  platform::IniFile ini;
  ini.parse(text);
  return LeerSkin(ini);
}

TEST(SkinColourTest, TextsGiveTheirColour) {
  struct Case {
    std::string_view text;
    TColor expected;
  };
  // Pairs of hex digits fill bytes from the lowest up, so FF0000 puts FF in the lowest byte.
  // Exactly six characters with any bad digit give white. Other lengths stop at the first bad pair
  // and keep what was read before it.
  const Case cases[] = {
      {"-1", kSinColor},
      {"00FF00", 0x00FF00},        // green is the second byte
      {"00ff00", 0x00FF00},        // hex ignoring case
      {"FF0000", 0x0000FF},        // red is the lowest byte
      {"GGGGGG", 0xFFFFFF},        // six characters that are not hex: white
      {"0G0000", 0xFFFFFF},        // one bad digit is enough
      {"ZZ", 0},                   // no byte could be read: black
      {"80", 0x80},                // two digits: red only
      {"1234", 0x3412},            // four digits: red and green
      {"11223344", 0x44332211},    // eight digits fill all four bytes
      {"1122334455", 0x44332211},  // pairs beyond the fourth are ignored
      {"12G4", 0x12},              // reading stops at the first bad pair
      {"123", 0x12},               // an odd last digit is ignored
      {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ColorDeTexto(c.text), c.expected) << c.text;
  // ColorRGB swaps the bytes back to 0xRRGGBB order, and kSinColor maps to 0.
  EXPECT_EQ(ColorRGB(ColorDeTexto("FF8000")), 0xFF8000u);
  EXPECT_EQ(ColorRGB(kSinColor), 0u);
}

TEST(SkinParseTest, MissingFileGivesTheDefaults) {
  // Empty text acts like a missing file: every key takes its default.
  const TSkin skin = Parse("");
  EXPECT_EQ(skin.time_loop, 0);
  EXPECT_EQ(skin.menu_font.name, "verdana");
  EXPECT_EQ(skin.menu_font.color2, 0xFF0000);  // "0000FF": blue
  EXPECT_TRUE(skin.menu_font.bold);
  EXPECT_EQ(skin.menu_exit.y, 390);
  EXPECT_TRUE(skin.menu_picture.empty());
  EXPECT_EQ(skin.chat_music, "chat.mp3");
  EXPECT_EQ(skin.chat_cockpit.bmp, "cockpit.bmp");
  EXPECT_EQ(skin.chat_cockpit.x, -40);
  EXPECT_TRUE(skin.chat_cockpit.transparent);
  EXPECT_EQ(skin.chat_display.frames_h, 3);
  EXPECT_EQ(skin.chat_display.frames_v, 6);
  EXPECT_EQ(skin.chat_lcd_desc.x, 264);
  EXPECT_EQ(skin.chat_ply_led[4].bmp, "ledsright.bmp");
  EXPECT_EQ(skin.chat_ply_led[7].x, 570);
  EXPECT_EQ(skin.chat_ply_name[3].width, 85);
  EXPECT_EQ(skin.chat_menu_font.size2, 16);
  EXPECT_EQ(skin.chat_menu_pos.width, 160);
  EXPECT_EQ(skin.chat_stage_pos.width, 55);
  EXPECT_EQ(skin.chat_stage_bmp, "menustage.bmp");
  EXPECT_EQ(skin.chat_lives.bmp, "live.bmp");
  EXPECT_EQ(skin.chat_max_lives, 5);
}

TEST(SkinParseTest, KeysAreReadByTheSkinRules) {
  struct Case {
    std::string_view name;
    std::string_view ini;
    std::function<void(const TSkin&)> check;
  };
  const Case cases[] = {
      {"x02 missing stops the path at two waypoints",
       "[menu_picture_000]\nx00=10\ny00=20\nx01=30\ny01=40\nx03=50\n",
       [](const TSkin& s) {
         ASSERT_EQ(s.menu_picture.size(), 1u);
         const auto& pos = s.menu_picture[0].pos;
         ASSERT_EQ(pos.size(), 2u);
         EXPECT_EQ(pos[0].ini_x, 10);  // the first segment starts at its own point
         // ini_x and ini_y mark where a segment starts. Both segments start at point 0, since the
         // first segment starts at its own point.
         EXPECT_EQ(pos[1].ini_x, 10);
         EXPECT_EQ(pos[1].ini_y, 20);
         // The picture's starting position is its first waypoint.
         EXPECT_EQ(s.menu_picture[0].x, 10);
       }},
      {"pictures are read while their sections follow on",
       "[menu_picture_000]\n[menu_picture_001]\n[menu_picture_003]\n[chat_picture_00]\n",
       [](const TSkin& s) {
         // Sections 000 and 001 are read. 003 is not, because 002 is missing and breaks the run.
         EXPECT_EQ(s.menu_picture.size(), 2u);
         EXPECT_EQ(s.chat_picture.size(), 1u);
       }},
      {"a frame grid of 0 is read as 1",
       "[menu_picture_000]\nframes_h=0\nframes_v=-3\n[chat]\ndisplay_frames_h=0\n",
       [](const TSkin& s) {
         // Zero and negative counts both become 1.
         EXPECT_EQ(s.menu_picture[0].frames_h, 1);
         EXPECT_EQ(s.menu_picture[0].frames_v, 1);
         EXPECT_EQ(s.chat_display.frames_h, 1);
       }},
      {"volumes are clamped to 20..100", "[menu_music_00]\nvolumen=150\n[menu_music_01]\nvolumen=5\n",
       [](const TSkin& s) {
         ASSERT_EQ(s.menu_music.size(), 2u);
         EXPECT_EQ(s.menu_music[0].volumen, 100);
         EXPECT_EQ(s.menu_music[1].volumen, 20);
         // loop is -1 when the key is absent.
         EXPECT_EQ(s.menu_music[0].loop, -1);
       }},
      {"a 2 s fade to 200 gains 0.1 per ms", "[menu_picture_000]\nalpha=200\nfade_in=2\n",
       [](const TSkin& s) {
         // alpha 200 over a fade_in of 2 s is 200 / 2000 ms, which is 0.1 per ms.
         EXPECT_DOUBLE_EQ(s.menu_picture[0].inc_alpha, 0.1);
         EXPECT_DOUBLE_EQ(s.menu_picture[0].dec_alpha, 200);  // no fade: all at once
       }},
      {"integers in hex, reals with either separator",
       "[config]\ntime_loop=0x1E\n[menu]\noffline_x=$10\ntime_in=1,5\ntime_out=2.5\n"
       "[menu_picture_000]\nanim_spd00=8192\nspeed00=abc\n",
       [](const TSkin& s) {
         // 0x1E reads as 30 and $10 as 16. The comma in 1,5 is taken as a decimal point.
         EXPECT_EQ(s.time_loop, 30);
         EXPECT_EQ(s.menu_offline.x, 16);
         EXPECT_DOUBLE_EQ(s.menu_in, 1.5);
         EXPECT_DOUBLE_EQ(s.menu_out, 2.5);
         EXPECT_DOUBLE_EQ(s.menu_picture[0].pos[0].anim_spd, 1.0);  // frames per 8192 ms
         EXPECT_DOUBLE_EQ(s.menu_picture[0].pos[0].speed, 0);       // unreadable: the default
       }},
      {"a background colour is converted", "[menu_picture_000]\nbkcolor=FF0000\n",
       [](const TSkin& s) { EXPECT_EQ(s.menu_picture[0].color, 0x0000FF); }},
      {"file names that are not plain names are refused",
       "[menu_picture_000]\nbmp=../../etc/passwd\n[menu_picture_001]\nbmp=sub\\x.bmp\n"
       "[menu_picture_002]\nbmp=/abs.bmp\n[menu_music_00]\nfile=..\n"
       "[chat]\nmusic=a/b.mp3\ncockpit_bmp=C:cock.bmp\nplayer3_led_bmp=..\\led.bmp\nmenu_play_bmp=ok.bmp\n",
       [](const TSkin& s) {
         // Names with any path part (.., /, \, or a drive colon) are emptied, while a plain name
         // is kept.
         for (const auto& picture : s.menu_picture) EXPECT_EQ(picture.bmp, "");
         EXPECT_EQ(s.menu_music[0].fichero, "");
         EXPECT_EQ(s.chat_music, "");
         EXPECT_EQ(s.chat_cockpit.bmp, "");
         EXPECT_EQ(s.chat_ply_led[2].bmp, "");
         EXPECT_EQ(s.chat_play_bmp, "ok.bmp");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.check(Parse(c.ini));
  }
}

TEST(SkinParseTest, ExtremeIntegersAreHeldToScreenRanges) {
  const TSkin skin = Parse(
      "[chat]\nlcd_stage_name_x=2147483647\nlcd_stage_name_width=2147483647\nlcd_stage_name_y=-2147483648\n"
      "cockpit_frames_h=32767\ncockpit_frames_v=32767\n"
      "[menu_picture_000]\nx00=2147483647\nframes_h=300\nframes_v=300\n");
  // Coordinates and widths are held to the signed 16-bit range, -32768 to 32767.
  EXPECT_EQ(skin.chat_lcd_name.x, 32767);
  EXPECT_EQ(skin.chat_lcd_name.width, 32767);
  EXPECT_EQ(skin.chat_lcd_name.y, -32768);
  EXPECT_GT(skin.chat_lcd_name.x + skin.chat_lcd_name.width, 0) << "a box's right edge does not wrap";
  EXPECT_EQ(skin.chat_cockpit.frames_h, 32767);
  // frames_h and frames_v are limited together. 32767 across leaves 1 down, and 300 across allows
  // 109, since 300 × 109 = 32700 fits in 32767 while 300 × 110 = 33000 does not.
  EXPECT_EQ(skin.chat_cockpit.frames_v, 1);
  ASSERT_EQ(skin.menu_picture.size(), 1u);
  EXPECT_EQ(skin.menu_picture[0].x, 32767);
  EXPECT_EQ(skin.menu_picture[0].frames_h, 300);
  EXPECT_EQ(skin.menu_picture[0].frames_v, 109) << "300 x 109 frames still count in 16 bits";
}

TEST(SkinTitleTest, WithoutATimeLoopTheClockStaysAtZero) {
  TSkin skin = Parse("[menu_picture_000]\nbmp=a.bmp\n");
  // With no time_loop the clock does not advance, however many steps are given.
  for (int i = 0; i < 10; ++i) AvanzarRelojTitulo(skin, 15);
  EXPECT_EQ(skin.time, 0);
  EXPECT_TRUE(MenuVisible(skin));
  EXPECT_FALSE(AvanzarGraficoTitulo(skin.menu_picture[0], skin.time, 15));  // already past its window
}

TEST(SkinTitleTest, ClockRestartsWhenItReachesTheLoop) {
  TSkin skin = Parse("[config]\ntime_loop=2\n[menu]\ntime_in=1\ntime_out=2\n");
  // Steps are in ms. 0.999 s is still before the menu's time_in of 1 s, so the menu is hidden. One
  // more ms reaches 1 s and shows it. 1000 ms more reaches the loop at 2 s, and the clock starts
  // again at 0.
  AvanzarRelojTitulo(skin, 999);
  EXPECT_FALSE(MenuVisible(skin));
  AvanzarRelojTitulo(skin, 1);
  EXPECT_TRUE(MenuVisible(skin));
  AvanzarRelojTitulo(skin, 1000);
  EXPECT_EQ(skin.time, 0);
}

class TitlePictureTest : public ::testing::Test {
 protected:
  TSkinGrafico Picture(std::string_view keys) {
    // time_out=100 keeps the picture in its window for the whole span of these tests.
    TSkin skin = Parse("[menu_picture_000]\nbmp=a.bmp\ntime_out=100\n" + std::string(keys));
    return skin.menu_picture[0];
  }
  // Runs title ticks of `step` ms on one picture, with the clock advancing alongside.
  void Ticks(TSkinGrafico& picture, int ticks, double step) {
    for (int i = 0; i < ticks; ++i) {
      // The clock is kept in seconds while each step is in ms.
      time_ += step / 1000.0;
      AvanzarGraficoTitulo(picture, time_, step);
    }
  }
  double time_ = 0;
};

TEST_F(TitlePictureTest, SpeedOf512MovesOnePixelPerMsAndStopsOnArrival) {
  TSkinGrafico p = Picture("x00=100\ny00=100\nx01=300\ny01=100\nspeed01=512\n");
  Ticks(p, 1, 10);  // waypoint 0: arrives at once and moves on
  EXPECT_EQ(p.pos_actual, 1);
  Ticks(p, 10, 10);
  // speed 512 is one pixel per ms, so ten 10 ms ticks move 100 px, from 100 to 200.
  EXPECT_DOUBLE_EQ(p.x, 200);
  EXPECT_DOUBLE_EQ(p.y, 100);
  Ticks(p, 10, 10);
  EXPECT_DOUBLE_EQ(p.x, 300);
  Ticks(p, 50, 10);  // the last waypoint: it stays
  EXPECT_DOUBLE_EQ(p.x, 300);
  EXPECT_EQ(p.pos_actual, 1);
  // pos_time keeps growing while the picture rests at its last waypoint.
  EXPECT_GT(p.pos_time, 0.4);
}

TEST_F(TitlePictureTest, OvershootIsKeptAndWaitIsCountedFromArrival) {
  TSkinGrafico p = Picture("x00=0\nx01=25\nspeed01=512\nwait01=0.035\nx02=25\ny02=10\nspeed02=512\n");
  Ticks(p, 1, 10);
  Ticks(p, 3, 10);  // 10 px a tick: 10, 20, 30
  EXPECT_DOUBLE_EQ(p.x, 30);
  Ticks(p, 4, 10);  // arrived; 40 ms of wait, then the next segment starts at the point reached
  EXPECT_EQ(p.pos_actual, 2);
  EXPECT_DOUBLE_EQ(p.x, 25);
  // y is still 0: the tick that ends the wait only switches segments and places the picture on
  // waypoint 1.
  EXPECT_DOUBLE_EQ(p.y, 0);
}

TEST_F(TitlePictureTest, AnimationLoopsThenHoldsItsLastFrame) {
  // 1 frame per ms from 1 to 3, two loops.
  TSkinGrafico p = Picture("anim_spd00=8192\nanim_ini00=1\nanim_end00=3\nloops00=2\n");
  // AnimCount is set by hand, because parsing alone gives no frame count.
  p.AnimCount = 4;
  Ticks(p, 4, 1);  // 1, 2, 3, 4 > 3: first loop done
  EXPECT_EQ(p.num_loop, 1);
  // The first loop wraps back to anim_ini, which is 1.
  EXPECT_DOUBLE_EQ(p.AnimPos, 1);
  Ticks(p, 3, 1);
  EXPECT_EQ(p.num_loop, 2);
  // After the second and last loop the frame stops at anim_end, 3.
  EXPECT_DOUBLE_EQ(p.AnimPos, 3);
  Ticks(p, 5, 1);
  EXPECT_DOUBLE_EQ(p.AnimPos, 3);
}

TEST_F(TitlePictureTest, FadesInOverItsTimeAndOutAfterTimeOut) {
  TSkinGrafico p = Picture("alpha=200\nfade_in=2\nfade_out=1\n");
  // Set directly to 3 s, replacing the 100 s the fixture gives.
  p.time_out = 3;
  Ticks(p, 1, 10);
  // One 10 ms tick at 0.1 per ms gives alpha 1.
  EXPECT_NEAR(p.alpha, 1.0, 1e-9);
  Ticks(p, 199, 10);
  // 200 ticks make 2 s, the whole fade_in.
  EXPECT_NEAR(p.alpha, 200, 1e-9);
  Ticks(p, 101, 10);  // clock past 3 s: the fade-out starts
  EXPECT_LT(p.alpha, 200);
  Ticks(p, 100, 10);
  // The 1 s fade_out ends within the next 100 ticks, and alpha stops at exactly 0.
  EXPECT_EQ(p.alpha, 0);
}

TEST_F(TitlePictureTest, APictureNotShownStartsOverFromItsFirstWaypoint) {
  TSkinGrafico p = Picture("time_in=1\nx00=5\nx01=50\nspeed01=512\nanim_spd00=8192\nanim_end00=3\n");
  p.AnimCount = 4;
  Ticks(p, 150, 10);
  EXPECT_GT(p.x, 5);
  time_ = 0;  // the clock looped
  // With the clock back at 0, before time_in, the picture is not drawn. It returns to waypoint 0
  // and frame 0 so that it can start over.
  EXPECT_FALSE(AvanzarGraficoTitulo(p, time_, 10));
  EXPECT_EQ(p.x, 5);
  EXPECT_EQ(p.pos_actual, 0);
  EXPECT_EQ(p.AnimPos, 0);
}

TEST(SkinTitleTest, BackgroundColourStaysAfterThePictureHasGone) {
  TSkin skin = Parse(
      "[config]\ntime_loop=100\n[menu_picture_000]\nbmp=a.bmp\nbkcolor=FF0000\ntime_out=1\n"
      "[menu_picture_001]\nbmp=b.bmp\ntime_out=50\n");
  TColor fondo = 0;
  AvanzarRelojTitulo(skin, 10);
  // Picture 0 is shown, so its bkcolor becomes the background.
  AvanzarGraficosTitulo(skin, 10, fondo);
  EXPECT_EQ(fondo, 0x0000FF);
  for (int i = 0; i < 200; ++i) {
    AvanzarRelojTitulo(skin, 10);
    AvanzarGraficosTitulo(skin, 10, fondo);
  }
  EXPECT_EQ(skin.menu_picture[0].alpha, 0);
  // Picture 0's time_out of 1 s has passed and its alpha is 0, yet the background keeps its
  // colour.
  EXPECT_EQ(fondo, 0x0000FF);
}

using FakeMusic = testing::FakeSound;

TEST(SkinMusicTest, TracksStartOnceStopAtTimeOutAndRearmBelowTimeIn) {
  TSkin skin = Parse(
      "[config]\ntime_loop=5\n[menu_music_00]\ntime_in=1\ntime_out=3\nfade_in=0.5\nfade_out=1.25\n"
      "volumen=60\nloop=2\n[menu_music_01]\ntime_in=0\ntime_out=4\n");
  skin.menu_music[0].Id = "Menu00";  // track 01 did not load: it never sounds
  FakeMusic music;
  const auto ticks = [&](int count) {  // 100 ms each
    for (int i = 0; i < count; ++i) {
      AvanzarRelojTitulo(skin, 100);
      ProgramarMusicasTitulo(skin, music);
    }
  };
  ticks(9);  // 0.9 s
  EXPECT_TRUE(music.llamadas.empty());
  ticks(16);  // 2.5 s
  // At time_in the volume of 60 is set before play. Play passes loop 2 and the fade_in of 0.5 s as
  // 500 ms.
  EXPECT_EQ(music.llamadas, (std::vector<std::string>{"CambiarVolumenMusica(60)", "ReproducirMusica(Menu00,2,500)"}));
  ticks(10);  // 3.5 s
  // Past time_out at 3 s, the stop carries the fade_out of 1.25 s as 1250 ms.
  EXPECT_EQ(music.llamadas.back(), "DetenerMusica(1250)");
  EXPECT_FALSE(skin.menu_music[0].sonando);
  ticks(30);  // the clock loops to 0, below time_in, and reaches 1.5 s: the track starts again
  EXPECT_GT(skin.time, 1.1);
  EXPECT_LT(skin.time, 2);
  // Five calls: volume, play, stop, then volume and play again.
  EXPECT_EQ(music.llamadas.size(), 5u);
  EXPECT_EQ(music.llamadas.back(), "ReproducirMusica(Menu00,2,500)");
}

TEST(SkinMusicTest, SkippingTheIntroStopsMusicAndResetsPictures) {
  TSkin skin =
      Parse("[menu]\ntime_in=6\n[menu_picture_000]\nbmp=a.bmp\ntime_out=9\nx00=7\nx01=70\nspeed01=512\n");
  // The clock is at 2 s, before the menu's time_in of 6 s, and the state below is set as if the
  // intro were under way.
  skin.time = 2;
  skin.menu_music.resize(1);
  skin.menu_music[0].sonando = true;
  skin.menu_picture[0].alpha = 255;
  skin.menu_picture[0].x = 40;
  skin.menu_picture[0].pos_actual = 1;
  FakeMusic music;
  // Skipping jumps the clock to the menu's time_in, stops the music with no fade, and puts each
  // picture back unseen at its first waypoint.
  SaltarIntro(skin, music);
  EXPECT_EQ(skin.time, 6);
  EXPECT_EQ(music.llamadas, std::vector<std::string>{"DetenerMusica(0)"});
  EXPECT_FALSE(skin.menu_music[0].sonando);
  EXPECT_EQ(skin.menu_picture[0].alpha, 0);
  EXPECT_EQ(skin.menu_picture[0].x, 7);
  EXPECT_EQ(skin.menu_picture[0].pos_actual, 0);
}

TEST(SkinLobbyTest, LobbyPicturesWrapTheirFrame) {
  TSkin skin = Parse("[chat]\ncockpit_anim_spd=8192\n");
  skin.chat_cockpit.AnimCount = 4;
  // With AnimCount 4 and 1 frame per ms, 3.5 ms gives frame 3.5. Another 9 ms gives 12.5, which
  // wraps modulo 4 to 0.5.
  AnimarGraficoLobby(skin.chat_cockpit, 3.5);
  EXPECT_DOUBLE_EQ(skin.chat_cockpit.AnimPos, 3.5);
  AnimarGraficoLobby(skin.chat_cockpit, 9);
  EXPECT_DOUBLE_EQ(skin.chat_cockpit.AnimPos, 0.5);
}

// A picture file of solid colour with one marked pixel at the bottom-left of its first frame.
void WriteBmp(const fs::path& file, int width, int height, Uint32 key, int frameHeight) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XRGB8888);
  SDL_FillRect(surface, nullptr, 0x336699);
  // The marked pixel is at column 0 on the last row of the first frame. The loader takes its
  // colour as the key.
  SDL_Rect corner{0, frameHeight - 1, 1, 1};
  SDL_FillRect(surface, &corner, key);
  fs::create_directories(file.parent_path());
  SDL_SaveBMP(surface, file.string().c_str());
  SDL_FreeSurface(surface);
}

class SkinLoadTest : public ::testing::Test {
 protected:
  SkinLoadTest() {
    // The package's own pictures are 6 × 4 px each, with {2, 4} as their frame size, so
    // DisplayChat holds 3 frames.
    for (const char* name : {"Cockpit", "DisplayChat", "LedJugador1", "MenuChat", "Vida"}) {
      images_.add(name,
                  platform::SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, 6, 4, 32, SDL_PIXELFORMAT_ARGB8888)),
                  {2, 4});
    }
  }
  TSkin Load(std::string_view skinName = "Test") {
    // Program files come from prog (Graficos and Musica) and the skin ini from data/Skins. Each
    // picture that fails to load is reported through the callback into notices_.
    return CargarSkin(skinName, {dir_.path() / "prog", dir_.path() / "data", images_, music_,
                                 [this](const std::string& file) { notices_.push_back(file); }});
  }
  fs::path Graficos(std::string_view name) const { return dir_.path() / "prog" / "Graficos" / name; }

  TempDir dir_;
  platform::ImageList images_;
  FakeMusic music_;
  std::vector<std::string> notices_;
};

TEST_F(SkinLoadTest, PicturesAreCutIntoFramesWithTheirColourKey) {
  // The ini is test.ini while Load asks for Test, and Title.BMP names title.bmp. Both are matched
  // ignoring case.
  dir_.write("data/Skins/test.ini",
             "[menu_picture_000]\nbmp=Title.BMP\nframes_h=4\nframes_v=2\n[menu_picture_001]\nbmp=none.bmp\n"
             "[chat]\ncockpit_bmp=cock.bmp\ncockpit_frames_v=2\nplayer1_led_bmp=led.bmp\n"
             "menu_chat_bmp=missing.bmp\n[chat_picture_00]\nbmp=cock.bmp\ntransparent=1\n");
  WriteBmp(Graficos("title.bmp"), 40, 20, 0x00FF00, 10);
  WriteBmp(Graficos("cock.bmp"), 30, 16, 0xFF00FF, 8);
  WriteBmp(Graficos("led.bmp"), 9, 5, 0x123456, 5);
  const TSkin skin = Load();

  const platform::Picture* title = images_.find("menu_pic000");
  ASSERT_NE(title, nullptr);  // found ignoring case
  // 40 × 20 split into 4 × 2 gives 10 × 10 frames and AnimCount 8.
  EXPECT_EQ(title->patternWidth(), 10);
  EXPECT_EQ(title->patternHeight(), 10);
  EXPECT_EQ(title->transparentColor(), 0x00FF00u);
  // The key colour is read from the file, but transparency follows the skin. It is off by default
  // for menu pictures and on for the player led and for chat_pic00 with transparent=1.
  EXPECT_FALSE(title->transparent());
  EXPECT_EQ(skin.menu_picture[0].AnimCount, 8);
  EXPECT_EQ(skin.menu_picture[1].bmp, "");  // missing file: dropped, silently
  EXPECT_FALSE(images_.exists("menu_pic001"));

  const platform::Picture* cockpit = images_.find("Cockpit");
  // The cockpit is 30 × 16 with frames_v 2, which gives 8 px frames and AnimCount 2.
  EXPECT_EQ(cockpit->patternHeight(), 8);
  EXPECT_EQ(cockpit->transparentColor(), 0xFF00FFu);
  EXPECT_EQ(skin.chat_cockpit.AnimCount, 2);
  EXPECT_EQ(images_.find("LedJugador1")->patternWidth(), 3);  // three frames side by side
  EXPECT_TRUE(images_.find("LedJugador1")->transparent());
  EXPECT_EQ(skin.chat_ply_led[0].AnimCount, 3);
  EXPECT_EQ(images_.find("MenuChat")->width(), 6);  // missing file: the package's picture stays
  EXPECT_EQ(skin.chat_display.AnimCount, 3);        // DisplayChat from the package, 6 / 2
  EXPECT_TRUE(images_.find("chat_pic00")->transparent());
  EXPECT_TRUE(notices_.empty());
}

TEST_F(SkinLoadTest, ABrokenPictureIsReportedAndKeepsThePackagePicture) {
  dir_.write("data/Skins/Test.ini", "[menu_picture_000]\nbmp=bad.bmp\n[chat]\ncockpit_bmp=bad.bmp\n");
  // The file starts with BM but is not a picture, so loading it fails.
  dir_.write("prog/Graficos/bad.bmp", "BMnot really a picture");
  const TSkin skin = Load();
  // Each failed use is reported, so the same file appears twice.
  EXPECT_EQ(notices_, (std::vector<std::string>{"bad.bmp", "bad.bmp"}));
  EXPECT_EQ(skin.menu_picture[0].bmp, "");
  EXPECT_EQ(images_.find("Cockpit")->width(), 6);
  // The package cockpit, 6 px wide in 2 px frames, gives AnimCount 3.
  EXPECT_EQ(skin.chat_cockpit.AnimCount, 3);
}

TEST_F(SkinLoadTest, MusicIsRegisteredByNameWhenItsFileExists) {
  dir_.write("data/Skins/Test.ini", "[menu_music_00]\nfile=intro.ogg\n[menu_music_01]\nfile=gone.ogg\n");
  // Intro.ogg is matched to intro.ogg ignoring case. chat.mp3 is the default chat music.
  dir_.write("prog/Musica/Intro.ogg", "x");
  dir_.write("prog/Musica/chat.mp3", "x");
  const TSkin skin = Load();
  EXPECT_EQ(skin.menu_music[0].Id, "Menu00");
  // A missing file leaves the Id empty and loads nothing.
  EXPECT_EQ(skin.menu_music[1].Id, "");
  // Music is loaded under the names Menu00 and Chat, with each file named as it was found on disk.
  EXPECT_EQ(music_.llamadas, (std::vector<std::string>{"CargarMusica(Menu00,Intro.ogg)", "CargarMusica(Chat,chat.mp3)"}));
}

TEST_F(SkinLoadTest, HostileSkinNamesReadNoFile) {
  testing::LogCapture log;
  dir_.write("data/secret.ini", "[config]\ntime_loop=77\n");
  // Each name reaches outside Skins. None may read secret.ini, whose time_loop of 77 would show
  // through.
  for (const char* name : {"../secret", "..", "/etc/passwd", "Skins\\..\\..\\secret"}) {
    EXPECT_EQ(Load(name).time_loop, 0) << name;
  }
  // The empty name also gives the defaults but writes no "skin rechazado" line, which is why the
  // count is 4.
  EXPECT_EQ(Load("").time_loop, 0);
  const auto lines = log.lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("skin rechazado") != std::string::npos; }),
            4);
}

TEST(SkinDrawTest, TitlePicturesAreDrawnAtTheirPlaceAndOpacity) {
  std::string error;
  auto canvas = platform::Canvas::createHeadless(720, error);
  ASSERT_NE(canvas, nullptr) << error;
  platform::ImageList images;
  auto solid = [](Uint32 argb) {
    platform::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(s.get(), nullptr, argb);
    return s;
  };
  // Solid 4 × 4 pictures: white for picture 0 and red for picture 1, with transparency off so
  // every pixel is drawn.
  images.add("menu_pic000", solid(0xFFFFFFFF)).setTransparent(false);
  images.add("menu_pic001", solid(0xFFFF0000)).setTransparent(false);
  TSkin skin = Parse(
      "[config]\ntime_loop=100\n[menu_picture_000]\nbmp=a.bmp\ntime_out=50\nx00=10\ny00=10\n"
      "[menu_picture_001]\nbmp=b.bmp\ntime_out=50\nalpha=128\nx00=12\ny00=12\nbkcolor=0000FF\n");
  TColor fondo = 0;
  const PantallaTitulo screen{*canvas, images, 40, true};
  canvas->beginScene();
  AvanzarRelojTitulo(skin, 15);
  PintarTitulo(skin, fondo, 15, screen);
  const auto pixels = canvas->readPixels();
  EXPECT_EQ(pixels.at(0, 0) & 0xFFFFFF, 0u);  // this frame still on the old background
  // White from (10, 10) is found at (51, 11), so the 40 given to the screen adds to x.
  EXPECT_EQ(pixels.at(51, 11) & 0xFFFFFF, 0xFFFFFFu);
  const Uint32 mixed = pixels.at(53, 13);  // red at half over white
  EXPECT_EQ((mixed >> 16) & 0xFF, 0xFFu);
  // alpha 128 of 255 blends green from 255 toward 0, giving about 127.
  EXPECT_NEAR(static_cast<int>((mixed >> 8) & 0xFF), 127, 2);
  EXPECT_EQ(fondo, 0xFF0000);  // blue from the next frame on
}

}  // namespace
}  // namespace vantrix::shell
