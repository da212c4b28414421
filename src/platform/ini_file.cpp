/*
 * Keeps an INI document in memory as a list of sections, each holding its lines in file order, so
 * that comments, blank lines and unknown keys survive a read and rewrite. parse removes leading
 * byte-order marks, decodes text that is not valid UTF-8 as Windows-1252, and remembers the first
 * line break it finds. It then hands each line to addParsedLine, which tracks the current section
 * by index. Lookups go through findSection and value, comparing names while ignoring case, and the
 * typed readers apply parseInteger or parseReal to the result, returning the caller's default when
 * that fails. Writers check names, pick or create the section through sectionForWriting, and
 * funnel into writeString; serialize emits the sections in vector order with the remembered line
 * break.
 */
#include "platform/ini_file.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/atomic_file.h"
#include "platform/text.h"

namespace vantrix::platform {
namespace {

// The UTF-8 byte-order mark: removed from the front by parse and written by serialize when asked.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// No settings, stage or language file comes near this; a larger file is not an INI file.
constexpr std::size_t kMaximumFileBytes = 64u << 20;

bool hasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// A ']' in the name would end the header early when the file is read back, so such names are
// refused along with blank ones and ones holding a line break.
bool isWritableSectionName(std::string_view name) {
  return !trim(name).empty() && !hasLineBreak(name) && name.find(']') == std::string_view::npos;
}

// A byte-order mark is never part of a key: one at the start of a key line (after other blanks, or
// from a file joined to another) would merge with the mark of the file written back.
std::string_view withoutByteOrderMarks(std::string_view key) {
  // Trimming again after each mark means a sequence like mark, blank, mark is removed completely.
  key = trim(key);
  while (key.starts_with(kByteOrderMark)) key = trim(key.substr(kByteOrderMark.size()));
  return key;
}

// '=' is refused because parsing splits a line at its first '='. A leading ';' or '[' is refused
// because the line would read back as a comment or a section header.
bool isWritableKey(std::string_view key) {
  key = trim(key);
  return !key.empty() && !hasLineBreak(key) && key.find('=') == std::string_view::npos &&
         key.front() != ';' && key.front() != '[';
}

// Each CR or LF becomes a space rather than being removed, so "a\r\nb" becomes "a  b" with two
// spaces; writeString trims only the ends.
std::string withoutLineBreaks(std::string_view value) {
  std::string text(value);
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return text;
}

// With no line break at all (an empty or one-line file) CR LF is chosen. A lone CR also gives CR
// LF, so a file written back with lone CRs gets CR LF instead.
std::string detectLineBreak(std::string_view text) {
  const auto position = text.find_first_of("\r\n");
  if (position == std::string_view::npos || text[position] == '\r') return "\r\n";
  return "\n";
}

// Accepts CR LF, LF and a lone CR as the end of a line.
template <typename LineHandler>
void forEachLine(std::string_view text, LineHandler handle) {
  // "a\r\nb", "a\rb" and "a\nb" each give "a" then "b", while "a\n\nb" gives "a", an empty line
  // and "b". A final break produces no extra empty line, because the loop ends once the text is
  // used up.
  while (!text.empty()) {
    const auto end = text.find_first_of("\r\n");
    if (end == std::string_view::npos) {
      handle(text);
      return;
    }
    handle(text.substr(0, end));
    const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    text.remove_prefix(end + (crlf ? 2 : 1));
  }
}

// Used by readInteger to allow the 32-bit wrap only for hex text. The sign is skipped here exactly
// as parseInteger skips it.
bool isHexNotation(std::string_view text) {
  text = trim(text);
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  return text.starts_with('$') || text.starts_with("0x") || text.starts_with("0X");
}

}  // namespace

// The sign is read before the hex prefix, so "-$10" gives -16. from_chars into an unsigned type
// accepts no sign of its own, so "$-10" and "+-5" both fail.
std::optional<long long> parseInteger(std::string_view text) {
  text = trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (text.starts_with('$')) {
    base = 16;
    text.remove_prefix(1);
  } else if (text.starts_with("0x") || text.starts_with("0X")) {
    base = 16;
    text.remove_prefix(2);
  }
  unsigned long long magnitude = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  // The empty check rejects a bare "-" or "$". The end check rejects trailing characters, as in
  // "12abc".
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  constexpr auto kLargest = static_cast<unsigned long long>(LLONG_MAX);
  // A negative number may reach one past LLONG_MAX so that "-9223372036854775808" parses. Negating
  // that magnitude as a signed value would overflow, hence the separate LLONG_MIN case on the next
  // line.
  if (magnitude > kLargest + (negative ? 1 : 0)) return std::nullopt;
  if (negative) return magnitude == kLargest + 1 ? LLONG_MIN : -static_cast<long long>(magnitude);
  return static_cast<long long>(magnitude);
}

// from_chars for double takes a leading '-' but not '+', so one '+' is removed here and a second
// sign after it is refused.
std::optional<double> parseReal(std::string_view text) {
  text = trim(text);
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    if (text.starts_with('+') || text.starts_with('-')) return std::nullopt;
  }
  std::string normalized(text);
  // Text holding two separators of either kind, such as "1,234.5", is refused rather than misread;
  // "1,5" becomes "1.5" and parses as 1.5.
  if (std::count_if(normalized.begin(), normalized.end(), [](char c) { return c == '.' || c == ','; }) > 1) {
    return std::nullopt;
  }
  std::replace(normalized.begin(), normalized.end(), ',', '.');
  double number = 0;
  const char* last = normalized.data() + normalized.size();
  const auto [end, error] = std::from_chars(normalized.data(), last, number);
  // A value outside the double range reports an error from from_chars, and isfinite rejects "inf"
  // and "nan", so no reader ever gets a non-finite number.
  if (error != std::errc() || end != last || !std::isfinite(number)) return std::nullopt;
  return number;
}

