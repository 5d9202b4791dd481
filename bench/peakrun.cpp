// Runs a program and prints its peak resident memory in KiB on standard
// error as "peakrun: KIB", ending with the program's exit code. The
// benchmarks start a program through it because a program started straight
// from a large process is charged that process's memory: its child here is
// forked from this small one.
//   peakrun PROGRAM [ARGUMENTS...]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "peakrun: no program given\n");
    return 2;
  }
  const pid_t pid = fork();
  if (pid < 0) return 2;
  if (pid == 0) {
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  int status = 0;
  struct rusage ru {};
  if (wait4(pid, &status, 0, &ru) < 0) return 2;
  std::fprintf(stderr, "peakrun: %ld\n", ru.ru_maxrss);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}
