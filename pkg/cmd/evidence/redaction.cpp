/*
 * Finds e-mail addresses in the strings of JSON text and swaps them for numbered pseudonyms.
 * ForEachAddress cuts the strings into runs of address bytes, and FindAddress decides whether a
 * run holds an address and trims it. Collecting and replacing both go through these two, so they
 * agree on what an address is and where it ends.
 */
#include "pkg/cmd/evidence/redaction.h"

#include <fmt/format.h>

#include <cctype>
#include <functional>

namespace vrn::cmd::evidence {
namespace {

// The cast matters: std::isalnum is undefined for negative values, which bytes of UTF-8 text can
// be where char is signed.
bool AddressByte(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '%' || c == '+' || c == '-' ||
         c == '@';
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// Where the run of address bytes [start, end) holds an address: the part
// that is one, without the dots that end a sentence or lead a word.
bool FindAddress(std::string_view text, size_t& start, size_t& end) {
  std::string_view run = text.substr(start, end - start);
  const size_t at = run.find('@');
  if (at == std::string_view::npos || run.find('@', at + 1) != std::string_view::npos) return false;
  size_t first = 0, last = run.size();
  while (first < at && run[first] == '.') ++first;
  while (last > at + 1 && (run[last - 1] == '.' || run[last - 1] == '-')) --last;
  const std::string_view local = run.substr(first, at - first);
  const std::string_view domain = run.substr(at + 1, last - at - 1);
  const size_t dot = domain.rfind('.');
  // The domain needs a dot that is not its first byte and at least two letters after the last one.
  if (local.empty() || dot == std::string_view::npos || dot == 0 || domain.size() - dot - 1 < 2) return false;
  for (char c : domain.substr(dot + 1)) {
    if (!std::isalpha(static_cast<unsigned char>(c))) return false;
  }
  if (domain.find("..") != std::string_view::npos || domain.find_first_of("_%+") != std::string_view::npos) {
    return false;
  }
  end = start + last;
  start += first;
  return true;
}

// Calls found(start, end) for each address in the strings of the JSON text.
void ForEachAddress(std::string_view text, const std::function<void(size_t, size_t)>& found) {
  size_t run = std::string_view::npos;
  bool in_string = false;
  for (size_t i = 0; i <= text.size(); ++i) {
    // The quote assumed behind the last byte ends a run that reaches the end of the text.
    const char c = i < text.size() ? text[i] : '"';
    if (in_string && AddressByte(c)) {
      if (run == std::string_view::npos) run = i;
      continue;
    }
    if (run != std::string_view::npos) {
      size_t start = run, end = i;
      if (FindAddress(text, start, end)) found(start, end);
      run = std::string_view::npos;
    }
    if (c == '\\' && in_string) {
      // The escaped byte (and the hex of \u) belongs to no address.
      i += i + 1 < text.size() && text[i + 1] == 'u' ? 5 : 1;
    } else if (c == '"') {
      in_string = !in_string;
    }
  }
}

}  // namespace

void CollectAddresses(std::string_view json_text, std::set<std::string>& addresses) {
  ForEachAddress(json_text,
                 [&](size_t start, size_t end) { addresses.insert(Lower(json_text.substr(start, end - start))); });
}

Redaction::Redaction(const std::set<std::string>& addresses) {
  // Lower-casing into a set first merges spellings that differ only in case, so they share one
  // number.
  std::set<std::string> lower;
  for (const std::string& address : addresses) lower.insert(Lower(address));
  size_t number = 0;
  for (const std::string& address : lower)
    pseudonyms_[address] = fmt::format("person-{:03}@redacted.invalid", ++number);
}

std::string Redaction::Apply(std::string_view json_text) const {
  std::string out;
  size_t copied = 0;
  ForEachAddress(json_text, [&](size_t start, size_t end) {
    auto pseudonym = pseudonyms_.find(Lower(json_text.substr(start, end - start)));
    // An unknown address stays as it is: `copied` does not move, so its text goes out with the
    // next piece.
    if (pseudonym == pseudonyms_.end()) return;
    out.append(json_text, copied, start - copied);
    out += pseudonym->second;
    copied = end;
  });
  out.append(json_text, copied);
  return out;
}

}  // namespace vrn::cmd::evidence
