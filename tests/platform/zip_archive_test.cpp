/*
 * Tests ZipArchive extraction and single-entry reads against archives built in memory with libzip.
 * Some of those archives are then patched so their headers declare false sizes. The fixture's
 * extract helper opens the bytes and extracts them into a temporary destination. When extraction
 * fails, it checks that the destination's file list is unchanged. Cases cover name checks, links
 * and special files, a required top folder, entry and size limits, size mismatches, existing files
 * and links in the destination, and duplicate names differing in case.
 */
#include "platform/zip_archive.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <cstring>

#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace vantrix::platform {
namespace {

using vantrix::testing::TempDir;

struct TestEntry {
  std::string name;
  std::string contents;
  // The default of 0 leaves libzip's attributes unchanged.
  unsigned unixMode = 0;  // 0: leave the attributes libzip writes
};

// Builds an archive with libzip, the way a hostile or careless packer could.
std::string makeZip(const std::vector<TestEntry>& entries) {
  // The scratch folder is removed when this function returns, so the archive's bytes are read into
  // memory before then.
  const TempDir scratch;
  const fs::path file = scratch / "made.zip";
  int code = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  EXPECT_NE(archive, nullptr);
  for (const TestEntry& entry : entries) {
    // A name ending in "/" is added as a directory entry and any other as a file whose data comes
    // from the entry's string.
    const zip_int64_t index =
        entry.name.ends_with('/')
            ? zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_UTF_8)
            : zip_file_add(archive, entry.name.c_str(),
                           zip_source_buffer(archive, entry.contents.data(), entry.contents.size(), 0),
                           ZIP_FL_ENC_UTF_8);
    EXPECT_GE(index, 0) << entry.name;
    if (entry.unixMode != 0) {
      // The Unix mode goes in the high 16 bits of the external attributes, which is where ZIP
      // readers look for it on the Unix host type.
      zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX, entry.unixMode << 16);
    }
  }
  // libzip writes the archive only on close, so the file is complete only after this call
  // succeeds.
  EXPECT_EQ(zip_close(archive), 0);
  return TempDir::read(file);
}

// Rewrites the uncompressed size that both headers of a one-entry archive declare.
void declareSize(std::string& zip, std::uint32_t size) {
  const auto patch = [&](std::string_view signature, std::size_t offset) {
    // Only the first match of each signature is patched, which is why this helper is meant for
    // archives with one entry.
    const auto at = zip.find(signature);
    ASSERT_NE(at, std::string::npos);
    std::memcpy(zip.data() + at + offset, &size, sizeof size);  // little-endian, as the format
  };
  // The local file header keeps the uncompressed size at byte 22 after its signature, and the
  // central directory header keeps it at byte 24, so both headers agree on the false size.
  patch(std::string_view("PK\x03\x04", 4), 22);
  patch(std::string_view("PK\x01\x02", 4), 24);
}

std::vector<std::string> filesUnder(const fs::path& folder) {
  std::vector<std::string> names;
  // A destination that was never created counts as empty, so a snapshot taken before the first
  // extraction still compares equal.
  if (!fs::exists(folder)) return names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    names.push_back(fs::relative(entry.path(), folder).string());
  }
  // Sorting makes the lists comparable whatever order the directory walk returns.
  std::sort(names.begin(), names.end());
  return names;
}

class ZipArchiveTest : public ::testing::Test {
 protected:
  // Opens `zip` and extracts it; a failed extraction must leave the destination as it was.
  bool extract(std::string zip, const ZipLimits& limits = {}, std::string_view top = "") {
    // The error is cleared first so each message checked belongs to this call alone.
    error.clear();
    auto archive = ZipArchive::openMemory(std::move(zip), error);
    // An archive that fails to open returns before the snapshot, because nothing could have been
    // written.
    if (!archive) return false;
    // The file list is taken just before extracting so a failed extraction can be checked for
    // leftovers, such as files written by earlier entries.
    const auto before = filesUnder(destination);
    const bool ok = archive->extractTo(destination, limits, top, error);
    if (!ok) {
      EXPECT_EQ(filesUnder(destination), before) << "left behind after: " << error;
    }
    return ok;
  }

