/*
 * Draws shaded shapes into one rectangular pattern of a larger canvas through Sketch: each shape
 * gives fill an inside-test and a colour per point, and fill samples pixel centres clipped to the
 * pattern, setting pixels outright without blending. Shading picks one of a ramp's three tones
 * with light from the top left. finishSprite then walks every whole pattern of a picture, rings
 * drawn pixels with kVoid and keys each pattern's bottom-left pixel; flippedCopy mirrors each
 * pattern within its own cell and finishes the copy the same way.
 */
#include "sprite_kit.h"

#include <algorithm>
#include <cmath>

namespace vantrix::content {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Light falls from the top left: t is 0 in full shadow and 1 in full light.
Colour shadeOf(const Ramp& ramp, double t) {
  // Three bands: below 0.3 deep, below 0.72 mid, otherwise light.
  if (t < 0.3) return ramp.deep;
  if (t < 0.72) return ramp.mid;
  return ramp.light;
}

bool insidePolygon(const std::vector<Point>& points, double x, double y) {
  bool inside = false;
  // Even-odd test at (x, y); the straddle check keeps horizontal edges out of the division.
  for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const Point& a = points[i];
    const Point& b = points[j];
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

struct Bounds {
  double left, top, right, bottom;
};

Bounds boundsOf(const std::vector<Point>& points) {
  // Starts from the first point, so points must not be empty.
  Bounds b{points[0].x, points[0].y, points[0].x, points[0].y};
  for (const Point& p : points) {
    b.left = std::min(b.left, p.x);
    b.right = std::max(b.right, p.x);
    b.top = std::min(b.top, p.y);
    b.bottom = std::max(b.bottom, p.y);
  }
  return b;
}

bool isKey(Colour c) { return c == palette::kTransparent; }

}  // namespace

Point rotated(Point p, Point centre, double degrees) {
  const double a = degrees * kPi / 180.0;
  const double dx = p.x - centre.x;
  const double dy = p.y - centre.y;
  // Plain rotation; with y growing downward, positive degrees turn clockwise on screen.
  return {centre.x + dx * std::cos(a) - dy * std::sin(a), centre.y + dx * std::sin(a) + dy * std::cos(a)};
}

Sketch::Sketch(Canvas& canvas, SDL_Rect pattern) : canvas_(canvas), area_(pattern) {}

template <typename Inside, typename Shade>
void Sketch::fill(double left, double top, double right, double bottom, Inside inside, Shade shade) {
  // The box is clipped to 0..w-1 and 0..h-1 of the pattern, so shapes spilling over are cut and
  // never reach neighbouring frames.
  const int x0 = std::max(0, static_cast<int>(std::floor(left)));
  const int y0 = std::max(0, static_cast<int>(std::floor(top)));
  const int x1 = std::min(area_.w - 1, static_cast<int>(std::ceil(right)));
  const int y1 = std::min(area_.h - 1, static_cast<int>(std::ceil(bottom)));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const double px = x + 0.5;
      const double py = y + 0.5;
      // Each pixel is tested and shaded at its centre and written at the pattern's origin plus its
      // offset.
      if (inside(px, py)) canvas_.set(area_.x + x, area_.y + y, shade(px, py));
    }
  }
}

void Sketch::ellipse(double cx, double cy, double rx, double ry, const Ramp& ramp) {
  const auto normal = [=](double x, double y) { return Point{(x - cx) / rx, (y - cy) / ry}; };
  fill(
      cx - rx, cy - ry, cx + rx, cy + ry,
      [&](double x, double y) {
        const Point n = normal(x, y);
        return n.x * n.x + n.y * n.y <= 1.0;
      },
      [&](double x, double y) {
        const Point n = normal(x, y);
        // A glint of a pixel or two, however large the shape.
        const double gx = (x - (cx - rx * 0.4)) / std::max(1.0, std::min(rx, 6.0));
        const double gy = (y - (cy - ry * 0.45)) / std::max(1.0, std::min(ry, 6.0));
        if (gx * gx + gy * gy < 0.12) return palette::kWhite;
        // A top-left point (-0.7, -0.7) gives 0.62 + 0.21 + 0.315 = 1.145, light; bottom-right
        // (0.7, 0.7) gives 0.095, deep; the centre gives 0.62, mid.
        return shadeOf(ramp, 0.62 - 0.3 * n.x - 0.45 * n.y);
      });
}

void Sketch::flatEllipse(double cx, double cy, double rx, double ry, Colour colour) {
  fill(
      cx - rx, cy - ry, cx + rx, cy + ry,
      [&](double x, double y) {
        const double nx = (x - cx) / rx;
        const double ny = (y - cy) / ry;
        return nx * nx + ny * ny <= 1.0;
      },
      [&](double, double) { return colour; });
}

void Sketch::polygon(const std::vector<Point>& points, const Ramp& ramp) {
  const Bounds b = boundsOf(points);
  // At least 1, so a flat polygon does not divide by zero.
  const double span = std::max(b.bottom - b.top, 1.0);
  fill(
      b.left, b.top, b.right, b.bottom, [&](double x, double y) { return insidePolygon(points, x, y); },
      [&](double x, double y) {
        const double depth = (y - b.top) / span;
        // Edges that face up or left catch the light.
        const bool rim = !insidePolygon(points, x - 1.0, y - 1.0);
        // Depth 0 gives 0.95, light, down to depth 0.23; past depth 0.65 the value drops below 0.3
        // and turns deep.
        return rim ? ramp.light : shadeOf(ramp, 0.95 - depth);
      });
}

