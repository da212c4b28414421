/*
 * Takes an exclusive, non-blocking flock on the data folder's ".lock" file. The open descriptor is
 * kept by an InstanceLock, whose destructor closes it and so releases the lock.
 */
#include "shell/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace vantrix::shell {

namespace {

std::string Causa(const std::filesystem::path& fichero, int codigo) {
  return fichero.string() + ": " + std::generic_category().message(codigo);
}

}  // namespace

InstanceLock::Intento InstanceLock::Tomar(const std::filesystem::path& carpetaDatos) {
  const std::filesystem::path fichero = carpetaDatos / ".lock";
  Intento intento;
  // O_CREAT makes the file on first use; O_CLOEXEC keeps the descriptor out of child processes.
  const int descriptor = ::open(fichero.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (descriptor < 0) {
    intento.error = Causa(fichero, errno);
    return intento;
  }
  if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    // errno is saved before close can change it.
    const int codigo = errno;
    ::close(descriptor);
    // Only EWOULDBLOCK, a lock held elsewhere, means another instance; any other failure reports
    // its cause.
    if (codigo == EWOULDBLOCK) {
      intento.otraInstancia = true;
    } else {
      intento.error = Causa(fichero, codigo);
    }
    return intento;
  }
  intento.bloqueo = std::unique_ptr<InstanceLock>(new InstanceLock(descriptor));
  return intento;
}

InstanceLock::~InstanceLock() { ::close(descriptor_); }

}  // namespace vantrix::shell
