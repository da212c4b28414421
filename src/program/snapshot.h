#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace vantrix::platform {
class Canvas;
}

// Snapshots: the canvas as numbered JPEG files ("Snapshot001.jpg", ...) in the data folder's "Snapshots".
namespace vantrix::program {

// "Snapshot" + `numero` with at least three digits + ".jpg".
std::string NombreCaptura(int numero);

// Creates, empty, the first "SnapshotNNN.jpg" of `carpeta` that does not exist yet, counting from 1.
// The creation is exclusive, so two snapshots taken at once never share a number. Nothing, with
// `error`, when no file can be created.
std::optional<std::filesystem::path> ReservarCaptura(const std::filesystem::path& carpeta, std::string& error);

// The canvas as a JPEG of quality 80 in the next free file of `carpeta`: its path, or nothing with
// `error` (and no file left behind).
std::optional<std::filesystem::path> GuardarCaptura(const platform::Canvas& canvas,
                                                    const std::filesystem::path& carpeta, std::string& error);

}  // namespace vantrix::program
