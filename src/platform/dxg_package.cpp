/*
 * Loads pictures from a zip package whose index.ini has one section per picture, and builds such a
 * package from a folder. Loading reads the index under a size cap and walks its named sections in
 * order, up to kMaxPictures. It checks each section's file name, pattern sizes and transparent
 * colour, then reads the named entry under a byte cap. The PNG header's size is checked before
 * decoding, and the decoded picture is added to the ImageList. A failing section only adds a
 * message to the report, and the next section is tried. Packing copies index.ini and each
 * referenced PNG into a new archive, stopping at the first problem.
 */
#include "platform/dxg_package.h"

#include <SDL_image.h>
#include <zip.h>

#include <array>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>

#include "platform/image_list.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/picture_loader.h"

namespace vantrix::platform {
namespace {

constexpr std::array<unsigned char, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr const char* kIndexName = "index.ini";

struct ZipCloser {
  // zip_discard closes without writing any changes to the archive.
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct ZipFileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;
using ZipFilePtr = std::unique_ptr<zip_file_t, ZipFileCloser>;

std::uint32_t bigEndian32(const std::byte* bytes) {
  // PNG stores integers with the most significant byte first: bytes 00 00 01 E0 give 480.
  return (std::to_integer<std::uint32_t>(bytes[0]) << 24) | (std::to_integer<std::uint32_t>(bytes[1]) << 16) |
         (std::to_integer<std::uint32_t>(bytes[2]) << 8) | std::to_integer<std::uint32_t>(bytes[3]);
}

bool hasPngSignature(std::span<const std::byte> bytes) {
  return bytes.size() >= kPngSignature.size() && std::memcmp(bytes.data(), kPngSignature.data(), 8) == 0;
}

// Checks the size the PNG header announces before anything is decoded, so a small hostile file cannot
// make the decoder allocate gigabytes.
std::string checkPngHeader(std::span<const std::byte> bytes) {
  // After the 8-byte signature come the first chunk's length (bytes 8..11), its type (12..15),
  // then width (16..19) and height (20..23), so 24 bytes are the least that can be checked.
  if (!hasPngSignature(bytes) || bytes.size() < 24 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
    return "not a PNG picture";
  }
  const std::uint32_t width = bigEndian32(bytes.data() + 16);
  const std::uint32_t height = bigEndian32(bytes.data() + 20);
  if (width == 0 || height == 0 || width > DxgLimits::kMaxSide || height > DxgLimits::kMaxSide) {
    return "picture size " + std::to_string(width) + "x" + std::to_string(height) + " out of bounds";
  }
  // The product is taken in 64 bits: 30000 x 30000 x 4 is 3.6 billion, which would wrap in 32
  // bits.
  if (std::uint64_t{width} * height * 4 > DxgLimits::kMaxDecodedBytes) return "picture too large";
  return {};
}

// Reads an entry whole, refusing anything larger than `limit` whatever its header claims.
bool readEntry(zip_t* archive, std::string_view name, std::size_t limit, std::vector<std::byte>& bytes,
               std::string& error) {
  // ZIP_FL_NOCASE finds the entry whatever the case of its name.
  const zip_int64_t index = zip_name_locate(archive, std::string(name).c_str(), ZIP_FL_NOCASE);
  if (index < 0) {
    error = "missing from the package";
    return false;
  }
  ZipFilePtr file(zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0));
  if (!file) {
    error = zip_strerror(archive);
    return false;
  }
  bytes.clear();
  std::array<std::byte, 65536> chunk;
  for (;;) {
    const zip_int64_t got = zip_fread(file.get(), chunk.data(), chunk.size());
    if (got < 0) {
      error = std::string("unreadable: ") + zip_file_strerror(file.get());
      return false;
    }
    if (got == 0) return true;
    // The running total is checked before each append, so the buffer never holds more than limit
    // bytes, even when the entry's stored size is wrong.
    if (bytes.size() + static_cast<std::size_t>(got) > limit) {
      // limit >> 20 gives whole MiB, e.g. 8388608 bytes shows as 8.
      error = "larger than " + std::to_string(limit >> 20) + " MiB";
      return false;
    }
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
  }
}

// One index section's settings; an unset transparentColor means the colour is taken from the
// picture itself.
struct PictureEntry {
  std::string name;
  std::string file;
  PatternLayout layout;
  bool transparent = true;
  std::optional<long long> transparentColor;
};

// Returns an empty string on success, else the reason the section is refused.
std::string readPictureEntry(const IniFile& index, const std::string& section, PictureEntry& entry) {
  entry.name = section;
  entry.file = index.readString(section, "File", "");
  if (!isPlainName(entry.file)) return "file name \"" + entry.file + "\" is not a plain name";
  entry.layout = PatternLayout{
      index.readInteger(section, "PatternWidth", 0), index.readInteger(section, "PatternHeight", 0),
      index.readInteger(section, "SkipWidth", 0), index.readInteger(section, "SkipHeight", 0)};
  const PatternLayout& l = entry.layout;
  const int limit = DxgLimits::kMaxSide;
  // Missing pattern keys read as 0; each of the four values must lie in 0..kMaxSide.
  for (int value : {l.patternWidth, l.patternHeight, l.skipWidth, l.skipHeight}) {
    if (value < 0 || value > limit) return "pattern size out of bounds";
  }
  entry.transparent = index.readBool(section, "Transparent", true);
  if (const auto text = index.value(section, "TransparentColor")) {
    entry.transparentColor = parseInteger(*text);
    // The value must fit 24 bits, so 16777216 (0x1000000) or a negative or unparsable value
    // refuses the section.
    if (!entry.transparentColor || *entry.transparentColor < 0 || *entry.transparentColor > 0xFFFFFF) {
      return "bad TransparentColor \"" + *text + "\"";
    }
  }
  return {};
}

std::string loadPicture(zip_t* archive, const PictureEntry& entry, ImageList& list) {
  std::vector<std::byte> bytes;
  std::string error;
  if (!readEntry(archive, entry.file, DxgLimits::kMaxFileBytes, bytes, error))
    return entry.file + ": " + error;
  // The header is checked before decoding, so an oversized picture is refused without being
  // decoded.
  if (std::string header = checkPngHeader(bytes); !header.empty()) return entry.file + ": " + header;
  PictureLoad decoded = loadPictureBytes(bytes);
  if (!decoded) return entry.file + ": " + decoded.error;
  // The picture joins the list only after it decoded without error.
  Picture& picture = list.add(entry.name, std::move(decoded.pixels), entry.layout);
  picture.setTransparent(entry.transparent);
  if (entry.transparentColor) {
    picture.setTransparentColor(static_cast<Uint32>(*entry.transparentColor));
  } else {
    // Without an explicit colour, the pixel in column 0 of the last row gives the transparent
    // colour.
    picture.takeTransparentColorFrom(0, picture.height() - 1);
  }
  return {};
}

DxgLoadReport loadFromArchive(zip_t* archive, ImageList& list) {
  DxgLoadReport report;
  std::vector<std::byte> indexBytes;
  std::string error;
  if (!readEntry(archive, kIndexName, DxgLimits::kMaxIndexBytes, indexBytes, error)) {
    report.errors.push_back(std::string(kIndexName) + ": " + error);
    // Without an index the report holds this one error and no pictures.
    return report;
  }
  IniFile index;
  // The index bytes are read as text in place, without a copy.
  index.parse(std::string_view(reinterpret_cast<const char*>(indexBytes.data()), indexBytes.size()));
  int seen = 0;
  for (const std::string& section : index.sections()) {
    if (section.empty()) continue;  // lines before the first section
    // Only named sections count; past the cap the note is added once and the loop stops.
    if (++seen > DxgLimits::kMaxPictures) {
      report.errors.push_back("more than " + std::to_string(DxgLimits::kMaxPictures) +
                              " pictures: the rest is skipped");
      break;
    }
    PictureEntry entry;
    std::string problem = readPictureEntry(index, section, entry);
    // A section with bad settings never reads the archive.
    if (problem.empty()) problem = loadPicture(archive, entry, list);
    if (problem.empty()) {
      ++report.loaded;
    } else {
      report.errors.push_back("[" + section + "] " + problem);
    }
  }
  return report;
}

DxgLoadReport openFailure(const std::string& what, zip_error_t& error) {
  DxgLoadReport report;
  report.errors.push_back(what + ": " + zip_error_strerror(&error));
  // The message is taken before the error struct is finalised.
  zip_error_fini(&error);
  return report;
}

}  // namespace

DxgLoadReport loadDxgPackage(ImageList& list, const std::filesystem::path& file) {
  int code = 0;
  // ZIP_RDONLY opens the package for reading only; on failure zip_open gives only an integer code,
  // which is turned into text below.
  ZipPtr archive(zip_open(file.string().c_str(), ZIP_RDONLY, &code));
  if (!archive) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // The message names only the file, not its full path.
    return openFailure(file.filename().string(), error);
  }
  return loadFromArchive(archive.get(), list);
}

