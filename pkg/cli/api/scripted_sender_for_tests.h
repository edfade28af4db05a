#pragma once

// A Sender for tests of code built on top of one: it answers each request
// with the next scripted body (or error) and keeps what it was sent. A test
// that leaves scripted answers unused fails when the sender goes: it
// scripted a request the code never made.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "pkg/cli/api/sender.h"

namespace vrn::api {

class ScriptedSender : public Sender {
 public:
  explicit ScriptedSender(std::vector<Result<std::string>> bodies) : bodies_(std::move(bodies)) {}
  ~ScriptedSender() override {
    if (sent.size() < bodies_.size()) {
      ADD_FAILURE() << bodies_.size() - sent.size() << " of " << bodies_.size()
                    << " scripted answers were never asked for";
    }
  }

  Result<std::string> DoRaw(std::string_view query, const Variables& variables) override {
    queries.emplace_back(query);
    sent.push_back(variables);
    if (sent.size() > bodies_.size()) return Fail("unexpected request {}", sent.size());
    return bodies_[sent.size() - 1];
  }

  std::vector<std::string> queries;
  std::vector<Variables> sent;

 private:
  std::vector<Result<std::string>> bodies_;
};

// The body of an answer holding `data` (JSON text).
inline std::string DataAnswer(std::string_view data) { return "{\"data\":" + std::string(data) + "}"; }

}  // namespace vrn::api