  TempDir folder;
  // The destination sits inside the temporary folder but is not created here.
  fs::path destination = folder / "out";
  std::string error;
};

TEST_F(ZipArchiveTest, ExtractsFoldersAndFilesAndConvertsBackslashes) {
  ASSERT_TRUE(
      extract(makeZip({{"Nivel1/", ""}, {"Nivel1/Info.ini", "[Info]"}, {"Nivel1\\Graficos\\a.png", "png"}}),
              {}, "nivel1"))
      << error;
  EXPECT_EQ(TempDir::read(destination / "Nivel1/Info.ini"), "[Info]");
  EXPECT_EQ(TempDir::read(destination / "Nivel1/Graficos/a.png"), "png");
  // An extracted file must not carry the owner's execute bit.
  EXPECT_EQ(fs::status(destination / "Nivel1/Info.ini").permissions() & fs::perms::owner_exec,
            fs::perms::none);
}

TEST_F(ZipArchiveTest, RefusesHostileNamesAndLeavesNothing) {
  const char* hostile[] = {"../evil.txt", "a/../../evil.txt", "/etc/evil", "C:/evil.txt", "C:evil.txt",
                           "a//b.txt",    "./a.txt",          "a/./b.txt", "tab\there",   "..\\evil.txt"};
  for (const char* name : hostile) {
    SCOPED_TRACE(name);
    // A valid entry comes first, so the refusal must also remove or never write it.
    EXPECT_FALSE(extract(makeZip({{"good.txt", "first"}, {name, "x"}})));
    EXPECT_NE(error.find("unsafe entry name"), std::string::npos) << error;
  }
  EXPECT_FALSE(fs::exists(folder / "evil.txt"));
}

TEST_F(ZipArchiveTest, RefusesLinksAndSpecialFiles) {
  // A symbolic link and a named pipe are both refused, while a regular file with mode 0755 is
  // accepted.
  EXPECT_FALSE(extract(makeZip({{"link", "/etc/passwd", S_IFLNK | 0777}})));
  EXPECT_NE(error.find("link"), std::string::npos);
  EXPECT_FALSE(extract(makeZip({{"pipe", "", S_IFIFO | 0644}})));
  EXPECT_TRUE(extract(makeZip({{"plain", "ok", S_IFREG | 0755}}))) << error;
}

TEST_F(ZipArchiveTest, RequiredTopFolderRefusesEntriesOutsideIt) {
  EXPECT_FALSE(extract(makeZip({{"Nivel1/a.txt", "a"}, {"Otro/b.txt", "b"}}), {}, "Nivel1"));
  // A plain file carrying the top folder's own name counts as outside the folder.
  EXPECT_FALSE(extract(makeZip({{"Nivel1", "a file, not the folder"}}), {}, "Nivel1"));
  EXPECT_NE(error.find("outside"), std::string::npos);
}

TEST_F(ZipArchiveTest, CapsEntriesAndDeclaredSizes) {
  ZipLimits limits;
  limits.maxEntries = 2;
  // Three entries exceed the limit of two.
  EXPECT_FALSE(extract(makeZip({{"a", "1"}, {"b", "2"}, {"c", "3"}}), limits));

  std::string huge = makeZip({{"huge.bin", "small"}});
  // The default limits must refuse a declared size close to 4 GiB before any data is written.
  declareSize(huge, 0xFFFFFFF0u);
  EXPECT_FALSE(extract(huge));

  limits = {};
  limits.maxTotalBytes = 10;
  // Each entry is 6 bytes, so together they reach 12 and exceed the total of 10.
  EXPECT_FALSE(extract(makeZip({{"a", "123456"}, {"b", "123456"}}), limits));
}

TEST_F(ZipArchiveTest, BombThatUnderstatesItsSizeIsStoppedByTheRealSize) {
  std::string bomb = makeZip({{"bomb.bin", std::string(4 << 20, '\0')}});
  // The declared 100 bytes pass the 1 MiB file cap, so the refusal has to come from the real 4 MiB
  // of data running past the declared size.
  declareSize(bomb, 100);
  ZipLimits limits;
  limits.maxFileBytes = 1 << 20;
  EXPECT_FALSE(extract(bomb, limits));
  EXPECT_NE(error.find("damaged"), std::string::npos) << error;  // stopped at its declared size
}

