#pragma once

// A JSON text written as it is made, in the layout json::Append gives with an
// indent of two blanks: the large documents are written straight from their
// records, without a JSON value of the whole document to build, copy and
// free. Strings are escaped as every JSON text of the program is.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vrn::cmd::oscal {

// Where a long text goes while it is made, a piece at a time. Each piece
// ends between two values, never inside a string.
using TextSpill = std::function<void(std::string_view piece)>;

class JsonText {
 public:
  JsonText() = default;
  // The text made so far goes to `spill` whenever it has grown past a
  // threshold, so that a document of any length never stands whole (nor
  // twice, as a string growing by doubling does) in memory. Finish gives
  // what was not spilled.
  explicit JsonText(TextSpill spill) : spill_(std::move(spill)) {}

  // Elements of an array open `depth` levels deep in a document, made apart
  // from it (on another thread, a page at a time) and put into it with
  // Splice. Each element is written after a comma, as if others came before
  // it; Splice drops the comma of the array's first.
  static JsonText Elements(size_t depth);
  // What Elements was given, once its own objects and arrays are closed.
  std::string TakeElements() &&;
  // Puts elements made by Elements at the depth of the innermost array,
  // which must be open, as its next elements; empty puts nothing.
  void Splice(std::string_view elements);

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

  // The text (what was not spilled), with a line break at the end; nothing
  // may be open.
  std::string Finish() &&;

 private:
  // The separator and line break before a member or an element.
  void BeforeItem();
  void BeforeValue();
  void Open(char bracket);

  std::string out_;
  TextSpill spill_;
  struct Level {
    char close;
    bool empty = true;
  };
  std::vector<Level> open_;
  bool after_key_ = false;
};

}  // namespace vrn::cmd::oscal
