#pragma once

// A small text style: bold, a foreground colour from the 256-colour palette,
// blanks on either side and a fixed width. Rendering follows the process's
// colour profile (profile.h): the full palette, the nearest of the 16 basic
// colours, or no escape sequence at all.

#include <optional>
#include <string>
#include <string_view>

#include "pkg/cli/style/profile.h"

namespace vrn::style {

class Style {
 public:
  [[nodiscard]] Style Bold(bool on = true) const;
  // A palette index, 0-255.
  [[nodiscard]] Style Foreground(int color) const;
  // Blanks written before and after the text, never coloured.
  [[nodiscard]] Style Padding(int left, int right) const;
  // The width in terminal cells of each rendered line, padding included;
  // shorter text is filled with spaces on the right. Longer text is kept
  // whole. 0 means the text's own width.
  [[nodiscard]] Style Width(int cells) const;

  int padding_left() const { return padding_left_; }
  int padding_right() const { return padding_right_; }

  // The text with this style in the current profile. Each line of a
  // multi-line text is styled and padded on its own.
  std::string Render(std::string_view text) const;
  std::string Render(std::string_view text, Profile profile) const;
  // Render's text appended to `out`, for callers writing many pieces.
  void AppendRendered(std::string& out, std::string_view text) const;

 private:
  void AppendRendered(std::string& out, std::string_view text, Profile profile) const;
  void AppendLine(std::string& out, std::string_view line, std::string_view sgr) const;

  bool bold_ = false;
  std::optional<int> foreground_;
  int padding_left_ = 0;
  int padding_right_ = 0;
  int width_ = 0;
};

}  // namespace vrn::style