// Within every cap, an entry whose data and header disagree on its size is a damaged archive.
TEST_F(ZipArchiveTest, AnEntryWhoseSizeDisagreesWithItsHeaderIsDamaged) {
  // Both a smaller and a larger declared size than the real 1000 bytes must be caught, so the
  // check is equality and not only an upper bound.
  for (const std::uint32_t declared : {100u, 1500u}) {
    std::string zip = makeZip({{"data.bin", std::string(1000, 'x')}});
    declareSize(zip, declared);
    EXPECT_FALSE(extract(zip)) << declared;
    EXPECT_NE(error.find("damaged"), std::string::npos) << error;
    auto archive = ZipArchive::openMemory(zip, error);
    ASSERT_TRUE(archive) << error;
    // Reading the entry directly must fail in the same way as extracting it.
    EXPECT_FALSE(archive->read("data.bin", 1 << 20, error)) << declared;
  }
}

TEST_F(ZipArchiveTest, NeverWritesOverExistingFilesOrThroughLinks) {
  const TempDir outside;
  fs::create_directories(destination);
  // A link inside the destination points to a separate folder, which must stay empty.
  fs::create_directory_symlink(outside.path(), destination / "escape");
  folder.write("out/kept.txt", "mine");

  EXPECT_FALSE(extract(makeZip({{"escape/evil.txt", "x"}})));
  EXPECT_TRUE(fs::is_empty(outside.path()));

  // The first entry is new but the second would overwrite an existing file, so the whole
  // extraction fails and the new file must not remain.
  EXPECT_FALSE(extract(makeZip({{"new.txt", "n"}, {"kept.txt", "theirs"}})));
  EXPECT_EQ(TempDir::read(destination / "kept.txt"), "mine");
  // The link itself is left in place.
  EXPECT_TRUE(fs::exists(fs::symlink_status(destination / "escape")));
}

TEST_F(ZipArchiveTest, DuplicateNamesDifferingInCaseAreRefused) {
  // Two names that differ only in case would collide on a case-insensitive file system, so the
  // archive is refused.
  EXPECT_FALSE(extract(makeZip({{"Info.ini", "1"}, {"INFO.INI", "2"}})));
  EXPECT_NE(error.find("duplicate"), std::string::npos);
}

TEST_F(ZipArchiveTest, ReadsOneEntryIgnoringCaseWithACap) {
  const std::string zip = makeZip({{"Nivel1/Info.ini", "[Info]\nNombre=Uno\n"}});
  const auto path = folder.write("stage.zip", zip);
  auto archive = ZipArchive::open(path, error);
  ASSERT_TRUE(archive) << error;
  ASSERT_EQ(archive->entries().size(), 1u);
  // The declared size is the length of the contents: 6 for "[Info]", 10 for "Nombre=Uno" and two
  // newlines, which makes 18.
  EXPECT_EQ(archive->entries()[0].declaredSize, 18u);
  // Lookup ignores case and accepts backslashes as separators.
  EXPECT_EQ(archive->read("nivel1\\info.INI", 1000, error), "[Info]\nNombre=Uno\n");
  // A cap of 5 bytes is below the entry's 18, so the read yields nothing.
  EXPECT_EQ(archive->read("Nivel1/Info.ini", 5, error), std::nullopt);
  EXPECT_EQ(archive->read("missing", 1000, error), std::nullopt);
}

TEST_F(ZipArchiveTest, GarbageIsNotAnArchive) {
  EXPECT_EQ(ZipArchive::openMemory("not a zip at all", error), nullptr);
  EXPECT_FALSE(error.empty());
  // A missing file also yields no archive.
  EXPECT_EQ(ZipArchive::open(folder / "absent.zip", error), nullptr);
}

}  // namespace
}  // namespace vantrix::platform
