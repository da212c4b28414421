// dxgpack <folder> <out.dxg>: packs a folder holding index.ini and the PNG files it names into one
// picture package for the game's image lists.
#include <iostream>
#include <string>

#include "platform/dxg_package.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: dxgpack <folder> <out.dxg>\n";
    return 2;
  }
  std::string error;
  if (!vantrix::platform::packDxgFolder(argv[1], argv[2], error)) {
    std::cerr << "dxgpack: " << error << "\n";
    return 1;
  }
  return 0;
}
