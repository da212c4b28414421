#pragma once

#include <array>
#include <utility>
#include <vector>

#include "filters.h"

// The mix's shared effects: a room and a tempo echo.
namespace vantrix::content {

// A room of eight damped feedback combs into four all-pass diffusers per side; the right side's
// delays are a little longer, which makes the room wide.
class Reverb {
 public:
  Reverb(double room, double damp, int rate);
  std::pair<double, double> process(double in);

 private:
  struct Comb {
    std::vector<float> line;
    std::size_t at = 0;
    double store = 0;
  };
  struct AllPass {
    std::vector<float> line;
    std::size_t at = 0;
  };
  struct Side {
    std::array<Comb, 8> combs;
    std::array<AllPass, 4> allPasses;
  };
  double run(Side& side, double in) const;

  double feedback_;
  double damp_;
  Side left_;
  Side right_;
};

// A ping-pong echo: each repeat crosses to the other side, a little duller than the last.
class Echo {
 public:
  Echo(double seconds, double feedback, int rate);
  std::pair<double, double> process(double in);

 private:
  std::vector<float> left_;
  std::vector<float> right_;
  std::size_t at_ = 0;
  double feedback_;
  OnePole dullLeft_;
  OnePole dullRight_;
};

}  // namespace vantrix::content
