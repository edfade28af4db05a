#include "pkg/prosemirror/cmark.h"

#include <cmark-gfm-core-extensions.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace vrn::prosemirror {
namespace {

// No exception may cross the library's C frames, so the end comes here.
[[noreturn]] void OutOfMemory() {
  constexpr char kMessage[] = "Error: out of memory\n";
  (void)!write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
  _exit(1);
}

thread_local Arena* current_arena = nullptr;

void* ArenaCalloc(size_t count, size_t size) {
  if (size != 0 && count > SIZE_MAX / size) OutOfMemory();
  return current_arena->Allocate(count * size);
}
void* ArenaRealloc(void* old, size_t size) { return current_arena->Resize(old, size); }
void ArenaFree(void* memory) { current_arena->Release(memory); }

cmark_mem kArenaAllocator = {ArenaCalloc, ArenaRealloc, ArenaFree};

// Every allocation is preceded by its size, which Resize needs. The
// library's own arena aligns to a size_t as well: its structures hold
// nothing wider.
constexpr size_t kHeader = sizeof(size_t);
constexpr size_t kFirstBlock = size_t{1} << 20;
constexpr size_t kLargestBlock = size_t{16} << 20;

// Released memory of at least this many bytes, header included, serves
// the small allocations that follow, up to this many bytes each: short
// texts and the parser's records.
constexpr size_t kReusable = 128;

// The header's top bit marks an allocation cut from released memory,
// which is never the end of a block's used part to be taken back or grown
// at. Sizes stay below it.
constexpr size_t kFromReleased = ~(SIZE_MAX >> 1);

size_t RoundUp(size_t size) { return (size + kHeader - 1) / kHeader * kHeader; }

size_t HeaderOf(const unsigned char* memory) {
  size_t header;
  std::memcpy(&header, memory - kHeader, sizeof header);
  return header;
}
size_t SizeOf(const unsigned char* memory) { return HeaderOf(memory) & ~kFromReleased; }
bool FromReleased(const unsigned char* memory) { return (HeaderOf(memory) & kFromReleased) != 0; }

}  // namespace

// Blocks come from malloc; what calloc asks for is cleared as it is handed
// out.
struct ArenaBlock {
  ArenaBlock* previous;
  size_t capacity;  // bytes after the block's own header
  size_t used;
  unsigned char* Data() { return reinterpret_cast<unsigned char*>(this) + RoundUp(sizeof(ArenaBlock)); }
  unsigned char* End() { return Data() + used; }
};

namespace {

// The blocks of the arenas that are gone, kept for the next arena of the
// thread: the converter's parse and the one that looks for what the
// document cannot hold run one after the other, and the second then reuses
// memory the system has already handed out instead of faulting in as much
// again.
struct SpareBlocks {
  ArenaBlock* first = nullptr;

  ~SpareBlocks() {
    while (first != nullptr) std::free(std::exchange(first, first->previous));
  }

  // A block of at least the capacity, or null.
  ArenaBlock* Take(size_t capacity) {
    for (ArenaBlock** link = &first; *link != nullptr; link = &(*link)->previous) {
      if ((*link)->capacity >= capacity) return std::exchange(*link, (*link)->previous);
    }
    return nullptr;
  }
};

thread_local SpareBlocks spare_blocks;

}  // namespace

Arena::Arena() : outer_(current_arena) { current_arena = this; }

Arena::~Arena() {
  current_arena = outer_;
  while (last_ != nullptr) {
    ArenaBlock* block = std::exchange(last_, last_->previous);
    block->previous = spare_blocks.first;
    spare_blocks.first = block;
  }
}

