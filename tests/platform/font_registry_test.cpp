/*
 * Tests how font requests become font files. describeFace turns a family and style pair into one
 * face: the words Bold and Oblique or Italic set flags, Book and Regular drop out, and any other
 * style word joins the trimmed family name. FontRegistry holds files under the faces added for
 * them, or the faces scan reads from .ttf files. resolve maps game family names, matched without
 * regard to case or outer spaces, onto those files. The expectations show the two flags in a
 * FontChoice marking asked-for styles that the chosen file lacks.
 */
#include "platform/font_registry.h"

#include <gtest/gtest.h>

#include "program_folder.h"
#include "support/temp_dir.h"

namespace vantrix::platform {
namespace {

// "Condensed" is not a weight or slant, so it moves into the family and gives "DejaVu Sans
// Condensed". The outer spaces of " Some Face " are trimmed.
TEST(DescribeFace, StyleWordsSplitIntoFlagsAndFamily) {
  struct Case {
    const char* family;
    const char* style;
    FontFace expected;
  };
  const Case cases[] = {
      {"DejaVu Sans", "Book", {"DejaVu Sans", false, false}},
      {"DejaVu Sans", "Bold Oblique", {"DejaVu Sans", true, true}},
      {"DejaVu Sans", "Condensed Bold", {"DejaVu Sans Condensed", true, false}},
      {" Some Face ", "Regular Italic", {"Some Face", false, true}},
  };
  for (const auto& c : cases) {
    const auto face = describeFace(c.family, c.style);
    EXPECT_EQ(face.family, c.expected.family) << c.style;
    EXPECT_EQ(face.bold, c.expected.bold) << c.style;
    EXPECT_EQ(face.italic, c.expected.italic) << c.style;
  }
}

// The fonts we ship, registered under the faces they declare, without touching the disk.
class FontMapping : public ::testing::Test {
 protected:
  // No italic file is registered, so every italic request must come back with the italic flag set
  // on an upright file.
  void SetUp() override {
    registry_.add("sans.ttf", {"DejaVu Sans", false, false});
    registry_.add("sans-bold.ttf", {"DejaVu Sans", true, false});
    registry_.add("condensed.ttf", {"DejaVu Sans Condensed", false, false});
    registry_.add("condensed-bold.ttf", {"DejaVu Sans Condensed", true, false});
    registry_.add("mono.ttf", {"DejaVu Sans Mono", false, false});
  }
  FontRegistry registry_;
};

TEST_F(FontMapping, GameFamiliesMapToShippedFiles) {
  struct Case {
    const char* family;
    bool bold;
    bool italic;
    FontChoice expected;
  };
  // Verdana, MS Sans Serif, Tahoma and Arial, along with unknown or empty names, land on the plain
  // sans files. Arial Narrow goes to the condensed file, and Courier New to mono. SonicCutThru Hv
  // BT takes the condensed bold file even when bold is not asked for, so it needs no bold flag.
  const Case cases[] = {
      {"Verdana", false, false, {"sans.ttf"}},
      {"verdana", true, false, {"sans-bold.ttf"}},
      {"VERDANA", true, true, {"sans-bold.ttf", false, true}},
      {"MS Sans Serif", true, false, {"sans-bold.ttf"}},
      {"Tahoma", false, true, {"sans.ttf", false, true}},
      {"Arial", false, false, {"sans.ttf"}},
      {"Arial Narrow", false, false, {"condensed.ttf"}},
      {"SonicCutThru Hv BT", false, false, {"condensed-bold.ttf"}},
      {"Courier New", false, false, {"mono.ttf"}},
      {"DejaVu Sans Mono", true, false, {"mono.ttf", true, false}},
      {"  dejavu sans condensed ", true, false, {"condensed-bold.ttf"}},
      {"Comic Something", false, false, {"sans.ttf"}},
      {"", false, false, {"sans.ttf"}},
  };
  for (const auto& c : cases) {
    const auto choice = registry_.resolve(c.family, c.bold, c.italic);
    // ASSERT ends this case before *choice is read when nothing resolved.
    ASSERT_TRUE(choice.has_value()) << c.family;
    EXPECT_EQ(*choice, c.expected) << c.family << " bold=" << c.bold << " italic=" << c.italic;
  }
}

// An empty registry gives no choice at all. A narrow plain request with only the bold sans file
// takes that file with no flags. Bold Verdana with only plain mono takes mono and sets the bold
// flag.
TEST(FontRegistryFallback, MissingFamiliesFallBackToWhatIsThere) {
  FontRegistry empty;
  EXPECT_FALSE(empty.resolve("Verdana", false, false).has_value());

  FontRegistry sansOnly;
  sansOnly.add("sans-bold.ttf", {"DejaVu Sans", true, false});
  EXPECT_EQ(sansOnly.resolve("Arial Narrow", false, false), (FontChoice{"sans-bold.ttf"}))
      << "a family with only a bold file still draws plain text";

  FontRegistry monoOnly;
  monoOnly.add("mono.ttf", {"DejaVu Sans Mono", false, false});
  EXPECT_EQ(monoOnly.resolve("Verdana", true, false), (FontChoice{"mono.ttf", true, false}));
}

TEST(FontRegistryScan, ReadsFacesOfTtfFilesInAnyCaseAndSkipsTheRest) {
  const auto shipped = vantrix::testing::programFolder() / "Fonts";
  vantrix::testing::TempDir fonts;
  std::filesystem::copy_file(shipped / "DejaVuSans.ttf", fonts / "Plain.TTF");
  std::filesystem::copy_file(shipped / "DejaVuSans-Bold.ttf", fonts / "heavy.ttf");
  fonts.write("broken.ttf", "not a font");
  fonts.write("notes.txt", "DejaVu");
  std::filesystem::create_directories(fonts / "folder.ttf");

  FontRegistry registry;
  EXPECT_EQ(registry.scan(fonts.path()), 2);
  EXPECT_EQ(registry.resolve("Verdana", true, false), (FontChoice{fonts / "heavy.ttf"}));
  EXPECT_EQ(registry.resolve("Verdana", false, false), (FontChoice{fonts / "Plain.TTF"}));
  EXPECT_EQ(registry.scan(fonts / "missing"), 0);
}

TEST(FontRegistryScan, ProgramFolderFontsCoverEveryGameFamily) {
  FontRegistry registry;
  // The game families checked below need at least the five faces used in the fixture above.
  ASSERT_GE(registry.scan(vantrix::testing::programFolder() / "Fonts"), 5);
  EXPECT_EQ(registry.resolve("Arial Narrow", true, false)->file.filename(), "DejaVuSansCondensed-Bold.ttf");
  EXPECT_EQ(registry.resolve("Lucida Console", false, false)->file.filename(), "DejaVuSansMono.ttf");
  EXPECT_EQ(registry.resolve("verdana", false, false)->file.filename(), "DejaVuSans.ttf");
}

}  // namespace
}  // namespace vantrix::platform
