#pragma once
// A test executable that crashes says where, on its error output, which an entry's log keeps: a
// crash beside busy processes is seldom met again by hand. With gdb (installed by
// scripts/install-deps.sh) the stacks of every thread, with their functions' names; without it the
// C library's list of the crashing thread's frames. Left out under the sanitizers, whose own
// report says more.
#include <execinfo.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace crashstacks {

// gdb's path, found at the start (nothing of the search is safe in a signal handler); empty
// where there is none.
inline char* gdb() {
  static char path[4096];
  return path;
}

inline void findGdb() {
  const char* dirs = std::getenv("PATH");
  for (const char* d = dirs; d && *d;) {
    const char* end = std::strchr(d, ':');
    const int length = end ? int(end - d) : int(std::strlen(d));
    std::snprintf(gdb(), 4096, "%.*s/gdb", length, d);
    if (length > 0 && access(gdb(), X_OK) == 0) return;
    d = end ? end + 1 : nullptr;
  }
  gdb()[0] = 0;
}

// Prints where each thread of the process stood (gdb attached to it, on the error output);
// false where gdb is not there or could not read it. (Only what a signal handler may call.)
inline bool tellStacks(pid_t pid) {
  if (!gdb()[0]) return false;
  char id[16];
  std::snprintf(id, sizeof id, "%d", static_cast<int>(pid));
  const pid_t child = fork();
  if (child == 0) {
    dup2(2, 1);
    execl(gdb(), "gdb", "-batch", "-nx", "-p", id, "-ex", "thread apply all bt 30", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

inline void onCrash(int sig) {
  static const char said[] = "\n*** the test executable crashed; where each of its threads stood:\n";
  (void)!write(2, said, sizeof said - 1);
  // (A child may read its parent only where the parent lets it, on kernels that restrict it.)
  prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY);
  if (!tellStacks(getpid())) {
    void* frames[64];
    backtrace_symbols_fd(frames, backtrace(frames, 64), 2);
  }
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

// Called once at the start of main.
inline void sayWhereACrashIs() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  return;
#else
  findGdb();
  for (int sig : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT}) std::signal(sig, onCrash);
#endif
}

}  // namespace crashstacks
