#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vantrix::shell {

// A colour as skin files give it: the lowest byte is red, then green, then blue (a fourth byte may be
// set by an eight-digit text). kSinColor (-1) means no colour.
using TColor = std::int64_t;
inline constexpr TColor kSinColor = -1;

struct TSkinFont {
  std::string name;
  std::int16_t size1 = 0;
  std::int16_t size2 = 0;  // the lobby's button label
  std::int16_t shadow = 0;
  TColor color1 = 0;  // normal
  TColor color2 = 0;  // shadow
  TColor color3 = 0;  // highlight
  bool bold = false;
  bool italic = false;
};

// A text box in logical pixels of the 640 x 480 screen.
struct TSkinTexto {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// One waypoint of a title picture's path. The segment that ends here starts at (ini_x, ini_y).
struct TSkinPunto {
  std::int32_t ini_x = 0;
  std::int32_t ini_y = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  double wait = 0;      // seconds to stay once arrived
  double anim_spd = 0;  // frames per millisecond
  std::int32_t anim_ini = 0;
  std::int32_t anim_end = 0;
  double speed = 0;        // 1/512 pixel per millisecond
  std::int16_t loops = 0;  // animation loops to play here, 0 for endless
};

// An animated picture: a title picture with its path and fades, or a lobby picture (which uses only
// the position, file, frame grid, transparency and the first waypoint's animation speed).
struct TSkinGrafico {
  std::vector<TSkinPunto> pos = std::vector<TSkinPunto>(1);  // never empty
  std::int16_t pos_actual = 0;
  double pos_time = 0;  // seconds at the current waypoint since arriving
  double x = 0;
  double y = 0;
  std::string bmp;  // empty: not used
  std::int16_t def_alpha = 255;
  std::int16_t frames_h = 1;
  std::int16_t frames_v = 1;
  bool transparent = false;
  std::string bkcolor;  // title background colour text, empty for none
  TColor color = kSinColor;
  std::int16_t AnimCount = 0;
  double AnimPos = 0;
  std::int16_t num_loop = 0;
  double time_in = 0;
  double time_out = 0;
  double fade_in = 0;
  double fade_out = 0;
  double alpha = 0;
  double inc_alpha = 0;  // per millisecond
  double dec_alpha = 0;
};

struct TSkinMusica {
  std::string Id;  // the sound engine's name; empty: the track never sounds
  std::string fichero;
  double time_in = 0;
  double time_out = 0;
  double fade_in = 0;
  double fade_out = 0;
  std::int32_t loop = -1;  // -1 endless
  std::int32_t volumen = 80;
  bool sonando = false;
};

inline constexpr int kJugadoresSkin = 8;

// How the title screen and the lobby look and sound. Counts of pictures and musics are the sizes of
// their vectors.
struct TSkin {
  double time = 0;  // title clock, seconds
  std::int32_t time_loop = 0;

  TSkinFont menu_font;
  double menu_in = 0;
  double menu_out = 0;
  TSkinTexto menu_offline;
  TSkinTexto menu_join;
  TSkinTexto menu_create;
  TSkinTexto menu_hiscores;
  TSkinTexto menu_options;
  TSkinTexto menu_exit;
  std::vector<TSkinGrafico> menu_picture;
  std::vector<TSkinMusica> menu_music;

  std::string chat_music;
  TSkinGrafico chat_cockpit;
  TSkinGrafico chat_display;
  std::vector<TSkinGrafico> chat_picture;
  TSkinTexto chat_preview;
  TSkinFont chat_lcd_font;
  TSkinTexto chat_lcd_name;
  TSkinTexto chat_lcd_level;
  TSkinTexto chat_lcd_desc;
  TSkinFont chat_ply_font;
  TSkinGrafico chat_ply_led[kJugadoresSkin];
  TSkinTexto chat_ply_name[kJugadoresSkin];
  TSkinFont chat_menu_font;
  TSkinTexto chat_menu_pos;
  TSkinGrafico chat_menu_bmp;
  TSkinTexto chat_chat_pos;
  TSkinTexto chat_play_pos;
  TSkinTexto chat_exit_pos;
  TSkinTexto chat_stage_pos;
  std::string chat_chat_bmp;
  std::string chat_play_bmp;
  std::string chat_exit_bmp;
  std::string chat_stage_bmp;
  TSkinGrafico chat_lives;
  std::int16_t chat_max_lives = 5;
};

}  // namespace vantrix::shell
