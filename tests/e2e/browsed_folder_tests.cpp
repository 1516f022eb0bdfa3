// The folders the settings dialog browses are not held: while the dialog is open, another
// program renames and removes the folder it shows, the one it showed before, and the folder of a
// file chosen in the open-file dialog, whose folder the next listing shows.
#include <windows.h>

#include <functional>

#include "e2e/dialog_driving.h"
#include "e2e/saver_run.h"
#include "platform/win32/system/wide_text.h"

namespace velmo::e2e {
namespace {

void WaitForFolderText(HWND dialog, const std::wstring& expected, const std::string& when) {
  const HWND text = Control(dialog, "Text1");
  Check(Eventually([&] { return WindowText(text) == expected; }, kStepTimeoutMs),
        Expected("the folder text " + when, win32::Narrow(expected), win32::Narrow(WindowText(text))));
}

void MakeFolder(const std::wstring& path) {
  Check(CreateDirectoryW(path.c_str(), nullptr) != 0, "cannot make the folder " + win32::Narrow(path));
}

void MoveInto(const AppFolder& folder, const wchar_t* picture, const std::wstring& to) {
  const std::wstring from = folder.Zzz() + L"\\" + picture;
  const std::wstring into = to + L"\\" + picture;
  Check(MoveFileW(from.c_str(), into.c_str()) != 0, "cannot move " + win32::Narrow(picture) + " into " + win32::Narrow(to));
}

// What another program (Explorer, a backup) does to the folder while the dialog is open: it
// renames it and gives it its name back.
void CheckRenamesAndBack(const std::wstring& path, const std::string& what) {
  const std::wstring moved = path + L"-renamed";
  const bool renamed = MoveFileW(path.c_str(), moved.c_str()) != 0;
  const DWORD error = renamed ? ERROR_SUCCESS : GetLastError();
  Check(renamed, Expected("renaming " + what + " while the dialog is open", "done",
                          "error " + std::to_string(error) + (error == ERROR_SHARING_VIOLATION ? " (the folder is held)" : "")));
  Check(MoveFileW(moved.c_str(), path.c_str()) != 0, "cannot give " + what + " its name back");
}

void CheckRemoves(const std::wstring& path, const std::string& what) {
  const bool removed = RemoveDirectoryW(path.c_str()) != 0;
  const DWORD error = removed ? ERROR_SUCCESS : GetLastError();
  Check(removed, Expected("removing " + what + " while the dialog is open", "done",
                          "error " + std::to_string(error) + (error == ERROR_SHARING_VIOLATION ? " (the folder is held)" : "")));
}

void CloseWithOk(const SaverProcess& saver, HWND dialog) {
  Click(Control(dialog, "cmdOK"));
  Check(saver.Ended(kStepTimeoutMs), "the program still runs 30 s after OK");
  Check(saver.ExitCode() == 0, Expected("exit code", "0", std::to_string(saver.ExitCode())));
}

void TheFoldersTheDialogBrowsesCanBeRenamedAndRemovedWhileItIsOpen(const Environment& environment) {
  AppFolder folder(environment, "the_folders_the_dialog_browses_can_be_renamed_and_removed_while_it_is_open");
  const std::wstring pictures = folder.Path() + L"\\pics";
  const std::wstring inner = pictures + L"\\inner";
  MakeFolder(pictures);
  MakeFolder(inner);
  folder.WriteBmp(L"a.bmp", 40, 30, Rgb{0xE0, 0x20, 0x20});
  MoveInto(folder, L"a.bmp", inner);
  folder.WriteSettings("[Velmo5]\nフォルダのパス=" + win32::Narrow(pictures) + "\\\n拡張子=bmp\n表示時間=0\n");

  SaverProcess dialog_run(folder, L"/C");
  const HWND dialog = WaitForDialog(dialog_run);
  // The image folder is where loading leaves the browsing.
  WaitForFolderText(dialog, pictures + L"\\", "after loading");
  CheckRenamesAndBack(pictures, "the image folder the dialog shows");

  EnterFolder(dialog, L"inner");
  WaitForFolderText(dialog, inner + L"\\", "after entering inner");
  const HWND files = Control(dialog, "File2");
  Check(Eventually([&] { return ListIndexOf(files, L"a.bmp") != LB_ERR; }, kStepTimeoutMs),
        "the file list of inner does not show a.bmp");
  CheckRenamesAndBack(inner, "the folder the dialog shows");
  CheckRenamesAndBack(pictures, "the folder above the one the dialog shows");

  // Emptied and removed under the dialog, which still goes up from it.
  const std::wstring picture = inner + L"\\a.bmp";
  Check(DeleteFileW(picture.c_str()) != 0, "cannot delete inner\\a.bmp");
  CheckRemoves(inner, "the folder the dialog shows");
  EnterFolder(dialog, L"..");
  WaitForFolderText(dialog, pictures + L"\\", "after going up from the removed folder");
  const HWND folders = Control(dialog, "lstDir");
  Check(Eventually([&] { return ListIndexOf(folders, L"inner") == LB_ERR; }, kStepTimeoutMs),
        "the folder list still shows the removed folder inner");
  CloseWithOk(dialog_run, dialog);
}

// The system's open-file dialog of the program, once it shows.
HWND WaitForOpenFileDialog(const SaverProcess& saver) {
  HWND box = nullptr;
  WaitUntil(
      [&] {
        box = saver.FindWindowOf(L"ファイルの登録", L"#32770");
        return (box != nullptr && IsWindowVisible(box)) || saver.Ended();
      },
      kStepTimeoutMs, "the open-file dialog");
  Check(box != nullptr, "the program ended without an open-file dialog");
  return box;
}

BOOL CALLBACK TakeFirstEdit(HWND child, LPARAM found) {
  wchar_t class_name[16] = {};
  GetClassNameW(child, class_name, 16);
  if (lstrcmpiW(class_name, L"Edit") != 0 || !IsWindowVisible(child)) return TRUE;
  *reinterpret_cast<HWND*>(found) = child;
  return FALSE;
}

// Types the text into the dialog's name box and presses its OK button: a folder's path browses
// to that folder, a file's name chooses the file.
void TypeIntoOpenFileDialog(HWND box, const std::wstring& text) {
  HWND name_box = nullptr;
  EnumChildWindows(box, &TakeFirstEdit, reinterpret_cast<LPARAM>(&name_box));
  Check(name_box != nullptr, "the open-file dialog has no name box");
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(name_box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG, 5000,
                      &ignored);
  // Sent, not posted: the text for the next press must not reach the box before this press.
  SendMessageTimeoutW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)),
                      SMTO_ABORTIFHUNG, 5000, &ignored);
}

