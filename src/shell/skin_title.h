#pragma once

#include "shell/skin_records.h"
#include "sound/sound.h"

// The title screen's schedule, tick by tick, as pure steps of the skin record and MoveCount (ms).
namespace vantrix::shell {

// The title clock: advances by moveCount; restarts at 0 once it reaches time_loop.
void AvanzarRelojTitulo(TSkin& skin, double moveCount);
// The menu shows while the clock lies between menu_in and menu_out, both included.
bool MenuVisible(const TSkin& skin);
// Starts each title track once inside its window and stops it at its time_out; a clock back below
// its time_in makes it startable again. Tracks that did not load are left out.
void ProgramarMusicasTitulo(TSkin& skin, sound::Sound& musica);

// One tick of a title picture at clock `time`: fades, then, while it shows, moves along its path,
// waits, animates. A picture that does not show goes back to its first waypoint and frame.
// True when the picture is to be drawn this tick.
bool AvanzarGraficoTitulo(TSkinGrafico& grafico, double time, double moveCount);
// Every title picture in order; a shown picture with a background colour makes it `colorFondo`.
void AvanzarGraficosTitulo(TSkin& skin, double moveCount, TColor& colorFondo);
void ReiniciarGraficoTitulo(TSkinGrafico& grafico);

// A key pressed before the menu shows: the clock jumps to menu_in, the music stops at once and every
// title picture starts over, unseen.
void SaltarIntro(TSkin& skin, sound::Sound& musica);

// The lobby's pictures only animate: the frame advances by the first waypoint's speed and wraps.
void AnimarGraficoLobby(TSkinGrafico& grafico, double moveCount);

}  // namespace vantrix::shell
