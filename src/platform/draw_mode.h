#pragma once

namespace vantrix::platform {

// How a picture meets what is already on the canvas. Plain honours the transparent colour and the
// picture's own alpha; the others also scale the picture by an alpha of 0..255.
enum class DrawMode { Plain, Blend, Add, Subtract };

}  // namespace vantrix::platform
