/*
 * Keeps timestamped log lines in memory, with secret field values masked, and appends them to
 * size-limited files on flush. Add queues a line under the mutex and can flush at once. Flush and
 * WriteFile lock and call WriteFileLocked, which empties the buffer, picks the newest own file
 * under the size limit or a fresh name, prunes full files, and appends. Shutdown flushes and then
 * drops new lines until Restart. LogGlobal holds the process-wide instance on the system clock and
 * registers ShutdownLog at exit, and the free functions forward to it.
 */
#include "shell/log/log.h"

#include <cxxabi.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <optional>
#include <thread>
#include <typeinfo>

#include "platform/clock.h"
#include "platform/paths.h"

namespace vantrix::shell {

namespace fs = std::filesystem;

namespace {

std::string FormatLocal(std::time_t when, const char* format) {
  std::tm parts{};
  localtime_r(&when, &parts);
  std::array<char, 32> text{};
  // strftime returns 0 when the text does not fit in 32 characters, which gives an empty string;
  // the formats used here are well under that.
  const std::size_t length = std::strftime(text.data(), text.size(), format, &parts);
  return std::string(text.data(), length);
}

// Separators are fixed so that logs read the same on every machine.
std::string TimeStamp(std::time_t when) { return FormatLocal(when, "%d/%m/%Y %H:%M:%S"); }

// Day, month, hour and minute only, e.g. 3 May at 14:07 gives 03051407; with no year or seconds,
// names can repeat, so FreshLogName adds suffixes.
std::string FileStamp(std::time_t when) { return FormatLocal(when, "%d%m%H%M"); }

bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Only our own files: "<prefix>_ddmmhhnn.log" or "<prefix>_ddmmhhnn_<n>.log". Anything else in the
// folder ("LOGOS.log", a user's notes) is never touched.
bool IsOwnLogName(std::string_view name, std::string_view prefix) {
  constexpr std::string_view kExtension = ".log";
  // The shortest own name is the prefix, '_', eight digits and ".log"; e.g. the prefix LOG needs
  // 16 characters.
  if (name.size() < prefix.size() + 1 + 8 + kExtension.size()) return false;
  if (name.substr(0, prefix.size()) != prefix || name[prefix.size()] != '_') return false;
  if (name.substr(name.size() - kExtension.size()) != kExtension) return false;
  const std::string_view stem =
      name.substr(prefix.size() + 1, name.size() - prefix.size() - 1 - kExtension.size());
  if (!AllDigits(stem.substr(0, 8))) return false;
  if (stem.size() == 8) return true;
  // After the eight digits only '_' and more digits may follow, so LOG_03051407_2.log passes while
  // LOG_03051407_.log and LOG_03051407x.log do not.
  return stem[8] == '_' && AllDigits(stem.substr(9));
}

struct LogFileEntry {
  fs::path path;
  std::uintmax_t size;
  fs::file_time_type written;
};

// Oldest first, so that the last small file is the one written most recently.
std::vector<LogFileEntry> ListOwnLogFiles(const fs::path& folder, std::string_view prefix) {
  std::vector<LogFileEntry> found;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    std::error_code entryError;
    if (!entry.is_regular_file(entryError) || !IsOwnLogName(entry.path().filename().string(), prefix))
      continue;
    const auto size = entry.file_size(entryError);
    const auto written = entry.last_write_time(entryError);
    // Entries whose size or time cannot be read are left out.
    if (!entryError) found.push_back({entry.path(), size, written});
  }
  std::sort(found.begin(), found.end(), [](const LogFileEntry& a, const LogFileEntry& b) {
    // Ties on write time are ordered by path, so the order does not depend on the directory
    // listing.
    return a.written != b.written ? a.written < b.written : a.path < b.path;
  });
  return found;
}

std::time_t ToTimeT(fs::file_time_type written) {
  return std::chrono::system_clock::to_time_t(
      std::chrono::time_point_cast<std::chrono::system_clock::duration>(
          fs::file_time_type::clock::to_sys(written)));
}

// Deletes full files older than `days`, then the oldest full files beyond the cap.
void PruneFullFiles(const std::vector<LogFileEntry>& fullFiles, double days, std::time_t now) {
  const double maxAgeSeconds = days * 86400.0;
  std::error_code ignored;
  std::vector<const LogFileEntry*> kept;
  for (const auto& file : fullFiles) {
    // Age is measured from the file's last write.
    if (std::difftime(now, ToTimeT(file.written)) > maxAgeSeconds) {
      fs::remove(file.path, ignored);
    } else {
      kept.push_back(&file);
    }
  }
  // kept is oldest first, so the surplus removed is the oldest of the recent full files; e.g. two
  // over the cap removes kept[0] and kept[1].
  const std::size_t excess = kept.size() > Log::kMaxFullFiles ? kept.size() - Log::kMaxFullFiles : 0;
  for (std::size_t i = 0; i < excess; ++i) fs::remove(kept[i]->path, ignored);
}

// A new file never replaces an older one of the same minute: "_2", "_3"... are added on a clash.
fs::path FreshLogName(const fs::path& folder, std::string_view prefix, std::time_t now) {
  const std::string base = std::string(prefix) + "_" + FileStamp(now);
  fs::path candidate = folder / (base + ".log");
  std::error_code ignored;
  // Suffixes start at 2: LOG_03051407.log, then LOG_03051407_2.log, then _3, until a name is free.
  for (int suffix = 2; fs::exists(candidate, ignored); ++suffix) {
    candidate = folder / (base + "_" + std::to_string(suffix) + ".log");
  }
  return candidate;
}

// A field name counts only at the start of the line or after one of these characters, so a word
// that merely ends in "p=", such as "sup=", is not masked.
bool IsFieldBoundary(char c) {
  return c == '?' || c == '&' || c == ';' || c == ',' || c == '"' || c == '\'' ||
         std::isspace(static_cast<unsigned char>(c));
}

// Masking stops only at these characters, so a ',' or ';' inside a value is masked along with it.
bool IsValueEnd(char c) {
  return c == '&' || c == '#' || c == '"' || c == '\'' || std::isspace(static_cast<unsigned char>(c));
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view start) {
  if (text.size() < start.size()) return false;
  return std::equal(start.begin(), start.end(), text.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
}

// The length of a secret field name ("Pas=") starting at `text`, or 0.
std::size_t SecretFieldAt(std::string_view text) {
  // Matching ignores case, so "Pas=" and "PAS=" are masked too.
  for (std::string_view field : {"pas=", "npa=", "p="}) {
    if (StartsWithIgnoringCase(text, field)) return field.size();
  }
  return 0;
}

}  // namespace

Log::Log(const platform::Clock& clock, std::chrono::milliseconds retryPause)
    : clock_(&clock), retryPause_(retryPause) {}

Log::~Log() { Shutdown(); }

void Log::Add(std::string_view text, bool flush) {
  {
    std::lock_guard lock(mutex_);
    // After Shutdown and until Restart, new lines are dropped.
    if (!running_) return;
    lines_.push_back(TimeStamp(clock_->wallTime()) + " - " + OcultarContrasenyas(text));
  }
  // Flush takes the same lock, so it is called only after the scope above has released it.
  if (flush) this->Flush("LOG");
}

void Log::Flush(std::string_view prefix) {
  try {
    std::lock_guard lock(mutex_);
    if (lines_.empty()) return;
    // Without SetFolder, logs go beside the executable; Flush always uses a 1024 KB limit and 30
    // days.
    const fs::path folder = folder_.empty() ? platform::executableFolder() : folder_;
    WriteFileLocked(folder, 1024, prefix, 30);
  } catch (...) {
    // The log never reports its own failures.
  }
}

void Log::WriteFile(const fs::path& folder, int maxKB, std::string_view prefix, double days) {
  std::lock_guard lock(mutex_);
  WriteFileLocked(folder, maxKB, prefix, days);
}

void Log::WriteFileLocked(const fs::path& folder, int maxKB, std::string_view prefix, double days) {
  std::vector<std::string> lines;
  lines.swap(lines_);  // whatever happens below, the buffer is empty afterwards
  if (lines.empty()) return;

  std::error_code error;
  const fs::path absolute = fs::absolute(folder, error);
  fs::create_directories(absolute, error);
  if (!fs::is_directory(absolute, error)) return;  // retrying cannot make a folder appear

  // A negative maxKB becomes 0, so every own file counts as full and a fresh file is started each
  // time.
  const std::uintmax_t maxBytes = static_cast<std::uintmax_t>(std::max(maxKB, 0)) * 1024;
  const std::time_t now = clock_->wallTime();
  std::optional<fs::path> target;
  std::vector<LogFileEntry> fullFiles;
  for (auto& file : ListOwnLogFiles(absolute, prefix)) {
    if (file.size < maxBytes) {
      // Files come oldest first, so the last one under the limit, the most recent, becomes the
      // target.
      target = file.path;
    } else {
      fullFiles.push_back(std::move(file));
    }
  }
  PruneFullFiles(fullFiles, days, now);
  // value_or evaluates FreshLogName even when a target exists; it only checks names and creates no
  // file.
  const fs::path path = target.value_or(FreshLogName(absolute, prefix, now));

  // Append only: a name clash never truncates an earlier log. A few attempts cover a file briefly
  // held by another program; after that the lines are dropped rather than stalling the caller.
  std::ofstream out;
  constexpr int kOpenAttempts = 3;
  for (int attempt = 1; attempt <= kOpenAttempts; ++attempt) {
    out.open(path, std::ios::binary | std::ios::app);
    if (out.is_open()) break;
    // There is no pause after the last attempt.
    if (attempt < kOpenAttempts) std::this_thread::sleep_for(retryPause_);
  }
  if (!out.is_open()) return;
  for (const auto& line : lines) {
    // The file is opened in binary mode, so CRLF line ends are written the same on every platform.
    out << line << "\r\n";
    if (!out) return;  // a full disk: later lines would fail the same way
  }
}

void Log::Shutdown() {
  // Lines still buffered are written before the log stops.
  Flush("LOG");
  std::lock_guard lock(mutex_);
  running_ = false;
  lines_.clear();
  // With the folder cleared, flushes after a Restart go to the executable folder until SetFolder
  // is called again.
  folder_.clear();
}

void Log::Restart() {
  std::lock_guard lock(mutex_);
  running_ = true;
}

void Log::SetFolder(const fs::path& folder) {
  std::lock_guard lock(mutex_);
  folder_ = folder;
}

fs::path Log::Folder() const {
  std::lock_guard lock(mutex_);
  return folder_;
}

void Log::SetClock(const platform::Clock& clock) {
  std::lock_guard lock(mutex_);
  clock_ = &clock;
}

std::size_t Log::PendingLines() const {
  std::lock_guard lock(mutex_);
  return lines_.size();
}

namespace {

const platform::Clock& RelojSistema() {
  static const platform::SystemClock reloj;
  return reloj;
}

}  // namespace

Log& LogGlobal() {
  // Built on first use. ShutdownLog is registered after the Log is built, so at exit it runs
  // before that static is destroyed, and the static bool registers it only once.
  static Log log(RelojSistema());
  static const bool shutdownRegistered = std::atexit(ShutdownLog) == 0;
  (void)shutdownRegistered;
  return log;
}

void AnyadirLog(std::string_view texto, bool grabar) { LogGlobal().Add(texto, grabar); }

void GrabarLog(std::string_view prefijo) { LogGlobal().Flush(prefijo); }

void GrabarFicheroLog(const fs::path& carpeta, int maxKB, std::string_view prefijo, double dias) {
  LogGlobal().WriteFile(carpeta, maxKB, prefijo, dias);
}

void EstablecerCarpetaLog(const fs::path& carpeta) { LogGlobal().SetFolder(carpeta); }

fs::path CarpetaLog() { return LogGlobal().Folder(); }

void UsarRelojLog(const platform::Clock& clock) { LogGlobal().SetClock(clock); }

void UsarRelojSistemaLog() { LogGlobal().SetClock(RelojSistema()); }

void ShutdownLog() { LogGlobal().Shutdown(); }

void LogError(const std::exception& e, std::string_view pasoFallido) {
  // The second line flushes, so both lines reach the file together.
  AnyadirLog("ERROR " + NombreClase(e) + " : " + e.what());
  AnyadirLog(pasoFallido, true);
}

void LogErrorDesconocido(std::string_view pasoFallido) {
  AnyadirLog("ERROR desconocido : excepción sin tipo");
  AnyadirLog(pasoFallido, true);
}

void LogErrorBucle(const std::exception& e, std::string_view lineaPaso) {
  AnyadirLog("[BUCLE] ERROR " + NombreClase(e) + " : " + e.what());
  AnyadirLog(lineaPaso, true);
}

void LogErrorBucleDesconocido(std::string_view lineaPaso) {
  AnyadirLog("[BUCLE] ERROR desconocido : excepción sin tipo");
  AnyadirLog(lineaPaso, true);
}

std::string NombreClase(const std::exception& e) {
  const char* mangled = typeid(e).name();
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> readable(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
  // Falls back to the raw type name when demangling fails.
  return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

std::string OcultarContrasenyas(std::string_view linea) {
  std::string result;
  result.reserve(linea.size());
  std::size_t i = 0;
  while (i < linea.size()) {
    // e.g. "user=a&pas=secret x" becomes "user=a&pas=*** x": "pas=" follows '&', and its value
    // runs up to the space.
    const bool atBoundary = i == 0 || IsFieldBoundary(linea[i - 1]);
    const std::size_t field = atBoundary ? SecretFieldAt(linea.substr(i)) : 0;
    if (field == 0) {
      result += linea[i++];
      continue;
    }
    result.append(linea.substr(i, field));
    i += field;
    while (i < linea.size() && !IsValueEnd(linea[i])) ++i;
    // "***" is written even for an empty value, so the length of the value is never shown.
    result += "***";
  }
  return result;
}

}  // namespace vantrix::shell