void AFileChosenInTheOpenFileDialogMakesItsFolderTheBrowsedOneWithoutHoldingIt(const Environment& environment) {
  AppFolder folder(environment, "a_file_chosen_in_the_open_file_dialog_makes_its_folder_the_browsed_one_without_holding_it");
  const std::wstring pictures = folder.Path() + L"\\pics";
  const std::wstring walls = folder.Path() + L"\\walls";
  MakeFolder(pictures);
  MakeFolder(walls);
  folder.WriteBmp(L"wall.bmp", 40, 30, Rgb{0x20, 0x40, 0xE0});
  MoveInto(folder, L"wall.bmp", walls);
  folder.WriteSettings("[Velmo5]\nフォルダのパス=" + win32::Narrow(pictures) + "\\\n拡張子=bjg\n表示時間=0\n");

  SaverProcess dialog_run(folder, L"/C");
  const HWND dialog = WaitForDialog(dialog_run);
  WaitForFolderText(dialog, pictures + L"\\", "after loading");
  // 登録 lies in the wallpaper frame, which never shows; its click reaches the dialog all the same.
  const HWND add = Control(dialog, "cmdToroku");
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(add), BN_CLICKED), reinterpret_cast<LPARAM>(add));
  // As a user does: to the folder, then the file in it.
  const HWND box = WaitForOpenFileDialog(dialog_run);
  TypeIntoOpenFileDialog(box, walls);
  TypeIntoOpenFileDialog(box, L"wall.bmp");
  WaitUntil([&] { return !IsWindow(box); }, kStepTimeoutMs, "the open-file dialog to close");
  CheckRenamesAndBack(walls, "the folder of the file chosen");
  CheckRenamesAndBack(pictures, "the folder browsed before");

  // The next listing (a file kind chosen) shows the folder of the file chosen.
  Click(Control(dialog, "Option4"));
  WaitForFolderText(dialog, walls + L"\\", "after choosing a file in walls");
  const HWND files = Control(dialog, "File2");
  Check(Eventually([&] { return ListIndexOf(files, L"wall.bmp") != LB_ERR; }, kStepTimeoutMs),
        "the file list does not show walls\\wall.bmp");
  CheckRenamesAndBack(walls, "the folder the dialog shows");
  CloseWithOk(dialog_run, dialog);
}

const Registration kRenamed("the_folders_the_dialog_browses_can_be_renamed_and_removed_while_it_is_open",
                            TheFoldersTheDialogBrowsesCanBeRenamedAndRemovedWhileItIsOpen);
const Registration kChosen("a_file_chosen_in_the_open_file_dialog_makes_its_folder_the_browsed_one_without_holding_it",
                           AFileChosenInTheOpenFileDialogMakesItsFolderTheBrowsedOneWithoutHoldingIt);

}  // namespace
}  // namespace velmo::e2e
