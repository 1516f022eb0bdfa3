// The settings dialog of velmo.scr /C, driven from outside as a user would: its first values,
// SAVE with its checks and messages, OK, the wallpaper, a settings file that cannot be written
// and one that another program holds for a moment, and names that code page 932 cannot hold.
#include <windows.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "e2e/dialog_driving.h"
#include "e2e/file_hold.h"
#include "e2e/saver_run.h"
#include "platform/win32/dialog/dialog_handles.h"
#include "platform/win32/system/wide_text.h"
#include "support/cp932_name_cases.h"
#include "support/list_key_cases.h"

namespace velmo::e2e {
namespace {

// Relative to HKEY_CURRENT_USER. DesktopValue and SetDesktopValue share it, so what one writes the
// other reads back.
constexpr wchar_t kDesktopKey[] = L"Control Panel\\Desktop";

// The file lies in the same folder where WriteBmp puts its pictures. The tests read it as raw
// bytes, so text to be found in it goes through Cp932 first.
std::wstring SettingsPath(const AppFolder& folder) { return folder.Zzz() + L"\\Velmo5.ini"; }

// The text as code page 932 bytes, as they stand in the settings file. The first call measures,
// the second fills; the length is passed in, so no terminating null is counted or written.
// "表示時間=60000" takes 14 bytes: four characters of two bytes, then six of one. A character the code
// page lacks is replaced without an error, which is why paths with such names are passed here in
// their short form.
std::string Cp932(const std::wstring& text) {
  const int needed = WideCharToMultiByte(932, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(needed), '\0');
  WideCharToMultiByte(932, 0, text.data(), static_cast<int>(text.size()), bytes.data(), needed, nullptr, nullptr);
  return bytes;
}

// Bytes made readable for a failure's message: printable ASCII stays, any other byte becomes its
// hexadecimal value in angle brackets. The bytes 6E 83 5C come out as n<83>\, since the second
// byte of a two-byte character can itself be printable ASCII.
std::string Hex(const std::string& bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  // Unsigned, because a plain char may be negative from 0x80 on, and the shift and mask below
  // index kDigits: 0x83 gives the digits 8 and 3.
  for (const unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7F) {
      text += static_cast<char>(c);
    } else {
      text += std::string("<") + kDigits[c >> 4] + kDigits[c & 15] + ">";
    }
  }
  return text;
}

// The system carries WM_SETTEXT's string over to the other process, so a pointer of this one will
// do. The result is not looked at: the callers check what SAVE then makes of the text.
void SetControlText(HWND control, const std::wstring& text) {
  DWORD_PTR result = 0;
  SendMessageTimeoutW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG, 5000, &result);
}

// Takes one box and closes it, so several messages must be checked in the order in which the
// program shows them. The comparison is exact, line breaks included.
void CheckMessage(const SaverProcess& saver, const std::wstring& expected, const std::string& what) {
  const std::wstring got = CloseNextMessage(saver, what);
  Check(got == expected, Expected(what, win32::Narrow(expected), win32::Narrow(got)));
}

// Looks once and does not wait, so it belongs after a wait for SAVE's result, where a box raised
// on the way would already stand. #32770 is the system's window class for dialogs, message boxes
// among them.
void CheckNoMessageBox(const SaverProcess& saver) {
  const HWND box = saver.FindWindowOf(L"Velmo", L"#32770");
  Check(box == nullptr, Expected("message boxes", "none", "one reading " + win32::Narrow(MessageBoxText(box))));
}

// The end of the process is awaited before its exit code is read, as a running process has no
// final code yet.
void ClickOkAndCheckTheEnd(const SaverProcess& saver, HWND dialog) {
  Click(Control(dialog, "cmdOK"));
  Check(saver.Ended(kStepTimeoutMs), "the program still runs 30 s after OK");
  Check(saver.ExitCode() == 0, Expected("exit code", "0", std::to_string(saver.ExitCode())));
}

// A value that is missing, is no string or does not fit MAX_PATH characters gives "(none)", the
// mark by which DesktopRestore knows that there is nothing to put back.
std::wstring DesktopValue(const wchar_t* name) {
  wchar_t value[MAX_PATH] = {};
  // Counted in bytes, not characters: 260 wide characters make 520. RegGetValueW ends a string
  // value with a null even if the stored one lacks it, so the buffer can be returned as it is.
  DWORD bytes = sizeof value;
  if (RegGetValueW(HKEY_CURRENT_USER, kDesktopKey, name, RRF_RT_REG_SZ, nullptr, value, &bytes) != ERROR_SUCCESS) {
    return L"(none)";
  }
  return value;
}

