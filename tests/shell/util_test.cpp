/*
 * Checks the shell's small helpers through their public functions: MD5 of text and files and the
 * Windows-1252 conversion it uses, reserved names, key and joystick names, path pieces, half-even
 * rounding and zero padding, the data-folder choice, graphics vendor names read from a drm folder,
 * and nearest-player selection. Each file-system case works in its own TempDir, and paths and
 * probes are passed in so nothing touches real system folders.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/text.h"
#include "shell/util/data_folder.h"
#include "shell/util/file_names.h"
#include "shell/util/keys.h"
#include "shell/util/md5.h"
#include "shell/util/nearest_player.h"
#include "shell/util/number_format.h"
#include "shell/util/video_card.h"
#include "support/temp_dir.h"

namespace vantrix::shell {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Inputs run from 0 to 80 characters, so both single-block and multi-block messages are hashed;
// digests are compared as lowercase hex text.
TEST(MD5, TextVectorsOfRfc1321) {
  const struct {
    const char* text;
    const char* digest;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  // Streaming c.text into the failure message names the input that went wrong.
  for (const auto& c : cases) EXPECT_EQ(MD5Texto(c.text), c.digest) << c.text;
}

// MD5Texto first tries to turn its UTF-8 input into Windows-1252 and hashes those bytes; only when
// that conversion gives nullopt does it hash the input bytes as they are.
TEST(MD5, CharactersAboveAsciiHashAsSingleBytesWhenPossible) {
  // "año" as Windows-1252 bytes 61 F1 6F, the form existing accounts were hashed from.
  EXPECT_EQ(MD5Texto("a\xC3\xB1o"), "2fca8f2d3befb163ae8c4fe9d1b40d88");
  // "€" is byte 0x80 in that code page.
  EXPECT_EQ(MD5Texto("\xE2\x82\xAC"), MD5Texto(std::string_view("\x80", 1)));
  // A character the code page lacks ("ā"): the UTF-8 bytes themselves.
  EXPECT_EQ(platform::utf8ToWindows1252("\xC4\x81"), std::nullopt);
  EXPECT_EQ(MD5Texto("\xC4\x81"), "909d791004c8a7d69c0aeb938a3337bc");
}

// 0xFF can never begin a UTF-8 sequence, so it is refused like the cut-short and bad-continuation
// inputs, while plain ASCII passes through unchanged.
TEST(MD5, Windows1252EncodingRejectsMalformedText) {
  EXPECT_EQ(platform::utf8ToWindows1252("plain"), "plain");
  EXPECT_EQ(platform::utf8ToWindows1252("\xC3"), std::nullopt);      // cut short
  EXPECT_EQ(platform::utf8ToWindows1252("\xC3\x28"), std::nullopt);  // bad continuation
  EXPECT_EQ(platform::utf8ToWindows1252("\xFF"), std::nullopt);
}

TEST(MD5, Files) {
  TempDir dir;
  EXPECT_EQ(MD5Fichero(dir / "no_existe.bin"), kMD5Vacio);
  EXPECT_EQ(MD5Fichero(dir.write("abc.txt", "abc")), "900150983cd24fb0d6963f7d28e17f72");
  // Larger than one read buffer.
  EXPECT_EQ(MD5Fichero(dir.write("big.bin", std::string(200000, 'a'))), MD5Texto(std::string(200000, 'a')));
  // Exists but cannot be read as a file.
  fs::create_directory(dir / "carpeta");
  // A path that exists but is not a readable file throws, so callers can tell it apart from a
  // missing file, which gave kMD5Vacio above.
  EXPECT_THROW(MD5Fichero(dir / "carpeta"), std::runtime_error);
}

// Matching ignores case but needs the whole name, so a longer name or an empty one is not
// reserved.
TEST(ReservedName, MatchesItsNameInAnyCaseOnly) {
  EXPECT_TRUE(EsNombreReservado("Vantrix"));
  EXPECT_TRUE(EsNombreReservado("VANTRIX"));
  EXPECT_FALSE(EsNombreReservado("Vantrix2"));
  EXPECT_FALSE(EsNombreReservado(""));
}

// Named codes give lowercase words; any other code gives its own character, so 65 is A and 0xF1
// comes back in its two-byte UTF-8 form.
TEST(KeyNames, EveryNamedCodeAndPlainCharacters) {
  const std::vector<std::pair<int, std::string>> cases = {
      {8, "back space"}, {9, "tab"},        {12, "clear"}, {13, "enter"}, {16, "shift"},   {17, "control"},
      {18, "alt"},       {20, "caps lock"}, {27, "esc"},   {32, "space"}, {33, "page up"}, {34, "page down"},
      {35, "end"},       {36, "home"},      {37, "left"},  {38, "up"},    {39, "right"},   {40, "down"},
      {45, "insert"},    {46, "delete"},    {112, "f1"},   {113, "f2"},   {114, "f3"},     {115, "f4"},
      {116, "f5"},       {117, "f6"},       {118, "f7"},   {119, "f8"},   {120, "f9"},     {121, "f10"},
      {122, "f11"},      {123, "f12"},      {65, "A"},     {49, "1"},     {77, "M"},       {0xF1, "\xC3\xB1"},
  };
  for (const auto& [code, name] : cases) EXPECT_EQ(NombreTecla(code), name) << code;
}

// Buttons 1 to 32 map to state bits, button 32 being bit 35; 0, 33 and negative numbers fall back
// to button 1 instead of shifting outside the mask.
TEST(JoystickButtons, OutOfRangeGivesButtonOne) {
  EXPECT_EQ(EstadoBotonJoystick(1), platform::kStateButton1);
  EXPECT_EQ(EstadoBotonJoystick(3), platform::kStateButton3);
  EXPECT_EQ(EstadoBotonJoystick(32), platform::InputStates{1} << 35);
  EXPECT_EQ(EstadoBotonJoystick(0), platform::kStateButton1);
  EXPECT_EQ(EstadoBotonJoystick(33), platform::kStateButton1);
  EXPECT_EQ(EstadoBotonJoystick(-4), platform::kStateButton1);
}

TEST(FileNames, SlashesOfBothKinds) {
  EXPECT_EQ(NombreCarpetaPadre("Mapas\\Fase1\\Info.ini"), "Fase1");
  EXPECT_EQ(NombreCarpetaPadre("Mapas/Fase1/Info.ini"), "Fase1");
  EXPECT_EQ(NombreCarpetaPadre("Fase1/Info.ini"), "Fase1");
  EXPECT_EQ(NombreCarpetaPadre("Info.ini"), "");

  EXPECT_EQ(ExtensionMayusculas("Mapas/fase.Zip"), ".ZIP");
  // Only the part after the last separator is searched for a dot, so the dot in the folder a.b
  // does not count.
  EXPECT_EQ(ExtensionMayusculas("a.b\\sin_extension"), "");
  EXPECT_EQ(ExtensionMayusculas("nada"), "");

  EXPECT_EQ(CambiarExtension("Naves/Roja.bmp", ".png"), "Naves/Roja.png");
  EXPECT_EQ(CambiarExtension("v1.2/leeme", ".txt"), "v1.2/leeme.txt");
  // Only the last extension is replaced; an empty one strips .gz and keeps .tar, and with no
  // extension at all the new one is appended.
  EXPECT_EQ(CambiarExtension("a.tar.gz", ""), "a.tar");
}

// Exact halves go to the even neighbour for both signs, while 2.4999 and 2.51 round normally and
// -0.4 gives 0.
TEST(NumberFormat, HalvesGoToEvenAndZerosPad) {
  const std::pair<double, long long> rounding[] = {{2.5, 2},    {3.5, 4},  {-2.5, -2}, {-3.5, -4},
                                                   {2.4999, 2}, {2.51, 3}, {-0.4, 0},  {7.0, 7}};
  for (const auto& [value, expected] : rounding) EXPECT_EQ(RoundHalfEven(value), expected) << value;

  EXPECT_EQ(FormatoCeros(42, 3), "042");
  EXPECT_EQ(FormatoCeros(1234, 3), "1234");
  // The minus sign is not counted in the width, so six digits follow it; a number longer than the
  // width, like 1234 for 3, is never cut.
  EXPECT_EQ(FormatoCeros(-12, 6), "-000012");
  EXPECT_EQ(FormatoCeros(0, 7), "0000000");
}

TEST(DataFolder, UserFolderNameRule) {
  EXPECT_EQ(NombreCarpetaUsuario("Game_2.1.0.0_x64__abcdef"), "Game_abcdef");
  EXPECT_EQ(NombreCarpetaUsuario("Game_1"), "Game_1");
  EXPECT_EQ(NombreCarpetaUsuario("Game"), "Game");
}

TEST(DataFolder, WritableProgramFolderIsTheDataFolder) {
  TempDir dir;
  EXPECT_EQ(ElegirCarpetaDatos(dir.path()), dir.path());
  EXPECT_FALSE(fs::exists(dir / "test.tmp"));
}

TEST(DataFolder, ReadOnlyProgramFolderGivesPerUserFolder) {
  TempDir home;
  setenv("XDG_DATA_HOME", home.path().c_str(), 1);
  const auto readOnly = [](const fs::path&) { return false; };
  // A probe that throws is treated like one that answers false.
  const auto throwing = [](const fs::path&) -> bool { throw std::runtime_error("probe"); };

  const fs::path chosen = ElegirCarpetaDatos("/opt/Game_2.1.0.0_x64__abcdef", readOnly);
  EXPECT_EQ(chosen, home / "Vantrix Online" / "Game_abcdef");
  // The trailing slash does not stop the folder name from being taken.
  EXPECT_EQ(ElegirCarpetaDatos("/opt/Game_1/", throwing), home / "Vantrix Online" / "Game_1");
  unsetenv("XDG_DATA_HOME");
}

TEST(DataFolder, MissingFolderIsNotWritable) {
  TempDir dir;
  // The probe cannot be created there; nothing may be left behind either.
  EXPECT_FALSE(PuedoEscribirEn(dir / "no_existe"));
  EXPECT_FALSE(fs::exists(dir / "no_existe" / "test.tmp"));
}

// Cards are read from the given folder rather than the system one. With false only card0 is named;
// with true card0 and card1 follow in order. The connector folder card0-HDMI-A-1 and the render
// node add no line, and each name ends in CR LF.
TEST(VideoCard, VendorIdsFromInjectedDrmFolder) {
  TempDir drm;
  drm.write("card1/device/vendor", "0x10de\n");
  drm.write("card0/device/vendor", "0x8086\n");
  drm.write("card0-HDMI-A-1/status", "connected\n");
  drm.write("renderD128/device/vendor", "0x1002\n");

  EXPECT_EQ(NombreTarjetaVideo(false, drm.path()), "INTEL Graphics\r\n");
  EXPECT_EQ(NombreTarjetaVideo(true, drm.path()), "INTEL Graphics\r\nNVIDIA Graphics\r\n");
  EXPECT_EQ(NombreTarjetaVideo(false, drm / "vacia"), "");
}

TEST(NearestPlayer, TiesFallbackAndEmpty) {
  const auto playing = [](int index, double x, double y) { return CandidatoJugador{index, x, y, true}; };
  EXPECT_EQ(JugadorCercano({}, 0, 0), -1);

  const std::vector<CandidatoJugador> tie = {playing(3, 10, 0), playing(5, -10, 0)};
  // Both ships are 10 away; the tie goes to 5, which is both the later entry and the higher index.
  EXPECT_EQ(JugadorCercano(tie, 0, 0), 5);

  const std::vector<CandidatoJugador> nearest = {playing(1, 100, 100), playing(2, 5, 5), playing(4, 50, 0)};
  EXPECT_EQ(JugadorCercano(nearest, 0, 0), 2);

  CandidatoJugador finished = playing(2, 0, 0);
  finished.HeAcabado = true;
  CandidatoJugador dying = playing(3, 1, 0);
  dying.LagMuriendo = 200;
  CandidatoJugador dead = playing(4, 2, 0);
  dead.Muerto = true;
  CandidatoJugador waiting = playing(5, 3, 0);
  waiting.Jugando = false;
  const std::vector<CandidatoJugador> excluded = {finished, dying, dead, waiting, playing(6, 900, 0)};
  // Finished, dying (nonzero LagMuriendo), dead and not-playing ships are skipped, so the ship 900
  // away wins.
  EXPECT_EQ(JugadorCercano(excluded, 0, 0), 6);

  const std::vector<CandidatoJugador> noneQualifies = {finished, dying};
  // When none qualifies the search still returns a ship, here 2, both first and nearest, rather
  // than -1.
  EXPECT_EQ(JugadorCercano(noneQualifies, 0, 0), 2);
}

}  // namespace
}  // namespace vantrix::shell
