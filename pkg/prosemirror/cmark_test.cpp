#include "pkg/prosemirror/cmark.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace vrn::prosemirror {
namespace {

bool AllZero(const void* memory, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(memory);
  return std::all_of(bytes, bytes + size, [](unsigned char byte) { return byte == 0; });
}

// The parser asks for calloc's zeroed memory; the arena hands out memory
// that was used before: taken back from the last allocation, released
// elsewhere, and blocks of an arena that is gone.
TEST(ArenaTest, MemoryUsedBeforeIsHandedOutZeroed) {
  constexpr size_t kSize = 1000;
  {
    Arena arena;
    void* first = arena.Allocate(kSize);
    std::memset(first, 0xAB, kSize);
    arena.Release(first);
    void* again = arena.Allocate(kSize);
    EXPECT_EQ(again, first) << "the last allocation is taken back";
    EXPECT_TRUE(AllZero(again, kSize));
    std::memset(again, 0xCD, kSize);
    arena.Allocate(8);
    arena.Release(again);
    void* small = arena.Allocate(100);
    EXPECT_EQ(small, again) << "released memory serves small allocations";
    EXPECT_TRUE(AllZero(small, 100));
  }
  Arena next;
  EXPECT_TRUE(AllZero(next.Allocate(kSize), kSize));
}

// A buffer keeps its text as it grows: in place while it is the last
// allocation of its block, moved once another follows it, and into a block
// of its own when larger than any block.
TEST(ArenaTest, ResizeKeepsTheContent) {
  Arena arena;
  const std::string text = "0123456789";
  auto* buffer = static_cast<char*>(arena.Allocate(text.size()));
  std::memcpy(buffer, text.data(), text.size());
  auto* grown = static_cast<char*>(arena.Resize(buffer, 64));
  EXPECT_EQ(grown, buffer);
  arena.Allocate(8);
  auto* moved = static_cast<char*>(arena.Resize(grown, 4096));
  EXPECT_NE(moved, grown);
  auto* large = static_cast<char*>(arena.Resize(moved, size_t{64} << 20));
  EXPECT_EQ(std::string(large, text.size()), text);
  EXPECT_EQ(std::string(moved, text.size()), text);
}

}  // namespace
}  // namespace vrn::prosemirror
