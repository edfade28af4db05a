#pragma once

// Jobs done on a few threads and finished in the order they were given:
// each job's work runs on whichever thread is free, and its delivery runs
// once the deliveries of every job given before it have run, one delivery
// at a time. A document's pages are made side by side and put together in
// page order this way.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace vrn::cmdutil {

class OrderedPool {
 public:
  // At most `in_flight` jobs are given and not yet delivered: Submit waits
  // for room, so that what the jobs make does not pile up when they are
  // given faster than they are done.
  OrderedPool(size_t threads, size_t in_flight);
  OrderedPool(const OrderedPool&) = delete;
  OrderedPool& operator=(const OrderedPool&) = delete;
  // Delivers every job given first (Wait).
  ~OrderedPool();

  // `work` runs on a thread of the pool; `deliver` after it, in the order
  // of the Submit calls. Neither may throw.
  void Submit(std::function<void()> work, std::function<void()> deliver);
  // Returns once every job given is delivered; what the deliveries wrote
  // can be read then.
  void Wait();

 private:
  struct Job {
    std::function<void()> work, deliver;
    bool done = false;
  };
  void Run();
  // Runs the deliveries that are due, unless another thread is at it.
  void DeliverDue(std::unique_lock<std::mutex>& lock);

  const size_t in_flight_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::shared_ptr<Job>> undelivered_;  // in the order given
  std::deque<std::shared_ptr<Job>> unstarted_;    // the same, not yet taken by a thread
  bool delivering_ = false;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

// The threads for the pages of one document: enough to keep up with the
// platform's answers, few enough to leave the machine to others.
size_t PageThreads();

// The threads for making files of records already fetched, which a walk
// may wait for: one per core, at most eight.
size_t FileThreads();

}  // namespace vrn::cmdutil
