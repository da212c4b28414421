/*
 * Checks that equal seeds give equal Rng sequences, below(n) stays in 0..n-1, and bounds of zero
 * or less give 0.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

namespace vantrix::platform {

TEST(Rng, SameSeedRepeatsTheSequenceAndNonPositiveBoundGivesZero) {
  Rng a(42), b(42);
  for (int i = 0; i < 100; ++i) {
    const int value = a.below(7);
    EXPECT_EQ(value, b.below(7));
    EXPECT_GE(value, 0);
    EXPECT_LT(value, 7);
  }
  EXPECT_EQ(a.below(0), 0);
  EXPECT_EQ(a.below(-5), 0);
}

}  // namespace vantrix::platform
