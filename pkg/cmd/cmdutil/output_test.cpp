#include "pkg/cmd/cmdutil/output.h"

#include <gtest/gtest.h>

namespace vrn::cmdutil {
namespace {

TEST(Output, ValidateOutputFlag) {
  std::string empty;
  ASSERT_TRUE(ValidateOutputFlag(empty));
  EXPECT_EQ(empty, "table");
  std::string json = "json";
  EXPECT_TRUE(ValidateOutputFlag(json));
  std::string upper = "JSON";
  EXPECT_EQ(ValidateOutputFlag(upper).error().message(),
            "invalid --output value \"JSON\": valid values are json, table");
  std::string yaml = "ya\"ml";
  EXPECT_EQ(ValidateOutputFlag(yaml).error().message(),
            "invalid --output value \"ya\\\"ml\": valid values are json, table");
}

TEST(Output, ValidateOutputFlagWithJq) {
  const struct {
    std::string format, expression;
    std::string want_format;  // empty when the check fails
    std::string want_error;
  } cases[] = {
      {"", "", "table", ""},
      {"json", "", "json", ""},
      {"", ".[].id", "json", ""},
      {"json", ".id", "json", ""},
      {"table", ".", "", "cannot use --jq with --output table"},
      {"yaml", ".", "", "invalid --output value \"yaml\": valid values are json, table"},
      {"", ".[", "",
       "invalid jq filter: syntax error, unexpected $end (Unix shell quoting issues?) at <top-level>, line 1:\n.["},
  };
  for (const auto& c : cases) {
    Output output{.format = c.format, .expression = c.expression};
    auto status = ValidateOutputFlag(output);
    if (c.want_format.empty()) {
      ASSERT_FALSE(status) << c.format << " " << c.expression;
      EXPECT_EQ(status.error().message(), c.want_error);
      continue;
    }
    ASSERT_TRUE(status) << status.error().message();
    EXPECT_EQ(output.format, c.want_format);
    EXPECT_EQ(output.filter.has_value(), !c.expression.empty()) << c.expression;
  }
}

// The output flags of a group's list and view: csv and tsv, and the columns
// --fields names, the view's by default those of the list beside it.
TEST(Output, ChoosesTheColumnsOfCsvAndTsv) {
  const RecordShape shape = {Text("id"), Text("name"), NullableRecord("owner", {Text("id"), Text("fullName")})};
  const RecordType type = {"Risk", shape};
  std::vector<std::string> columns;
  // A fresh group for each run: flags remember what a command line gave.
  auto new_group = [&](bool with_list = true) {
    auto group = std::make_unique<command::Command>();
    group->Use = "risk";
    for (const char* verb : {"list", "view"}) {
      if (!with_list && std::string(verb) == "list") continue;
      auto cmd = std::make_unique<command::Command>();
      cmd->Use = verb;
      auto output = AddRecordsOutputFlag(*cmd, type, shape, std::string(verb) == "list" ? "id,name" : "");
      cmd->Run = [output, &columns](command::Command&, const command::Args&) -> Status {
        if (auto status = ValidateOutputFlag(*output); !status) return status;
        columns = output->columns;
        return {};
      };
      group->AddCommand(std::move(cmd));
    }
    return group;
  };
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> want;
    std::string want_error = {};
  } cases[] = {
      {{"list", "-o", "csv"}, {"id", "name"}},
      {{"list", "-o", "tsv", "--fields", "owner,id"}, {"owner.id", "owner.fullName", "id"}},
      {{"view", "-o", "csv"}, {"id", "name"}},
      {{"view", "-o", "tsv", "--fields", "owner.fullName"}, {"owner.fullName"}},
      {{"list", "-o", "json"}, {}},
      {{"view", "-o", "yaml"}, {}, "invalid --output value \"yaml\": valid values are json, csv, tsv, table"},
      {{"list", "--fields", "id"}, {}, "cannot use --fields with --output table"},
      {{"view", "-o", "json", "--fields", "id"}, {}, "cannot use --fields with --output json"},
      {{"list", "-o", "csv", "--jq", "."}, {}, "cannot use --jq with --output csv"},
      {{"view", "-o", "csv", "--fields", "id,owner.name"},
       {},
       "unknown field \"owner.name\" for --fields\nAvailable fields:\n  id\n  name\n  owner\n  owner.id\n  "
       "owner.fullName"},
  };
  for (const auto& c : cases) {
    columns.clear();
    auto status = new_group()->Execute(c.args);
    if (!c.want_error.empty()) {
      ASSERT_FALSE(status) << c.args[0] << " " << c.args[2];
      EXPECT_EQ(status.error().message(), c.want_error);
      continue;
    }
    ASSERT_TRUE(status) << status.error().message();
    EXPECT_EQ(columns, c.want) << c.args[0] << " " << c.args[2];
  }
  // With no list beside it, a view shows every field, nested ones flattened.
  ASSERT_TRUE(new_group(false)->Execute({"view", "-o", "csv"}));
  EXPECT_EQ(columns, (std::vector<std::string>{"id", "name", "owner.id", "owner.fullName"}));
}

// --json means JSON of the declared fields named, with --jq too, and
// refuses every other format.
TEST(Output, PicksTheFieldsOfJSON) {
  const RecordType type = {"Risk", {Text("id"), Text("name"), NullableRecord("owner", {Text("id"), Text("fullName")})}};
  std::optional<RecordShape> picked;
  std::string format;
  auto new_command = [&] {
    auto cmd = std::make_unique<command::Command>();
    cmd->Use = "view";
    auto output = AddRecordsOutputFlag(*cmd, type, {Text("id")});
    cmd->Run = [output, &picked, &format](command::Command&, const command::Args&) -> Status {
      if (auto status = ValidateOutputFlag(*output); !status) return status;
      picked = output->picked;
      format = output->format;
      return {};
    };
    return cmd;
  };
  const struct {
    std::vector<std::string> args;
    std::string want_fields;  // the names picked, nested ones with their own
    std::string want_error = {};
  } cases[] = {
      {{"--json", "owner.fullName,id"}, "id owner(fullName)"},
      {{"--json", "name", "-o", "json", "--jq", ".name"}, "name"},
      {{"--json", "name", "--jq", ".name"}, "name"},
      {{"-o", "json"}, "-"},
      {{"--json", "name", "-o", "table"}, "", "cannot use --json with --output table"},
      {{"--json", "name", "-o", "csv"}, "", "cannot use --json with --output csv"},
      {{"--json", "name", "-o", "yaml"}, "", "invalid --output value \"yaml\": valid values are json, csv, tsv, table"},
      {{"--json", "name", "--fields", "id"}, "", "cannot use --fields with --output json"},
      {{"--json", "nom"}, "",
       "unknown field \"nom\" for --json\nAvailable fields:\n  id\n  name\n  owner\n  owner.id\n  owner.fullName"},
  };
  for (const auto& c : cases) {
    picked.reset();
    auto status = new_command()->Execute(c.args);
    if (!c.want_error.empty()) {
      ASSERT_FALSE(status) << c.args[1];
      EXPECT_EQ(status.error().message(), c.want_error);
      continue;
    }
    ASSERT_TRUE(status) << status.error().message();
    EXPECT_EQ(format, "json") << c.args[1];
    std::string fields = picked ? "" : "-";
    for (const Field& field : picked.value_or(RecordShape{})) {
      fields += (fields.empty() ? "" : " ") + field.name;
      if (field.fields.empty()) continue;
      fields += "(";
      for (const Field& inner : field.fields) fields += (fields.back() == '(' ? "" : " ") + inner.name;
      fields += ")";
    }
    EXPECT_EQ(fields, c.want_fields) << c.args[1];
  }
}

TEST(Output, ValidateEnum) {
  const std::vector<std::string> fields = {"CREATED_AT", "NAME"};
  EXPECT_TRUE(ValidateEnum("order-by", "NAME", fields));
  EXPECT_EQ(ValidateEnum("order-by", "name", fields).error().message(),
            "invalid --order-by value \"name\": valid values are CREATED_AT, NAME");
}

}  // namespace
}  // namespace vrn::cmdutil
