#include "core/interned_text.h"

#include <mutex>
#include <unordered_set>

namespace core {
namespace {

struct Pool {
  std::mutex mutex;
  // A node-based set: an entry never moves, so the pointers handed out stay valid.
  std::unordered_set<std::string> texts{std::string()};
};

Pool& ThePool() {
  static auto* pool = new Pool;  // never destroyed: sessions may still hold texts while the process ends
  return *pool;
}

}  // namespace

InternedText::InternedText() : InternedText(std::string_view()) {}

InternedText::InternedText(std::string_view text) {
  Pool& pool = ThePool();
  std::lock_guard lock(pool.mutex);
  text_ = &*pool.texts.emplace(text).first;
}

}  // namespace core