bool SetDesktopValue(const wchar_t* name, const std::wstring& text) {
  HKEY opened = nullptr;
  // Opens the key if it exists and creates it otherwise; the right to set values is all that is
  // asked for.
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kDesktopKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &opened, nullptr) !=
      ERROR_SUCCESS) {
    return false;
  }
  const win32::UniqueRegistryKey key(opened);
  // The registry counts bytes and wants the terminating null included: the text "1" is (1 + 1) * 2
  // = 4 bytes.
  const auto bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
  return RegSetValueExW(key.Get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), bytes) ==
         ERROR_SUCCESS;
}

// "(unknown)" sets a failed query apart from whatever path the system reports; DesktopRestore then
// leaves the wallpaper alone.
std::wstring DesktopWallpaper() {
  wchar_t path[MAX_PATH] = {};
  if (!SystemParametersInfoW(SPI_GETDESKWALLPAPER, MAX_PATH, path, 0)) return L"(unknown)";
  return path;
}

// The user's tiling value and wallpaper, put back when the test ends however it ends.
class DesktopRestore {
 public:
  // Both values are read here, so the object must be made before the test's first change to
  // either.
  DesktopRestore() : tile_(DesktopValue(L"TileWallpaper")), wallpaper_(DesktopWallpaper()) {}
  ~DesktopRestore() {
    // Nothing to report from here: a value that cannot be put back only stays as the test left it.
    if (tile_ != L"(none)") SetDesktopValue(L"TileWallpaper", tile_);
    // Comes after the tiling value, which the system reads when a wallpaper is set. The last
    // argument 0 neither stores the path in the user's profile nor announces the change to other
    // windows.
    if (wallpaper_ != L"(unknown)") SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, wallpaper_.data(), 0);
  }
  // A copy would put the values back a second time, at the end of its own life.
  DesktopRestore(const DesktopRestore&) = delete;
  DesktopRestore& operator=(const DesktopRestore&) = delete;

 private:
  // Either member may hold its mark, "(none)" or "(unknown)", instead of a value, so the
  // destructor tests for it first.
  std::wstring tile_;
  std::wstring wallpaper_;
};

// A still time of 70000 draws two messages one after the other and ends as 60000, both in the
// control and in the file. The text is read before any input, to show that the 4000 written to the
// file was loaded.
void TheDialogShowsTheSettingsAndSaveLimitsTheStillTime(const Environment& environment) {
  AppFolder folder(environment, "the_dialog_shows_the_settings_and_save_limits_the_still_time");
  folder.WriteSettings(SaverSettings("bjg", "0", 4000, "", {}));
  SaverProcess saver(folder, L"/C");
  const HWND dialog = WaitForDialog(saver);
  const HWND still_time = Control(dialog, "txtSeishi");
  const std::wstring shown = WindowText(still_time);
  Check(shown == L"4000", Expected("txtSeishi at load", "4000", win32::Narrow(shown)));

  SetControlText(still_time, L"70000");
  Click(Control(dialog, "cmdSAVE"));
  CheckMessage(saver, L"あまり大きい数値はお勧めできません。", "the first message after SAVE");
  CheckMessage(saver, L"やっぱり、６００００より上は認められません。却下します。", "the second message after SAVE");
  // The program goes on by itself once the second box is closed, so the control, and then the
  // file, are polled rather than read once.
  Check(Eventually([&] { return WindowText(still_time) == L"60000"; }, kStepTimeoutMs),
        Expected("txtSeishi after SAVE", "60000", win32::Narrow(WindowText(still_time))));
  // The line breaks on both sides make this match a whole line: 表示時間=600001 or a longer key with
  // the same ending would not pass.
  const std::string saved = Cp932(L"\r\n表示時間=60000\r\n");
  Check(Eventually([&] { return ReadWholeFile(SettingsPath(folder)).find(saved) != std::string::npos; },
                   kStepTimeoutMs),
        Expected("the settings file after SAVE", "a line 表示時間=60000 in code page 932",
                 std::to_string(ReadWholeFile(SettingsPath(folder)).size()) + " bytes without it"));
  CheckNoMessageBox(saver);
  ClickOkAndCheckTheEnd(saver, dialog);
}

// A changed option is dropped when the dialog is left by OK without SAVE. The whole file is
// compared byte for byte, so a rewrite with other line ends or another order of keys fails too.
void OkAfterAChangeLeavesTheSettingsFileAsItWas(const Environment& environment) {
  AppFolder folder(environment, "ok_after_a_change_leaves_the_settings_file_as_it_was");
  folder.WriteSettings(SaverSettings("bjg", "0", 4000, "", {}));
  // Read before the program starts, so that a write while the dialog loads would show as well.
  const std::string before = ReadWholeFile(SettingsPath(folder));
  SaverProcess saver(folder, L"/C");
  const HWND dialog = WaitForDialog(saver);
  const HWND bmp = Control(dialog, "Option4");
  Click(bmp);
  // The dialog checks the option only once its own handler ran.
  WaitUntil(
      [&] {
        DWORD_PTR check = BST_UNCHECKED;
        // A return of 0 means that the message failed or got no answer in 5 s; that counts as not
        // checked yet, and the wait goes on.
        return SendMessageTimeoutW(bmp, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 5000, &check) != 0 && check == BST_CHECKED;
      },
      kStepTimeoutMs, "the BMP option to be checked");
  ClickOkAndCheckTheEnd(saver, dialog);
  // Read after the process has ended, when it can write nothing more.
  const std::string after = ReadWholeFile(SettingsPath(folder));
  Check(after == before, Expected("the settings file after OK", "unchanged (" + std::to_string(before.size()) + " bytes)",
                                  std::to_string(after.size()) + " bytes, different"));
}

