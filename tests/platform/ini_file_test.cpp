/*
 * Tests IniFile, which parses text into sections and keys matched without regard to case, and
 * reads typed values that fall back to a default. Its writes update the parsed lines in place, so
 * comments, unknown keys and unreadable lines survive serialize. Also tested are parseInteger and
 * parseReal across notations and ranges, and the choice between UTF-8 and Windows-1252 decoding. A
 * byte order mark written back must not fuse with a key. save and load are covered, including how
 * save leaves the folder when the write or the rename fails.
 */
#include "platform/ini_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <climits>
#include <filesystem>

#include "support/temp_dir.h"

namespace vantrix::platform {
namespace {

using vantrix::testing::TempDir;

// CRLF endings are stripped, and values are trimmed on both sides. sections and keys keep the
// first spelling and file order. Valid UTF-8 in the input means no Windows-1252 fallback.
TEST(IniFileTest, ReadsSectionsAndKeysIgnoringCaseWithTrimmedValues) {
  IniFile ini;
  ini.parse("[Pantalla]\r\n  VerFrames =  1  \r\nName= Juan Pérez\r\n\r\n[perfil]\r\nNombre=ana\r\n");
  EXPECT_EQ(ini.readInteger("PANTALLA", "verframes", 0), 1);
  EXPECT_EQ(ini.readString("pantalla", "NAME", ""), "Juan Pérez");
  EXPECT_EQ(ini.readString("Perfil", "nombre", ""), "ana");
  EXPECT_EQ(ini.sections(), (std::vector<std::string>{"Pantalla", "perfil"}));
  EXPECT_EQ(ini.keys("pantalla"), (std::vector<std::string>{"VerFrames", "Name"}));
  EXPECT_FALSE(ini.decodedAsWindows1252());
}

// The whole value must parse, so "12abc" and "1.2.3" give the default. "yes" is not read as a
// bool, so whichever default is passed comes back.
TEST(IniFileTest, MissingOrUnparsableValuesGiveTheDefault) {
  IniFile ini;
  ini.parse("[A]\nNumber=12abc\nEmpty=\nReal=1.2.3\nFlag=yes\n");
  EXPECT_EQ(ini.readInteger("A", "Number", 7), 7);
  EXPECT_EQ(ini.readInteger("A", "Empty", 7), 7);
  EXPECT_EQ(ini.readInteger("A", "Absent", 7), 7);
  EXPECT_EQ(ini.readInteger("Absent", "Number", 7), 7);
  EXPECT_DOUBLE_EQ(ini.readReal("A", "Real", 0.5), 0.5);
  EXPECT_TRUE(ini.readBool("A", "Flag", true));
  EXPECT_FALSE(ini.readBool("A", "Flag", false));
  EXPECT_EQ(ini.readString("A", "Empty", "x"), "");  // present but empty is not missing
}

// Lines without '=', with an empty key, or with a section header missing its ']' are skipped on
// read. Key=1 therefore still belongs to A. serialize reproduces every such line unchanged.
TEST(IniFileTest, BadLinesAreIgnoredOnReadAndKeptOnWrite) {
  IniFile ini;
  ini.parse("[A]\nno equals sign\n=no key\n[Broken\nKey=1\n; a comment\n[B]\nKey=2\n");
  EXPECT_EQ(ini.keys("A"), (std::vector<std::string>{"Key"}));  // "[Broken" does not open a section
  EXPECT_FALSE(ini.hasSection("Broken"));
  EXPECT_EQ(ini.readInteger("B", "Key", 0), 2);
  EXPECT_EQ(ini.serialize(false), "[A]\nno equals sign\n=no key\n[Broken\nKey=1\n; a comment\n[B]\nKey=2\n");
}

// The second [a] merges into A, so Other is readable there. Reads see the first Key, and
// writeString updates the copy that reads see.
TEST(IniFileTest, FirstOfDuplicateKeysWinsAndRepeatedSectionsMerge) {
  IniFile ini;
  ini.parse("[A]\nKey=first\nkey=second\n[B]\nX=1\n[a]\nOther=3\n");
  EXPECT_EQ(ini.readString("A", "KEY", ""), "first");
  EXPECT_EQ(ini.readInteger("A", "Other", 0), 3);
  ini.writeString("A", "Key", "new");
  EXPECT_EQ(ini.readString("A", "Key", ""), "new");
}

// Integers accept a sign, decimal, '$' or 0x hex in any case, and a sign before '$'. Reals accept
// ',' or '.' and exponents, but not a thousands separator, nan, inf or an overflow such as 1e999.
// One past LLONG_MAX fails as an integer yet parses as a real.
TEST(IniFileTest, ParsesNumbersInEveryNotation) {
  struct Case {
    std::string_view text;
    std::optional<long long> integer;
    std::optional<double> real;
  };
  const Case cases[] = {
      {"42", 42, 42.0},
      {" -7 ", -7, -7.0},
      {"+5", 5, 5.0},
      {"$1F", 31, std::nullopt},
      {"0x1F", 31, std::nullopt},
      {"0X1f", 31, std::nullopt},
      {"-$10", -16, std::nullopt},
      {"0,63", std::nullopt, 0.63},
      {"0.63", std::nullopt, 0.63},
      {"-1,5e2", std::nullopt, -150.0},
      {"1,000.5", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"$", std::nullopt, std::nullopt},
      {"+-3", std::nullopt, std::nullopt},
      {"9223372036854775807", 9223372036854775807LL, 9223372036854775807.0},
      {"9223372036854775808", std::nullopt, 9223372036854775808.0},
      {"-9223372036854775808", LLONG_MIN, -9223372036854775808.0},
      {"nan", std::nullopt, std::nullopt},
      {"inf", std::nullopt, std::nullopt},
      {"1e999", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parseInteger(c.text), c.integer);
    EXPECT_EQ(parseReal(c.text), c.real);
  }
}

// readInteger needs an int: 4294967296 gives the default. A hex value such as $FF000000 that fits
// in 32 bits comes back as its bit pattern, here negative.
TEST(IniFileTest, IntegersOutsideIntGiveTheDefaultExceptThirtyTwoBitHex) {
  IniFile ini;
  ini.parse("[A]\nBig=4294967296\nColour=$FF000000\nNegative=-2147483648\n");
  EXPECT_EQ(ini.readInteger("A", "Big", 9), 9);
  EXPECT_EQ(ini.readInteger("A", "Colour", 9), static_cast<int>(0xFF000000u));
  EXPECT_EQ(ini.readInteger("A", "Negative", 9), INT_MIN);
}

// A leading BOM is dropped before parsing. Bytes that are not valid UTF-8 switch the whole text to
// Windows-1252. serialize(true) then writes a BOM and UTF-8, keeping the CRLF endings.
TEST(IniFileTest, DecodesUtf8WithOrWithoutBomAndFallsBackToWindows1252) {
  IniFile withBom;
  withBom.parse("\xEF\xBB\xBF[Perfil]\nNombre=Ni\xC3\xB1o\n");
  EXPECT_EQ(withBom.readString("Perfil", "Nombre", ""), "Niño");
  EXPECT_FALSE(withBom.decodedAsWindows1252());

  IniFile legacy;
  legacy.parse("[Perfil]\r\nNombre=Ni\xF1o \x80\r\n");
  EXPECT_TRUE(legacy.decodedAsWindows1252());
  EXPECT_EQ(legacy.readString("perfil", "nombre", ""), "Niño €");
  EXPECT_EQ(legacy.serialize(true), "\xEF\xBB\xBF[Perfil]\r\nNombre=Niño €\r\n");
}

// What is written back reads the same: the file's own mark never merges with a key's first characters.
TEST(IniFileTest, KeysStartingWithAByteOrderMarkSurviveAWriteAndARead) {
  // Each text is parsed, written, parsed again and written again. Both writes must match, and so
  // must the section and key lists, so a mark that belongs to a key is never mistaken for the
  // file's own mark.
  for (const std::string text : {"\f\xEF\xBB\xBF"
                                 "clave=1\r\n",
                                 "\v\xEF\xBB\xBF\xEF\xBB\xBF clave=1\r\n",
                                 "[s]\r\n\xEF\xBB\xBF"
                                 "clave=1\r\n",
                                 "\f\xEF\xBB\xBF=1\r\n",
                                 // Behind the mark, a key would read back as a section or a comment.
                                 "\n\xEF\xBB\xBF[]=",
                                 "[s]\r\n\xEF\xBB\xBF[a=]\r\n",
                                 "[s]\r\n\xEF\xBB\xBF;c=1\r\n"}) {
    IniFile first;
    first.parse(text);
    const std::string written = first.serialize(true);
    IniFile second;
    second.parse(written);
    EXPECT_EQ(second.serialize(true), written);
    EXPECT_EQ(second.sections(), first.sections());
    for (const auto& section : first.sections()) {
      EXPECT_EQ(second.keys(section), first.keys(section));
    }
  }
  IniFile file;
  file.parse(
      "\f\xEF\xBB\xBF"
      "clave=1\r\n");
  // A key before any section header sits under the section named "".
  EXPECT_EQ(file.keys(""), std::vector<std::string>{"clave"});
  // A line that only looks like a key once the mark is gone is kept as a line we cannot read.
  file.parse("[s]\r\n\xEF\xBB\xBF[a=]\r\n");
  EXPECT_EQ(file.sections(), std::vector<std::string>{"s"});
  EXPECT_TRUE(file.keys("s").empty());
}

// Case folding covers Latin-1 letters such as Ñ and ñ, not just ASCII.
TEST(IniFileTest, SectionAndKeyNamesIgnoreLatin1Case) {
  IniFile ini;
  ini.parse("[Año]\nNiño=1\n");
  EXPECT_EQ(ini.readInteger("AÑO", "NIÑO", 0), 1);
}

// A changed key keeps its line. A new key goes after the section's last key, before its blank
// line. A new section goes at the end after a blank line. writeString turns the CR and the LF each
// into one space. writeReal uses the ',' it is given.
TEST(IniFileTest, WritesKeepPlacesCommentsAndUnknownKeys) {
  IniFile ini;
  ini.parse("; settings\n[Pantalla]\nUnknown=keep me\nVerFrames=0\n\n[Otra]\nX=1\n");
  ini.writeBool("pantalla", "verframes", true);
  ini.writeInteger("Pantalla", "Nueva", 5);
  ini.writeReal("Version", "Version", 0.63, ',');
  ini.writeString("Otra", "Text", "line one\r\nline two");
  EXPECT_EQ(ini.serialize(false),
            "; settings\n[Pantalla]\nUnknown=keep me\nVerFrames=1\nNueva=5\n\n[Otra]\nX=1\n"
            "Text=line one  line two\n\n[Version]\nVersion=0,63\n");
}

// A name holding '=', ']' or a line break, an empty key, or a key starting with ';' is refused, so
// nothing is written at all.
TEST(IniFileTest, RefusesNamesThatWouldCorruptTheFile) {
  IniFile ini;
  ini.writeString("A", "Key=Injected", "1");
  ini.writeString("A]\n[B", "Key", "1");
  ini.writeString("A", "", "1");
  ini.writeString("A", ";Key", "1");
  EXPECT_EQ(ini.serialize(false), "");
}

// eraseKey removes Key and KEY alike. eraseSection removes both [B] and [b].
TEST(IniFileTest, EraseRemovesEveryCopyOfAKeyAndWholeSections) {
  IniFile ini;
  ini.parse("[A]\nKey=1\nKEY=2\nOther=3\n[B]\nX=1\n[b]\nY=2\n");
  ini.eraseKey("a", "key");
  ini.eraseSection("B");
  EXPECT_EQ(ini.serialize(false), "[A]\nOther=3\n");
}

// A lone CR ends a line. A 4 MiB value must come back whole.
TEST(IniFileTest, HugeLinesAndLoneCarriageReturnsParse) {
  const std::string longValue(4 << 20, 'x');
  IniFile ini;
  ini.parse("[A]\rKey=" + longValue + "\rNext=2");
  EXPECT_EQ(ini.readString("A", "Key", "").size(), longValue.size());
  EXPECT_EQ(ini.readInteger("A", "Next", 0), 2);
}

class IniFileSaveTest : public ::testing::Test {
 protected:
  // The sorted listing shows whether save left any temporary file behind next to the target.
  std::vector<std::string> folderEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  TempDir folder;
};

TEST_F(IniFileSaveTest, SaveAndLoadRoundTripWithModeBits) {
  IniFile ini;
  ini.writeString("Perfil", "Nombre", "Niño");
  ini.writeReal("Version", "Version", 0.63, ',');
  const auto file = folder / "Vantrix Online.ini";
  // The arguments ask for a BOM and mode 0600, which the next check reads back as owner read and
  // write only.
  ASSERT_TRUE(ini.save(file, true, 0600));
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_TRUE(TempDir::read(file).starts_with("\xEF\xBB\xBF[Perfil]\r\n"));

  IniFile loaded;
  ASSERT_TRUE(loaded.load(file));
  EXPECT_EQ(loaded.readString("perfil", "nombre", ""), "Niño");
  EXPECT_DOUBLE_EQ(loaded.readReal("Version", "Version", 0), 0.63);
  EXPECT_EQ(folderEntries(), std::vector<std::string>{"Vantrix Online.ini"});
}

TEST_F(IniFileSaveTest, LoadOfMissingFileFailsAndLeavesTheObjectEmpty) {
  IniFile ini;
  ini.parse("[A]\nKey=1\n");
  // A failed load also clears what an earlier parse left.
  EXPECT_FALSE(ini.load(folder / "absent.ini"));
  EXPECT_FALSE(ini.hasSection("A"));
}

TEST_F(IniFileSaveTest, FailedRenameLeavesTheTargetAndNoTemporaryFile) {
  const auto target = folder / "settings.ini";
  // A directory in the target's place makes the final rename fail, while the old contents inside
  // it must stay untouched.
  std::filesystem::create_directory(target);
  folder.write("settings.ini/inside", "old");
  IniFile ini;
  ini.writeString("A", "Key", "1");
  EXPECT_FALSE(ini.save(target));
  EXPECT_EQ(TempDir::read(target / "inside"), "old");
  EXPECT_EQ(folderEntries(), std::vector<std::string>{"settings.ini"});
}

TEST_F(IniFileSaveTest, FailedWriteLeavesTheOldFileIntact) {
  const auto target = folder.write("settings.ini", "[Old]\nKey=1\n");
  IniFile ini;
  ini.writeString("A", "Key", std::string(64 * 1024, 'v'));

  // A file-size limit makes the write itself fail, as a full disk would.
  rlimit original{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &original), 0);
  const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit limited = original;
  limited.rlim_cur = 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  const bool saved = ini.save(target);
  // The limit and the signal handler are restored right after save, before any expectation can end
  // the test.
  setrlimit(RLIMIT_FSIZE, &original);
  signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(saved);
  EXPECT_EQ(TempDir::read(target), "[Old]\nKey=1\n");
  EXPECT_EQ(folderEntries(), std::vector<std::string>{"settings.ini"});
}

TEST_F(IniFileSaveTest, SaveIntoMissingFolderFails) {
  IniFile ini;
  // save does not create missing folders.
  EXPECT_FALSE(ini.save(folder / "no such folder" / "a.ini"));
}

}  // namespace
}  // namespace vantrix::platform