// Any failure from readWholeFile (called with the size cap) resets the whole object, including the
// line break and the Windows-1252 flag.
bool IniFile::load(const std::filesystem::path& file) {
  const auto bytes = readWholeFile(file, kMaximumFileBytes);
  if (!bytes) {
    *this = IniFile();
    return false;
  }
  parse(*bytes);
  return true;
}

void IniFile::parse(std::string_view bytes) {
  // Starting again from one unnamed section means a parse replaces whatever the object held before
  // rather than adding to it.
  sections_.assign(1, Section{});
  while (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());  // some tools add two
  decodedAsWindows1252_ = !isValidUtf8(bytes);
  // The decoded copy must outlive the text view taken from it, so it is declared in this scope,
  // even though it stays empty when the bytes were valid UTF-8.
  const std::string decoded = decodedAsWindows1252_ ? windows1252ToUtf8(bytes) : std::string();
  const std::string_view text = decodedAsWindows1252_ ? std::string_view(decoded) : bytes;
  lineBreak_ = detectLineBreak(text);
  std::size_t currentSection = 0;
  // currentSection is captured by reference, so a header line changes the section that all
  // following lines go to.
  forEachLine(text, [&](std::string_view rawLine) { addParsedLine(currentSection, rawLine); });
}

void IniFile::addParsedLine(std::size_t& currentSection, std::string_view rawLine) {
  const std::string_view line = trim(rawLine);
  // After the header branch grows sections_, this reference may dangle; that branch returns at
  // once, so nothing touches it after a push_back.
  std::vector<Line>& lines = sections_[currentSection].lines;
  if (line.empty()) {
    lines.push_back({});
    return;
  }
  const auto closing = line.find(']');
  // Any text after the first ']' is not kept. A line like "[x" with no ']' falls through, and
  // because its key starts with '[' it is stored as a raw line.
  if (line.front() == '[' && closing != std::string_view::npos) {
    // A section that appears twice is one section, as a lookup would see it.
    const std::string_view name = trim(line.substr(1, closing - 1));
    const auto existing = std::find_if(sections_.begin(), sections_.end(), [&](const Section& section) {
      return equalsIgnoreCase(section.name, name);
    });
    // When no section matches, this index equals the vector's current size, which is exactly the
    // index of the section pushed on the next line.
    currentSection = static_cast<std::size_t>(existing - sections_.begin());
    if (existing == sections_.end()) sections_.push_back({std::string(name), {}});
    return;
  }
  const auto equals = line.find('=');
  // A key that only begins with '[' or ';' once a mark is gone would read back as a section or a comment.
  const std::string_view key = withoutByteOrderMarks(line.substr(0, equals));
  // An unreadable line is kept untrimmed with an empty key, so serialize writes it back byte for
  // byte. A ';' line counts as a comment even when it holds '='.
  if (line.front() == ';' || equals == std::string_view::npos || !isWritableKey(key)) {
    lines.push_back({"", std::string(rawLine)});  // a comment or a line we cannot read, kept as it is
    return;
  }
  // A key line is rebuilt from its trimmed parts, so "a = b" is written back as "a=b".
  lines.push_back({std::string(key), std::string(trim(line.substr(equals + 1)))});
}

