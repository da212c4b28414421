#pragma once

namespace vantrix::ship {

// A point shots test against enemies and scenery, in stage coordinates.
struct ProbePoint {
  double x = 0;
  double y = 0;
};

}  // namespace vantrix::ship
