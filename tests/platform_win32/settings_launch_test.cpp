// The Start menu's launcher starts velmo.scr of its own folder with /C, its path quoted whole.
#include <gtest/gtest.h>

#include "platform/win32/launcher/settings_launch.h"

namespace velmo::win32 {
namespace {

std::string Printable(std::wstring_view text) {
  std::string printable;
  for (const wchar_t c : text) printable += c < 0x80 ? static_cast<char>(c) : '?';
  return printable;
}

TEST(SettingsLaunch, starts_velmo_scr_of_the_launchers_folder_asking_for_its_settings) {
  struct Case {
    std::wstring_view launcher;
    std::wstring_view program;
    std::wstring_view command_line;
  };
  const Case cases[] = {
      {L"C:\\Users\\Zoé Müller\\AppData\\Local\\Programs\\Velmo\\velmo-settings.exe",
       L"C:\\Users\\Zoé Müller\\AppData\\Local\\Programs\\Velmo\\velmo.scr",
       L"\"C:\\Users\\Zoé Müller\\AppData\\Local\\Programs\\Velmo\\velmo.scr\" /C"},
      {L"C:\\velmo-settings.exe", L"C:\\velmo.scr", L"\"C:\\velmo.scr\" /C"},
      // A dot or a blank in a folder's name is no end of the folder.
      {L"D:\\Velmo 2.0\\bin.x\\velmo-settings.exe", L"D:\\Velmo 2.0\\bin.x\\velmo.scr",
       L"\"D:\\Velmo 2.0\\bin.x\\velmo.scr\" /C"},
      {L"\\\\nas\\share\\Velmo\\velmo-settings.exe", L"\\\\nas\\share\\Velmo\\velmo.scr",
       L"\"\\\\nas\\share\\Velmo\\velmo.scr\" /C"},
      {L"\\\\?\\C:\\Velmo\\velmo-settings.exe", L"\\\\?\\C:\\Velmo\\velmo.scr", L"\"\\\\?\\C:\\Velmo\\velmo.scr\" /C"},
      // Windows takes a forward slash as a separator too; a renamed launcher finds the same file.
      {L"C:\\Velmo/velmo-settings.exe", L"C:\\Velmo/velmo.scr", L"\"C:\\Velmo/velmo.scr\" /C"},
      {L"C:\\Velmo\\Velmo の設定.EXE", L"C:\\Velmo\\velmo.scr", L"\"C:\\Velmo\\velmo.scr\" /C"},
  };
  for (const Case& c : cases) {
    const std::optional<SaverLaunch> launch = SettingsLaunchBeside(c.launcher);
    ASSERT_TRUE(launch.has_value()) << Printable(c.launcher);
    EXPECT_EQ(launch->program, c.program) << Printable(c.launcher);
    EXPECT_EQ(launch->command_line, c.command_line) << Printable(c.launcher);
  }
}

TEST(SettingsLaunch, a_path_without_a_folder_starts_nothing) {
  EXPECT_FALSE(SettingsLaunchBeside(L"velmo-settings.exe").has_value());
  EXPECT_FALSE(SettingsLaunchBeside(L"").has_value());
}

}  // namespace
}  // namespace velmo::win32
