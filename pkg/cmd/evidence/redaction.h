#pragma once

// Pseudonyms for the e-mail addresses of a package that leaves the company:
// each address becomes person-NNN@redacted.invalid, numbered in the order of
// the sorted addresses (compared without case), so that the same address is
// the same text throughout the package and the text is still an address. A
// number says nothing about the address it replaces, as a hash would to
// anyone holding a list of staff addresses.

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace vrn::cmd::evidence {

// The addresses in JSON text: inside its strings, escapes resolved only so
// far as that an escape never joins an address.
void CollectAddresses(std::string_view json_text, std::set<std::string>& addresses);

class Redaction {
 public:
  // Numbers the addresses (as CollectAddresses gives them).
  explicit Redaction(const std::set<std::string>& addresses);
  // The text with every address replaced by its pseudonym.
  std::string Apply(std::string_view json_text) const;

 private:
  std::map<std::string, std::string, std::less<>> pseudonyms_;  // by lower-case address
};

}  // namespace vrn::cmd::evidence