// The buffer is not copied or freed by libzip, so bytes must stay valid while the archive is open;
// the archive lives only inside this call.
DxgLoadReport loadDxgPackage(ImageList& list, std::span<const std::byte> bytes) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (!source) return openFailure("package", error);
  ZipPtr archive(zip_open_from_source(source, ZIP_RDONLY, &error));
  if (!archive) {
    // A failed zip_open_from_source leaves the source with the caller, so it is freed here; on
    // success the archive owns it.
    zip_source_free(source);
    return openFailure("package", error);
  }
  zip_error_fini(&error);
  return loadFromArchive(archive.get(), list);
}

namespace {

bool fileIsPng(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::array<std::byte, 8> head{};
  in.read(reinterpret_cast<char*>(head.data()), head.size());
  // A file shorter than 8 bytes or one that cannot be opened counts as not PNG.
  return in.gcount() == static_cast<std::streamsize>(head.size()) && hasPngSignature(head);
}

bool addFile(zip_t* archive, const std::filesystem::path& file, const std::string& name, std::string& error) {
  zip_source_t* source = zip_source_file(archive, file.string().c_str(), 0, -1);
  // ZIP_FL_OVERWRITE replaces an entry of the same name, so two sections naming one file store it
  // once.
  if (source && zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) >= 0)
    return true;
  // On success the archive owns the source; only a failed add leaves it to be freed here.
  if (source) zip_source_free(source);
  error = name + ": " + zip_strerror(archive);
  return false;
}

}  // namespace

