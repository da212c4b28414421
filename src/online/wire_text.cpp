#include "online/wire_text.h"

#include "platform/text.h"

namespace vantrix::online {

std::string ToWireText(std::string_view utf8) {
  std::string wire;
  std::size_t position = 0;
  char32_t code = 0;
  while (platform::nextCodePoint(utf8, position, code)) {
    std::string one;
    platform::appendUtf8(one, code);
    const std::optional<std::string> byte = platform::utf8ToWindows1252(one);
    wire += byte ? *byte : std::string("?");
  }
  return wire;
}

std::string FromWireText(std::string_view wire) { return platform::windows1252ToUtf8(wire); }

std::size_t WireLength(std::string_view utf8) { return ToWireText(utf8).size(); }

}  // namespace vantrix::online
