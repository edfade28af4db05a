#include "pkg/cli/style/style.h"

#include <algorithm>

#include <fmt/format.h>

#include "pkg/cli/style/color.h"
#include "pkg/cli/style/width.h"

namespace vrn::style {

Style Style::Bold(bool on) const {
  Style copy = *this;
  copy.bold_ = on;
  return copy;
}

Style Style::Foreground(int color) const {
  Style copy = *this;
  copy.foreground_ = std::clamp(color, 0, 255);
  return copy;
}

Style Style::Padding(int left, int right) const {
  Style copy = *this;
  copy.padding_left_ = std::max(left, 0);
  copy.padding_right_ = std::max(right, 0);
  return copy;
}

Style Style::Width(int cells) const {
  Style copy = *this;
  copy.width_ = std::max(cells, 0);
  return copy;
}

std::string Style::Render(std::string_view text) const { return Render(text, CurrentProfile()); }

std::string Style::Render(std::string_view text, Profile profile) const {
  std::string out;
  AppendRendered(out, text, profile);
  return out;
}

void Style::AppendRendered(std::string& out, std::string_view text) const {
  AppendRendered(out, text, CurrentProfile());
}

void Style::AppendRendered(std::string& out, std::string_view text, Profile profile) const {
  // The parameters of one Select Graphic Rendition sequence, empty when the
  // profile writes no escape sequence.
  std::string sgr;
  if (profile != Profile::kPlain) {
    std::string color;
    if (foreground_ && profile == Profile::kAnsi256) {
      color = fmt::format("38;5;{}", *foreground_);
    } else if (foreground_) {
      const int basic = NearestBasicColor(static_cast<uint8_t>(*foreground_));
      color = fmt::format("{}", basic < 8 ? 30 + basic : 90 + basic - 8);
    }
    // Built with format rather than appends: g++ 12 misreports appends to a
    // string just assigned as overlapping copies (-Wrestrict).
    if (bold_) sgr = color.empty() ? std::string("1") : fmt::format("1;{}", color);
    else sgr = std::move(color);
  }

  size_t start = 0;
  while (true) {
    const size_t end = text.find('\n', start);
    AppendLine(out, text.substr(start, end == std::string_view::npos ? end : end - start), sgr);
    if (end == std::string_view::npos) break;
    out += '\n';
    start = end + 1;
  }
}

void Style::AppendLine(std::string& out, std::string_view line, std::string_view sgr) const {
  out.append(static_cast<size_t>(padding_left_), ' ');
  if (sgr.empty() || line.empty()) {
    out += line;
  } else {
    out += fmt::format("\x1b[{}m{}\x1b[0m", sgr, line);
  }
  const int used = padding_left_ + DisplayWidth(line) + padding_right_;
  if (width_ > used) out.append(static_cast<size_t>(width_ - used), ' ');
  out.append(static_cast<size_t>(padding_right_), ' ');
}

}  // namespace vrn::style
