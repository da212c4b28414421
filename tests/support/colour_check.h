#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

namespace vantrix::testing {

// Expects an ARGB pixel to have the colour (r, g, b), each channel within `tolerance`.
inline void ExpectColour(Uint32 argb, int r, int g, int b, int tolerance = 0) {
  const auto channel = [argb](int shift) { return static_cast<int>((argb >> shift) & 0xFF); };
  EXPECT_NEAR(channel(16), r, tolerance) << std::hex << argb;
  EXPECT_NEAR(channel(8), g, tolerance) << std::hex << argb;
  EXPECT_NEAR(channel(0), b, tolerance) << std::hex << argb;
}

}  // namespace vantrix::testing
