// Only the signed-in user's desktop, "Default", gets a failure's message and the settings dialog.
#include <gtest/gtest.h>

#include "platform/win32/desktop/users_desktop.h"

namespace velmo::win32 {
namespace {

TEST(UsersDesktop, only_default_in_any_letter_case_is_the_users_desktop) {
  struct Case {
    std::optional<std::wstring_view> name;
    bool users;
  };
  const Case cases[] = {
      {L"Default", true},   {L"default", true},       {L"DEFAULT", true},   {L"Winlogon", false},
      {L"Screen-saver", false}, {L"Defaults", false}, {L"Defaul", false},   {L"", false},
      {std::nullopt, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsUsersDesktopName(c.name), c.users)
        << (c.name ? std::string(c.name->begin(), c.name->end()) : std::string("(no name)"));
  }
}

}  // namespace
}  // namespace velmo::win32
