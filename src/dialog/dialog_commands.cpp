// The buttons that neither browse nor save: 初期化, バージョン情報 and OK.
#include "core/failure.h"
#include "dialog/answer_label.h"
#include "dialog/contact_address.h"
#include "dialog/settings_dialog.h"

namespace velmo {

void SettingsDialog::ResetClick() {
  const std::string& effect = form_["Combo1"].text;
  if (effect == "線を引いて消す") {
    SetText("txtSenJikankaku", "500");
    SetText("txtSenHutosa", "2");
    SetText("txtSenKaisu", "7");
    SetText("txtSenTeishi", "2000");
    SetText("lblSenJikankakuAns", AnswerLabelText("500"));
    SetText("lblSenTeishiAns", AnswerLabelText("2000"));
  } else if (effect == "囲むように消す") {
    SetText("txtKakomiSpd", "10");
    SetText("lblKakomiSpdAns", AnswerLabelText("10"));
  } else {
    SetText("txtSeishi", "3000");
    SetText("lblSeishiAns", AnswerLabelText("3000"));
  }
}

void SettingsDialog::AboutClick() { ShowMessage(std::string(kAboutMessageStart) + kContactAddress); }

void SettingsDialog::OkClick() {
  platform_.window.SetCaption("xyz");
  SystemServices& system = program_.Platform().system;
  system.SetSaverRunning(false);
  system.SetCursorShown(true);
  try {
    platform_.window.Unload();
  } catch (const Failure&) {
    // The program ends now whatever the window does; nothing is left to save.
  }
  created_ = false;
  open_ = false;
  throw EndProgramNow{0};
}

}  // namespace velmo
