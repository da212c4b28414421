#pragma once

namespace vantrix::content {

// A fixed hash of a position and a seed, 0..1: the "random" of every texture, the same on every run.
double noise(int x, int y, int seed);

// Smooth value noise over a grid of `cells` x `cells` that repeats every `period` pixels, so the
// textures made with it tile seamlessly. 0..1.
double smooth(double x, double y, int period, int cells, int seed);

}  // namespace vantrix::content
