#pragma once

// Volume conversions between the player's percentages and the mixer's 0 to 128. Percent maps with the
// factor 1.27 (100 percent gives 127), and the results are rounded to the nearest integer, halves to
// even, computed exactly so that 63.5 really is a tie.
namespace vantrix::sound {

inline constexpr int kMaxVolumenMezclador = 128;

// `porcentaje` × 1.27 × `volumenAjuste` / 100 × `volumenGeneral` / 100, kept within 0 to 128: a
// negative volume would only ask the mixer and leave the sound as loud as it was.
int VolumenMezclador(int porcentaje, int volumenAjuste, int volumenGeneral);
// A mixer volume back in percent: `volumen` / 1.27.
int PorcentajeDeMezclador(int volumen);

}  // namespace vantrix::sound