void* Arena::Allocate(size_t size) {
  if (size > SIZE_MAX / 2) OutOfMemory();
  const size_t needed = kHeader + RoundUp(size);
  size_t header_word = size;
  unsigned char* header = nullptr;
  if (needed <= kReusable) {
    // Each released piece fits one allocation at least; what is left of
    // one too small for the next is dropped.
    if (reuse_left_ < needed && released_ != nullptr) {
      reuse_ = reinterpret_cast<unsigned char*>(released_);
      reuse_left_ = released_->size;
      released_ = released_->next;
    }
    if (reuse_left_ >= needed) {
      header = reuse_;
      reuse_ += needed;
      reuse_left_ -= needed;
      header_word |= kFromReleased;
    }
  }
  if (header == nullptr) header = FromBlock(needed);
  std::memcpy(header, &header_word, sizeof header_word);
  std::memset(header + kHeader, 0, size);
  return header + kHeader;
}

unsigned char* Arena::FromBlock(size_t needed) {
  if (last_ == nullptr || last_->capacity - last_->used < needed) {
    ArenaBlock* block = spare_blocks.Take(needed);
    if (block == nullptr) {
      // Blocks double up to a limit; a larger request gets a block of its own size.
      const size_t grown = last_ == nullptr ? kFirstBlock : std::min(2 * last_->capacity, kLargestBlock);
      block = static_cast<ArenaBlock*>(std::malloc(RoundUp(sizeof(ArenaBlock)) + std::max(grown, needed)));
      if (block == nullptr) OutOfMemory();
      block->capacity = std::max(grown, needed);
    }
    block->previous = last_;
    block->used = 0;
    last_ = block;
  }
  unsigned char* header = last_->End();
  last_->used += needed;
  return header;
}

void* Arena::Resize(void* old, size_t size) {
  if (old == nullptr) return Allocate(size);
  auto* memory = static_cast<unsigned char*>(old);
  const size_t old_size = SizeOf(memory);
  if (size <= old_size) return old;
  if (size > SIZE_MAX / 2) OutOfMemory();
  // The parser's buffers grow one after another: the last allocation of
  // the block grows where it is while the block has room.
  const size_t growth = RoundUp(size) - RoundUp(old_size);
  if (last_ != nullptr && !FromReleased(memory) && memory + RoundUp(old_size) == last_->End() &&
      last_->capacity - last_->used >= growth) {
    last_->used += growth;
    std::memcpy(memory - kHeader, &size, sizeof size);
    return old;
  }
  void* moved = Allocate(size);
  std::memcpy(moved, old, old_size);
  return moved;
}

// Inline parsing makes and frees a record per delimiter and bracket, one
// after another: the last allocation of the block is taken back. A
// paragraph's text is freed once its inlines are parsed, while their nodes
// are made: larger pieces serve the small allocations that follow. Any
// other memory waits for the arena to go.
void Arena::Release(void* memory) {
  if (memory == nullptr) return;
  auto* bytes = static_cast<unsigned char*>(memory);
  const size_t size = SizeOf(bytes);
  if (last_ != nullptr && !FromReleased(bytes) && bytes + RoundUp(size) == last_->End()) {
    last_->used -= kHeader + RoundUp(size);
    return;
  }
  if (kHeader + RoundUp(size) < kReusable) return;
  auto* piece = reinterpret_cast<Released*>(bytes - kHeader);
  piece->next = released_;
  piece->size = kHeader + RoundUp(size);
  released_ = piece;
}

ParsedDocument::ParsedDocument(std::string_view markdown, int options,
                               std::initializer_list<cmark_syntax_extension*> extensions) {
  // The parser's own memory comes from the arena too: it goes with it.
  cmark_parser* parser = cmark_parser_new_with_mem(options, &kArenaAllocator);
  for (cmark_syntax_extension* extension : extensions) cmark_parser_attach_syntax_extension(parser, extension);
  cmark_parser_feed(parser, markdown.data(), markdown.size());
  root_ = cmark_parser_finish(parser);
}

cmark_syntax_extension* FindExtension(const char* name) {
  static const bool registered = [] {
    cmark_gfm_core_extensions_ensure_registered();
    return true;
  }();
  (void)registered;
  return cmark_find_syntax_extension(name);
}

}  // namespace vrn::prosemirror