void SaveWithTheChangerOnSetsTheWallpaperUntiled(const Environment& environment) {
  AppFolder folder(environment, "save_with_the_changer_on_sets_the_wallpaper_untiled");
  folder.WriteBmp(L"wall.bmp", 64, 48, Rgb{0x30, 0xC0, 0x60});
  const std::string wallpaper = folder.InZzz(L"wall.bmp");
  // The list of wallpapers has the one entry 0 and the stored number is 0 too, so the path to
  // expect after SAVE is known.
  folder.WriteSettings(SaverSettings("bjg", "0", 4000, "", {}) + "[壁紙]\n0=" + wallpaper + "\n壁紙番号=0\n");
  // Stands before the test's own changes so that it holds the user's values. The saver is declared
  // after it and so is destroyed first: the values go back last.
  const DesktopRestore restore;
  // Values that SAVE must replace, whatever was there before.
  Check(SetDesktopValue(L"TileWallpaper", L"1"), "cannot set TileWallpaper under HKCU\\Control Panel\\Desktop");
  SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, const_cast<wchar_t*>(L""), 0);

  SaverProcess saver(folder, L"/C");
  const HWND dialog = WaitForDialog(saver);
  Click(Control(dialog, "cmdSAVE"));
  Check(Eventually([] { return DesktopValue(L"TileWallpaper") == L"0"; }, kStepTimeoutMs),
        Expected("TileWallpaper after SAVE", "0", win32::Narrow(DesktopValue(L"TileWallpaper"))));
  const std::wstring expected = win32::Widen(wallpaper);
  // Compared without regard to case, as file names on Windows are, since the system may report the
  // path in another case than the test wrote it.
  Check(Eventually([&] { return lstrcmpiW(DesktopWallpaper().c_str(), expected.c_str()) == 0; }, kStepTimeoutMs),
        Expected("the desktop wallpaper after SAVE", wallpaper, win32::Narrow(DesktopWallpaper())));
  CheckNoMessageBox(saver);
  ClickOkAndCheckTheEnd(saver, dialog);
}

// SAVE must name the file it could not write, leave its bytes alone and keep the dialog working:
// OK still ends the program with exit code 0.
void SaveToAReadOnlySettingsFileSaysSoAndChangesNothing(const Environment& environment) {
  AppFolder folder(environment, "save_to_a_read_only_settings_file_says_so_and_changes_nothing");
  folder.WriteSettings(SaverSettings("bjg", "0", 4000, "", {}));
  const std::wstring path = SettingsPath(folder);
  // Set after WriteSettings, which has to write the file. The attribute refuses writing, not
  // reading, so the dialog still loads its values from it.
  Check(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY) != 0, "cannot make the settings file read-only");
  const std::string before = ReadWholeFile(path);

  SaverProcess saver(folder, L"/C");
  const HWND dialog = WaitForDialog(saver);
  Click(Control(dialog, "cmdSAVE"));
  CheckMessage(saver, L"設定を保存できませんでした。\r\n" + path, "the message after SAVE");
  const std::string after = ReadWholeFile(path);
  // The contents decide; the sizes only fill the message, so two equal sizes in a failure still
  // mean different bytes.
  Check(after == before, Expected("the settings file after SAVE", "unchanged (" + std::to_string(before.size()) + " bytes)",
                                  std::to_string(after.size()) + " bytes, different"));
  ClickOkAndCheckTheEnd(saver, dialog);
}

