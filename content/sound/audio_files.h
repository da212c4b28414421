#pragma once

#include <filesystem>
#include <string>

#include "audio.h"

namespace vantrix::content {

// 16-bit PCM WAV: what the mixer loads as a sound effect. Throws std::runtime_error on failure.
void writeWave(const Audio& audio, const std::filesystem::path& file);

// Ogg Vorbis at the given quality (-0.1..1), with the title in its comments. The stream's serial
// number comes from the title, so the same sound always gives the same bytes.
void writeOggVorbis(const Audio& audio, const std::filesystem::path& file, const std::string& title,
                    float quality);

}  // namespace vantrix::content
