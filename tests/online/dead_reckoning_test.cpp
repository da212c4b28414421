#include <gtest/gtest.h>

#include <cmath>

#include "online/dead_reckoning.h"

namespace vantrix::online {
namespace {

// Each case starts from a copy at (100, 300) whose previous report came in a batch of age 30.
TEST(DeadReckoning, Table) {
  const struct {
    const char* name;
    std::int32_t lastX;  // the previous report
    double prior;        // the velocity the previous report set
    double X, Y;
    int age;
    int lag;
    bool prediction;
    ReckoningStep step;
    double x, IncX, IncY;  // after the message
    std::int32_t UltimoTT;
  } cases[] = {
      {"heads for the report", 100, 0.2, 106, 300, 30, 30, false, ReckoningStep::Head, 100, 0.2, 0, 30},
      {"a small step", 100, 0.2, 103, 303, 10, 40, false, ReckoningStep::Head, 100, 0.3, 0.3, 10},
      {"step limited to 0.5", 100, 0.2, 150, 300, 20, 20, false, ReckoningStep::Head, 100, 0.7, 0, 20},
      {"velocity limited to 2", 100, 1.8, 219, 300, 1, 1, false, ReckoningStep::Head, 100, 2, 0, 1},
      {"and to -2", 100, -1.8, -19, 300, 1, 1, false, ReckoningStep::Head, 100, -2, 0, 1},
      {"batch 60 ms off glides", 100, 0.2, 160, 300, 30, 90, false, ReckoningStep::Glide, 100, 0.2, 0, 30},
      {"batch 59 ms off heads", 100, 0.2, 106, 300, 30, 89, false, ReckoningStep::Head, 100, 0.2, 0, 30},
      // A mistimed batch still pulls back a copy that is too far off.
      {"late batch 119 px off glides", 100, 0.2, 219, 300, 30, 90, false, ReckoningStep::Glide, 100, 0.2, 0, 30},
      {"late batch 120 px off jumps", 100, 0.2, 220, 300, 30, 90, false, ReckoningStep::Jump, 220, 0, 0, 30},
      {"early batch 130 px off jumps", 100, 0.2, 100, 430, 90, 30, false, ReckoningStep::Jump, 100, 0, 0, 30},
      {"130 px away jumps and stops", 100, 0.2, 230, 300, 30, 30, false, ReckoningStep::Jump, 230, 0, 0, 30},
      {"sent at once", 100, 0.2, 120, 300, -1, -1, false, ReckoningStep::Place, 120, 0, 0, 30},
      {"no age", 100, 0.2, 120, 300, 0, 0, false, ReckoningStep::Place, 120, 0, 0, 30},
      // Prediction aims at 2X - last, (112, 300), with the mean of the two ages.
      {"prediction", 100, 0.2, 106, 300, 30, 30, true, ReckoningStep::Head, 100, 0.4, 0, 30},
      // The prediction (180) lands 80 px from the report (100): the report is the aim.
      {"untrusted prediction", 20, 0.2, 100, 300, 30, 30, true, ReckoningStep::Head, 100, 0, 0, 30},
      {"prediction past 120 jumps", 100, 0.2, 170, 300, 30, 30, true, ReckoningStep::Jump, 170, 0, 0, 30},
  };
  for (const auto& c : cases) {
    RemoteMotion m;
    m.x = 100;
    m.y = 300;
    m.IncX = m.UltimoIncX = c.prior;
    m.XUltimaTrama = c.lastX;
    m.YUltimaTrama = 300;
    m.UltimoTT = 30;
    EXPECT_EQ(DeadReckon(m, c.X, c.Y, c.age, c.lag, c.prediction), c.step) << c.name;
    EXPECT_DOUBLE_EQ(m.x, c.x) << c.name;
    EXPECT_NEAR(m.IncX, c.IncX, 1e-9) << c.name;
    EXPECT_NEAR(m.IncY, c.IncY, 1e-9) << c.name;
    EXPECT_EQ(m.UltimoTT, c.UltimoTT) << c.name;
    EXPECT_EQ(m.XUltimaTrama, std::lrint(c.X)) << c.name;
  }
}

TEST(DeadReckoning, FirstPredictedMessageNeverDividesByZero) {
  RemoteMotion m;  // a fresh copy: UltimoTT is still 0
  m.x = 10;
  EXPECT_EQ(DeadReckon(m, 12, 0, 1, 1, true), ReckoningStep::Head);
  EXPECT_TRUE(std::isfinite(m.IncX));
  EXPECT_DOUBLE_EQ(m.IncX, 0.5);
  EXPECT_EQ(m.UltimoTT, 1);
}

}  // namespace
}  // namespace vantrix::online
