#pragma once

#include <string>
#include <string_view>

// A frame in readable form, for people who debug a game: the kind's name and its decoded fields; bytes
// that are not printable show as \xHH.
namespace vantrix::online {

std::string DescribeFrame(std::string_view frame);
std::string Printable(std::string_view bytes);

}  // namespace vantrix::online
