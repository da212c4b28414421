// Feeds hostile packages to the .dxg loader, without a renderer. The first byte picks the mode:
// even: the bytes are the package itself (the zip layer); odd: the bytes are "index text \0 picture
// bytes", wrapped in a well-formed zip as "index.ini" and "a.png", so that mutations reach the index
// reader and the picture decoder instead of dying on the zip's checksums.
#include <zip.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/dxg_package.h"
#include "platform/image_list.h"

namespace {

bool addEntry(zip_t* archive, const char* name, std::string_view bytes) {
  zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
  if (source && zip_file_add(archive, name, source, 0) >= 0) return true;
  if (source) zip_source_free(source);
  return false;
}

// A zip holding the index and one picture, written to memory.
std::vector<std::byte> wrapInZip(std::string_view index, std::string_view picture) {
  std::vector<std::byte> zipped;
  zip_source_t* memory = zip_source_buffer_create(nullptr, 0, 0, nullptr);
  if (!memory) return zipped;
  zip_source_keep(memory);
  zip_t* archive = zip_open_from_source(memory, ZIP_TRUNCATE, nullptr);
  const bool written = archive && addEntry(archive, "index.ini", index) &&
                       addEntry(archive, "a.png", picture) && zip_close(archive) == 0;
  if (!written && archive) zip_discard(archive);
  zip_stat_t stat;
  if (written && zip_source_stat(memory, &stat) == 0 && zip_source_open(memory) == 0) {
    zipped.resize(stat.size);
    const zip_int64_t got = zip_source_read(memory, zipped.data(), zipped.size());
    zipped.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    zip_source_close(memory);
  }
  zip_source_free(memory);
  return zipped;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const std::byte> rest = std::as_bytes(std::span(data + 1, size - 1));
  vantrix::platform::ImageList list;
  if (data[0] % 2 == 0) {
    vantrix::platform::loadDxgPackage(list, rest);
  } else {
    const std::string_view text(reinterpret_cast<const char*>(rest.data()), rest.size());
    const std::size_t split = std::min(text.find('\0'), text.size());
    const std::vector<std::byte> zipped =
        wrapInZip(text.substr(0, split), text.substr(std::min(split + 1, text.size())));
    vantrix::platform::loadDxgPackage(list, zipped);
  }
  // Whatever loaded must be usable: geometry and masks of every picture.
  for (std::size_t i = 0; i < list.size(); ++i) {
    const vantrix::platform::Picture& picture = list.at(i);
    (void)solidAt(picture, picture.patternCount() - 1, 0, 0);
  }
  return 0;
}
