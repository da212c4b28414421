/*
 * Builds a TSkin from a skin ini file. It reads the [config], [menu] and [chat] sections, plus the
 * numbered menu_picture_NNN, menu_music_NN and chat_picture_NN sections, taken in order from 0.
 * Seccion wraps one section and applies the skin's rules to every read: integers clamped to 16
 * bits, colours parsed by ColorDeTexto, file names passed through NombreFicheroSkin. Missing keys
 * take defaults held in small tables and structs, so an empty file still gives a complete skin.
 * Loading the named files is left to CargarSkin, which uses the image and music names built here.
 */
#include "shell/skin_parse.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "platform/paths.h"
#include "shell/log/log.h"
#include "shell/skin_colour.h"

namespace vantrix::shell {
namespace {

// Animation speeds are given in frames per 8192 ms.
constexpr double kEscalaAnimacion = 8192.0;

// Appends the index, zero-padded, to the prefix: ("menu_pic", 7, 3) gives "menu_pic007" and ("x",
// 12, 2) gives "x12".
std::string ConIndice(std::string_view prefijo, int indice, int digitos) {
  char numero[16];
  std::snprintf(numero, sizeof numero, "%0*d", digitos, indice);
  return std::string(prefijo) + numero;
}

// Saturates instead of wrapping: 70000 becomes 32767 and -70000 becomes -32768.
std::int16_t A16(int valor) {
  return static_cast<std::int16_t>(std::clamp<int>(valor, INT16_MIN, INT16_MAX));
}

// Reads one section with the skin's rules.
class Seccion {
 public:
  Seccion(const platform::IniFile& fichero, std::string seccion)
      : fichero_(fichero), seccion_(std::move(seccion)) {}

  bool Existe(std::string_view clave) const { return fichero_.hasKey(seccion_, clave); }
  // Skin integers are screen positions, sizes, frames and counts: held to 16 bits, so that a position
  // plus a size never overflows.
  int Entero(std::string_view clave, int porDefecto) const { return A16(EnteroSinLimite(clave, porDefecto)); }
  std::int16_t Entero16(std::string_view clave, int porDefecto) const { return A16(Entero(clave, porDefecto)); }
  // Unclamped; only time_loop reads through it.
  int EnteroSinLimite(std::string_view clave, int porDefecto) const {
    return fichero_.readInteger(seccion_, clave, porDefecto);
  }
  double Real(std::string_view clave, double porDefecto = 0) const {
    return fichero_.readReal(seccion_, clave, porDefecto);
  }
  bool Booleano(std::string_view clave, bool porDefecto) const {
    return fichero_.readBool(seccion_, clave, porDefecto);
  }
  std::string Texto(std::string_view clave, std::string_view porDefecto) const {
    return fichero_.readString(seccion_, clave, porDefecto);
  }
  TColor Color(std::string_view clave, std::string_view porDefecto) const {
    return ColorDeTexto(Texto(clave, porDefecto));
  }
  // A name that is not a plain file name comes back empty, which the loader treats as no file.
  std::string Fichero(std::string_view clave, std::string_view porDefecto) const {
    return NombreFicheroSkin(Texto(clave, porDefecto));
  }

