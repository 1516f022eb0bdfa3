// The simulated registry, desktop wallpaper and open-file dialog of the wallpaper changer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dialog/dialog_form.h"
#include "platform/sim/desktop/sim_browsing.h"
#include "platform/sim/desktop/sim_desktop.h"
#include "platform/sim/desktop/sim_dialog_window.h"
#include "platform/sim/desktop/sim_script.h"
#include "platform/sim/desktop/sim_system.h"
#include "platform/sim/desktop/sim_wallpaper.h"
#include "platform/sim/files/temporary_folder.h"
#include "platform_sim/recording_dialog_events.h"
#include "support/trace_record.h"
#include "trace/tracer.h"

namespace velmo::sim {
namespace {

constexpr const char* kDesktopKey = "Control Panel\\Desktop";
// OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_EXPLORER
constexpr unsigned kRegisterFlags = 0x81804;
constexpr unsigned kNoChangeDir = 0x8;

TEST(SimRegistryTest, StoresTheCodePage932BytesWithTheirNulAndGivesTheirCount) {
  struct Case {
    const char* text;
    std::string bytes;
  };
  const Case cases[] = {
      {"0", std::string("0\0", 2)},
      {"", std::string("\0", 1)},
      {"壁紙", std::string("\x95\xc7\x8e\x86\0", 5)},
  };
  SimDesktop desktop{SimOptions{}};
  SimRegistry registry(desktop);
  for (const Case& write : cases) {
    const std::optional<int> count =
        registry.WriteStringValue(RegistryRoot::kCurrentUser, kDesktopKey, "TileWallpaper", write.text);
    EXPECT_EQ(count, static_cast<int>(write.bytes.size())) << "byte count of [" << write.text << "]";
    const std::optional<RegistryValue> value = registry.Value(RegistryRoot::kCurrentUser, kDesktopKey, "TileWallpaper");
    ASSERT_TRUE(value) << "expected TileWallpaper stored after writing [" << write.text << "]";
    EXPECT_EQ(value->bytes, write.bytes) << "bytes of [" << write.text << "]";
    EXPECT_EQ(value->type, kRegistryStringType) << "expected REG_SZ";
  }
}

TEST(SimRegistryTest, ComparesKeyPathsAndValueNamesWithoutLetterCase) {
  SimDesktop desktop{SimOptions{}};
  SimRegistry registry(desktop);
  registry.WriteStringValue(RegistryRoot::kCurrentUser, "control panel\\DESKTOP", "tilewallpaper", "1");
  registry.WriteStringValue(RegistryRoot::kCurrentUser, kDesktopKey, "TileWallpaper", "0");
  const std::optional<RegistryValue> value =
      registry.Value(RegistryRoot::kCurrentUser, "CONTROL PANEL\\desktop", "TILEWALLPAPER");
  ASSERT_TRUE(value) << "expected the value found whatever its letter case";
  EXPECT_EQ(value->bytes, std::string("0\0", 2)) << "expected the second write to replace the first";
}

TEST(SimRegistryTest, AKeyThatDoesNotExistCannotBeOpened) {
  SimDesktop desktop{SimOptions{}};
  SimRegistry registry(desktop);
  EXPECT_EQ(registry.WriteStringValue(RegistryRoot::kCurrentUser, "Control Panel\\Colors", "Window", "0"),
            std::nullopt);
  EXPECT_EQ(registry.Value(RegistryRoot::kCurrentUser, "Control Panel\\Colors", "Window"), std::nullopt);
}

TEST(SimRegistryTest, StartsWithoutTheDesktopKeyWhenTheOptionsSaySo) {
  SimOptions options;
  options.registry_without_desktop_key = true;
  SimDesktop desktop(options);
  SimRegistry registry(desktop);
  EXPECT_EQ(registry.WriteStringValue(RegistryRoot::kCurrentUser, kDesktopKey, "TileWallpaper", "0"), std::nullopt);
  EXPECT_EQ(registry.Value(RegistryRoot::kCurrentUser, kDesktopKey, "TileWallpaper"), std::nullopt);
}

// The open-file dialog with its answers coming through the event pump and the dialog window,
// on a drive C that holds velmo\zzz and 壁紙.
class SimOpenFileTest : public ::testing::Test {
 protected:
  SimOpenFileTest() {
    std::filesystem::create_directories(drive_c_.Path() / "velmo" / "zzz");
    std::filesystem::create_directories(drive_c_.Path() / "壁紙");
    desktop_.Drives().Map('C', drive_c_.Path().string());
    window_.Create(form_, events_);
    window_.Show();
  }

