#include "pkg/prosemirror/attrs.h"

#include <string_view>

#include "pkg/cli/json/escape.h"
#include "pkg/cli/json/number.h"

namespace vrn::prosemirror {
namespace {

// Writes one record: a call per field, in field order, then Finish.
class RecordWriter {
 public:
  RecordWriter& Text(std::string_view key, std::string_view value) {
    Key(key);
    json::AppendString(out_, value);
    return *this;
  }
  RecordWriter& OptionalText(std::string_view key, const std::optional<std::string>& value) {
    if (!value) {
      Key(key);
      out_ += "null";
      return *this;
    }
    return Text(key, *value);
  }
  RecordWriter& Integer(std::string_view key, int64_t value) {
    Key(key);
    json::AppendInteger(out_, value);
    return *this;
  }
  std::string Finish() {
    out_ += '}';
    return std::move(out_);
  }

 private:
  void Key(std::string_view key) {
    out_ += out_.empty() ? '{' : ',';
    json::AppendString(out_, key);
    out_ += ':';
  }

  std::string out_;
};

}  // namespace

Result<std::string> MarshalAttrs(const HeadingAttrs& attrs) {
  return RecordWriter().Integer("level", attrs.Level).Finish();
}

Result<std::string> MarshalAttrs(const CodeBlockAttrs& attrs) {
  return RecordWriter().OptionalText("language", attrs.Language).Finish();
}

Result<std::string> MarshalAttrs(const OrderedListAttrs& attrs) {
  return RecordWriter().Integer("start", attrs.Start).OptionalText("type", attrs.Type).Finish();
}

Result<std::string> MarshalAttrs(const ImageAttrs& attrs) {
  return RecordWriter()
      .Text("src", attrs.Src)
      .OptionalText("alt", attrs.Alt)
      .OptionalText("title", attrs.Title)
      .Finish();
}

Result<std::string> MarshalAttrs(const LinkAttrs& attrs) {
  return RecordWriter()
      .Text("href", attrs.Href)
      .OptionalText("target", attrs.Target)
      .OptionalText("rel", attrs.Rel)
      .OptionalText("class", attrs.Class)
      .OptionalText("title", attrs.Title)
      .Finish();
}

}  // namespace vrn::prosemirror
