/*
 * Tests a position against an event's inclusive zone after clamping the position to at least 1 and
 * at most the map's extent.
 */
#include "stage/stage_event.h"

#include <algorithm>

namespace vantrix::stage {

bool TBRMEvento::ContienePosicion(double x, double y, double anchoMapa, double altoMapa) const {
  return std::max(x, 1.0) >= PosXIniScroll && std::min(x, anchoMapa) <= PosXFinScroll &&
         std::max(y, 1.0) >= PosYIniScroll && std::min(y, altoMapa) <= PosYFinScroll;
}

}  // namespace vantrix::stage
