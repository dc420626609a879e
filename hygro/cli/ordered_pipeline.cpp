#include "hygro/cli/ordered_pipeline.hpp"

#include <algorithm>
#include <system_error>

namespace hygro::cli {

namespace {

// Starts a thread running loop; false when the system has none to give (a limit on
// threads or on memory), which costs speed, not the run.
bool Started(std::vector<std::thread>& threads, const std::function<void()>& loop) {
  try {
    threads.emplace_back(loop);
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

}  // namespace

OrderedPipeline::OrderedPipeline(unsigned workers, Work work, Deliver deliver)
    : work_(std::move(work)), deliver_(std::move(deliver)), limit_(2), inline_(true) {
  if (workers <= 1) return;
  threads_.reserve(workers + 1);
  if (!Started(threads_, [this] { DeliverLoop(); })) return;
  for (unsigned i = 0; i < workers && Started(threads_, [this] { WorkLoop(); }); ++i) {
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

OrderedPipeline::~OrderedPipeline() { Finish(); }

void OrderedPipeline::Submit(std::string_view input, std::size_t skippedRow) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return inFlight_.size() < limit_; });
  std::shared_ptr<Slot> slot;
  if (spare_.empty()) {
    slot = std::make_shared<Slot>();
  } else {
    slot = std::move(spare_.back());
    spare_.pop_back();
  }
  slot->chunk.input.assign(input);
  slot->chunk.output.clear();
  slot->chunk.skippedRow = skippedRow;
  slot->chunk.rows = slot->chunk.failed = 0;
  slot->started = slot->done = false;
  if (inline_) {
    lock.unlock();
    work_(slot->chunk);
    deliver_(slot->chunk);
    lock.lock();
    spare_.push_back(std::move(slot));
    return;
  }
  inFlight_.push_back(std::move(slot));
  changed_.notify_all();
}

void OrderedPipeline::Finish() {
  {
    std::lock_guard lock(mutex_);
    finishing_ = true;
  }
  changed_.notify_all();
  for (std::thread& thread : threads_) thread.join();
  threads_.clear();
}

void OrderedPipeline::WorkLoop() {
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
    work_(slot->chunk);
    lock.lock();
    slot->done = true;
    changed_.notify_all();
  }
}

void OrderedPipeline::DeliverLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return (!inFlight_.empty() && inFlight_.front()->done) || (finishing_ && inFlight_.empty()); });
    if (inFlight_.empty()) return;
    const std::shared_ptr<Slot> slot = inFlight_.front();
    lock.unlock();
    deliver_(slot->chunk);
    lock.lock();
    spare_.push_back(inFlight_.front());
    inFlight_.pop_front();
    changed_.notify_all();
  }
}

}  // namespace hygro::cli
