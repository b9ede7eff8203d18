// How many open pages the process can hold, and the processors it may use, from its open-file limit: every
// open page keeps a connection (one descriptor) and a session. The server's limits default to this; the
// settings may set them lower.
#pragma once

#include <cstddef>

namespace web {

struct Capacity {
  std::size_t connections;  // the open-file limit less what the database, the log and files need
  std::size_t sessions;     // a session per connection, and never fewer than a small site's pages
};

// Read at each call: a program that raises its limit first (the server does at start) gets the larger figure.
Capacity DescriptorCapacity();

// The processors this process may run on (its affinity: a server pinned to two cores gets 2), at least 1.
int UsableProcessors();

}  // namespace web
