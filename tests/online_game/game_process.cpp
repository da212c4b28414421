/*
 * Starts the vantrix program as a child process inside a given folder for tests. The program's
 * data directory is under that folder, and its stdout and stderr go to salida.txt there. The
 * executable is found through VANTRIX_PROGRAM_DIR; without it, nothing is started. Wait and Kill
 * reap the child. Output, Report, Log and Logged read the files it left. EsperarPuerto polls a
 * loopback port until something listens on it.
 */
#include "game_process.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <thread>

#include "support/temp_dir.h"

extern char** environ;

namespace vantrix::program::testing {

namespace fs = std::filesystem;
using vantrix::testing::TempDir;

GameProcess::GameProcess(fs::path carpeta, const std::vector<std::string>& arguments, bool headless)
    : carpeta_(std::move(carpeta)) {
  const char* programa = std::getenv("VANTRIX_PROGRAM_DIR");
  // Returns before spawning when the variable is unset.
  if (programa == nullptr) return;
  const std::string ejecutable = (fs::path(programa) / "vantrix").string();
  std::vector<std::string> words{ejecutable, "--data-dir", (carpeta_ / "datos").string()};
  // The headless flags go right after the executable, before --data-dir.
  if (headless) words.insert(words.begin() + 1, {"--headless", "--no-draw"});
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string salida = (carpeta_ / "salida.txt").string();
  // O_TRUNC gives each run a fresh output file; stderr is then joined to it.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, salida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  if (posix_spawn(&pid_, ejecutable.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
}

GameProcess::~GameProcess() { Kill(); }

int GameProcess::Wait(std::chrono::seconds limite) {
  if (pid_ <= 0) return -1;
  const auto fin = std::chrono::steady_clock::now() + limite;
  int estado = 0;
  while (std::chrono::steady_clock::now() < fin) {
    // Polls every 20 ms. A child ended by a signal reports -1, the same as a timeout.
    if (waitpid(pid_, &estado, WNOHANG) == pid_) {
      pid_ = -1;
      return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // On timeout the child is killed and reaped before returning.
  Kill();
  return -1;
}

void GameProcess::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

std::string GameProcess::Output() const { return TempDir::read(carpeta_ / "salida.txt"); }

std::string GameProcess::Log() const {
  std::string texto;
  std::error_code error;
  // The error_code overloads make a missing data folder yield an empty string instead of throwing.
  // Every .log file found is concatenated.
  for (fs::directory_iterator it(carpeta_ / "datos", error), fin; !error && it != fin; it.increment(error)) {
    if (it->path().extension() == ".log") texto += TempDir::read(it->path());
  }
  return texto;
}

std::string GameProcess::Report(const std::string& clave) const {
  // The leading space lets a key at the very start match. For example, output "ok=1 puntos=40\n"
  // with key "puntos" finds " puntos=" at 5, so the value starts at 5+6+2=13 and ends at the
  // newline, giving "40".
  const std::string salida = " " + Output();
  const std::size_t inicio = salida.find(" " + clave + "=");
  if (inicio == std::string::npos) return {};
  const std::size_t valor = inicio + clave.size() + 2;
  return salida.substr(valor, salida.find_first_of(" \n", valor) - valor);
}

bool GameProcess::Logged(const std::string& texto) const { return Log().find(texto) != std::string::npos; }

bool EsperarPuerto(int puerto, std::chrono::seconds limite) {
  const auto fin = std::chrono::steady_clock::now() + limite;
  while (std::chrono::steady_clock::now() < fin) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in direccion{};
    direccion.sin_family = AF_INET;
    direccion.sin_port = htons(static_cast<std::uint16_t>(puerto));
    direccion.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A new socket is made for each attempt, and the probe is closed at once either way.
    const bool escucha = connect(fd, reinterpret_cast<sockaddr*>(&direccion), sizeof direccion) == 0;
    close(fd);
    if (escucha) return true;
    // Retries every 50 ms until the limit passes.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

}  // namespace vantrix::program::testing