void SaveWaitsForASettingsFileHeldForAMoment(const Environment& environment) {
  AppFolder folder(environment, "save_waits_for_a_settings_file_held_for_a_moment");
  folder.WriteSettings(SaverSettings("bjg", "0", 4000, "", {}));
  SaverProcess saver(folder, L"/C");
  const HWND dialog = WaitForDialog(saver);
  // Differs from the 4000 in the file, so the line looked for below can come from this SAVE alone.
  SetControlText(Control(dialog, "txtSeishi"), L"4500");
  {
    // Taken once the dialog shows, so that loading the settings is not held up, and before the
    // click, so that SAVE meets the held file.
    FileHold hold(SettingsPath(folder));
    Click(Control(dialog, "cmdSAVE"));
    // SAVE's new file beside the held one shows that SAVE is trying to move it over; the file is
    // then held 100 ms longer. A box is looked for by its class alone: reading a title takes a
    // message, which would wait for SAVE to end.
    WaitUntil([&] { return TemporaryFileIn(folder.Zzz()) || saver.FindWindowOf(L"", L"#32770") != nullptr; },
              kStepTimeoutMs, "SAVE's temporary file beside the held settings file");
    // The wait above also ends when a message box comes, so a SAVE that gives up early is found by
    // the checks below and not after the full time limit.
    hold.LetGoAfter(100);
  }
  const std::string saved = Cp932(L"\r\n表示時間=4500\r\n");
  Check(Eventually([&] { return ReadWholeFile(SettingsPath(folder)).find(saved) != std::string::npos; },
                   kStepTimeoutMs),
        Expected("the settings file after SAVE", "a line 表示時間=4500",
                 std::to_string(ReadWholeFile(SettingsPath(folder)).size()) + " bytes without it"));
  CheckNoMessageBox(saver);
  // Moving the temporary file over the settings file takes its name away, so once the saved line
  // can be read nothing may be left under that name.
  Check(!TemporaryFileIn(folder.Zzz()), "SAVE left a temporary file");
  ClickOkAndCheckTheEnd(saver, dialog);
}

