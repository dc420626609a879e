#include "hygro/cli/ordered_pipeline.hpp"

#include <algorithm>

namespace hygro::cli {

OrderedPipeline::OrderedPipeline(unsigned workers, Work work, Deliver deliver)
    : work_(std::move(work)), deliver_(std::move(deliver)), limit_(2 * std::max(1u, workers)), inline_(workers <= 1) {
  if (inline_) return;
  for (unsigned i = 0; i < workers; ++i) threads_.emplace_back([this] { WorkLoop(); });
  threads_.emplace_back([this] { DeliverLoop(); });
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
