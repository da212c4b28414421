#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// Small stages, archives and pictures made by the stage tests.
namespace vantrix::stage::testing {

// A 24-bit BMP written byte by byte (the same bytes on every machine), filled with `rgb` except its
// bottom-left pixel, which is `esquina` (a key colour).
std::string Bmp24(int ancho, int alto, std::uint32_t rgb, std::uint32_t esquina);
// A PNG of one colour (encoded by SDL_image).
std::string Png(int ancho, int alto, std::uint32_t rgb);

struct EntradaZip {
  std::string nombre;
  std::string datos;
  bool enlace = false;  // stored as a link whose target is `datos`
};
void EscribirZip(const std::filesystem::path& zip, const std::vector<EntradaZip>& entradas);
// Every file below `carpeta`, stored under `prefijo` + its relative path.
std::vector<EntradaZip> EntradasDeCarpeta(const std::filesystem::path& carpeta, const std::string& prefijo);

// The hand-written stage of fixtures/DEMO01 as "<mapas>/DEMO01", with its pictures made as plain BMPs
// (the same bytes on every machine, so the digest in its Info.ini holds), and in `programa` the
// built-in enemy pictures its events name. Returns the stage's folder.
std::filesystem::path EscribirDemo01(const std::filesystem::path& mapas,
                                     const std::filesystem::path& programa);

// Writes files (relative path -> bytes), creating folders.
void EscribirFicheros(const std::filesystem::path& carpeta,
                      const std::map<std::string, std::string>& ficheros);

// A complete stage that loads: required files, one map picture "rock.png"; `cambios` replace or add
// files (an empty text deletes one). Its Info.ini carries the right digest unless `sellar` is false.
std::map<std::string, std::string> FicherosMapaMinimo();
std::filesystem::path EscribirMapa(const std::filesystem::path& carpeta,
                                   const std::map<std::string, std::string>& cambios = {},
                                   bool sellar = true);
// Writes the stage's digest into its Info.ini.
void SellarMapa(const std::filesystem::path& carpeta);

// A program folder with the built-in "Enemigos/Enemigos.ini" (32 enemies, 19 bases, 12 bosses) and an
// "Enemigos/enemigos.dxg" holding the pictures in `imagenes` (name -> side in pixels).
void EscribirCarpetaPrograma(const std::filesystem::path& programa,
                             const std::map<std::string, int>& imagenes = {{"Enemy05A", 8}, {"Laser1", 16}});

// Every path below `raiz`, files with their size and modification time: compare two to see that no file
// was written, moved or removed.
std::map<std::string, std::string> Instantanea(const std::filesystem::path& raiz);

}  // namespace vantrix::stage::testing
