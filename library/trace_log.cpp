#include "library/trace_log.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <mutex>
#include <system_error>

#include "library/program_paths.h"

namespace lib {

namespace {
std::mutex log_mutex;

void WriteAll(int fd, const std::string& data, const std::string& file) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw std::system_error(errno, std::generic_category(), "Cannot write log file " + file);
    }
    done += static_cast<size_t>(n);
  }
}
}  // namespace

void AppendLogLine(const std::string& file, std::string_view text) {
  std::string line(text);
  line += '\n';
  // One lock for every log file: appends are rare and short, and a line must never be split by another.
  std::lock_guard lock(log_mutex);
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) throw std::system_error(errno, std::generic_category(), "Cannot open log file " + file);
  try {
    WriteAll(fd, line, file);
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
}

void TraceLog(std::string_view text) {
  AppendLogLine(LogFile(), text);
}

}  // namespace lib
