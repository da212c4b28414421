#pragma once

#include <cstdio>
#include <string>

#include "sprite_kit.h"

// Small pieces the enemy, installation and boss pictures share.
namespace vantrix::content::art {

// An exhaust flame pointing right from (x, y), flickering with the frame.
void thruster(Sketch& s, double x, double y, double length, int frame);
// A round eye or lens looking left.
void eye(Sketch& s, double cx, double cy, double r, Colour iris);
// A socket in armour where a core sprite sits: a dark recess with a lit rim.
void socket(Sketch& s, double x, double y, double w, double h);
// A gun barrel from `from` to `to` with a muzzle ring.
void barrel(Sketch& s, Point from, Point to, double thickness);
// Rivets along a horizontal line.
void rivets(Sketch& s, double x0, double x1, double y, double step);

// A picture name from a printf format ("Enemy%02d%c").
template <typename... Values>
std::string named(const char* format, Values... values) {
  char text[32];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

}  // namespace vantrix::content::art