// Two runs of the program share nothing but the settings file: the dialog browses to a folder and
// saves its pictures as a list, then the saver must read the first of them from there.
void CustomModeBrowsingListsAFoldersPicturesForTheSaver(const Environment& environment) {
  AppFolder folder(environment, "custom_mode_browsing_lists_a_folders_pictures_for_the_saver");
  const std::wstring pictures = folder.Path() + L"\\pics";
  Check(CreateDirectoryW(pictures.c_str(), nullptr) != 0, "cannot make the folder pics");
  // WriteBmp writes into zzz, so each picture is moved. None of them stays behind in zzz, and a
  // read that succeeds under pics shows that the browsing counted.
  for (const wchar_t* name : {L"one.bmp", L"two.bmp"}) {
    folder.WriteBmp(name, 40, 30, Rgb{0xE0, 0x20, 0x20});
    const std::wstring from = folder.Zzz() + L"\\" + name;
    const std::wstring to = pictures + L"\\" + name;
    Check(MoveFileW(from.c_str(), to.c_str()) != 0, "cannot move a picture into pics");
  }
  // Starts in the application folder, not in pics, so that pics can be reached by browsing alone.
  folder.WriteSettings("[Velmo5]\nフォルダのパス=" + win32::Narrow(folder.Path()) + "\\\n拡張子=bmp\n表示時間=0\n");

  {
    SaverProcess dialog_run(folder, L"/C");
    const HWND dialog = WaitForDialog(dialog_run);
    // The drive list's own drive, chosen again, enters that drive's root.
    const HWND drives = Control(dialog, "Drive1");
    DWORD_PTR current = 0;
    SendMessageTimeoutW(drives, CB_GETCURSEL, 0, 0, SMTO_ABORTIFHUNG, 5000, &current);
    ChooseItem(dialog, drives, CB_SETCURSEL, static_cast<int>(current), CBN_SELCHANGE);
    const HWND folder_text = Control(dialog, "Text1");
    Check(Eventually([&] { return WindowText(folder_text) == L"C:\\"; }, kStepTimeoutMs),
          Expected("the folder text after choosing drive C", "C:\\", win32::Narrow(WindowText(folder_text))));
    // Down from the root to the application folder's pics, one double-click a folder.
    std::wstring path = folder.Path().substr(3);
    // One folder name per round. From "C:\a\b" the first three characters are gone, which leaves
    // "a\b": the first backslash is at 1, so "a" is entered and start becomes 2; no other follows,
    // so "b" is entered and the loop ends. EnterFolder waits for the name to be listed, which
    // keeps each round behind the one before.
    for (std::size_t start = 0; start <= path.size();) {
      const std::size_t end = path.find(L'\\', start);
      EnterFolder(dialog, path.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
      if (end == std::wstring::npos) break;
      start = end + 1;
    }
    EnterFolder(dialog, L"pics");
    const HWND files = Control(dialog, "File2");
    // SAVE must wait for the full list, or it could store fewer pictures.
    Check(Eventually([&] { return ItemCount(files) == 2; }, kStepTimeoutMs),
          Expected("files listed in pics", "2", std::to_string(ItemCount(files))));
    Click(Control(dialog, "cmdSAVE"));
    // Searched as one piece: both entries in this order, then the number 2 with no value, which
    // ends the list. A third picture, a gap or another order would break the match.
    const std::string listed = Cp932(L"0=" + pictures + L"\\one.bmp\r\n1=" + pictures + L"\\two.bmp\r\n2=\r\n");
    Check(Eventually([&] { return ReadWholeFile(SettingsPath(folder)).find(listed) != std::string::npos; },
                     kStepTimeoutMs),
          "the settings file does not list pics\\one.bmp and pics\\two.bmp as the path list");
    // The first run must have ended before the saver starts on the same folder.
    ClickOkAndCheckTheEnd(dialog_run, dialog);
  }

  SaverProcess saver(folder, L"/S");
  WaitForTraceOp(saver, "ReadPicture", 2, kStartTimeoutMs);
  const std::vector<TraceEntry> trace = saver.Trace();
  std::vector<std::string> read;
  for (const TraceEntry& entry : trace) {
    // Path and success are joined into one text, "...\one.bmp true", so that one comparison covers
    // both and a failure shows both.
    if (entry.Op() == "ReadPicture") read.push_back(entry.Field("path") + " " + entry.Field("ok"));
  }
  const std::string first = win32::Narrow(pictures) + "\\one.bmp true";
  // Only the first read is compared; the emptiness test comes first, so read[0] is not touched
  // when nothing was read.
  Check(!read.empty() && read[0] == first, Expected("the saver's first picture", first, read.empty() ? "none" : read[0]));
  PressKey(WaitForSaverWindow(saver));
  Check(saver.Ended(kStepTimeoutMs), "the saver still runs 30 s after a key");
}

// The values of the section "path", in the order of their keys, up to the end mark.
std::vector<std::string> PathEntries(const std::string& settings) {
  std::vector<std::string> entries;
  const std::size_t section = settings.find("[path]\r\n");
  if (section == std::string::npos) return entries;
  // 8 is the length of "[path]" and its line end, so the scan starts at the first line of the
  // section.
  for (std::size_t at = section + 8;;) {
    const std::string key = std::to_string(entries.size()) + "=";
    const std::size_t end = settings.find("\r\n", at);
    if (end == std::string::npos || settings.compare(at, key.size(), key) != 0) return entries;
    std::string value = settings.substr(at + key.size(), end - at - key.size());
    if (value.empty()) return entries;
    entries.push_back(std::move(value));
    at = end + 2;
  }
}

// The file or folder must exist already, as the system looks its short names up on the volume. A
// result that fits gives its length without the null, one that does not gives the size needed, and
// a failure gives 0; hence both bounds. Where the volume keeps no short name, the long one comes
// back unchanged.
std::wstring ShortPathOf(const std::wstring& path) {
  wchar_t short_path[MAX_PATH] = {};
  const DWORD length = GetShortPathNameW(path.c_str(), short_path, MAX_PATH);
  Check(length > 0 && length < MAX_PATH, "no short form of " + win32::Narrow(path));
  return std::wstring(short_path, length);
}


// The dialog opened on the folder, once it lists its count of files in zzz: SAVE, the [path]
// entries it wrote, and OK.
std::vector<std::string> SaveListedFilesAndReadEntries(const AppFolder& folder, int count) {
  SaverProcess dialog_run(folder, L"/C");
  const HWND dialog = WaitForDialog(dialog_run);
  const HWND files = Control(dialog, "File2");
  // The count also guards the caller's test data: a picture that is not listed fails here, before
  // SAVE runs.
  Check(Eventually([&] { return ItemCount(files) == count; }, kStepTimeoutMs),
        Expected("files listed in zzz", std::to_string(count), std::to_string(ItemCount(files))));
  Click(Control(dialog, "cmdSAVE"));
  // For a count of 3 this is the line "3=" with nothing after it, written once the numbering has
  // reached 3.
  const std::string end_mark = "\r\n" + std::to_string(count) + "=\r\n";
  Check(Eventually([&] { return ReadWholeFile(SettingsPath(folder)).find(end_mark) != std::string::npos; },
                   kStepTimeoutMs),
        "the settings file has no end mark after " + std::to_string(count) + " entries");
  std::vector<std::string> saved = PathEntries(ReadWholeFile(SettingsPath(folder)));
  ClickOkAndCheckTheEnd(dialog_run, dialog);
  return saved;
}

// Each case's picture is expected either under its exact code page 932 bytes or, where those
// cannot hold the name, under the short form of its path. The saver must then open every entry.
void NamesCodePage932CannotHoldAreSavedByNamesThatOpen(const Environment& environment) {
  AppFolder folder(environment, "names_code_page_932_cannot_hold_are_saved_by_names_that_open");
  const std::string zzz = Cp932(folder.Zzz() + L"\\");
  std::vector<std::string> expected;
  for (const testing::Cp932NameCase& c : testing::kCp932NameCases) {
    const std::wstring name = win32::Widen(std::string("n") + c.character + ".bmp");
    folder.WriteBmp(name, 40, 30, Rgb{0x20, 0x80, 0xE0});
    if (c.exact) {
      // The name's bytes come from the case itself and not from Cp932, so the expectation does not
      // rest on the same conversion that built the rest of the path.
      expected.push_back(zzz + "n" + c.bytes + ".bmp");
    } else {
      // The whole path in its short form, the test's long folder name shortened too.
      const std::wstring path = folder.Zzz() + L"\\" + name;
      const std::wstring short_path = ShortPathOf(path);
      // A volume without short names hands the long name back. The comparison would then mean
      // nothing, so the test stops with the real reason.
      Check(short_path.substr(short_path.find_last_of(L'\\') + 1) != name,
            "the volume keeps no short name for " + win32::Narrow(name));
      expected.push_back(Cp932(short_path));
    }
  }
  folder.WriteSettings(SaverSettings("bmp", "99", 0, "", {}));
  const auto count = static_cast<int>(expected.size());
  std::vector<std::string> saved = SaveListedFilesAndReadEntries(folder, count);
  // Both sides are sorted, so the order in which the dialog lists the files does not matter here.
  std::sort(saved.begin(), saved.end());
  std::sort(expected.begin(), expected.end());
  // Runs to the shorter of the two lists, so that a difference is first reported by its bytes; the
  // counts are compared afterwards.
  for (std::size_t i = 0; i < expected.size() && i < saved.size(); ++i) {
    Check(saved[i] == expected[i], Expected("saved entry " + std::to_string(i + 1) + " in byte order",
                                            Hex(expected[i]), Hex(saved[i])));
  }
  Check(saved.size() == expected.size(),
        Expected("saved entries", std::to_string(expected.size()), std::to_string(saved.size())));

  SaverProcess saver(folder, L"/S");
  WaitForTraceOp(saver, "ReadPicture", count, kStartTimeoutMs);
  int read = 0;
  for (const TraceEntry& entry : saver.Trace()) {
    // The counter moves only for ReadPicture entries, since the right side is not evaluated for
    // others. With a count of 3 the reads numbered 0, 1 and 2 are checked, and later ones are
    // passed over.
    if (entry.Op() != "ReadPicture" || read++ >= count) continue;
    Check(entry.Field("ok") == "true", "the saver could not open " + entry.Field("path"));
  }
  PressKey(WaitForSaverWindow(saver));
  Check(saver.Ended(kStepTimeoutMs), "the saver still runs 30 s after a key");
}

// The text of code page 932 bytes, as the system reads them; nullopt when they are no valid text.
std::optional<std::wstring> FromCp932(const std::string& bytes) {
  // The flag makes bytes that are no valid text fail instead of turning into a substitute
  // character. Empty input gives 0 as well, and so nullopt.
  const int needed = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()),
                                         nullptr, 0);
  if (needed <= 0) return std::nullopt;
  std::wstring text(static_cast<std::size_t>(needed), L'\0');
  MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), text.data(), needed);
  return text;
}

