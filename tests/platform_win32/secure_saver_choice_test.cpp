// Whether a failed saver run locks the session first: the system's own answer, else the group
// policy's value, else the user's.
#include <gtest/gtest.h>

#include "platform/win32/desktop/secure_saver_choice.h"

namespace velmo::win32 {
namespace {

TEST(SecureSaverChoice, the_system_answers_first_then_the_policy_then_the_users_value) {
  struct Case {
    const char* sources;
    SecureSaverSources given;
    bool secure;
  };
  using std::nullopt;
  const Case cases[] = {
      {"the system says secure, no value set", {true, nullopt, nullopt}, true},
      {"the system says secure, both values say not", {true, L"0", L"0"}, true},
      {"the system says not, both values say secure", {false, L"1", L"1"}, false},
      {"no answer, nothing set", {nullopt, nullopt, nullopt}, false},
      {"no answer, the user's value 1", {nullopt, nullopt, L"1"}, true},
      {"no answer, the user's value 0", {nullopt, nullopt, L"0"}, false},
      {"no answer, the policy's value 1", {nullopt, L"1", nullopt}, true},
      {"no answer, the policy 1 over the user's 0", {nullopt, L"1", L"0"}, true},
      {"no answer, the policy 0 over the user's 1", {nullopt, L"0", L"1"}, false},
      {"no answer, an empty policy value over the user's 1", {nullopt, L"", L"1"}, false},
      {"no answer, the user's value 1 with a blank", {nullopt, nullopt, L"1 "}, false},
      {"no answer, the user's value 10", {nullopt, nullopt, L"10"}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(SaverIsSecure(c.given), c.secure) << c.sources;
}

}  // namespace
}  // namespace velmo::win32
