// The settings dialog frmSet: its loading, the folder and file-kind selection, SAVE with its
// checks, the reset, about and OK buttons, and the wallpaper changer's controls. It is opened
// modeless: the opener returns at once and the program lives while the dialog is open.
#pragma once

#include <string>

#include "dialog/dialog_form.h"
#include "dialog/dialog_platform.h"
#include "program/program.h"
#include "program/program_entries.h"

namespace velmo {

inline constexpr const char* kAboutMessageStart = "自由に使ってください。バグ情報等歓迎します。\r\nE-Mail：";
inline constexpr const char* kSaveFailedMessage = "設定を保存できませんでした。";

class SettingsDialog : public SettingsDialogEntry, public DialogEvents {
 public:
  SettingsDialog(Program& program, DialogPlatform& platform) : program_(program), platform_(platform) {}

  // Creates the window, runs Form_Load and shows the dialog. A failure while loading unloads the
  // half-made window and goes on to the opener.
  void OpenSettingsDialog() override;
  bool IsOpen() const { return open_; }
  const DialogForm& Form() const { return form_; }

  void Clicked(const std::string& control) override;
  void TextChanged(const std::string& control, const std::string& text) override;
  void ItemSelected(const std::string& control, int index) override;
  void DoubleClicked(const std::string& control, int index) override;
  void KeyPressed(const std::string& control, int char_code) override;
  void CloseBox() override;

 private:
  // Form_Load and its steps.
  void FormLoad();
  void EnterImageFolder(const std::string& folder);
  void LoadNumberBoxes();
  void RefreshAnswerLabels();
  void SetHorizontalExtent();

  // Folder and file-kind selection.
  void CheckDir();
  void Option1Click();
  void Option2Click();
  void Drive1Change();
  void DirectoryChosen();
  std::string PatternList() const;
  void PointFileList(const std::string& folder);
  void SetDrive(char letter);
  char DriveListLetter() const;

  // SAVE.
  void SaveClick();
  void ValidateNumberBoxes();

  // The other buttons.
  void ResetClick();
  void AboutClick();
  void OkClick();

  // The wallpaper changer.
  void RegisterWallpaperClick();
  void DeleteWallpaperClick();
  void SetWallpaper(const std::string& file, const std::string& tile);
  std::string CurrentWallpaperItem() const;

  // Model changes and what they show.
  void SetText(const std::string& control, const std::string& text);
  void SetVisible(const std::string& control, bool visible);
  void SetItems(const std::string& control, std::vector<std::string> items, int index);
  // Selects an option the way a click does when it was not selected: the rest of its group is
  // cleared and its click handler runs. An option already selected is left alone.
  void SelectOption(const std::string& option);
  void ClickOption(const std::string& option);
  void RunOptionHandler(const std::string& option);
  bool Selected(const std::string& option) const { return form_[option].value; }
  void Refresh(const std::string& control);
  void ShowMessage(const std::string& text);

  Program& program_;
  DialogPlatform& platform_;
  DialogForm form_;
  bool created_ = false;
  bool open_ = false;
  // The file list's folder and patterns; its items are the matching names in that folder.
  std::string file_list_folder_;
  std::string file_list_patterns_ = "*.*";
  // Set while the drive list goes back to a drive that worked, so a second failure goes on.
  bool recovering_drive_ = false;
};

}  // namespace velmo
