#pragma once

#include <string>

#include "audio.h"
#include "canvas.h"
#include "ink.h"

namespace vantrix::content {

// A picture of a track: time to the right, pitch upwards on an octave scale (40 Hz to 16 kHz), loudness
// as colour from the void through teal and cyan to amber and white. Notes show as lines, drums as
// columns, so anyone can see that a track is music and how it is built.
SurfacePtr drawSpectrogram(const Audio& audio, const std::string& caption, TypeFaces& faces);

}  // namespace vantrix::content
