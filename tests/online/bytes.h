#pragma once

#include <initializer_list>
#include <string>

namespace vantrix::online::testing {

// A byte string written as numbers, the way frames are documented.
inline std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (const int v : values) bytes.push_back(static_cast<char>(v));
  return bytes;
}

}  // namespace vantrix::online::testing
