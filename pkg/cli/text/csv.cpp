#include "pkg/cli/text/csv.h"

namespace vrn::text {

Result<std::vector<std::string>> SplitCsv(std::string_view record) {
  std::vector<std::string> fields;
  if (record.empty()) return fields;
  size_t pos = 0;
  while (true) {
    std::string field;
    if (pos < record.size() && record[pos] == '"') {
      ++pos;
      while (true) {
        if (pos >= record.size()) return Fail("extraneous or missing \" in quoted-field");
        char c = record[pos++];
        if (c != '"') {
          field += c;
        } else if (pos < record.size() && record[pos] == '"') {
          field += '"';
          ++pos;
        } else {
          break;
        }
      }
      if (pos < record.size() && record[pos] != ',') {
        return Fail("extraneous or missing \" in quoted-field");
      }
    } else {
      size_t end = record.find(',', pos);
      if (end == std::string_view::npos) end = record.size();
      field = record.substr(pos, end - pos);
      if (field.find('"') != std::string::npos) return Fail("bare \" in non-quoted-field");
      pos = end;
    }
    fields.push_back(std::move(field));
    if (pos >= record.size()) break;
    ++pos;  // the comma
    if (pos == record.size()) {
      fields.emplace_back();
      break;
    }
  }
  return fields;
}

void AppendCsvField(std::string& out, std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    out += field;
    return;
  }
  out += '"';
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void AppendTsvField(std::string& out, std::string_view field) {
  for (char c : field) {
    switch (c) {
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\\': out += "\\\\"; break;
      default: out += c;
    }
  }
}

}  // namespace vrn::text
