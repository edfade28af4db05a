#pragma once

// The block of lines a prompt draws and redraws in place after every key.
// Frame only computes the bytes to send; lines may carry colour sequences,
// which take no room on screen.

#include <string>
#include <vector>

namespace vrn::prompt {

class Frame {
 public:
  // Bytes that replace the block drawn last with `lines` and put the cursor
  // at cell `cursor_column` of line `cursor_line`. Lines wider than the
  // terminal wrap, and are counted as the rows they take.
  std::string Draw(const std::vector<std::string>& lines, size_t cursor_line, int cursor_column,
                   int terminal_columns);

  // Bytes that remove the block, leaving the cursor where it began.
  std::string Clear();

  // Starts the next block where the cursor is now, leaving the last one on
  // screen (the shell has written below it while the process was stopped).
  void Forget() { cursor_row_ = 0; }

 private:
  int cursor_row_ = 0;  // the cursor's row, counted from the block's first row
};

}  // namespace vrn::prompt