std::string IniFile::serialize(bool byteOrderMark) const {
  std::string out(byteOrderMark ? kByteOrderMark : "");
  for (const Section& section : sections_) {
    // The unnamed leading section gets no header. Every line, the last one included, is followed
    // by the line break, so a non-empty file always ends with one.
    if (!section.name.empty()) out += "[" + section.name + "]" + lineBreak_;
    for (const Line& line : section.lines) {
      out += line.key.empty() ? line.text : line.key + "=" + line.text;
      out += lineBreak_;
    }
  }
  return out;
}

bool IniFile::save(const std::filesystem::path& file, bool byteOrderMark, unsigned mode) const {
  return writeFileAtomically(file, serialize(byteOrderMark), mode);
}

IniFile::Section* IniFile::findSection(std::string_view name) {
  return const_cast<Section*>(std::as_const(*this).findSection(name));
}

const IniFile::Section* IniFile::findSection(std::string_view name) const {
  // An empty name finds the unnamed leading section, so value("", key) reads keys that come before
  // any header.
  name = trim(name);
  for (const Section& section : sections_) {
    if (equalsIgnoreCase(section.name, name)) return &section;
  }
  return nullptr;
}

bool IniFile::hasSection(std::string_view section) const { return findSection(section) != nullptr; }

bool IniFile::hasKey(std::string_view section, std::string_view key) const {
  return value(section, key).has_value();
}

std::vector<std::string> IniFile::sections() const {
  std::vector<std::string> names;
  for (const Section& section : sections_) {
    if (!section.name.empty()) names.push_back(section.name);
  }
  return names;
}

std::vector<std::string> IniFile::keys(std::string_view section) const {
  std::vector<std::string> names;
  const Section* found = findSection(section);
  if (!found) return names;
  for (const Line& line : found->lines) {
    // Keys repeated with different case are listed once, in the spelling of their first
    // occurrence. Comment and blank lines have empty keys and are skipped.
    const bool seen = std::any_of(names.begin(), names.end(),
                                  [&](const std::string& name) { return equalsIgnoreCase(name, line.key); });
    if (!line.key.empty() && !seen) names.push_back(line.key);
  }
  return names;
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
  const Section* found = findSection(section);
  key = trim(key);
  // An empty key is refused because comment and blank lines carry empty keys and would otherwise
  // match.
  if (!found || key.empty()) return std::nullopt;
  for (const Line& line : found->lines) {
    if (equalsIgnoreCase(line.key, key)) return line.text;  // the first of duplicate keys wins
  }
  return std::nullopt;
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
  auto text = value(section, key);
  return text ? std::move(*text) : std::string(fallback);
}

