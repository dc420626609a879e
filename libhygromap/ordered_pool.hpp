#pragma once
// Jobs worked on several threads and handed on in the order they came in, with a bounded
// number in flight and their buffers used again, so that memory stays flat however much
// comes through: the one pool that solves many states (SolveMany, hygro --batch, Python).
#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace libhygromap {

// Threads for jobs (0: one for every core), no more than there are cores (more only cost
// memory) nor blocks of work.
inline unsigned WorkersFor(unsigned jobs, std::size_t blocks) {
  // Asked once: the system reads a file to answer (some microseconds, more than a state).
  static const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  jobs = jobs == 0 ? cores : std::min(jobs, cores);
  return static_cast<unsigned>(std::clamp<std::size_t>(blocks, 1, jobs));
}

template <class Job>
class OrderedPool {
 public:
  using Work = std::function<void(Job&)>;     // runs on a worker thread
  using Deliver = std::function<void(Job&)>;  // runs on the delivering thread, in order

  // workers threads run work; one more thread delivers. With one worker everything runs
  // on the submitting thread, in Submit itself. Threads the system refuses (a limit on
  // processes or memory) are done without: fewer workers, or with none everything on the
  // submitting thread.
  OrderedPool(unsigned workers, Work work, Deliver deliver)
      : work_(std::move(work)), deliver_(std::move(deliver)), limit_(2), inline_(true) {
    if (workers <= 1) return;
    threads_.reserve(workers + 1);
    if (!Started([this] { DeliverLoop(); })) return;
    for (unsigned i = 0; i < workers && Started([this] { WorkLoop(); }); ++i) {
    }
    const std::size_t started = threads_.size() - 1;
    if (started == 0) {  // the deliverer alone: everything on the submitting thread instead
      Finish();
      finishing_ = false;
      return;
    }
    limit_ = 2 * started;
    inline_ = false;
  }
  ~OrderedPool() { Finish(); }
  OrderedPool(const OrderedPool&) = delete;
  OrderedPool& operator=(const OrderedPool&) = delete;

  // Hands a job in, set up by fill(job) on a job delivered earlier where there is one (its
  // buffers kept); waits while 2 x workers jobs are in flight.
  template <class Fill>
  void Submit(Fill&& fill) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return inFlight_.size() < limit_; });
    std::shared_ptr<Slot> slot;
    if (spare_.empty()) {
      slot = std::make_shared<Slot>();
    } else {
      slot = std::move(spare_.back());
      spare_.pop_back();
    }
    fill(slot->job);
    slot->started = slot->done = false;
    if (inline_) {
      lock.unlock();
      work_(slot->job);
      deliver_(slot->job);
      lock.lock();
      spare_.push_back(std::move(slot));
      return;
    }
    inFlight_.push_back(std::move(slot));
    changed_.notify_all();
  }

  // Waits until every job has been delivered, and stops the threads.
  void Finish() {
    {
      std::lock_guard lock(mutex_);
      finishing_ = true;
    }
    changed_.notify_all();
    for (std::thread& thread : threads_) thread.join();
    threads_.clear();
  }

 private:
  struct Slot {
    Job job;
    bool started = false;
    bool done = false;
  };

  // Starts a thread running loop; false when the system has none to give.
  template <class Loop>
  bool Started(Loop loop) {
    try {
      threads_.emplace_back(loop);
      return true;
    } catch (const std::system_error&) {
      return false;
    }
  }

  void WorkLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
      const auto next = [this] {
        return std::find_if(inFlight_.begin(), inFlight_.end(), [](const auto& slot) { return !slot->started; });
      };
      changed_.wait(lock, [&] { return next() != inFlight_.end() || finishing_; });
      const auto found = next();
      if (found == inFlight_.end()) return;
      const std::shared_ptr<Slot> slot = *found;
      slot->started = true;
      lock.unlock();
      work_(slot->job);
      lock.lock();
      slot->done = true;
      changed_.notify_all();
    }
  }

  void DeliverLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
      changed_.wait(lock, [this] { return (!inFlight_.empty() && inFlight_.front()->done) || (finishing_ && inFlight_.empty()); });
      if (inFlight_.empty()) return;
      const std::shared_ptr<Slot> slot = inFlight_.front();
      lock.unlock();
      deliver_(slot->job);
      lock.lock();
      spare_.push_back(inFlight_.front());
      inFlight_.pop_front();
      changed_.notify_all();
    }
  }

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

}  // namespace libhygromap