bool packDxgFolder(const std::filesystem::path& folder, const std::filesystem::path& package,
                   std::string& error) {
  IniFile index;
  // Without a readable index nothing is created.
  if (!index.load(folder / kIndexName)) {
    error = (folder / kIndexName).string() + ": cannot be read";
    return false;
  }
  int code = 0;
  // ZIP_CREATE | ZIP_TRUNCATE makes a new package or empties an existing one.
  ZipPtr archive(zip_open(package.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code));
  if (!archive) {
    zip_error_t zipError;
    zip_error_init_with_code(&zipError, code);
    error = package.string() + ": " + zip_error_strerror(&zipError);
    zip_error_fini(&zipError);
    return false;
  }
  if (!addFile(archive.get(), folder / kIndexName, kIndexName, error)) return false;
  for (const std::string& section : index.sections()) {
    if (section.empty()) continue;
    // Folders written on Windows name their files in any case; the loader looks names up ignoring case.
    const std::string file = index.readString(section, "File", "");
    const std::optional<std::filesystem::path> found =
        isPlainName(file) ? resolveName(folder, file) : std::nullopt;
    // Only the 8-byte signature is checked here; sizes are checked when the package is loaded.
    if (!found || !fileIsPng(*found)) {
      error = "[" + section + "] File \"" + file + "\" is not a PNG file of the folder";
      return false;
    }
    // The entry takes the name found on disk, which the loader's case-insensitive lookup matches
    // with the index's spelling.
    if (!addFile(archive.get(), *found, found->filename().string(), error)) return false;
  }
  // zip_close writes a temporary file and renames it over the package, so a failure leaves no half file.
  if (zip_close(archive.get()) != 0) {
    error = package.string() + ": " + zip_strerror(archive.get());
    return false;
  }
  static_cast<void>(archive.release());  // zip_close freed it
  return true;
}

}  // namespace vantrix::platform
