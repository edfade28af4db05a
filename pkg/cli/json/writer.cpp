#include "pkg/cli/json/writer.h"

#include <vector>

#include "pkg/cli/json/escape.h"
#include "pkg/cli/json/number.h"

namespace vrn::json {
namespace {

template <class Json>
class Writer {
 public:
  Writer(std::string& out, int indent) : out_(out), indent_(indent) {}

  Status Write(const Json& root) {
    if (auto status = Begin(root); !status) return status;
    while (!open_.empty()) {
      Container& top = open_.back();
      if (top.next == top.end) {
        const bool object = top.object;
        open_.pop_back();
        NewLine();
        out_ += object ? '}' : ']';
        continue;
      }
      if (!top.first) out_ += ',';
      top.first = false;
      NewLine();
      if (top.object) {
        AppendString(out_, top.next.key());
        out_ += indent_ >= 0 ? ": " : ":";
      }
      const Json& child = *top.next;
      ++top.next;  // before Begin, which may grow open_ and move `top`
      if (auto status = Begin(child); !status) return status;
    }
    return {};
  }

 private:
  struct Container {
    typename Json::const_iterator next, end;
    bool object;
    bool first = true;
  };

  // Writes a scalar or an empty container whole; opens any other container.
  Status Begin(const Json& value) {
    using Type = nlohmann::detail::value_t;
    switch (value.type()) {
      case Type::null: out_ += "null"; return {};
      case Type::boolean: out_ += value.template get<bool>() ? "true" : "false"; return {};
      case Type::number_integer: AppendInteger(out_, value.template get<int64_t>()); return {};
      case Type::number_unsigned: AppendUnsigned(out_, value.template get<uint64_t>()); return {};
      case Type::number_float: return AppendFloat(out_, value.template get<double>());
      case Type::string:
        AppendString(out_, value.template get_ref<const typename Json::string_t&>());
        return {};
      case Type::object:
      case Type::array: {
        const bool object = value.is_object();
        if (value.empty()) {
          out_ += object ? "{}" : "[]";
          return {};
        }
        out_ += object ? '{' : '[';
        open_.push_back({value.cbegin(), value.cend(), object});
        return {};
      }
      case Type::binary: return Fail("json: unsupported type: binary");
      case Type::discarded: break;
    }
    return Fail("json: unsupported value: discarded");
  }

  void NewLine() {
    if (indent_ < 0) return;
    out_ += '\n';
    out_.append(open_.size() * static_cast<size_t>(indent_), ' ');
  }

  std::string& out_;
  int indent_;
  std::vector<Container> open_;
};

template <class Json>
Result<std::string> WriteText(const Json& value, int indent) {
  std::string out;
  if (auto status = Writer<Json>(out, indent).Write(value); !status) {
    return std::unexpected(std::move(status.error()));
  }
  return out;
}

}  // namespace

Status Append(std::string& out, const nlohmann::ordered_json& value, int indent) {
  return Writer<nlohmann::ordered_json>(out, indent).Write(value);
}

Status Append(std::string& out, const nlohmann::json& value, int indent) {
  return Writer<nlohmann::json>(out, indent).Write(value);
}

Result<std::string> Write(const nlohmann::ordered_json& value, int indent) {
  return WriteText(value, indent);
}

Result<std::string> Write(const nlohmann::json& value, int indent) {
  return WriteText(value, indent);
}

}  // namespace vrn::json