// "$FF000000" parses to 4278190080, which is above INT_MAX, written as hex and at most UINT32_MAX,
// so it returns -16777216. The decimal text "4278190080" returns the fallback.
int IniFile::readInteger(std::string_view section, std::string_view key, int fallback) const {
  const auto text = value(section, key);
  const auto number = text ? parseInteger(*text) : std::nullopt;
  if (!number) return fallback;
  if (*number >= INT_MIN && *number <= INT_MAX) return static_cast<int>(*number);
  // Colours are written as 32-bit hex ("$FF000000"), which reads as the same bits.
  if (isHexNotation(*text) && *number > INT_MAX && *number <= UINT32_MAX) {
    return static_cast<int>(static_cast<std::uint32_t>(*number));
  }
  return fallback;
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool fallback) const {
  const auto text = value(section, key);
  const auto number = text ? parseInteger(*text) : std::nullopt;
  // Only integers count, so "true" gives the fallback while "2" and "-1" give true.
  return number ? *number != 0 : fallback;
}

double IniFile::readReal(std::string_view section, std::string_view key, double fallback) const {
  const auto text = value(section, key);
  const auto number = text ? parseReal(*text) : std::nullopt;
  return number ? *number : fallback;
}

IniFile::Section& IniFile::sectionForWriting(std::string_view name) {
  if (Section* found = findSection(name)) return *found;
  std::vector<Line>& previous = sections_.back().lines;
  // The separating blank line is added only when the last section has lines and its last line is
  // not already blank.
  if (!previous.empty() && !(previous.back().key.empty() && previous.back().text.empty())) {
    previous.push_back({});  // a blank line between sections, as people write them
  }
  sections_.push_back({std::string(trim(name)), {}});
  return sections_.back();
}

// A name the format cannot hold makes the call do nothing, without any error. An existing key
// keeps its own spelling, and only its first occurrence is changed, which is the one value()
// reads.
void IniFile::writeString(std::string_view section, std::string_view key, std::string_view text) {
  if (!isWritableSectionName(section) || !isWritableKey(key)) return;
  key = trim(key);
  std::vector<Line>& lines = sectionForWriting(section).lines;
  const auto existing = std::find_if(lines.begin(), lines.end(),
                                     [&](const Line& line) { return equalsIgnoreCase(line.key, key); });
  std::string value(trim(withoutLineBreaks(text)));
  if (existing != lines.end()) {
    existing->text = std::move(value);
    return;
  }
  // New keys go after the last non-blank line, so the blank line that ends the section stays last.
  auto insertAt = lines.end();
  // With the lines [a=1, blank, blank], the new key goes in at index 1, giving [a=1, b=2, blank,
  // blank].
  while (insertAt != lines.begin() && std::prev(insertAt)->key.empty() && std::prev(insertAt)->text.empty()) {
    --insertAt;
  }
  lines.insert(insertAt, Line{std::string(key), std::move(value)});
}

void IniFile::writeInteger(std::string_view section, std::string_view key, long long number) {
  writeString(section, key, std::to_string(number));
}

void IniFile::writeBool(std::string_view section, std::string_view key, bool flag) {
  writeString(section, key, flag ? "1" : "0");
}

void IniFile::writeReal(std::string_view section, std::string_view key, double number, char separator,
                        int decimals) {
  char buffer[400];  // room for the largest double in fixed notation
  // decimals is clamped to 0 to 17. For example, 0.63 with ',' and 2 decimals gives "0.63" and
  // then "0,63". If to_chars fails, nothing is written.
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed,
                                          std::clamp(decimals, 0, 17));
  if (error != std::errc()) return;
  std::string text(buffer, end);
  std::replace(text.begin(), text.end(), '.', separator);
  writeString(section, key, text);
}

void IniFile::eraseKey(std::string_view section, std::string_view key) {
  Section* found = findSection(section);
  key = trim(key);
  if (!found || key.empty()) return;
  // Every line with the key is removed, duplicates included; blank lines and comments around them
  // stay.
  std::erase_if(found->lines, [&](const Line& line) { return equalsIgnoreCase(line.key, key); });
}

void IniFile::eraseSection(std::string_view section) {
  if (trim(section).empty()) return;  // the lines before the first section belong to no section
  // The whole section goes, its lines with it. The name test ensures the unnamed leading section
  // can never match.
  std::erase_if(sections_, [&](const Section& each) {
    return !each.name.empty() && equalsIgnoreCase(each.name, trim(section));
  });
}

}  // namespace vantrix::platform
