#pragma once

// A Prompter for tests of code that asks: each prompt takes the next scripted
// answer and is noted in `asked` as "<prompt>: <title>", for instance
// "Confirm: Delete risk r1?".

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pkg/cli/prompt/prompter.h"

namespace vrn::prompt {

class ScriptedPrompter : public Prompter {
 public:
  // Each answer is the text the prompt gives back ("yes" or "no" for a
  // confirmation), or its error (AbortedError() for a cancelled one).
  explicit ScriptedPrompter(std::vector<Result<std::string>> answers) : answers_(std::move(answers)) {}

  Result<std::string> Input(const InputOptions& options) override { return Next("Input", options.title); }
  Result<std::string> Text(const TextOptions& options) override { return Next("Text", options.title); }
  Result<std::string> Select(std::string_view title, const std::vector<Option>&) override {
    return Next("Select", title);
  }
  Result<bool> Confirm(std::string_view title) override {
    auto answer = Next("Confirm", title);
    if (!answer) return Fail(answer.error());
    if (*answer != "yes" && *answer != "no") return Fail("scripted confirmation {} is neither yes nor no", *answer);
    return *answer == "yes";
  }

  std::vector<std::string> asked;

 private:
  Result<std::string> Next(std::string_view prompt, std::string_view title) {
    asked.push_back(std::string(prompt) + ": " + std::string(title));
    if (asked.size() > answers_.size()) return Fail("unexpected prompt {}", asked.back());
    return answers_[asked.size() - 1];
  }

  std::vector<Result<std::string>> answers_;
};

}  // namespace vrn::prompt
