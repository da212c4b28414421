/*
 * Tests packDxgFolder and loadDxgPackage. A staging folder of PNG files plus an index.ini is
 * packed into a zip-based .dxg and loaded back into an ImageList, where each index section becomes
 * a named Picture with its layout and transparency. Malformed packages are written directly with
 * libzip to check that bad entries are skipped, each with a report line, while the rest still
 * load. DxgLoadReport carries a loaded count and error strings, and the tests check both.
 */
#include "platform/dxg_package.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <zip.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "graphics_fixtures.h"
#include "platform/image_list.h"
#include "support/temp_dir.h"

namespace vantrix::platform {
namespace {

using testing::setPixel;
using testing::solidSurface;
using vantrix::testing::TempDir;

// Encodes a surface as PNG by saving it to a scratch file in dir and reading the bytes back; each
// call overwrites that same file.
std::string pngBytes(SDL_Surface& surface, const TempDir& dir) {
  const auto file = dir / "scratch.png";
  EXPECT_EQ(IMG_SavePNG(&surface, file.string().c_str()), 0);
  return TempDir::read(file);
}

using Entries = std::vector<std::pair<std::string, std::string>>;

// A zip written entry by entry, names taken as they are (hostile ones included).
void writeZip(const std::filesystem::path& file, const Entries& entries) {
  // zip_source_buffer is given freep 0 and refers to the caller's bytes, which libzip reads at
  // zip_close. The entries must therefore stay alive until this function returns.
  int code = 0;
  zip_t* archive = zip_open(file.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  ASSERT_NE(archive, nullptr);
  for (const auto& [name, bytes] : entries) {
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    ASSERT_GE(zip_file_add(archive, name.c_str(), source, 0), 0);
  }
  ASSERT_EQ(zip_close(archive), 0);
}

DxgLoadReport loadBytes(ImageList& list, const std::string& bytes) {
  // Loads from memory through the span overload instead of from a file.
  return loadDxgPackage(list, std::as_bytes(std::span(bytes.data(), bytes.size())));
}

TEST(DxgPackage, PackedFolderLoadsBackWithLayoutsAndTransparency) {
  TempDir dir;
  SurfacePtr ship = solidSurface(64, 16, 0xFF00FF00);
  setPixel(*ship, 5, 5, 0xFFFF0000);
  SurfacePtr logo = solidSurface(10, 10, 0xFF0000FF);
  setPixel(*logo, 0, 9, 0xFFFFFF00);  // the bottom-left pixel gives the default key
  dir.write("staging/ship.png", pngBytes(*ship, dir));
  dir.write("staging/Logo.png", pngBytes(*logo, dir));
  // Nave is 64 x 16, cut into 15-wide patterns with a 1-pixel skip, giving 64 / 16 = 4 patterns;
  // it is keyed on green, so only the red pixel at (5,5) is solid. logo sets no key, so its
  // bottom-left yellow pixel becomes the key; the index names logo.png while the staged file is
  // Logo.png. Fondo reuses ship.png, uncut and with transparency off.
  dir.write(
      "staging/index.ini",
      "[Nave]\nFile=ship.png\nPatternWidth=15\nPatternHeight=16\nSkipWidth=1\nTransparentColor=0x00FF00\n"
      "[logo]\nFile=logo.png\n"
      "[Fondo]\nFile=ship.png\nTransparent=0\n");

  std::string error;
  ASSERT_TRUE(packDxgFolder(dir / "staging", dir / "out.dxg", error)) << error;
  ImageList list;
  const DxgLoadReport report = loadDxgPackage(list, dir / "out.dxg");
  EXPECT_TRUE(report.errors.empty()) << report.errors.front();
  ASSERT_EQ(report.loaded, 3);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list.at(0).name(), "Nave");  // list order is index order

  // find ignores case here, since nave finds the section written as Nave.
  const Picture& nave = *list.find("nave");
  EXPECT_EQ(nave.patternCount(), 4);
  EXPECT_EQ(nave.transparentColor(), 0x00FF00u);
  EXPECT_TRUE(solidAt(nave, 0, 5, 5));
  EXPECT_FALSE(solidAt(nave, 0, 4, 5));
  EXPECT_EQ(list.find("Logo")->transparentColor(), 0xFFFF00u);
  EXPECT_TRUE(list.find("Logo")->transparent());
  EXPECT_FALSE(list.find("Fondo")->transparent());
  EXPECT_EQ(list.find("Fondo")->patternCount(), 1);
}

TEST(DxgPackage, PackingRefusesFilesThatAreMissingNotPlainOrNotPng) {
  TempDir dir;
  // Folder a names a missing file, b a path outside the folder, c a file that is not PNG, and
  // absent does not exist; each must fail and give a message.
  dir.write("a/index.ini", "[x]\nFile=missing.png\n");
  dir.write("b/index.ini", "[x]\nFile=../outside.png\n");
  dir.write("c/index.ini", "[x]\nFile=notes.txt\n");
  dir.write("c/notes.txt", "hello, not a picture");
  for (const char* folder : {"a", "b", "c", "absent"}) {
    std::string error;
    EXPECT_FALSE(packDxgFolder(dir / folder, dir / "out.dxg", error)) << folder;
    EXPECT_FALSE(error.empty());
  }
}

class HostileDxg : public ::testing::Test {
 protected:
  void SetUp() override {
    SurfacePtr pixels = solidSurface(4, 4, 0xFF102030);
    good = pngBytes(*pixels, dir);
  }
  // `good` with the size its header announces changed; nothing may be decoded.
  std::string withHeaderSize(std::uint32_t width, std::uint32_t height) const {
    // The PNG IHDR chunk stores the width at bytes 16..19 and the height at 20..23, big-endian.
    // Rewriting those bytes changes the announced size without touching the pixel data.
    std::string bytes = good;
    for (int i = 0; i < 4; ++i) {
      bytes[16 + i] = static_cast<char>(width >> (24 - 8 * i));
      bytes[20 + i] = static_cast<char>(height >> (24 - 8 * i));
    }
    return bytes;
  }
  DxgLoadReport load(const Entries& entries) {
    writeZip(dir / "hostile.dxg", entries);
    return loadDxgPackage(list, dir / "hostile.dxg");
  }

