// Characters typed into the folder list and the drive list on the simulated desktop, the same
// steps the Windows build is driven through: the dialog's key handler acts on the item current
// when the key came, then the list moves on to the next item starting with the character.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/sim/files/temporary_folder.h"
#include "support/dialog_session.h"
#include "support/list_key_cases.h"

namespace velmo {
namespace {

using testing::DialogSession;
using testing::SimHarness;

int IndexOf(const DialogControl& list, const std::string& item) {
  const auto found = std::find(list.items.begin(), list.items.end(), item);
  return found == list.items.end() ? -1 : static_cast<int>(found - list.items.begin());
}

// Typed as the scripted user types, through the simulated window, which gives the list its own
// reaction after the dialog's.
void Type(SimHarness& harness, const std::string& control, char character) {
  sim::ScriptAction action;
  action.verb = sim::ScriptVerb::kType;
  action.control = control;
  action.number = static_cast<unsigned char>(character);
  harness.Desktop().dialog_action_handler(action);
}

TEST(ListKeys, a_character_acts_on_the_item_current_when_it_came_then_moves_the_list) {
  SimHarness harness;
  const std::filesystem::path start = harness.DriveC() / "keys";
  for (const char* below : testing::kListKeyFolders) {
    std::string relative = below;
    std::replace(relative.begin(), relative.end(), '\\', '/');
    std::filesystem::create_directories(start / relative);
  }
  sim::TemporaryFolder drive_z("velmo-drive-z");
  harness.other_drives = {{'Z', drive_z.Path().string()}};
  harness.WriteSettings("[Velmo5]\r\nフォルダのパス=C:\\keys\\\r\n拡張子=bmp\r\n");
  DialogSession dialog(harness);
  ASSERT_EQ(dialog["Text1"].text, "C:\\keys\\");
  for (const testing::ListKeyStep& step : testing::kListKeySteps) {
    if (step.choose != nullptr) {
      const int index = IndexOf(dialog[step.list], step.choose);
      ASSERT_GE(index, 0) << step.what << ": the list has no item " << step.choose;
      dialog.Select(step.list, index);
    }
    Type(harness, step.list, step.character);
    const std::string expected_folder = step.from_root ? step.folder_after : std::string("C:\\keys\\") + step.folder_after;
    EXPECT_EQ(dialog["Text1"].text, expected_folder) << step.what;
    const DialogControl& list = dialog[step.list];
    const int expected_index = step.current_after == nullptr ? -1 : IndexOf(list, step.current_after);
    EXPECT_TRUE(step.current_after == nullptr || expected_index >= 0) << step.what << ": no item " << step.current_after;
    EXPECT_EQ(list.index, expected_index) << step.what;
  }
}

}  // namespace
}  // namespace velmo
