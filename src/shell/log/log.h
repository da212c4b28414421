#pragma once

#include <chrono>
#include <cstddef>
#include <exception>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace vantrix::platform {
class Clock;
}

namespace vantrix::shell {

// A buffered text log. Lines are kept in memory and written to "<prefix>_ddmmhhnn.log" in the log
// folder only when asked (as a rule on the last line of an error report) and at shutdown.
// Every line is stamped "DD/MM/YYYY HH:NN:SS - " and has password values masked before it is kept.
// All members are safe to call from any thread.
class Log {
 public:
  // `clock` is borrowed and must outlive the log. `retryPause` is the wait after a failed open.
  explicit Log(const platform::Clock& clock,
               std::chrono::milliseconds retryPause = std::chrono::milliseconds(500));
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  void Add(std::string_view text, bool flush = false);
  // Writes the buffered lines to the log folder (or the executable's folder while none is set).
  // Never throws; the buffer is empty afterwards.
  void Flush(std::string_view prefix = "LOG");
  // Writes the buffered lines to a file in `folder`: appends to a file below `maxKB` kibibytes, else
  // starts a new one; full files older than `days` days, and beyond the newest `kMaxFullFiles`, go.
  void WriteFile(const std::filesystem::path& folder, int maxKB, std::string_view prefix, double days);
  // Flushes and stops taking lines (module end). `restart` takes lines again (tests, re-init).
  void Shutdown();
  void Restart();

  void SetFolder(const std::filesystem::path& folder);
  std::filesystem::path Folder() const;
  void SetClock(const platform::Clock& clock);
  std::size_t PendingLines() const;

  static constexpr int kMaxFullFiles = 10;

 private:
  void WriteFileLocked(const std::filesystem::path& folder, int maxKB, std::string_view prefix, double days);

  mutable std::mutex mutex_;
  const platform::Clock* clock_;
  std::chrono::milliseconds retryPause_;
  std::vector<std::string> lines_;
  std::filesystem::path folder_;
  bool running_ = true;
};

// The process-wide log every part of the game writes to. Created on first use; `ShutdownLog` is also
// registered with atexit so that lines are never lost when the program ends without calling it.
Log& LogGlobal();

void AnyadirLog(std::string_view texto, bool grabar = false);
void GrabarLog(std::string_view prefijo = "LOG");
void GrabarFicheroLog(const std::filesystem::path& carpeta, int maxKB, std::string_view prefijo, double dias);
// `CarpetaLog`: empty means the executable's folder.
void EstablecerCarpetaLog(const std::filesystem::path& carpeta);
std::filesystem::path CarpetaLog();
// Replaces the global log's clock (tests); `clock` must outlive its use, so a test that lends one gives
// the log its own system clock back before the clock goes.
void UsarRelojLog(const platform::Clock& clock);
void UsarRelojSistemaLog();
// Module end: writes what is left, then ignores further lines.
void ShutdownLog();

// The error convention: "ERROR <class> : <message>" unflushed, then the failed step's line, flushed.
void LogError(const std::exception& e, std::string_view pasoFallido);
// Same for an exception of unknown type (catch (...)).
void LogErrorDesconocido(std::string_view pasoFallido);
// Runs `paso`; an exception is logged by that convention and goes no further.
template <typename Paso>
void ConRegistro(std::string_view pasoFallido, Paso&& paso) {
  try {
    paso();
  } catch (const std::exception& e) {
    LogError(e, pasoFallido);
  } catch (...) {
    LogErrorDesconocido(pasoFallido);
  }
}
// The main loop's form: "[BUCLE] ERROR <class> : <message>", then the step's line ("[BUCLE] ERROR in ...").
void LogErrorBucle(const std::exception& e, std::string_view lineaPaso);
void LogErrorBucleDesconocido(std::string_view lineaPaso);

// The readable class name of an exception ("std::runtime_error").
std::string NombreClase(const std::exception& e);
// Masks the values of the password fields Pas, NPa and p ("Pas=***"), names compared ignoring case.
std::string OcultarContrasenyas(std::string_view linea);

}  // namespace vantrix::shell
