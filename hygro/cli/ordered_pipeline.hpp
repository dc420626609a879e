#pragma once
// Chunks of work solved on several threads and handed on in the order they came in, with
// a bounded number in flight and their buffers used again, so that memory stays flat
// however much comes through.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace hygro::cli {

// One chunk: the text to work on, and what the work made of it.
struct Chunk {
  std::string input;
  std::string output;
  std::size_t skippedRow = 0;  // a row given up unread (too long) instead of input; 0 for none
  std::size_t rows = 0;        // rows of this chunk written
  std::size_t failed = 0;      // rows of this chunk that failed
};

class OrderedPipeline {
 public:
  using Work = std::function<void(Chunk&)>;     // runs on a worker thread
  using Deliver = std::function<void(Chunk&)>;  // runs on the delivering thread, in order

  // workers threads run work; one more thread delivers. With one worker everything runs
  // on the submitting thread, in Submit itself. Threads the system refuses are done
  // without: fewer workers, or with none everything on the submitting thread.
  OrderedPipeline(unsigned workers, Work work, Deliver deliver);
  ~OrderedPipeline();
  OrderedPipeline(const OrderedPipeline&) = delete;
  OrderedPipeline& operator=(const OrderedPipeline&) = delete;

  // Hands a chunk in (copied into a buffer of an earlier chunk); waits while 2 x workers
  // chunks are in flight.
  void Submit(std::string_view input, std::size_t skippedRow = 0);
  // Waits until every chunk has been delivered, and stops the threads.
  void Finish();

 private:
  struct Slot {
    Chunk chunk;
    bool started = false;
    bool done = false;
  };

  void WorkLoop();
  void DeliverLoop();

  Work work_;
  Deliver deliver_;
  std::size_t limit_;
  bool inline_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::shared_ptr<Slot>> inFlight_;  // in submission order
  std::vector<std::shared_ptr<Slot>> spare_;    // delivered, their buffers kept for the next
  bool finishing_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace hygro::cli