  TempDir dir;
  std::string good;
  ImageList list;
};

TEST_F(HostileDxg, BadEntriesAreSkippedWithAReasonAndTheRestLoads) {
  // Only [ok] is valid. The other eight fail for a path leaving the package, an absolute path, a
  // missing entry, announced sizes the loader must refuse before decoding, bytes that are not PNG,
  // an unparsable colour, or a negative pattern width. Each report line must start with its
  // [section] name.
  const DxgLoadReport report = load({
      {"index.ini",
       "[ok]\nFile=ok.png\n"
       "[escape]\nFile=../ok.png\n"
       "[absolute]\nFile=/etc/passwd\n"
       "[absent]\nFile=gone.png\n"
       "[huge]\nFile=huge.png\n"
       "[wide]\nFile=wide.png\n"
       "[text]\nFile=text.png\n"
       "[colour]\nFile=ok.png\nTransparentColor=purple\n"
       "[negative]\nFile=ok.png\nPatternWidth=-4\n"},
      {"ok.png", good},
      {"../ok.png", good},
      {"huge.png", withHeaderSize(10000, 10000)},  // 400 MB once decoded
      {"wide.png", withHeaderSize(20000, 1)},
      {"text.png", "just some text"},
  });
  EXPECT_EQ(report.loaded, 1);
  EXPECT_EQ(report.errors.size(), 8u);
  EXPECT_TRUE(list.exists("ok"));
  for (const char* name : {"escape", "absolute", "absent", "huge", "wide", "text", "colour", "negative"}) {
    EXPECT_FALSE(list.exists(name)) << name;
    const bool reported =
        std::any_of(report.errors.begin(), report.errors.end(),
                    [&](const std::string& line) { return line.starts_with(std::string("[") + name + "]"); });
    EXPECT_TRUE(reported) << name;
  }
}

TEST_F(HostileDxg, AnEntryLargerThanTheCapIsNotReadWhole) {
  std::string bomb = good;
  // Padding with zero bytes to one over kMaxFileBytes keeps the zip tiny. The loader has to refuse
  // the entry by its size rather than inflate all of it, and its report must say "larger than".
  bomb.resize(DxgLimits::kMaxFileBytes + 1);  // compresses to almost nothing
  const DxgLoadReport report = load({{"index.ini", "[bomb]\nFile=bomb.png\n"}, {"bomb.png", bomb}});
  EXPECT_EQ(report.loaded, 0);
  ASSERT_EQ(report.errors.size(), 1u);
  EXPECT_NE(report.errors[0].find("larger than"), std::string::npos);
}

TEST_F(HostileDxg, NotAZipOrNoIndexLoadsNothing) {
  // The four cases are a zip signature followed by junk, empty bytes, a file that does not exist,
  // and a valid zip without index.ini; none of them may add a picture.
  EXPECT_FALSE(loadBytes(list, "PK\x03\x04 truncated").errors.empty());
  EXPECT_FALSE(loadBytes(list, "").errors.empty());
  EXPECT_FALSE(loadDxgPackage(list, dir / "absent.dxg").errors.empty());
  EXPECT_FALSE(load({{"ok.png", good}}).errors.empty());
  EXPECT_EQ(list.size(), 0u);
}

}  // namespace
}  // namespace vantrix::platform