// The application folder where a user's profile puts it, under folders whose names code page
// 932 cannot hold (a Latin name with accents, a Hangul name, each with a blank): every entry
// SAVE writes is the system's short form of a listed picture's path and opens it, the saver then
// shows every picture, and the folder chosen as a custom folder is stored so that it lists again.
void ASaveUnderFoldersCodePage932CannotHoldListsPathsThatOpen(const Environment& environment) {
  AppFolder folder(environment, "a_save_under_folders_code_page_932_cannot_hold_lists_paths_that_open",
                   L"Zoé Müller\\김 민준\\Velmo");
  // One plain ASCII name, one that code page 932 holds, with a blank, and one that it does not.
  // All three are expected in short form, because the folders above them cannot be held either.
  const std::vector<std::wstring> names = {L"plain.bmp", L"写真 1.bmp", L"Zoé.bmp"};
  std::vector<std::string> expected;
  for (const std::wstring& name : names) {
    folder.WriteBmp(name, 40, 30, Rgb{0x20, 0x80, 0xE0});
    expected.push_back(Cp932(ShortPathOf(folder.Zzz() + L"\\" + name)));
  }
  folder.WriteSettings(SaverSettings("bmp", "99", 0, "", {}));
  const auto count = static_cast<int>(names.size());
  const std::vector<std::string> saved = SaveListedFilesAndReadEntries(folder, count);
  // Checked before the loop over expected, which uses the same index for the sorted saved entries.
  Check(saved.size() == expected.size(),
        Expected("saved entries", std::to_string(expected.size()), std::to_string(saved.size())));
  // Each entry is turned back into text by the system's own conversion and looked up on disk, so
  // it is tested apart from the short form expected below.
  for (const std::string& entry : saved) {
    const std::optional<std::wstring> path = FromCp932(entry);
    Check(path && GetFileAttributesW(path->c_str()) != INVALID_FILE_ATTRIBUTES,
          "the saved entry " + Hex(entry) + " opens no file");
  }
  // A sorted copy, as the order in which SAVE wrote the entries is needed again to compare it with
  // the saver's reads.
  std::vector<std::string> sorted_saved = saved;
  std::sort(sorted_saved.begin(), sorted_saved.end());
  std::sort(expected.begin(), expected.end());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    Check(sorted_saved[i] == expected[i], Expected("saved entry " + std::to_string(i + 1) + " in byte order",
                                                   Hex(expected[i]), Hex(sorted_saved[i])));
  }

  SaverProcess saver(folder, L"/S");
  WaitForTraceOp(saver, "ReadPicture", count, kStartTimeoutMs);
  std::vector<std::string> read;
  for (const TraceEntry& entry : saver.Trace()) {
    // Takes the first reads up to the count; any further ones would make read longer than saved.
    if (entry.Op() != "ReadPicture" || static_cast<int>(read.size()) >= count) continue;
    Check(entry.Field("ok") == "true", "the saver could not open " + entry.Field("path"));
    // Turned into code page 932 bytes, the form in which saved holds the entries.
    read.push_back(Cp932(win32::Widen(entry.Field("path"))));
  }
  Check(read == saved, "the saver did not read the saved entries in their order");
  PressKey(WaitForSaverWindow(saver));
  Check(saver.Ended(kStepTimeoutMs), "the saver still runs 30 s after a key");

  // The same folder as a custom folder: SAVE stores its short form, in which the next dialog
  // lists its pictures again.
  {
    SaverProcess dialog_run(folder, L"/C");
    const HWND dialog = WaitForDialog(dialog_run);
    Click(Control(dialog, "Option2"));
    const HWND folder_text = Control(dialog, "Text1");
    const std::wstring zzz = folder.Zzz() + L"\\";
    // The dialog shows the long path, while the file is to hold the short one; the two are checked
    // apart.
    Check(Eventually([&] { return WindowText(folder_text) == zzz; }, kStepTimeoutMs),
          Expected("the folder text in custom mode", win32::Narrow(zzz), win32::Narrow(WindowText(folder_text))));
    Click(Control(dialog, "cmdSAVE"));
    // The short form is taken of the folder without a backslash; the one that ends a stored folder
    // is added afterwards.
    const std::string stored = Cp932(L"フォルダのパス=" + ShortPathOf(folder.Zzz()) + L"\\\r\n");
    Check(Eventually([&] { return ReadWholeFile(SettingsPath(folder)).find(stored) != std::string::npos; },
                     kStepTimeoutMs),
          "the settings file does not store the custom folder as " + Hex(stored));
    ClickOkAndCheckTheEnd(dialog_run, dialog);
  }
  SaverProcess dialog_run(folder, L"/C");
  const HWND dialog = WaitForDialog(dialog_run);
  const HWND files = Control(dialog, "File2");
  // Nothing is clicked in this run, so mode and folder can come from the settings file alone: the
  // stored short path must lead back to the same pictures.
  Check(Eventually([&] { return ItemCount(files) == count; }, kStepTimeoutMs),
        Expected("files listed in the stored custom folder", std::to_string(count), std::to_string(ItemCount(files))));
  ClickOkAndCheckTheEnd(dialog_run, dialog);
}

