/*
 * Splits paths written with either separator as plain text, without touching the filesystem.
 */
#include "shell/util/file_names.h"

#include <algorithm>
#include <cctype>

namespace vantrix::shell {

namespace {

constexpr std::string_view kSeparators = "/\\";

// Position of the extension's dot, or npos when the file name has no dot.
std::size_t ExtensionStart(std::string_view ruta) {
  const std::size_t dot = ruta.find_last_of('.');
  const std::size_t separator = ruta.find_last_of(kSeparators);
  if (dot == std::string_view::npos) return dot;
  // A dot inside a folder name does not count: "dir.v2/readme" has no extension.
  return separator == std::string_view::npos || dot > separator ? dot : std::string_view::npos;
}

}  // namespace

std::string NombreCarpetaPadre(std::string_view ruta) {
  const std::size_t fileSeparator = ruta.find_last_of(kSeparators);
  // A bare file name has no parent folder and gives "".
  if (fileSeparator == std::string_view::npos) return {};
  const std::string_view folder = ruta.substr(0, fileSeparator);
  const std::size_t folderSeparator = folder.find_last_of(kSeparators);
  // For "Fase1\Info.ini" the folder part is "Fase1"; it has no separator, so it is returned whole.
  return std::string(folderSeparator == std::string_view::npos ? folder : folder.substr(folderSeparator + 1));
}

std::string ExtensionMayusculas(std::string_view ruta) {
  const std::size_t dot = ExtensionStart(ruta);
  if (dot == std::string_view::npos) return {};
  std::string extension(ruta.substr(dot));
  // The cast through unsigned char keeps bytes above 127 within toupper's valid input.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return extension;
}

std::string CambiarExtension(std::string_view ruta, std::string_view extension) {
  const std::size_t dot = ExtensionStart(ruta);
  // With no extension the new one is simply appended: "a/b" with ".txt" gives "a/b.txt", and
  // "a/b.old" gives "a/b.txt" too.
  std::string result(dot == std::string_view::npos ? ruta : ruta.substr(0, dot));
  result += extension;
  return result;
}

}  // namespace vantrix::shell
