// stagedigest: prints a stage folder's integrity digest, or writes it into the stage's Info.ini
// ([Configuracion] CRC) for stage authors.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/ini_file.h"
#include "stage/stage_digest.h"
#include "stage/stage_package.h"

namespace {

namespace fs = std::filesystem;

int uso() {
  std::fprintf(stderr, "usage: stagedigest [--write] <stage folder>\n");
  return 2;
}

// When FicheroEnCarpeta finds no Info.ini, the file is written fresh at carpeta/Info.ini. The
// result of load is ignored, so a missing file starts as an empty ini. Only the save result
// decides success.
bool escribirDigesto(const fs::path& carpeta, const std::string& digesto) {
  const fs::path info = vantrix::stage::FicheroEnCarpeta(carpeta, vantrix::stage::kInfoIni)
                            .value_or(carpeta / vantrix::stage::kInfoIni);
  vantrix::platform::IniFile ini;
  ini.load(info);
  ini.writeString("Configuracion", "CRC", digesto);
  return ini.save(info, false);
}

}  // namespace

int main(int argc, char** argv) {
  // Either one argument, the folder, or "--write" followed by the folder. The folder is always the
  // last argument.
  const bool escribir = argc == 3 && std::string_view(argv[1]) == "--write";
  if (argc != 2 && !escribir) return uso();
  const fs::path carpeta = argv[argc - 1];
  if (!fs::is_directory(carpeta)) {
    std::fprintf(stderr, "stagedigest: not a folder: %s\n", carpeta.c_str());
    return 1;
  }
  try {
    const std::string digesto = vantrix::stage::CRCMapa(carpeta);
    if (escribir && !escribirDigesto(carpeta, digesto)) {
      std::fprintf(stderr, "stagedigest: could not write Info.ini in %s\n", carpeta.c_str());
      return 1;
    }
    // The digest is printed only after a requested write has succeeded. Any exception from
    // computing or writing it exits with 1.
    std::printf("%s\n", digesto.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "stagedigest: %s\n", e.what());
    return 1;
  }
  return 0;
}
