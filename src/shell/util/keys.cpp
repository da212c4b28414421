/*
 * Turns a key code into display text: named keys come from a fixed table, and any other code
 * becomes its own character.
 */
#include "shell/util/keys.h"

#include <string_view>
#include <utility>

namespace vantrix::shell {

namespace {

constexpr std::pair<int, std::string_view> kNombres[] = {
    {8, "back space"}, {9, "tab"},        {12, "clear"}, {13, "enter"}, {16, "shift"},   {17, "control"},
    {18, "alt"},       {20, "caps lock"}, {27, "esc"},   {32, "space"}, {33, "page up"}, {34, "page down"},
    {35, "end"},       {36, "home"},      {37, "left"},  {38, "up"},    {39, "right"},   {40, "down"},
    {45, "insert"},    {46, "delete"},    {112, "f1"},   {113, "f2"},   {114, "f3"},     {115, "f4"},
    {116, "f5"},       {117, "f6"},       {118, "f7"},   {119, "f8"},   {120, "f9"},     {121, "f10"},
    {122, "f11"},      {123, "f12"},
};

}  // namespace

std::string NombreTecla(int codigo) {
  // The table is searched first, so codes such as 8, 13, 27 and 32 get names instead of control
  // characters or a blank.
  for (const auto& [code, name] : kNombres) {
    if (code == codigo) return std::string(name);
  }
  if (codigo < 0 || codigo > 0xFF) return {};
  // Codes below 128 are their ASCII character. Codes 128 to 255 take two bytes: 196 gives 0xC3
  // 0x84.
  if (codigo < 0x80) return std::string(1, static_cast<char>(codigo));
  // The character U+0080..U+00FF, kept as valid UTF-8 for the text renderer.
  return {static_cast<char>(0xC0 | (codigo >> 6)), static_cast<char>(0x80 | (codigo & 0x3F))};
}

}  // namespace vantrix::shell
