#include "platform/web/capacity.h"

#include <sched.h>
#include <sys/resource.h>

#include <algorithm>

namespace web {

namespace {
// Descriptors kept for the database's connections and journals, the log, PDFs and uploads.
constexpr std::size_t kReserved = 512;
constexpr std::size_t kFewestConnections = 64;
// Sessions need no descriptor: a site whose limit is small still holds as many as it always did.
constexpr std::size_t kFewestSessions = 5000;
}  // namespace

Capacity DescriptorCapacity() {
  rlimit limit{};
  std::size_t files = 1024;
  if (getrlimit(RLIMIT_NOFILE, &limit) == 0)
    files = limit.rlim_cur == RLIM_INFINITY ? std::size_t{1} << 20 : static_cast<std::size_t>(limit.rlim_cur);
  std::size_t connections = std::max(kFewestConnections, files > kReserved ? files - kReserved : 0);
  return {connections, std::max(connections, kFewestSessions)};
}

int UsableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return std::max(1, CPU_COUNT(&set));
}

}  // namespace web