  static OpenFileRequest Request(unsigned flags = kRegisterFlags) {
    OpenFileRequest request;
    for (const char* part : {"ﾋﾞｯﾄﾏｯﾌﾟ(*.BMP)", "*.bmp", "全てのﾌｧｲﾙ(*.*)", "*.*"}) {
      request.filter += part;
      request.filter += '\0';
    }
    request.initial_folder = "C:\\velmo";
    request.title = "ファイルの登録";
    request.flags = flags;
    return request;
  }

  // Queues the script's lines and lets the clock reach the time given.
  void Script(const std::string& script_text) {
    const ScriptParseResult script = ParseScript(script_text);
    ASSERT_FALSE(script.error) << *script.error;
    for (const ScriptAction& action : script.actions) desktop_.script.push_back(action);
  }
  void DispatchAt(long long time_ms) {
    desktop_.AdvanceTo(time_ms);
    pump_.PumpEvents();
  }

  TemporaryFolder drive_c_{"velmo-open-file"};
  SimDesktop desktop_{SimOptions{}};
  SimEventPump pump_{desktop_};
  velmo::testing::TraceRecord trace_;
  Tracer tracer_{pump_, trace_};
  SimBrowsing browsing_{desktop_};
  SimDialogWindow window_{desktop_, tracer_};
  SimOpenFileDialog open_file_{desktop_};
  DialogForm form_;
  dialog_test::RecordingDialogEvents events_;
};

TEST_F(SimOpenFileTest, WithNoAnswerTheUserCancels) {
  EXPECT_EQ(open_file_.ShowOpenDialog(Request()), "");
  EXPECT_EQ(browsing_.CurrentFolder(), "C:\\velmo");
}

TEST_F(SimOpenFileTest, AnswersWithTheLatestAnswerAndUsesItOnce) {
  Script("at 100 answer-open C:\\壁紙\\old.bmp\nat 200 answer-open C:\\壁紙\\new.bmp");
  DispatchAt(300);
  EXPECT_EQ(open_file_.ShowOpenDialog(Request()), "C:\\壁紙\\new.bmp");
  EXPECT_EQ(open_file_.ShowOpenDialog(Request()), "") << "expected a second dialog without a new answer cancelled";
}

TEST_F(SimOpenFileTest, AnAnswerWhoseTimeHasNotComeIsNotUsed) {
  Script("at 500 answer-open C:\\壁紙\\late.bmp");
  DispatchAt(300);
  EXPECT_EQ(open_file_.ShowOpenDialog(Request()), "");
  desktop_.AdvanceTo(500);
  EXPECT_EQ(open_file_.ShowOpenDialog(Request()), "C:\\壁紙\\late.bmp")
      << "expected the answer used once its time has come, dispatched or not";
  EXPECT_EQ(open_file_.ShowOpenDialog(Request()), "");
}

TEST_F(SimOpenFileTest, AnAnswerAtTheTimeOfTheClickThatOpensTheDialogIsUsed) {
  std::string chosen = "not asked";
  events_.on_click["cmdToroku"] = [&] { chosen = open_file_.ShowOpenDialog(Request()); };
  Script("at 100 click cmdToroku\nat 100 answer-open C:\\壁紙\\a.bmp\nat 200 click cmdToroku");
  DispatchAt(100);
  EXPECT_EQ(chosen, "C:\\壁紙\\a.bmp");
  DispatchAt(200);
  EXPECT_EQ(chosen, "") << "expected the second click's dialog cancelled";
}

TEST_F(SimOpenFileTest, ChoosingAFileMakesItsFolderCurrentUnlessTheRequestKeepsIt) {
  struct Case {
    const char* answer;
    unsigned flags;
    const char* folder;
  };
  const Case cases[] = {
      {"C:\\壁紙\\a.bmp", kRegisterFlags, "C:\\壁紙"},
      {"c:\\VELMO\\zzz\\b.bmp", kRegisterFlags, "C:\\velmo\\zzz"},
      {"C:\\top.bmp", kRegisterFlags, "C:\\"},
      {"C:\\壁紙\\a.bmp", kRegisterFlags | kNoChangeDir, "C:\\velmo"},
      {"C:\\missing\\a.bmp", kRegisterFlags, "C:\\velmo"},
  };
  for (const Case& choice : cases) {
    browsing_.ChangeFolder("C:\\velmo");
    Script(std::string("at 0 answer-open ") + choice.answer);
    EXPECT_EQ(open_file_.ShowOpenDialog(Request(choice.flags)), choice.answer);
    EXPECT_EQ(browsing_.CurrentFolder(), choice.folder) << "after choosing " << choice.answer;
  }
}

}  // namespace
}  // namespace velmo::sim
