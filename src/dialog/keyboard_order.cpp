// The keyboard order of frmSet. It follows the form's layout frame by frame; inside the frame
// フォルダとファイル the frame itself comes after the mode options, right before the drive list,
// the folder list and the folder text, which have no label but its caption, and inside the frame
// 壁紙チェンジャー right before the wallpaper list.
#include "dialog/keyboard_order.h"

namespace velmo {

const std::vector<KeyboardPlace>& KeyboardOrder() {
  static const std::vector<KeyboardPlace> order = {
      {"Option1", true},
      {"Option2", false},
      {"Label4", true},
      {"Text2", false},
      {"Frame1", true},
      {"Drive1", false},
      {"lstDir", false},
      {"Text1", false},
      {"Label1", true},
      {"File2", false},
      {"Frame3", true},
      {"Option3", true},
      {"Option4", false},
      {"Option5", false},
      {"Option6", false},
      {"optMov", false},

      {"Frame5", true},
      {"Combo1", true},
      {"cmdRESET", false},

      {"Frame8", true},
      {"OptsO", true},
      {"OptsD", false},
      {"Opts16", false},
      {"Opts4", false},
      {"OptsH", false},
      {"OptsF", false},

      {"Frame9", true},
      {"lstKabe", true},
      {"cmdToroku", false},
      {"cmdSakujo", false},
      {"OptKabeOn", true},
      {"OptKabeOff", false},

      {"Frame2", true},
      {"Option7", true},
      {"Option8", false},

      {"Frame4", true},
      {"txtSeishi", false},
      {"Label11", false},
      {"lblSeishiAns", false},

      {"Frame6", true},
      {"Label3", true},
      {"txtSenJikankaku", false},
      {"Label7", false},
      {"lblSenJikankakuAns", false},
      {"Label14", true},
      {"txtSenHutosa", false},
      {"Label5", false},
      {"Label13", true},
      {"txtSenKaisu", false},
      {"Label8", false},
      {"Label12", true},
      {"txtSenTeishi", false},
      {"Label6", false},
      {"lblSenTeishiAns", false},

      {"Frame7", true},
      {"Label9", true},
      {"txtKakomiSpd", false},
      {"Label10", false},
      {"lblKakomiSpdAns", false},

      {"cmdJOHO", true},
      {"cmdOK", false},
      {"cmdSAVE", false},
  };
  return order;
}

bool TabStop(const DialogControl& control) {
  switch (control.kind) {
    case ControlKind::kFrame:
    case ControlKind::kLabel:
      return false;
    case ControlKind::kOption:
      return control.value;
    case ControlKind::kTextBox:
    case ControlKind::kButton:
    case ControlKind::kDropDownList:
    case ControlKind::kListBox:
    case ControlKind::kFileList:
    case ControlKind::kDriveList:
      return true;
  }
  return false;
}

bool HearsEveryKey(const std::string& control) { return control == "lstDir" || control == "Drive1"; }

}  // namespace velmo
