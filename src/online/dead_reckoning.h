#pragma once

#include <cstdint>

// Dead reckoning of a remote ship or enemy from its position messages: head for the reported place
// (or, with prediction, where it will be) at a velocity that changes smoothly, or jump there when it
// is too far off. Pure: the caller copies its sprite's fields in and out.
namespace vantrix::online {

// What a remote copy keeps between its messages.
struct RemoteMotion {
  double x = 0;  // where the copy is now
  double y = 0;
  double IncX = 0;  // its velocity, px/ms
  double IncY = 0;
  double UltimoIncX = 0;  // the velocity the previous message set
  double UltimoIncY = 0;
  std::int32_t XUltimaTrama = 0;  // the previous reported place, rounded
  std::int32_t YUltimaTrama = 0;
  std::int32_t UltimoTT = 0;  // the batch age the previous message used
};

enum class ReckoningStep {
  Glide,  // the batch came too late or too early: only the reported place is stored
  Head,   // a new velocity towards the aim
  Jump,   // too far off (from the aim, or from the report on a mistimed batch): placed there and stopped
  Place,  // no usable batch age (a message sent at once): placed and stopped
};

inline constexpr int kLateBatch = 60;          // ms between the previous and this batch's age
inline constexpr double kJumpDistance = 120;   // px from the aim
inline constexpr double kTrustDistance = 75;   // px between a predicted aim and the report
inline constexpr double kMaxVelocityStep = 0.5;
inline constexpr double kMaxVelocity = 2;

// (X, Y) is the reported stage position; `age` the batch age it came with (`TUTrama`, -1 for a
// message sent at once); `lagUltimaTrama` the time between the copy's last two messages (for an
// enemy, the time between the server's last two batches). Never divides by an age below 1.
ReckoningStep DeadReckon(RemoteMotion& motion, double X, double Y, int age, std::int32_t lagUltimaTrama,
                         bool usarPrediccion);

}  // namespace vantrix::online