// A character typed into a control, as the keyboard's translation delivers it; sent, so that the
// dialog has done all it does for it when the call returns.
void TypeInto(HWND control, char character) {
  DWORD_PTR ignored = 0;
  // The 1 is the repeat count of a single key press. The limit is the long one because entering a
  // folder and listing it happen within this call.
  SendMessageTimeoutW(control, WM_CHAR, static_cast<WPARAM>(character), 1, SMTO_ABORTIFHUNG, kStepTimeoutMs, &ignored);
}

int CurrentIndex(HWND control, UINT message) {
  // LB_ERR and CB_ERR are both -1, so one starting value serves the list box's message and the
  // combo box's.
  DWORD_PTR index = static_cast<DWORD_PTR>(LB_ERR);
  SendMessageTimeoutW(control, message, 0, 0, SMTO_ABORTIFHUNG, 5000, &index);
  // The answer arrives unsigned; taken as LRESULT first, an error becomes -1 again and compares
  // equal to the "no item" that the test expects.
  return static_cast<int>(static_cast<LRESULT>(index));
}

int FindComboItem(HWND combo, const std::wstring& text) {
  DWORD_PTR index = static_cast<DWORD_PTR>(CB_ERR);
  // The start index -1 searches from the first item on. The whole text has to match, without
  // regard to case.
  SendMessageTimeoutW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()),
                      SMTO_ABORTIFHUNG, 5000, &index);
  return static_cast<int>(static_cast<LRESULT>(index));
}