void Sketch::flatPolygon(const std::vector<Point>& points, Colour colour) {
  const Bounds b = boundsOf(points);
  fill(
      b.left, b.top, b.right, b.bottom, [&](double x, double y) { return insidePolygon(points, x, y); },
      [&](double, double) { return colour; });
}

void Sketch::mirroredPolygon(const std::vector<Point>& points, const Ramp& ramp) {
  std::vector<Point> mirrored;
  // Reflects across the pattern width: x = 0 goes to the right edge. The reversed winding does not
  // matter to the even-odd test.
  for (const Point& p : points) mirrored.push_back({area_.w - p.x, p.y});
  polygon(mirrored, ramp);
}

void Sketch::box(double x, double y, double w, double h, const Ramp& ramp) {
  polygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, ramp);
}

void Sketch::line(Point from, Point to, double thickness, Colour colour) {
  const double dx = to.x - from.x;
  const double dy = to.y - from.y;
  // A floor on length keeps a zero-length line from dividing by zero; it draws a dot of radius
  // half.
  const double length = std::max(std::hypot(dx, dy), 1e-6);
  const double half = thickness / 2.0;
  fill(
      std::min(from.x, to.x) - half, std::min(from.y, to.y) - half, std::max(from.x, to.x) + half,
      std::max(from.y, to.y) + half,
      [&](double x, double y) {
        // Projects the point onto the segment, clamped to its ends, so the ends come out round.
        const double t = std::clamp(((x - from.x) * dx + (y - from.y) * dy) / (length * length), 0.0, 1.0);
        return std::hypot(from.x + t * dx - x, from.y + t * dy - y) <= half;
      },
      [&](double, double) { return colour; });
}

void Sketch::pixel(int x, int y, Colour colour) {
  // Points outside the pattern are dropped.
  if (x >= 0 && y >= 0 && x < area_.w && y < area_.h) canvas_.set(area_.x + x, area_.y + y, colour);
}

void Sketch::light(double cx, double cy, double radius, Colour colour) {
  flatEllipse(cx, cy, radius, radius, colour);
  // The white core is half the radius but at least 0.6, so even tiny lights show a centre.
  flatEllipse(cx, cy, std::max(radius * 0.5, 0.6), std::max(radius * 0.5, 0.6), palette::kWhite);
}

void finishSprite(GeneratedPicture& picture) {
  Canvas canvas(*picture.pixels);
  // A pattern size of 0 or less treats the whole picture as one pattern.
  const int pw = picture.patternWidth > 0 ? picture.patternWidth : canvas.width();
  const int ph = picture.patternHeight > 0 ? picture.patternHeight : canvas.height();
  const auto drawnNeighbour = [&](int x, int y, int left, int top) {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = x + dx;
        const int ny = y + dy;
        // Neighbours across the pattern border are ignored, so outlines never leak between frames.
        if (nx < left || ny < top || nx >= left + pw || ny >= top + ph) continue;
        const Colour c = canvas.at(nx, ny);
        // kVoid does not count as drawn, so an existing outline does not grow another.
        if (!isKey(c) && !(c == palette::kVoid)) return true;
      }
    }
    return false;
  };
  // Only whole patterns are visited; a partial cell at the right or bottom is left untouched.
  for (int top = 0; top + ph <= canvas.height(); top += ph) {
    for (int left = 0; left + pw <= canvas.width(); left += pw) {
      std::vector<Point> rim;
      for (int y = top; y < top + ph; ++y) {
        for (int x = left; x < left + pw; ++x) {
          // Key pixels touching a drawn pixel in any of the eight directions become outline.
          if (isKey(canvas.at(x, y)) && drawnNeighbour(x, y, left, top))
            rim.push_back({double(x), double(y)});
        }
      }
      for (const Point& p : rim) canvas.set(static_cast<int>(p.x), static_cast<int>(p.y), palette::kVoid);
      // Each pattern's bottom-left pixel is set to the key even if the drawing or outline covered
      // it.
      canvas.set(left, top + ph - 1, palette::kTransparent);
    }
  }
}

GeneratedPicture flippedCopy(const GeneratedPicture& source, std::string name, bool vertical) {
  const int w = source.pixels->w;
  const int h = source.pixels->h;
  GeneratedPicture copy{std::move(name), makeSurface(w, h), source.patternWidth, source.patternHeight};
  const int pw = source.patternWidth > 0 ? source.patternWidth : w;
  const int ph = source.patternHeight > 0 ? source.patternHeight : h;
  {
    Canvas from(*source.pixels);
    Canvas to(*copy.pixels);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // Mirrors within each pattern: with pw = 16, x = 17 reads from 16 + (15 - 1) = 30.
        const int fx = vertical ? x : (x / pw) * pw + (pw - 1 - x % pw);
        const int fy = vertical ? (y / ph) * ph + (ph - 1 - y % ph) : y;
        to.set(x, y, from.at(fx, fy));
      }
    }
  }
  // A horizontal flip moves each pattern's bottom-left key to the bottom right; finishing again
  // restores it at the bottom left.
  finishSprite(copy);
  return copy;
}

}  // namespace vantrix::content
