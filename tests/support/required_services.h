// Skipping for want of a test service, unless the run requires its services.
//
// A developer's own run may lack the throwaway PostgreSQL cluster or directory server, and the tests that
// need them skip with the reason. ./test always starts both and exports SORVALDI_TEST_SERVICES_REQUIRED=1:
// there a test that would skip fails instead, so a run that lost a service cannot pass with its PostgreSQL
// cases (which alone prove the key locks) quietly left out.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace testdb {

inline bool ServicesRequired() {
  const char* v = std::getenv("SORVALDI_TEST_SERVICES_REQUIRED");
  return v != nullptr && *v != '\0' && std::string(v) != "0";
}

// The failure thrown in place of a skip; a throw, not FAIL(), so that a derived fixture's SetUp stops too.
[[noreturn]] inline void FailMissingService(const std::string& reason) {
  throw std::runtime_error(reason +
                           " (the run requires its test services: SORVALDI_TEST_SERVICES_REQUIRED is set)");
}

}  // namespace testdb

// In a test body or a SetUp: skips with the reason, or fails when the run requires its services.
#define SORVALDI_SKIP_WITHOUT_SERVICE(reason)                                         \
  do {                                                                                \
    const std::string sorvaldi_reason_ = (reason);                                    \
    if (::testdb::ServicesRequired()) ::testdb::FailMissingService(sorvaldi_reason_); \
    GTEST_SKIP() << sorvaldi_reason_;                                                 \
  } while (0)
