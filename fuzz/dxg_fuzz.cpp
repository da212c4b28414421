// Feeds arbitrary bytes to the .dxg loader, as a hostile package would; no renderer is involved.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/dxg_package.h"
#include "platform/image_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vantrix::platform::ImageList list;
  vantrix::platform::loadDxgPackage(list, std::as_bytes(std::span(data, size)));
  // Whatever loaded must be usable: geometry and masks of every picture.
  for (std::size_t i = 0; i < list.size(); ++i) {
    const vantrix::platform::Picture& picture = list.at(i);
    (void)solidAt(picture, picture.patternCount() - 1, 0, 0);
  }
  return 0;
}
