/*
 * Runs DateInput over a table of values under one flag name and compares either the text to send
 * or the whole failure message. The accepted rows show a bare day gaining midnight UTC and a full
 * time passing through with its fraction and offset intact. The refused rows cover impossible
 * days, a missing digit, a missing zone and stray characters.
 */
#include "pkg/cmd/cmdutil/date_input.h"

#include <gtest/gtest.h>

namespace vrn::cmdutil {
namespace {

TEST(DateInput, TakesADayOrAnRFC3339TimeAndRefusesTheRest) {
  const std::string refusal = "; use 2027-03-31 or 2027-03-31T09:00:00Z";
  struct Case {
    std::string value;
    std::string want;        // what is sent
    // Empty in the rows that must succeed: the loop picks its branch by this field.
    std::string want_error;  // or the failure
  };
  // The refused value is quoted with control characters escaped, so the row ending in a line break
  // expects a backslash and an n in the message.
  const Case cases[] = {
      {"2027-03-31", "2027-03-31T00:00:00Z", ""},
      {"2028-02-29", "2028-02-29T00:00:00Z", ""},  // a leap day
      {"2027-03-31T09:00:00Z", "2027-03-31T09:00:00Z", ""},
      {"2027-03-31T09:00:00.5+02:00", "2027-03-31T09:00:00.5+02:00", ""},  // sent as given
      {"tomorrow", "", "invalid date for --due-date: \"tomorrow\"" + refusal},
      {"", "", "invalid date for --due-date: \"\"" + refusal},
      {"2027-02-29", "", "invalid date for --due-date: \"2027-02-29\"" + refusal},
      {"2027-13-01", "", "invalid date for --due-date: \"2027-13-01\"" + refusal},
      {"2027-3-31", "", "invalid date for --due-date: \"2027-3-31\"" + refusal},
      {"31.03.2027", "", "invalid date for --due-date: \"31.03.2027\"" + refusal},
      {"2027-03-31T09:00", "", "invalid date for --due-date: \"2027-03-31T09:00\"" + refusal},
      {"2027-03-31 09:00:00Z", "", "invalid date for --due-date: \"2027-03-31 09:00:00Z\"" + refusal},
      // A day with a zone of its own is neither form.
      {"2027-03-31Z", "", "invalid date for --due-date: \"2027-03-31Z\"" + refusal},
      {"2027-03-31\n", "", "invalid date for --due-date: \"2027-03-31\\n\"" + refusal},
  };
  for (const auto& c : cases) {
    auto got = DateInput("due-date", c.value);
    if (c.want_error.empty()) {
      ASSERT_TRUE(got) << c.value << ": " << got.error().message();
      EXPECT_EQ(*got, c.want) << c.value;
    } else {
      ASSERT_FALSE(got) << c.value;
      EXPECT_EQ(got.error().message(), c.want_error);
    }
  }
}

}  // namespace
}  // namespace vrn::cmdutil
