#include "library/log_writer.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace lib {
namespace {

// How long a queued line may wait, and how much may gather before the writer is woken early.
constexpr auto kFlushEvery = std::chrono::milliseconds(100);
constexpr size_t kWakeAtBytes = 1 << 20;

struct LogLine {
  std::string file, text;  // text ends with its line break
};

// Appends one file's gathered lines; a file that cannot be opened or written loses them.
void Append(const std::string& file, const std::string& text) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return;
  for (size_t done = 0; done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
}

void WriteAll(const std::vector<LogLine>& lines) {
  // One write per file; each file's lines keep their order.
  std::map<std::string, std::string> byFile;
  for (const LogLine& l : lines) byFile[l.file] += l.text;
  for (const auto& [file, text] : byFile) Append(file, text);
}

class Writer {
 public:
  // Never destroyed: a static object's destructor may still log after the exit handler has run, and
  // then writes its line itself.
  static Writer& Get() {
    static Writer* w = new Writer;
    return *w;
  }

  // Queues the line; Wait: returns once it is written.
  void Queue(const std::string& file, std::string_view line, bool wait) {
    std::string text(line);
    text += '\n';
    std::unique_lock lock(mutex_);
    if (stopped_) {
      lock.unlock();
      Append(file, text);
      return;
    }
    bytes_ += text.size();
    queue_.push_back({file, std::move(text)});
    const uint64_t mine = ++queued_;
    if (!thread_) thread_ = new std::thread([this] { Run(); });
    if (!wait) {
      if (bytes_ >= kWakeAtBytes) wake_.notify_one();
      return;
    }
    urgent_ = true;
    wake_.notify_one();
    written_cv_.wait(lock, [&] { return written_ >= mine || stopped_; });
  }

  void Flush() {
    std::unique_lock lock(mutex_);
    if (!thread_ || stopped_ || written_ >= queued_) return;
    const uint64_t all = queued_;
    urgent_ = true;
    wake_.notify_one();
    written_cv_.wait(lock, [&] { return written_ >= all || stopped_; });
  }

 private:
  Writer() {
    std::atexit([] { Get().Stop(); });
    // A forked child has no writer thread: it starts its own, without the parent's queue.
    pthread_atfork([] { Get().mutex_.lock(); }, [] { Get().mutex_.unlock(); },
                   [] {
                     Writer& w = Get();
                     w.parents_ = w.thread_;  // not in this process: never joined, never freed
                     w.thread_ = nullptr;
                     w.queue_.clear();
                     w.bytes_ = 0;
                     w.written_ = w.queued_;
                     w.urgent_ = w.stopping_ = false;
                     w.mutex_.unlock();
                   });
  }

  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait_for(lock, kFlushEvery, [&] { return urgent_ || stopping_ || bytes_ >= kWakeAtBytes; });
      std::vector<LogLine> batch;
      batch.swap(queue_);
      const uint64_t upTo = queued_;
      bytes_ = 0;
      urgent_ = false;
      const bool last = stopping_;
      lock.unlock();
      WriteAll(batch);
      lock.lock();
      written_ = upTo;
      written_cv_.notify_all();
      if (last && queue_.empty()) return;
    }
  }

  // At exit: everything queued is written, and later lines are written by their callers.
  void Stop() {
    std::unique_lock lock(mutex_);
    if (!thread_ || stopped_) {
      stopped_ = true;
      return;
    }
    stopping_ = true;
    wake_.notify_one();
    lock.unlock();
    thread_->join();
    lock.lock();
    stopped_ = true;
    written_cv_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable wake_, written_cv_;
  std::vector<LogLine> queue_;
  size_t bytes_ = 0;
  uint64_t queued_ = 0, written_ = 0;  // numbers of the last line queued and the last one written
  bool urgent_ = false, stopping_ = false, stopped_ = false;
  std::thread* thread_ = nullptr;
  std::thread* parents_ = nullptr;  // in a forked child: the parent's writer
};

}  // namespace

void QueueLogLine(const std::string& File, std::string_view Line) {
  Writer::Get().Queue(File, Line, false);
}

void WriteLogLineNow(const std::string& File, std::string_view Line) {
  Writer::Get().Queue(File, Line, true);
}

void FlushLogs() {
  Writer::Get().Flush();
}

}  // namespace lib
