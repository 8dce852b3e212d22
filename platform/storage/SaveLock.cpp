/*
 * Takes an exclusive flock on the save file and ties it to one descriptor, where -1 means nothing
 * is held. Moves hand the descriptor over, and closing it gives the lock up.
 */
#include "platform/storage/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "platform/storage/StorageError.h"

namespace engine {

SaveLock::SaveLock(const std::filesystem::path& path) {
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0)
    throw StorageError("save file " + path.string() + ": cannot open it (" + std::strerror(errno) + ")");
  int rc;
  // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK; a call cut short by a
  // signal is repeated.
  do rc = ::flock(fd_, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    // Kept before close, which may change errno. The close is done by hand because a throwing
    // constructor gets no destructor call.
    const int error = errno;
    ::close(fd_);
    fd_ = -1;
    if (error == EWOULDBLOCK)
      throw StorageError("save file " + path.string() + ": another copy of the game is using it");
    throw StorageError("save file " + path.string() + ": cannot lock it (" + std::strerror(error) + ")");
  }
}

SaveLock::~SaveLock() {
  if (fd_ >= 0) ::close(fd_);
}

SaveLock::SaveLock(SaveLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

SaveLock& SaveLock::operator=(SaveLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

}  // namespace engine
