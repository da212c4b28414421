#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

// The built game running in a process of its own, headless, in a folder of its own: what it printed and
// its log are read once it has ended.
namespace vantrix::program::testing {

class GameProcess {
 public:
  // Starts the game in `carpeta` with `arguments` (plus --data-dir datos, and --headless --no-draw
  // unless the game should open its window on the display the environment names: what these runs
  // played is read from their report and log, never from their pictures).
  GameProcess(std::filesystem::path carpeta, const std::vector<std::string>& arguments, bool headless = true);
  // A process still running is killed and waited for.
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  // Waits until it ends by itself, at most `limite`; then it is killed. The exit code, -1 when killed.
  int Wait(std::chrono::seconds limite);
  // Ends the process at once (SIGKILL: the program closes nothing) and waits for it.
  void Kill();
  // What it printed, and its log (every log file of its data folder).
  std::string Output() const;
  std::string Log() const;
  // A value of the report line a counted run prints ("key=value").
  std::string Report(const std::string& clave) const;
  // True once its log holds `texto` (read again on each call).
  bool Logged(const std::string& texto) const;

 private:
  std::filesystem::path carpeta_;
  pid_t pid_ = -1;
};

// Waits until something listens on 127.0.0.1:`puerto` (a connection is made and closed at once), at
// most `limite`. True when it does.
bool EsperarPuerto(int puerto, std::chrono::seconds limite);

}  // namespace vantrix::program::testing
