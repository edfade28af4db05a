/*
 * Keeps each job in two queues under one mutex: Run takes it from unstarted_ and works on it
 * unlocked, then DeliverDue takes it off the front of undelivered_ once it is done. Every change
 * of state is announced to all waiters, because submitters, Wait and idle threads share one
 * condition variable and wait for different things.
 */
#include "pkg/cmd/cmdutil/ordered_pool.h"

#include <algorithm>

namespace vrn::cmdutil {

// A limit of 0 would make Submit wait forever, so it counts as 1.
OrderedPool::OrderedPool(size_t threads, size_t in_flight) : in_flight_(std::max<size_t>(in_flight, 1)) {
  threads = std::max<size_t>(threads, 1);
  threads_.reserve(threads);
  // threads_ is declared last, so the mutex and queues exist before the first Run starts.
  for (size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { Run(); });
}

OrderedPool::~OrderedPool() {
  Wait();
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void OrderedPool::Submit(std::function<void()> work, std::function<void()> deliver) {
  auto job = std::make_shared<Job>(Job{std::move(work), std::move(deliver)});
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return undelivered_.size() < in_flight_; });
  undelivered_.push_back(job);
  unstarted_.push_back(std::move(job));
  changed_.notify_all();
}

void OrderedPool::Wait() {
  std::unique_lock lock(mutex_);
  // An empty queue is not enough: the last job leaves it before its delivery runs.
  changed_.wait(lock, [&] { return undelivered_.empty() && !delivering_; });
}

void OrderedPool::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return stopping_ || !unstarted_.empty(); });
    // Even when stopping, a thread first takes what is still unstarted.
    if (unstarted_.empty()) return;
    std::shared_ptr<Job> job = std::move(unstarted_.front());
    unstarted_.pop_front();
    lock.unlock();
    job->work();
    lock.lock();
    job->done = true;
    DeliverDue(lock);
  }
}

void OrderedPool::DeliverDue(std::unique_lock<std::mutex>& lock) {
  // The thread delivering takes every job that is due, also those finished
  // by others meanwhile: a job finished out of order leaves its delivery to
  // whoever finishes the one before it.
  if (delivering_) return;
  // Stays set while the lock is released below, which keeps deliveries one at a time.
  delivering_ = true;
  while (!undelivered_.empty() && undelivered_.front()->done) {
    std::shared_ptr<Job> job = std::move(undelivered_.front());
    undelivered_.pop_front();
    lock.unlock();
    job->deliver();
    lock.lock();
    changed_.notify_all();
  }
  delivering_ = false;
  changed_.notify_all();
}

size_t PageThreads() { return std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4); }

size_t FileThreads() { return std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8); }

}  // namespace vrn::cmdutil
