/*
 * Tests the path helpers: where user data lives, where the executable sits, which names count as
 * plain file names, and lookups, deletes and copies confined to a folder the caller gives. The
 * folder tests build their trees in a TempDir, and symbolic links pointing outside it check that
 * no helper reaches past that folder.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace vantrix::platform {
namespace {

using vantrix::testing::TempDir;

TEST(PathsTest, UserDataFolderFollowsXdgThenHome) {
  // The arguments are the application name, the XDG data folder and home: an absolute XDG path
  // wins, a relative or missing one falls back to home/.local/share, and with neither the result
  // is still absolute.
  EXPECT_EQ(userDataFolder("Vantrix", "/data/xdg", "/home/ana"), fs::path("/data/xdg/Vantrix"));
  EXPECT_EQ(userDataFolder("Vantrix", "relative/xdg", "/home/ana"),
            fs::path("/home/ana/.local/share/Vantrix"));
  EXPECT_EQ(userDataFolder("Vantrix", nullptr, "/home/ana"), fs::path("/home/ana/.local/share/Vantrix"));
  EXPECT_TRUE(userDataFolder("Vantrix", nullptr, nullptr).is_absolute());
}

TEST(PathsTest, ExecutableFolderHoldsThisTestProgram) {
  EXPECT_TRUE(fs::exists(executableFolder() / "tests_platform"));
}

TEST(PathsTest, PlainNamesRefuseEverythingThatCouldLeaveAFolder) {
  struct Case {
    std::string_view name;
    bool plain;
  };
  // Plain means one path component: empty and dot names, either separator, drive prefixes, control
  // characters, an embedded NUL, invalid UTF-8 and a 256-character name are refused, while a name
  // merely starting with two dots passes.
  const Case cases[] = {
      {"Default.bmp", true}, {"Año nuevo", true},    {"..a", true},
      {"", false},           {".", false},           {"..", false},
      {"a/b", false},        {"a\\b", false},        {"C:evil", false},
      {"c:", false},         {"tab\tname", false},   {std::string_view("nul\0x", 5), false},
      {"del\x7F", false},    {"bad\xFFutf8", false}, {std::string(256, 'n'), false},
  };
  for (const Case& c : cases) EXPECT_EQ(isPlainName(c.name), c.plain) << c.name;
}

class PathsFolderTest : public ::testing::Test {
 protected:
  TempDir folder;
};

TEST_F(PathsFolderTest, ResolveNameFindsExactThenAnyCaseAndNothingOutside) {
  folder.write("Naves/Default.BMP", "ship");
  folder.write("Mapas/Nivel1/Info.ini", "info");
  folder.write("secret", "x");
  EXPECT_EQ(resolveName(folder.path(), "Naves/Default.BMP"), folder / "Naves/Default.BMP");
  // Backslashes count as separators and case is ignored when no exact match exists; the result
  // carries the spelling on disk.
  EXPECT_EQ(resolveName(folder.path(), "naves\\default.bmp"), folder / "Naves/Default.BMP");
  EXPECT_EQ(resolveName(folder.path(), "MAPAS/nivel1/INFO.INI"), folder / "Mapas/Nivel1/Info.ini");
  EXPECT_EQ(resolveName(folder.path(), "naves/missing.bmp"), std::nullopt);
  // Names that leave the folder through .. or an absolute path, and the empty name, give no
  // result.
  EXPECT_EQ(resolveName(folder.path(), "Naves/../secret"), std::nullopt);
  EXPECT_EQ(resolveName(folder / "Naves", "/etc/passwd"), std::nullopt);
  EXPECT_EQ(resolveName(folder.path(), ""), std::nullopt);
}

TEST_F(PathsFolderTest, DeleteFolderInsideRemovesOnlyWhatIsStrictlyInside) {
  const TempDir outside;
  outside.write("keep.txt", "keep");
  folder.write("Mapas/Nivel1/a.txt", "a");
  folder.write("Mapas/Nivel2/b.txt", "b");
  const fs::path root = folder / "Mapas";
  fs::create_directory_symlink(outside.path(), root / "escape");

  // Each refused path is empty, names the root itself, climbs out of it, passes through the link
  // to the outside, or is absolute.
  for (const char* refused : {"", ".", "..", "../Mapas", "Nivel1/../..", "escape/keep.txt", "/etc"}) {
    EXPECT_FALSE(deleteFolderInside(root, refused)) << refused;
  }
  EXPECT_FALSE(deleteFolderInside(root, outside.path()));
  EXPECT_FALSE(deleteFolderInside(folder / "missing root", "x"));
  EXPECT_TRUE(fs::exists(root / "Nivel1/a.txt"));

  // A relative name and an absolute path inside the root both work, and a missing folder counts as
  // deleted.
  EXPECT_TRUE(deleteFolderInside(root, "Nivel1"));
  EXPECT_FALSE(fs::exists(root / "Nivel1"));
  EXPECT_TRUE(deleteFolderInside(root, root / "Nivel2"));
  EXPECT_TRUE(deleteFolderInside(root, "never existed"));

  EXPECT_TRUE(deleteFolderInside(root, "escape"));  // the link goes, its target stays
  EXPECT_FALSE(fs::exists(fs::symlink_status(root / "escape")));
  EXPECT_EQ(TempDir::read(outside / "keep.txt"), "keep");
}

TEST_F(PathsFolderTest, DeleteNeverFollowsLinksInsideTheFolder) {
  const TempDir outside;
  outside.write("keep.txt", "keep");
  folder.write("Mapas/Nivel1/a.txt", "a");
  fs::create_directory_symlink(outside.path(), folder / "Mapas/Nivel1/link");
  // The link inside the deleted folder is removed without its target's contents being touched.
  EXPECT_TRUE(deleteFolderInside(folder / "Mapas", "Nivel1"));
  EXPECT_EQ(TempDir::read(outside / "keep.txt"), "keep");
}

TEST_F(PathsFolderTest, CopySkipsExistingFilesAndLinks) {
  const TempDir outside;
  outside.write("secret", "s");
  folder.write("from/a.txt", "new a");
  folder.write("from/sub/b.txt", "new b");
  fs::create_symlink(outside / "secret", folder / "from/link");
  folder.write("to/a.txt", "old a");

  // Existing files are kept, new files and subfolders are copied, links are left out, and a
  // missing source fails.
  EXPECT_TRUE(copyFolderSkippingExisting(folder / "from", folder / "to"));
  EXPECT_EQ(TempDir::read(folder / "to/a.txt"), "old a");
  EXPECT_EQ(TempDir::read(folder / "to/sub/b.txt"), "new b");
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "to/link")));
  EXPECT_FALSE(copyFolderSkippingExisting(folder / "absent", folder / "to"));
}

}  // namespace
}  // namespace vantrix::platform
