#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// File lookups in the "Lenguajes" folder. Files may come from Windows, where "English.LNG" and
// "english.lng" are the same file, so names and the extension are compared ignoring case.
namespace vantrix::language {

inline constexpr std::string_view kExtensionLenguaje = ".lng";

// The language names of the folder's files: without extension, lower case, each name once, sorted
// ignoring case. A missing or unreadable folder gives an empty list.
std::vector<std::string> NombresLenguajes(const std::filesystem::path& carpeta);

// The file of a language: the existing one whose name matches ignoring case, else `carpeta` / name +
// ".lng". Nothing when the name could step out of the folder ("..", a separator): such a name never
// comes from a listing.
std::optional<std::filesystem::path> FicheroLenguaje(const std::filesystem::path& carpeta,
                                                     std::string_view nombre);

}  // namespace vantrix::language
