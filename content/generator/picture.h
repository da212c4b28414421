#pragma once

#include <string>
#include <vector>

#include "canvas.h"
#include "ink.h"

namespace vantrix::content {

// One picture of the main list as the package describes it.
struct GeneratedPicture {
  std::string name;
  SurfacePtr pixels;
  int patternWidth = 0;  // 0: the whole picture is one pattern
  int patternHeight = 0;
  bool transparent = true;
  Colour transparentColour = palette::kTransparent;

  int patternCount() const;
};

// A function that draws one picture or a family of pictures (all colours of a font, say).
using PictureFamily = std::vector<GeneratedPicture> (*)(TypeFaces& faces);

std::vector<GeneratedPicture> drawBitmapFonts(TypeFaces& faces);
std::vector<GeneratedPicture> drawPreviews(TypeFaces& faces);
std::vector<GeneratedPicture> drawStarFields(TypeFaces& faces);

// Every picture of graficos.dxg, in list order.
std::vector<GeneratedPicture> drawAllPictures(TypeFaces& faces);

}  // namespace vantrix::content