// Each step types one character into a list and checks the folder then shown and the item then
// current. The steps build on one another within one dialog, so their order in the table matters.
void ALetterInAListActsOnTheItemCurrentWhenItCameThenMovesTheList(const Environment& environment) {
  AppFolder folder(environment, "a_letter_in_a_list_acts_on_the_item_current_when_it_came_then_moves_the_list");
  const std::wstring start = folder.Path() + L"\\keys";
  Check(CreateDirectoryW(start.c_str(), nullptr) != 0, "cannot make the folder keys");
  // CreateDirectoryW makes one level at a time, so in the table a folder must come after the one
  // that contains it.
  for (const char* below : testing::kListKeyFolders) {
    const std::wstring path = start + L"\\" + win32::Widen(below);
    Check(CreateDirectoryW(path.c_str(), nullptr) != 0, "cannot make the folder " + win32::Narrow(path));
  }
  folder.WriteSettings("[Velmo5]\nフォルダのパス=" + win32::Narrow(start) + "\\\n拡張子=bmp\n");
  SaverProcess saver(folder, L"/C");
  const HWND dialog = WaitForDialog(saver);
  const HWND folder_text = Control(dialog, "Text1");
  Check(Eventually([&] { return WindowText(folder_text) == start + L"\\"; }, kStepTimeoutMs),
        Expected("the folder text at load", win32::Narrow(start) + "\\", win32::Narrow(WindowText(folder_text))));
  for (const testing::ListKeyStep& step : testing::kListKeySteps) {
    const HWND list = Control(dialog, step.list);
    // The drive list is a combo box and answers CB_ messages; the other lists answer LB_ messages.
    const bool drives = std::string(step.list) == "Drive1";
    // Without a choice the step goes on from the item that the step before left current.
    if (step.choose != nullptr) {
      const int index = ListIndexOf(list, win32::Widen(step.choose));
      Check(index >= 0, std::string(step.what) + ": the list has no item " + step.choose);
      ChooseItem(dialog, list, LB_SETCURSEL, index, LBN_SELCHANGE);
    }
    TypeInto(list, step.character);
    // A step that ends outside the test's own tree gives its folder in full; otherwise the name is
    // taken as lying below start.
    const std::wstring expected_folder =
        step.from_root ? win32::Widen(step.folder_after) : start + L"\\" + win32::Widen(step.folder_after);
    // Read once without polling, as TypeInto returns after the dialog has handled the character.
    const std::wstring shown = WindowText(folder_text);
    Check(shown == expected_folder,
          Expected(std::string(step.what) + ": the folder text", win32::Narrow(expected_folder), win32::Narrow(shown)));
    const int current = CurrentIndex(list, drives ? CB_GETCURSEL : LB_GETCURSEL);
    const std::string current_after = step.current_after != nullptr ? step.current_after : "";
    // No name stands for no current item, which is -1, the same as both controls report.
    const int expected_index = step.current_after == nullptr ? -1
                               : drives ? FindComboItem(list, win32::Widen(current_after))
                                        : ListIndexOf(list, win32::Widen(current_after));
    // A name that the list lacks would give -1 too and could match a list without a current item,
    // so a missing item fails here by its name.
    Check(step.current_after == nullptr || expected_index >= 0,
          std::string(step.what) + ": the list has no item " + current_after);
    Check(current == expected_index, Expected(std::string(step.what) + ": the current item's index",
                                              std::to_string(expected_index), std::to_string(current)));
  }
  ClickOkAndCheckTheEnd(saver, dialog);
}

// The name repeats the one that the test gives its AppFolder; renaming a test means changing both.
const Registration kStillTime("the_dialog_shows_the_settings_and_save_limits_the_still_time",
                              TheDialogShowsTheSettingsAndSaveLimitsTheStillTime);
const Registration kOkDiscards("ok_after_a_change_leaves_the_settings_file_as_it_was",
                               OkAfterAChangeLeavesTheSettingsFileAsItWas);
const Registration kWallpaper("save_with_the_changer_on_sets_the_wallpaper_untiled",
                              SaveWithTheChangerOnSetsTheWallpaperUntiled);
const Registration kReadOnly("save_to_a_read_only_settings_file_says_so_and_changes_nothing",
                             SaveToAReadOnlySettingsFileSaysSoAndChangesNothing);
const Registration kHeldFile("save_waits_for_a_settings_file_held_for_a_moment",
                             SaveWaitsForASettingsFileHeldForAMoment);
const Registration kNames("names_code_page_932_cannot_hold_are_saved_by_names_that_open",
                          NamesCodePage932CannotHoldAreSavedByNamesThatOpen);
const Registration kUserFolders("a_save_under_folders_code_page_932_cannot_hold_lists_paths_that_open",
                                ASaveUnderFoldersCodePage932CannotHoldListsPathsThatOpen);
const Registration kListLetters("a_letter_in_a_list_acts_on_the_item_current_when_it_came_then_moves_the_list",
                                ALetterInAListActsOnTheItemCurrentWhenItCameThenMovesTheList);
const Registration kCustomMode("custom_mode_browsing_lists_a_folders_pictures_for_the_saver",
                               CustomModeBrowsingListsAFoldersPicturesForTheSaver);

}  // namespace
}  // namespace velmo::e2e