 private:
  const platform::IniFile& fichero_;
  std::string seccion_;
};

// The defaults of a font that differ between the skin's four fonts.
struct FuentePorDefecto {
  std::string_view name;
  int size;
  std::string_view color1;
  bool bold;
};

// Keys are the prefix plus name, size, color, bold and italic; italic always defaults to false.
TSkinFont LeerFuenteSimple(const Seccion& s, const std::string& prefijo, const FuentePorDefecto& d) {
  TSkinFont fuente;
  fuente.name = s.Texto(prefijo + "name", d.name);
  fuente.size1 = s.Entero16(prefijo + "size", d.size);
  fuente.color1 = s.Color(prefijo + "color", d.color1);
  fuente.bold = s.Booleano(prefijo + "bold", d.bold);
  fuente.italic = s.Booleano(prefijo + "italic", false);
  return fuente;
}

TSkinFont LeerFuenteMenu(const Seccion& s) {
  TSkinFont fuente;
  fuente.name = s.Texto("font_name", "verdana");
  fuente.size1 = s.Entero16("font_size", 10);
  fuente.shadow = s.Entero16("font_shadow", 2);
  fuente.color1 = s.Color("font_color1", "FFFFFF");
  fuente.color2 = s.Color("font_color2", "0000FF");
  fuente.color3 = s.Color("font_color3", "FF00FF");
  fuente.bold = s.Booleano("font_bold", true);
  fuente.italic = s.Booleano("font_italic", false);
  return fuente;
}

// Reads no bold, italic or shadow, so those keep TSkinFont's own defaults.
TSkinFont LeerFuenteBotones(const Seccion& s) {
  TSkinFont fuente;
  fuente.name = s.Texto("menu_font_name", "SonicCutThru Hv BT");
  fuente.size1 = s.Entero16("menu_font_size1", 9);
  fuente.size2 = s.Entero16("menu_font_size2", 16);
  fuente.color1 = s.Color("menu_font_color1", "00FF00");
  fuente.color2 = s.Color("menu_font_color2", "FFFF00");
  fuente.color3 = s.Color("menu_font_color3", "800000");
  return fuente;
}

// Only x and y are read; width and height always come from the default.
TSkinTexto LeerPosicion(const Seccion& s, const std::string& prefijo, TSkinTexto d) {
  return {s.Entero(prefijo + "x", d.x), s.Entero(prefijo + "y", d.y), d.width, d.height};
}

TSkinTexto LeerCaja(const Seccion& s, const std::string& prefijo, TSkinTexto d) {
  return {s.Entero(prefijo + "x", d.x), s.Entero(prefijo + "y", d.y), s.Entero(prefijo + "width", d.width),
          s.Entero(prefijo + "height", d.height)};
}

// Starts the picture at its first waypoint; pos must hold at least one point.
void SituarEnPuntoInicial(TSkinGrafico& grafico) {
  grafico.x = grafico.pos.front().x;
  grafico.y = grafico.pos.front().y;
}

// Keys carry the point's number in two digits, e.g. x03 and anim_spd03 for point 3. anim_spd is
// divided by 8192, so 4096 becomes 0.5 frames per millisecond.
TSkinPunto LeerPunto(const Seccion& s, int n) {
  const auto clave = [n](std::string_view nombre) { return ConIndice(nombre, n, 2); };
  TSkinPunto punto;
  punto.x = s.Entero(clave("x"), 0);
  punto.y = s.Entero(clave("y"), 0);
  punto.wait = s.Real(clave("wait"));
  punto.anim_spd = s.Real(clave("anim_spd")) / kEscalaAnimacion;
  punto.anim_ini = s.Entero(clave("anim_ini"), 0);
  punto.anim_end = s.Entero(clave("anim_end"), 0);
  punto.loops = s.Entero16(clave("loops"), 0);
  punto.speed = s.Real(clave("speed"));
  return punto;
}

// Waypoint 0 always; waypoint n while its "x" key exists. Each segment starts at the previous point.
std::vector<TSkinPunto> LeerCamino(const Seccion& s) {
  std::vector<TSkinPunto> camino{LeerPunto(s, 0)};
  camino.front().ini_x = camino.front().x;
  camino.front().ini_y = camino.front().y;
  // The path ends at the first number whose x key is missing, or at kMaxPuntos: with x00, x01 and
  // x03 present, only points 0 and 1 are read.
  for (int n = 1; n < kMaxPuntos && s.Existe(ConIndice("x", n, 2)); ++n) {
    TSkinPunto punto = LeerPunto(s, n);
    punto.ini_x = camino.back().x;
    punto.ini_y = camino.back().y;
    camino.push_back(punto);
  }
  return camino;
}

// Opacity gained (or lost) per millisecond over a fade; all at once without one.
double PasoDeFundido(int alphaCompleto, double segundos) {
  // An alpha of 255 over 0.5 s gives 0.51 per millisecond; a zero or negative time gives the whole
  // 255 in one step.
  return segundos > 0 ? alphaCompleto / 1000.0 / segundos : alphaCompleto;
}

std::int16_t AlMenosUno(std::int16_t valor) { return std::max<std::int16_t>(valor, 1); }

// A picture's frame grid: at least one frame each way, and no more frames in all than a 16-bit count.
void LeerRejilla(const Seccion& s, const std::string& prefijo, int h, int v, TSkinGrafico& g) {
  g.frames_h = AlMenosUno(s.Entero16(prefijo + "frames_h", h));
  // frames_v is capped at INT16_MAX divided by frames_h so that their product, later stored as a
  // 16-bit AnimCount, cannot overflow: 1000 across and 100 down become 1000 by 32.
  g.frames_v = static_cast<std::int16_t>(std::min<int>(AlMenosUno(s.Entero16(prefijo + "frames_v", v)),
                                                       INT16_MAX / g.frames_h));
}

TSkinGrafico LeerGraficoTitulo(const Seccion& s) {
  TSkinGrafico g;
  g.pos = LeerCamino(s);
  SituarEnPuntoInicial(g);
  g.bmp = s.Fichero("bmp", "");
  g.def_alpha = s.Entero16("alpha", 255);
  LeerRejilla(s, "", 1, 1, g);
  g.transparent = s.Booleano("transparent", false);
  g.bkcolor = s.Texto("bkcolor", "");
  // Without a bkcolor key the picture has no background colour; with one, the text is parsed like
  // any skin colour.
  g.color = g.bkcolor.empty() ? kSinColor : ColorDeTexto(g.bkcolor);
  g.time_in = s.Real("time_in");
  g.time_out = s.Real("time_out");
  g.fade_in = s.Real("fade_in");
  g.fade_out = s.Real("fade_out");
  g.inc_alpha = PasoDeFundido(g.def_alpha, g.fade_in);
  g.dec_alpha = PasoDeFundido(g.def_alpha, g.fade_out);
  return g;
}

TSkinMusica LeerMusicaTitulo(const Seccion& s) {
  TSkinMusica m;
  m.fichero = s.Fichero("file", "");
  m.time_in = s.Real("time_in");
  m.time_out = s.Real("time_out");
  m.fade_in = s.Real("fade_in");
  m.fade_out = s.Real("fade_out");
  m.loop = s.Entero("loop", -1);
  // Out-of-range volumes are pulled into 20..100, so 150 is kept as 100 and 0 as 20.
  m.volumen = std::clamp(s.Entero("volumen", 80), 20, 100);
  return m;
}

// The defaults of a lobby picture that differ between the cockpit, the display and the extras.
struct GraficoPorDefecto {
  int x = 0;
  int y = 0;
  std::string_view bmp;
  bool transparent = false;
  int frames_h = 1;
  int frames_v = 1;
};

// Lobby pictures have only waypoint 0, and anim_spd is read here as an integer before the same
// 8192 scaling. alpha starts equal to def_alpha, and no fade values are read.
TSkinGrafico LeerGraficoLobby(const Seccion& s, const std::string& prefijo, const GraficoPorDefecto& d) {
  TSkinGrafico g;
  g.pos.front().x = s.Entero(prefijo + "x", d.x);
  g.pos.front().y = s.Entero(prefijo + "y", d.y);
  g.pos.front().anim_spd = s.Entero(prefijo + "anim_spd", 0) / kEscalaAnimacion;
  SituarEnPuntoInicial(g);
  g.bmp = s.Fichero(prefijo + "bmp", d.bmp);
  g.def_alpha = s.Entero16(prefijo + "alpha", 255);
  g.alpha = g.def_alpha;
  g.transparent = s.Booleano(prefijo + "transparent", d.transparent);
  LeerRejilla(s, prefijo, d.frames_h, d.frames_v, g);
  return g;
}

// A picture of the lobby that only has a place and a file (LEDs, lives); always transparent.
TSkinGrafico LeerMarcador(const Seccion& s, const std::string& prefijo, int x, int y, std::string_view bmp) {
  TSkinGrafico g;
  g.pos.front().x = s.Entero(prefijo + "x", x);
  g.pos.front().y = s.Entero(prefijo + "y", y);
  SituarEnPuntoInicial(g);
  g.bmp = s.Fichero(prefijo + "bmp", bmp);
  g.alpha = g.def_alpha;
  g.transparent = true;
  return g;
}

void LeerMenu(const Seccion& s, TSkin& skin) {
  skin.menu_in = s.Real("time_in");
  skin.menu_out = s.Real("time_out");
  skin.menu_font = LeerFuenteMenu(s);
  // Each entry reads only x and y; the brace defaults leave width and height at zero.
  skin.menu_offline = LeerPosicion(s, "offline_", {275, 240});
  skin.menu_join = LeerPosicion(s, "join_", {275, 270});
  skin.menu_create = LeerPosicion(s, "create_", {275, 300});
  skin.menu_hiscores = LeerPosicion(s, "hiscores_", {275, 330});
  skin.menu_options = LeerPosicion(s, "options_", {275, 360});
  skin.menu_exit = LeerPosicion(s, "exit_", {275, 390});
}

template <typename Leer>
void LeerSeccionesNumeradas(const platform::IniFile& fichero, std::string_view prefijo, int digitos,
                            int maximo, Leer leer) {
  // Sections are numbered from 0 and the first gap ends the list: with _000, _001 and _003
  // present, only two are read, and never more than maximo.
  for (int i = 0; i < maximo; ++i) {
    std::string nombre = ConIndice(prefijo, i, digitos);
    if (!fichero.hasSection(nombre)) break;
    leer(Seccion(fichero, std::move(nombre)));
  }
}

struct JugadorPorDefecto {
  int led_x, led_y;
  std::string_view led_bmp;
  TSkinTexto name;
};

// Players 1 to 4 sit on the left with ledsleft.bmp, and players 5 to 8 on the right with
// ledsright.bmp.
constexpr JugadorPorDefecto kJugadores[kJugadoresSkin] = {
    {95, 380, "ledsleft.bmp", {126, 384, 65, 15}},   {81, 403, "ledsleft.bmp", {116, 408, 70, 15}},
    {65, 430, "ledsleft.bmp", {102, 434, 75, 15}},   {49, 456, "ledsleft.bmp", {85, 460, 85, 15}},
    {523, 378, "ledsright.bmp", {445, 384, 65, 15}}, {538, 403, "ledsright.bmp", {452, 408, 70, 15}},
    {554, 430, "ledsright.bmp", {460, 434, 75, 15}}, {570, 455, "ledsright.bmp", {466, 460, 85, 15}},
};

void LeerJugadores(const Seccion& s, TSkin& skin) {
  for (int i = 0; i < kJugadoresSkin; ++i) {
    const JugadorPorDefecto& d = kJugadores[i];
    // Keys are numbered from 1, e.g. player1_led_x and player1_name_width, while the arrays are
    // indexed from 0.
    const std::string prefijo = "player" + std::to_string(i + 1) + "_";
    skin.chat_ply_led[i] = LeerMarcador(s, prefijo + "led_", d.led_x, d.led_y, d.led_bmp);
    skin.chat_ply_name[i] = LeerCaja(s, prefijo + "name_", d.name);
  }
}

struct BotonPorDefecto {
  std::string_view prefijo;
  TSkinTexto pos;
  std::string_view bmp;
  TSkinTexto TSkin::*campoPos;
  std::string TSkin::*campoBmp;
};

// Member pointers let one loop fill each button's position and file.
constexpr BotonPorDefecto kBotones[] = {
    {"menu_chat_", {206, 441, 45, 0}, "menuchat.bmp", &TSkin::chat_chat_pos, &TSkin::chat_chat_bmp},
    {"menu_play_", {255, 441, 62, 0}, "menuplay.bmp", &TSkin::chat_play_pos, &TSkin::chat_play_bmp},
    {"menu_exit_", {321, 441, 50, 0}, "menuexit.bmp", &TSkin::chat_exit_pos, &TSkin::chat_exit_bmp},
    {"menu_stage_", {375, 441, 55, 0}, "menustage.bmp", &TSkin::chat_stage_pos, &TSkin::chat_stage_bmp},
};

void LeerMenuLobby(const Seccion& s, TSkin& skin) {
  skin.chat_menu_font = LeerFuenteBotones(s);
  skin.chat_menu_pos = LeerPosicion(s, "menu_", {242, 452, 0, 0});
  // Read separately because LeerPosicion keeps the default width, which is 0 here; 160 is used
  // when the key is absent.
  skin.chat_menu_pos.width = s.Entero("menu_width", 160);
  skin.chat_menu_bmp = LeerMarcador(s, "menu_bmp_", 208, 456, "");
  for (const BotonPorDefecto& b : kBotones) {
    const std::string prefijo(b.prefijo);
    skin.*b.campoPos = LeerPosicion(s, prefijo, b.pos);
    (skin.*b.campoPos).width = s.Entero(prefijo + "width", b.pos.width);
    skin.*b.campoBmp = s.Fichero(prefijo + "bmp", b.bmp);
  }
}

void LeerLobby(const Seccion& s, TSkin& skin) {
  skin.chat_music = s.Fichero("music", "chat.mp3");
  skin.chat_cockpit = LeerGraficoLobby(s, "cockpit_", {-40, 0, "cockpit.bmp", true, 1, 1});
  skin.chat_display = LeerGraficoLobby(s, "display_", {82, 1, "display.bmp", true, 3, 6});
  skin.chat_preview = LeerPosicion(s, "preview_", {261, 293});
  skin.chat_lcd_font = LeerFuenteSimple(s, "lcd_font_", {"verdana", 10, "252512", false});
  skin.chat_lcd_name = LeerCaja(s, "lcd_stage_name_", {262, 392, 118, 17});
  skin.chat_lcd_level = LeerCaja(s, "lcd_level_", {357, 407, 25, 17});
  // These keys do not share one prefix with width and height, so the box is read key by key.
  skin.chat_lcd_desc = {s.Entero("lcd_description_name_x", 264), s.Entero("lcd_description_name_y", 407),
                        s.Entero("lcd_description_width", 90), s.Entero("lcd_description_height", 17)};
  skin.chat_ply_font = LeerFuenteSimple(s, "players_font_", {"MS Sans Serif", 8, "FF0708", true});
  LeerJugadores(s, skin);
  LeerMenuLobby(s, skin);
  skin.chat_lives = LeerMarcador(s, "lives_", 406, 334, "live.bmp");
  skin.chat_max_lives = s.Entero16("max_lives", 5);
}

}  // namespace

// The ids under which CargarImagenes and CargarMusicas register loaded files: index 5 gives
// "menu_pic005", "chat_pic05" and "Menu05".
std::string NombreImagenTitulo(int indice) { return ConIndice("menu_pic", indice, 3); }
std::string NombreImagenLobby(int indice) { return ConIndice("chat_pic", indice, 2); }
std::string NombreMusicaTitulo(int indice) { return ConIndice("Menu", indice, 2); }

std::string NombreFicheroSkin(std::string_view nombre) {
  // An empty name passes without a log line; a rejected one is logged and becomes empty.
  if (nombre.empty() || platform::isPlainName(nombre)) return std::string(nombre);
  AnyadirLog("[SKIN] nombre de fichero rechazado: " + std::string(nombre));
  return {};
}

TSkin LeerSkin(const platform::IniFile& fichero) {
  TSkin skin;
  // time_loop is the only integer read without the 16-bit clamp.
  skin.time_loop = Seccion(fichero, "config").EnteroSinLimite("time_loop", 0);
  LeerMenu(Seccion(fichero, "menu"), skin);
  LeerSeccionesNumeradas(fichero, "menu_picture_", 3, kMaxGraficosTitulo,
                         [&](const Seccion& s) { skin.menu_picture.push_back(LeerGraficoTitulo(s)); });
  LeerSeccionesNumeradas(fichero, "menu_music_", 2, kMaxMusicasTitulo,
                         [&](const Seccion& s) { skin.menu_music.push_back(LeerMusicaTitulo(s)); });
  LeerLobby(Seccion(fichero, "chat"), skin);
  LeerSeccionesNumeradas(fichero, "chat_picture_", 2, kMaxGraficosLobby,
                         [&](const Seccion& s) { skin.chat_picture.push_back(LeerGraficoLobby(s, "", {})); });
  return skin;
}

}  // namespace vantrix::shell
