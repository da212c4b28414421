#pragma once

#include <vector>

#include "picture.h"

namespace vantrix::content {

// The marks the game lays over the screen: the stage's "Start" banner, the chat panel's frame
// ("MarcoChat") and the stage preview's states ("PreviewPass", "PreviewDenied", "PreviewSinMapa").
std::vector<GeneratedPicture> drawScreenMarks(TypeFaces& faces);

}  // namespace vantrix::content
