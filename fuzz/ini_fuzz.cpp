// Parses any bytes as an INI file, writes it back, parses that again and checks that nothing changed:
// the same text, the same sections, keys and values, and always valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/ini_file.h"
#include "platform/text.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using vantrix::platform::IniFile;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  IniFile first;
  first.parse(bytes);
  const std::string written = first.serialize(true);
  check(vantrix::platform::isValidUtf8(written));

  IniFile second;
  second.parse(written);
  check(!second.decodedAsWindows1252());
  check(second.serialize(true) == written);
  check(second.sections() == first.sections());
  for (const auto& section : first.sections()) {
    check(second.keys(section) == first.keys(section));
    for (const auto& key : first.keys(section))
      check(second.value(section, key) == first.value(section, key));
  }
  (void)first.readInteger("a", "b", 0);
  (void)first.readReal("a", "b", 0);
  return 0;
}
