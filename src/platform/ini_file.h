#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrix::platform {

// An INI file held in memory, with the rules every settings, stage, skin and language file relies on:
// sections and keys compared ignoring case and kept in file order; keys and values trimmed; a missing
// key or a value that does not parse gives the caller's default; integers in decimal, "$" or "0x" hex;
// booleans stored as integers (anything but 0 is true); reals with "." or "," as decimal separator.
// Text is UTF-8 with or without a byte-order mark; bytes that are not valid UTF-8 are decoded as
// Windows-1252. Keys, sections, comments and blank lines the program does not know are written back.
class IniFile {
 public:
  IniFile() = default;

  // Reads a file. A missing or unreadable file leaves the object empty and returns false.
  bool load(const std::filesystem::path& file);
  // Reads INI text from memory (an archive entry, a test). Never fails: bad lines are ignored.
  void parse(std::string_view bytes);
  // True when the last load or parse had to fall back to Windows-1252.
  bool decodedAsWindows1252() const { return decodedAsWindows1252_; }

  // The whole file as UTF-8 text, with a byte-order mark when asked.
  std::string serialize(bool byteOrderMark = true) const;
  // Writes the file atomically (a temporary file in the same folder, flushed, then renamed over the
  // old one), so a crash or a full disk never leaves a truncated file. `mode` sets the permission bits
  // of the new file (0600 for files that hold account data). Returns false on any failure, and then
  // the old file is untouched.
  bool save(const std::filesystem::path& file, bool byteOrderMark = true, unsigned mode = 0644) const;

  bool hasSection(std::string_view section) const;
  bool hasKey(std::string_view section, std::string_view key) const;
  std::vector<std::string> sections() const;
  std::vector<std::string> keys(std::string_view section) const;

  // The trimmed value, or nothing when the key is missing.
  std::optional<std::string> value(std::string_view section, std::string_view key) const;
  std::string readString(std::string_view section, std::string_view key, std::string_view fallback) const;
  int readInteger(std::string_view section, std::string_view key, int fallback) const;
  bool readBool(std::string_view section, std::string_view key, bool fallback) const;
  double readReal(std::string_view section, std::string_view key, double fallback) const;

  // Writing keeps the key's place when it exists; otherwise it is appended to its section, and a new
  // section is appended to the file. Line breaks in a value become spaces (a value can never add
  // lines to the file); a section or key name that the format cannot hold (empty, a line break, "="
  // in a key, "]" in a section) is not written.
  void writeString(std::string_view section, std::string_view key, std::string_view text);
  void writeInteger(std::string_view section, std::string_view key, long long number);
  void writeBool(std::string_view section, std::string_view key, bool flag);  // 1 or 0
  // Written with the given decimal separator ("0,63" in the settings file, whatever the locale).
  void writeReal(std::string_view section, std::string_view key, double number, char separator = '.',
                 int decimals = 2);
  void eraseKey(std::string_view section, std::string_view key);
  void eraseSection(std::string_view section);

 private:
  struct Line {
    std::string key;   // empty for comments and blank lines
    std::string text;  // the value, or the whole comment line
  };
  struct Section {
    std::string name;  // empty for lines before the first section
    std::vector<Line> lines;
  };
  Section* findSection(std::string_view name);
  const Section* findSection(std::string_view name) const;
  Section& sectionForWriting(std::string_view name);
  void addParsedLine(std::size_t& currentSection, std::string_view rawLine);

  std::vector<Section> sections_ =
      std::vector<Section>(1);      // the first one, without a name, holds the lines before any header
  std::string lineBreak_ = "\r\n";  // the one the file used, CR LF for a new file
  bool decodedAsWindows1252_ = false;
};

// Number parsing shared by every file format we read. Locale-independent; surrounding blanks allowed.
// Integers: decimal with an optional sign, "$1F" or "0x1F" hex. Out-of-range values do not parse.
std::optional<long long> parseInteger(std::string_view text);
// Reals: "." or "," as the decimal separator, optional sign, optional exponent.
std::optional<double> parseReal(std::string_view text);

}  // namespace vantrix::platform
