#pragma once

#include <vector>

#include "picture.h"

namespace vantrix::content {

// The marks the game lays over the screen: the stage's "Start" banner, the chat panel's frame
// ("MarcoChat"), the stage preview's states ("PreviewPass", "PreviewDenied", "PreviewSinMapa") and the
// "GameOver" and "TimeOver" banners.
std::vector<GeneratedPicture> drawScreenMarks(TypeFaces& faces);

}  // namespace vantrix::content
