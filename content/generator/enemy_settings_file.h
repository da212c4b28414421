#pragma once

#include <filesystem>
#include <vector>

#include "picture.h"

namespace vantrix::content {

// Writes the built-in Enemigos.ini: sections Enemy01..Enemy32, Base_01..Base_19 and Boss_01..Boss_12
// with values that fit what each type does. Frame counts, auxiliary pictures, cores and laser mouths
// are taken from the pictures and boss layouts drawn for enemigos.dxg, so they always match.
// The built-in Parametro1Value and Parametro2Value of a type (class letter "N", "B" or "M").
struct TypeParameters {
  int parametro1 = 0;
  int parametro2 = 0;
};
TypeParameters builtInParameters(char enemyClass, int type);

void writeEnemySettings(const std::vector<GeneratedPicture>& enemyPictures,
                        const std::filesystem::path& file);

}  // namespace vantrix::content
