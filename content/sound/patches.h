#pragma once

#include "instrument.h"

// The instruments the songs share. Each returns a fresh patch that a song may adjust.
namespace vantrix::content::patches {

Patch pluckBass();   // a saw bass whose filter snaps shut: plucked, round
Patch subBass();     // a deep sine with a little grit, for caverns and ruins
Patch acidBass();    // resonant, squelchy, sliding
Patch growlBass();   // a driven square and saw: machines
Patch strings();     // a wide slow saw ensemble
Patch glass();       // a soft, airy pad of triangles and sines
Patch choir();       // a dark, vowel-like pad
Patch sawLead();     // a bright singing lead
Patch squareLead();  // a hollow, pulsing lead
Patch softLead();    // a flute-like triangle lead
Patch reedLead();    // a nasal narrow pulse with a wide vibrato
Patch brass();       // a swelling saw section
Patch bell();        // a struck, glassy bell
Patch electricPiano();
Patch marimba();
Patch pluck();  // a short bright pluck for arpeggios
Patch organ();

}  // namespace vantrix::content::patches
