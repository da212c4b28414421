/*
 * Steps the title screen once per tick: the clock advances and wraps, each track is started or
 * stopped against its time window, and each picture fades, then walks its waypoints and cycles its
 * frames. Every step reads and writes only the skin record it is given (sonando, alpha,
 * pos_actual, AnimPos), so what a tick does depends on what earlier ticks left there. SaltarIntro
 * and ReiniciarGraficoTitulo put that state back so that a picture starts again from its first
 * waypoint.
 */
#include "shell/skin_title.h"

#include <algorithm>
#include <cmath>

namespace vantrix::shell {
namespace {

// Speeds are given in 1/512 pixel per millisecond.
constexpr double kEscalaVelocidad = 512.0;

// Seconds become whole milliseconds, rounded to the nearest: 0.25 s gives 250.
int MilisegundosRedondeados(double segundos) { return static_cast<int>(std::lrint(segundos * 1000.0)); }

// With no file, or before time_in, alpha is forced to 0. Inside the window alpha climbs by
// inc_alpha per ms up to def_alpha; from time_out on it falls by dec_alpha per ms down to 0. For
// example, inc_alpha 2.55 and moveCount 16 add 40.8 per tick, so alpha reaches 255 in 7 ticks.
void Fundir(TSkinGrafico& g, double time, double moveCount) {
  if (g.bmp.empty() || time < g.time_in) {
    g.alpha = 0;
    return;
  }
  if (time < g.time_out && g.alpha < g.def_alpha) {
    g.alpha = std::min(g.alpha + moveCount * g.inc_alpha, static_cast<double>(g.def_alpha));
  }
  if (time >= g.time_out && g.alpha > 0) g.alpha = std::max(g.alpha - moveCount * g.dec_alpha, 0.0);
}

// Moves one axis towards the waypoint while it has not passed it; true when it moved.
bool MoverEje(double& actual, int inicio, int destino, double paso) {
  // The direction comes from the segment's start, not from the current position, so the last step
  // may carry the axis past the destination, and it stays there.
  if (inicio < destino && actual < destino) {
    actual += paso;
    return true;
  }
  if (inicio > destino && actual > destino) {
    actual -= paso;
    return true;
  }
  // An axis whose start equals its destination never moves.
  return false;
}

bool EsUltimoPunto(const TSkinGrafico& g) { return g.pos_actual + 1 >= static_cast<int>(g.pos.size()); }

// Both axes move by the same step. For example, speed 256 and moveCount 16 give 256 * 16 / 512 = 8
// pixels per tick on each axis.
void Mover(TSkinGrafico& g, double moveCount) {
  const TSkinPunto& w = g.pos[g.pos_actual];
  const double paso = moveCount * w.speed / kEscalaVelocidad;
  const bool movidoX = MoverEje(g.x, w.ini_x, w.x, paso);
  const bool movidoY = MoverEje(g.y, w.ini_y, w.y, paso);
  // While either axis still moves, the wait timer is held at 0; it only runs once both axes have
  // arrived.
  if (movidoX || movidoY) {
    g.pos_time = 0;
    return;
  }
  g.pos_time += moveCount / 1000.0;
  // The last waypoint is never left; the picture stays there until it fades out and is reset.
  if (g.pos_time < w.wait || EsUltimoPunto(g)) return;
  ++g.pos_actual;
  g.pos_time = 0;
  // The next segment starts at its own ini_x/ini_y, so the picture jumps there when that point
  // differs from where the previous segment ended.
  g.x = g.pos[g.pos_actual].ini_x;
  g.y = g.pos[g.pos_actual].ini_y;
}

// The frame counter and loop count carry over from one waypoint to the next.
void Animar(TSkinGrafico& g, double moveCount) {
  const TSkinPunto& w = g.pos[g.pos_actual];
  // Nothing animates with one frame or fewer (AnimCount is 0 until the images load), with no
  // speed, or with an empty frame range.
  if (g.AnimCount <= 1 || w.anim_spd <= 0 || w.anim_ini == w.anim_end) return;
  g.AnimPos += w.anim_spd * moveCount;
  // Going past anim_end counts one loop and rewinds to anim_ini. Once `loops` is reached the frame
  // is set to anim_end, and every later overrun sets it there again. With loops 2, the first
  // overrun rewinds and the second holds the last frame.
  if (g.AnimPos <= w.anim_end) return;
  ++g.num_loop;
  const bool bucleAcabado = w.loops != 0 && g.num_loop >= w.loops;
  g.AnimPos = bucleAcabado ? w.anim_end : w.anim_ini;
}

}  // namespace

// A time_loop of 0 or less sends the clock back to 0 on every tick.
void AvanzarRelojTitulo(TSkin& skin, double moveCount) {
  skin.time += moveCount / 1000.0;
  if (skin.time >= skin.time_loop) skin.time = 0;
}

bool MenuVisible(const TSkin& skin) { return skin.time >= skin.menu_in && skin.time <= skin.menu_out; }

// sonando makes a track start only once per pass of the clock. It is cleared while the clock is
// below time_in, which is what lets a track start again after the clock wraps.
void ProgramarMusicasTitulo(TSkin& skin, sound::Sound& musica) {
  for (TSkinMusica& m : skin.menu_music) {
    if (m.Id.empty()) continue;
    if (skin.time < m.time_in) {
      m.sonando = false;
      continue;
    }
    if (skin.time < m.time_out && !m.sonando) {
      // The volume is set just before each start.
      musica.CambiarVolumenMusica(m.volumen);
      musica.ReproducirMusica(m.Id, m.loop, MilisegundosRedondeados(m.fade_in));
      m.sonando = true;
    } else if (skin.time >= m.time_out && m.sonando) {
      // DetenerMusica takes no track name, so it stops whatever music is playing.
      musica.DetenerMusica(MilisegundosRedondeados(m.fade_out));
      m.sonando = false;
    }
  }
}

// The position is set to the first waypoint's destination (x, y), not to its ini_x/ini_y.
void ReiniciarGraficoTitulo(TSkinGrafico& g) {
  g.AnimPos = 0;
  g.num_loop = 0;
  g.pos_actual = 0;
  g.pos_time = 0;
  g.x = g.pos.front().x;
  g.y = g.pos.front().y;
}

bool AvanzarGraficoTitulo(TSkinGrafico& g, double time, double moveCount) {
  Fundir(g, time, moveCount);
  // A picture that shows nothing this tick is reset, so it starts over from its first waypoint
  // whenever it fades in again.
  if (g.alpha <= 0) {
    ReiniciarGraficoTitulo(g);
    return false;
  }
  Mover(g, moveCount);
  Animar(g, moveCount);
  return true;
}

void AvanzarGraficosTitulo(TSkin& skin, double moveCount, TColor& colorFondo) {
  for (TSkinGrafico& g : skin.menu_picture) {
    // Later pictures overwrite earlier ones, so the last shown picture that has a bkcolor decides
    // the colour.
    if (AvanzarGraficoTitulo(g, skin.time, moveCount) && !g.bkcolor.empty()) colorFondo = g.color;
  }
}

void SaltarIntro(TSkin& skin, sound::Sound& musica) {
  skin.time = skin.menu_in;
  musica.DetenerMusica(0);
  // Cleared flags let the tracks whose window holds menu_in start again on the next
  // ProgramarMusicasTitulo.
  for (TSkinMusica& m : skin.menu_music) m.sonando = false;
  for (TSkinGrafico& g : skin.menu_picture) {
    // Alpha is zeroed so that each picture fades in from nothing.
    g.alpha = 0;
    ReiniciarGraficoTitulo(g);
  }
}

// Wrapping needs AnimCount above 0. For example, AnimCount 4 and AnimPos 9.5 give 1.5.
void AnimarGraficoLobby(TSkinGrafico& g, double moveCount) {
  g.AnimPos += moveCount * g.pos.front().anim_spd;
  if (g.AnimCount > 0) {
    while (g.AnimPos >= g.AnimCount) g.AnimPos -= g.AnimCount;
  }
}

}  // namespace vantrix::shell
