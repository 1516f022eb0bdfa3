// The layout of frmSet: every frame and control with its caption, design-time value and
// visibility, and its place and size in twips inside its frame.
#include "dialog/dialog_form.h"

#include <stdexcept>

namespace velmo {
namespace {

constexpr double kFramePoints = 11.25;
constexpr double kLargePoints = 12;

struct ControlLayout {
  const char* name;
  ControlKind kind;
  const char* frame;
  int left, top, width, height;
  const char* text;
};

DialogControl Make(const ControlLayout& layout) {
  DialogControl control;
  control.name = layout.name;
  control.kind = layout.kind;
  control.frame = layout.frame;
  control.left = layout.left;
  control.top = layout.top;
  control.width = layout.width;
  control.height = layout.height;
  control.text = layout.text;
  if (layout.kind == ControlKind::kFrame) {
    control.font.points = kFramePoints;
    control.font.bold = true;
  }
  return control;
}

// Frames come before what they hold, so a realisation can create them in this order.
const ControlLayout kLayout[] = {
    {"Frame1", ControlKind::kFrame, "", 240, 120, 8895, 2655, "フォルダとファイル"},
    {"Option1", ControlKind::kOption, "Frame1", 240, 360, 1095, 300, "標準"},
    {"Option2", ControlKind::kOption, "Frame1", 240, 720, 1215, 300, "カスタム"},
    {"Label4", ControlKind::kLabel, "Frame1", 1560, 420, 495, 255, "名前"},
    {"Text2", ControlKind::kTextBox, "Frame1", 2160, 360, 1935, 375, ""},
    {"Drive1", ControlKind::kDriveList, "Frame1", 1560, 360, 2535, 315, ""},
    {"lstDir", ControlKind::kListBox, "Frame1", 1560, 780, 2535, 1230, ""},
    {"Label1", ControlKind::kLabel, "Frame1", 4320, 240, 1815, 255, "ファイルリスト"},
    {"File2", ControlKind::kFileList, "Frame1", 4320, 480, 2175, 1530, ""},
    {"Text1", ControlKind::kTextBox, "Frame1", 240, 2130, 8415, 375, ""},
    {"Frame3", ControlKind::kFrame, "Frame1", 6600, 240, 2055, 1815, "ファイルの種類"},
    {"Option3", ControlKind::kOption, "Frame3", 120, 300, 1815, 255, "三種混合"},
    {"Option4", ControlKind::kOption, "Frame3", 120, 570, 1815, 255, "BMP"},
    {"Option5", ControlKind::kOption, "Frame3", 120, 840, 1815, 255, "JPEG"},
    {"Option6", ControlKind::kOption, "Frame3", 120, 1110, 1815, 255, "GIF"},
    {"optMov", ControlKind::kOption, "Frame3", 120, 1380, 1815, 375, "Windows Media Player 対応動画"},

    {"Frame5", ControlKind::kFrame, "", 240, 2880, 2055, 1215, "画像処理の種類"},
    {"Combo1", ControlKind::kDropDownList, "Frame5", 120, 360, 1815, 300, ""},
    {"cmdRESET", ControlKind::kButton, "Frame5", 120, 720, 1815, 375, "初期化"},

    {"Frame8", ControlKind::kFrame, "", 2400, 2880, 3375, 1215, "動画再生サイズ"},
    {"OptsO", ControlKind::kOption, "Frame8", 120, 300, 1575, 255, "Original"},
    {"OptsD", ControlKind::kOption, "Frame8", 120, 570, 1575, 255, "Double Original"},
    {"Opts16", ControlKind::kOption, "Frame8", 120, 840, 1575, 255, "1/16 Screen"},
    {"Opts4", ControlKind::kOption, "Frame8", 1740, 300, 1515, 255, "1/4 Screen"},
    {"OptsH", ControlKind::kOption, "Frame8", 1740, 570, 1515, 255, "1/2 Screen"},
    {"OptsF", ControlKind::kOption, "Frame8", 1740, 840, 1515, 255, "Full Screen"},

    {"Frame9", ControlKind::kFrame, "", 5880, 2880, 3255, 3375, "壁紙チェンジャー"},
    {"OptKabeOn", ControlKind::kOption, "Frame9", 120, 300, 1215, 255, "使う"},
    {"OptKabeOff", ControlKind::kOption, "Frame9", 1440, 300, 1215, 255, "やめとく"},
    {"lstKabe", ControlKind::kListBox, "Frame9", 120, 600, 3015, 2175, ""},
    {"cmdToroku", ControlKind::kButton, "Frame9", 120, 2880, 1455, 375, "登録"},
    {"cmdSakujo", ControlKind::kButton, "Frame9", 1680, 2880, 1455, 375, "削除"},

    {"Frame2", ControlKind::kFrame, "", 240, 4200, 2055, 855, "マウスの移動"},
    {"Option7", ControlKind::kOption, "Frame2", 120, 270, 1815, 255, "感知する"},
    {"Option8", ControlKind::kOption, "Frame2", 120, 540, 1815, 255, "無視する"},

    {"Frame4", ControlKind::kFrame, "", 2400, 4200, 3375, 855, "画像の静止時間"},
    {"txtSeishi", ControlKind::kTextBox, "Frame4", 120, 330, 1095, 375, ""},
    {"Label11", ControlKind::kLabel, "Frame4", 1260, 390, 1215, 255, "×０．００１ ＝"},
    {"lblSeishiAns", ControlKind::kLabel, "Frame4", 2490, 330, 825, 375, ""},

    {"Frame6", ControlKind::kFrame, "", 240, 5160, 5535, 1455, "線を引いて消す"},
    {"Label3", ControlKind::kLabel, "Frame6", 120, 300, 2175, 255, "線を引く時間間隔"},
    {"txtSenJikankaku", ControlKind::kTextBox, "Frame6", 2340, 240, 855, 300, "500"},
    {"Label7", ControlKind::kLabel, "Frame6", 3240, 300, 1215, 255, "×０．００１ ＝"},
    {"lblSenJikankakuAns", ControlKind::kLabel, "Frame6", 4470, 240, 1005, 300, ""},
    {"Label14", ControlKind::kLabel, "Frame6", 120, 585, 2175, 255, "線の太さ（１～１６）"},
    {"txtSenHutosa", ControlKind::kTextBox, "Frame6", 2340, 525, 855, 300, "2"},
    {"Label5", ControlKind::kLabel, "Frame6", 3240, 585, 1095, 255, "ピクセル"},
    {"Label13", ControlKind::kLabel, "Frame6", 120, 870, 2175, 255, "線を引く回数（１～７）"},
    {"txtSenKaisu", ControlKind::kTextBox, "Frame6", 2340, 810, 855, 300, "7"},
    {"Label8", ControlKind::kLabel, "Frame6", 3240, 870, 1095, 255, "回"},
    {"Label12", ControlKind::kLabel, "Frame6", 120, 1155, 2175, 255, "線を引いた後の停止時間"},
    {"txtSenTeishi", ControlKind::kTextBox, "Frame6", 2340, 1095, 855, 300, "200"},
    {"Label6", ControlKind::kLabel, "Frame6", 3240, 1155, 1215, 255, "×０．００１ ＝"},
    {"lblSenTeishiAns", ControlKind::kLabel, "Frame6", 4470, 1095, 1005, 300, ""},

    {"Frame7", ControlKind::kFrame, "", 240, 6720, 5535, 735, "囲むように消すスピード （１：「速い」 ～ １００：「遅い」）"},
    {"Label9", ControlKind::kLabel, "Frame7", 120, 330, 2175, 255, "スピード （１～１００）"},
    {"txtKakomiSpd", ControlKind::kTextBox, "Frame7", 2340, 270, 855, 300, "10"},
    {"Label10", ControlKind::kLabel, "Frame7", 3240, 330, 1215, 255, "×０．００１ ＝"},
    {"lblKakomiSpdAns", ControlKind::kLabel, "Frame7", 4470, 270, 1005, 300, ""},

    {"cmdJOHO", ControlKind::kButton, "", 6480, 6600, 2535, 375, "バージョン情報"},
    {"cmdOK", ControlKind::kButton, "", 6480, 7080, 975, 495, "OK"},
    {"cmdSAVE", ControlKind::kButton, "", 7560, 7080, 1455, 495, "SAVE"},
};

// Controls whose text is the 12-point face; every other control keeps the 9-point default.
const char* const kLargeText[] = {"Text1",   "Text2",   "cmdOK",   "cmdSAVE",      "lblSeishiAns",
                                  "lblSenJikankakuAns", "lblSenTeishiAns", "lblKakomiSpdAns",
                                  "Label11", "Label7",  "Label6",  "Label10",      "Label5",
                                  "Label8"};
const char* const kCentred[] = {"Text1",        "Text2",           "txtSeishi",   "txtSenJikankaku",
                                "txtSenHutosa", "txtSenKaisu",     "txtSenTeishi", "txtKakomiSpd",
                                "lblSeishiAns", "lblSenJikankakuAns", "lblSenTeishiAns",
                                "lblKakomiSpdAns"};
const char* const kSelectedAtDesign[] = {"Option1", "Option3", "OptsF", "OptKabeOff", "Option7"};

}  // namespace

DialogForm::DialogForm() {
  for (const ControlLayout& layout : kLayout) controls_.push_back(Make(layout));
  for (const char* name : kLargeText) (*this)[name].font.points = kLargePoints;
  for (const char* name : kCentred) (*this)[name].centred = true;
  for (const char* name : kSelectedAtDesign) (*this)[name].value = true;
  (*this)["Frame6"].font.bold = false;
  (*this)["Frame7"].font.bold = false;
  (*this)["Frame9"].visible = false;
  (*this)["lstDir"].sorted = true;
  (*this)["lstKabe"].multiple_selection = true;
}

std::size_t DialogForm::IndexOf(const std::string& name) const {
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    if (controls_[i].name == name) return i;
  }
  throw std::logic_error("frmSet has no control " + name);
}

DialogControl& DialogForm::operator[](const std::string& name) { return controls_[IndexOf(name)]; }

const DialogControl& DialogForm::operator[](const std::string& name) const {
  return controls_[IndexOf(name)];
}

bool DialogForm::Has(const std::string& name) const {
  for (const DialogControl& control : controls_) {
    if (control.name == name) return true;
  }
  return false;
}

}  // namespace velmo
