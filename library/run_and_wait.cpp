#include "library/run_and_wait.h"

#include <spawn.h>
#include <sys/wait.h>
#include <cerrno>
#include <thread>

extern char** environ;

namespace lib {

namespace {
// -1 unless the process ended normally.
int WaitFor(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

int RunAndWait(const std::string& fileName, const std::vector<std::string>& args, bool wait) {
  std::vector<char*> argv;
  argv.reserve(args.size() + 2);
  argv.push_back(const_cast<char*>(fileName.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  pid_t pid = 0;
  if (::posix_spawnp(&pid, fileName.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  if (wait) return WaitFor(pid);
  // Nobody asks for the exit code, but the ended process must still be collected.
  std::thread([pid] { WaitFor(pid); }).detach();
  return -1;
}

}  // namespace lib
