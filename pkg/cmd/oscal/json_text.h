#pragma once

// A JSON text written as it is made, in the layout json::Append gives with an
// indent of two blanks: the large documents are written straight from their
// records, without a JSON value of the whole document to build, copy and
// free. Strings are escaped as every JSON text of the program is.

#include <string>
#include <string_view>
#include <vector>

namespace vrn::cmd::oscal {

class JsonText {
 public:
  // Open an object or array as the next value; End closes the innermost.
  // One left empty is written "{}" or "[]".
  void Object();
  void Array();
  void End();

  // The member name the next value is written under (inside an object).
  void Key(std::string_view name);
  // Values: a string, escaped; a text that is JSON already (a number).
  void String(std::string_view text);
  void Raw(std::string_view json);

  // A member with a string value.
  void Member(std::string_view name, std::string_view text) {
    Key(name);
    String(text);
  }

  // The text, with a line break at the end; nothing may be open.
  std::string Finish() &&;

 private:
  // The separator and line break before a member or an element.
  void BeforeItem();
  void BeforeValue();
  void Open(char bracket);

  std::string out_;
  struct Level {
    char close;
    bool empty = true;
  };
  std::vector<Level> open_;
  bool after_key_ = false;
};

}  // namespace vrn::cmd::oscal
