/*
 * Runs the netpeer program as a child process with its stdout on a pipe, and gathers the lines it
 * prints. The constructor spawns it with a log option pointing into a scratch folder. Lines and
 * Printed read the pipe without blocking and keep every line seen so far. Kill and the destructor
 * end the child with SIGKILL and reap it.
 */
#include "peer_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

extern char** environ;

namespace vantrix::online::testing {

PeerProcess::PeerProcess(const std::vector<std::string>& arguments) {
  int pipeEnds[2];
  // If the pipe fails, nothing is spawned and pid_ stays -1. O_CLOEXEC keeps both ends out of the
  // child except the one duplicated onto stdout.
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) return;
  std::vector<std::string> words{VANTRIX_NETPEER, "--log", logs_.path().string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  if (posix_spawn(&pid_, VANTRIX_NETPEER, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
  // Closing the parent's write end lets reads see end-of-file once the child exits.
  close(pipeEnds[1]);
  output_ = pipeEnds[0];
  fcntl(output_, F_SETFL, O_NONBLOCK);
}

PeerProcess::~PeerProcess() {
  Kill();
  if (output_ >= 0) close(output_);
}

void PeerProcess::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  // Waiting reaps the child, so no zombie is left.
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

const std::vector<std::string>& PeerProcess::Lines() {
  char chunk[4096];
  ssize_t got;
  while ((got = read(output_, chunk, sizeof chunk)) > 0) partial_.append(chunk, static_cast<std::size_t>(got));
  std::size_t end;
  // Only complete lines are moved to lines_; the trailing piece without a newline waits in
  // partial_.
  while ((end = partial_.find('\n')) != std::string::npos) {
    lines_.push_back(partial_.substr(0, end));
    partial_.erase(0, end + 1);
  }
  return lines_;
}

bool PeerProcess::Printed(std::string_view text) {
  const auto& lines = Lines();
  // Matches substrings in every line read so far, not only new ones.
  return std::any_of(lines.begin(), lines.end(), [text](const std::string& line) {
    return line.find(text) != std::string::npos;
  });
}

}  // namespace vantrix::online::testing
