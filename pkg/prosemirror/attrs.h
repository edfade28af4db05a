#pragma once

// The attribute records of nodes and marks. Each is encoded on its own as
// compact JSON, with every key present and an absent optional value written
// as null, and the text is stored in the node's or mark's Attrs.

#include <cstdint>
#include <optional>
#include <string>

#include "pkg/cli/error/error.h"

namespace vrn::prosemirror {

struct HeadingAttrs {
  int64_t Level = 1;
};

struct CodeBlockAttrs {
  std::optional<std::string> Language;
};

struct OrderedListAttrs {
  int64_t Start = 1;
  std::optional<std::string> Type;
};

struct ImageAttrs {
  std::string Src;
  std::optional<std::string> Alt;
  std::optional<std::string> Title;
};

struct LinkAttrs {
  std::string Href;
  std::optional<std::string> Target;
  std::optional<std::string> Rel;
  std::optional<std::string> Class;
  std::optional<std::string> Title;
};

// The records hold only texts and integers, which always have a JSON form;
// the results keep the shape of the other encoders all the same.
Result<std::string> MarshalAttrs(const HeadingAttrs& attrs);
Result<std::string> MarshalAttrs(const CodeBlockAttrs& attrs);
Result<std::string> MarshalAttrs(const OrderedListAttrs& attrs);
Result<std::string> MarshalAttrs(const ImageAttrs& attrs);
Result<std::string> MarshalAttrs(const LinkAttrs& attrs);

}  // namespace vrn::prosemirror
