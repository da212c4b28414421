#include <gtest/gtest.h>

#include <cstdlib>

// Every test runs headless: no display, no sound card.
int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // Renderers and window surfaces stay in software: no GL driver is loaded, so runs are the same on
  // every machine and the leak checker sees only our own allocations.
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
  setenv("VANTRIX_PROGRAM_DIR", VANTRIX_BUILD_PROGRAM_DIR, 0);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
