/*
 * Turns each position report of a remote copy into a new clamped velocity or a placement.
 * DeadReckon chooses the outcome and Velocity derives each axis. Remember stores the rounded
 * report that the next prediction extrapolates from, and Stop places the copy and halts it.
 */
#include "online/dead_reckoning.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "online/message_fields.h"

namespace vantrix::online {

namespace {

double Velocity(double aim, double position, int age, double previous) {
  // The speed that covers the gap in one batch age, held within 0.5 of the previous velocity and
  // within ±2: aim 100, position 40, age 20 and previous 0 give 3, then 0.5.
  const double wanted = (aim - position) / age;
  return std::clamp(std::clamp(wanted, previous - kMaxVelocityStep, previous + kMaxVelocityStep), -kMaxVelocity,
                    kMaxVelocity);
}

void Remember(RemoteMotion& motion, double X, double Y) {
  motion.XUltimaTrama = static_cast<std::int32_t>(RoundHalfEven(X));
  motion.YUltimaTrama = static_cast<std::int32_t>(RoundHalfEven(Y));
}

ReckoningStep Stop(RemoteMotion& motion, double X, double Y, ReckoningStep step) {
  motion.x = X;
  motion.y = Y;
  motion.IncX = motion.IncY = motion.UltimoIncX = motion.UltimoIncY = 0;
  Remember(motion, X, Y);
  return step;
}

}  // namespace

ReckoningStep DeadReckon(RemoteMotion& motion, double X, double Y, int age, std::int32_t lagUltimaTrama,
                         bool usarPrediccion) {
  if (age < 1) return Stop(motion, X, Y, ReckoningStep::Place);
  // Widened so the subtraction cannot overflow. On this path the velocity and UltimoTT stay as
  // they were.
  if (std::abs(static_cast<std::int64_t>(lagUltimaTrama) - age) >= kLateBatch) {
    // A mistimed batch gives no velocity, but a copy that has glided this far off is still pulled back:
    // otherwise a run of them would leave it anywhere.
    if (std::hypot(X - motion.x, Y - motion.y) >= kJumpDistance) return Stop(motion, X, Y, ReckoningStep::Jump);
    Remember(motion, X, Y);
    return ReckoningStep::Glide;
  }
  double aimX = X;
  double aimY = Y;
  if (usarPrediccion) {
    // The report is extrapolated one step further: previous report 100 and report 110 give aim
    // 120. The age is averaged with the previous one and kept at 1 or more.
    aimX = 2 * X - motion.XUltimaTrama;
    aimY = 2 * Y - motion.YUltimaTrama;
    age = std::max(1, static_cast<int>((static_cast<std::int64_t>(age) + motion.UltimoTT) / 2));
  }
  if (std::hypot(aimX - motion.x, aimY - motion.y) >= kJumpDistance) {
    motion.UltimoTT = age;
    return Stop(motion, X, Y, ReckoningStep::Jump);
  }
  if (std::hypot(aimX - X, aimY - Y) >= kTrustDistance) {
    aimX = X;
    aimY = Y;
  }
  motion.IncX = motion.UltimoIncX = Velocity(aimX, motion.x, age, motion.UltimoIncX);
  motion.IncY = motion.UltimoIncY = Velocity(aimY, motion.y, age, motion.UltimoIncY);
  motion.UltimoTT = age;
  Remember(motion, X, Y);
  return ReckoningStep::Head;
}

}  // namespace vantrix::online
