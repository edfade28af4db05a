#include "pkg/cmd/cmdutil/ordered_pool.h"

#include <future>
#include <vector>

#include <gtest/gtest.h>

namespace vrn::cmdutil {
namespace {

// The first job's work finishes only after the second's has: the
// deliveries still come in the order the jobs were given.
TEST(OrderedPool, DeliversInTheOrderGivenWhateverOrderTheWorkEnds) {
  std::vector<int> delivered;
  std::promise<void> second_done;
  std::shared_future<void> second = second_done.get_future().share();
  {
    OrderedPool pool(2, 4);
    pool.Submit([second] { second.wait(); }, [&] { delivered.push_back(0); });
    pool.Submit([&] { second_done.set_value(); }, [&] { delivered.push_back(1); });
    for (int i = 2; i < 10; ++i) {
      pool.Submit([] {}, [&, i] { delivered.push_back(i); });
    }
    pool.Wait();
    EXPECT_EQ(delivered, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // What is given after a Wait is delivered by the time the pool goes.
    pool.Submit([] {}, [&] { delivered.push_back(10); });
  }
  EXPECT_EQ(delivered.size(), 11u);
}

}  // namespace
}  // namespace vrn::cmdutil
