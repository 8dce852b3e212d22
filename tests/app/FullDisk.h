#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace app::test {

// The file-size limit of this process: a disk that refuses to grow the save, as a full one does.
struct FullDisk {
  rlimit old{};
  sighandler_t oldSignal = SIG_DFL;
  FullDisk() {
    getrlimit(RLIMIT_FSIZE, &old);
    oldSignal = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old;
    limit.rlim_cur = 1;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldSignal);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;
};

}  // namespace app::test
