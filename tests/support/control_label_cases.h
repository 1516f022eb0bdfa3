// The label a screen reader names each box and list of the settings dialog by: the nearest static
// text or group box before the control in the window stack, the search stopping at a control
// that starts a group and is a tab stop (the rule of Windows' accessibility for controls whose own
// text names nothing). Checked on the keyboard order and on velmo.scr's real window stack.
#pragma once

namespace velmo::testing {

struct ControlLabel {
  const char* control;
  const char* label;
};

inline constexpr ControlLabel kControlLabels[] = {
    {"Text2", "名前"},
    {"Drive1", "フォルダとファイル"},
    {"lstDir", "フォルダとファイル"},
    {"Text1", "フォルダとファイル"},
    {"File2", "ファイルリスト"},
    {"Combo1", "画像処理の種類"},
    {"lstKabe", "壁紙チェンジャー"},
    {"txtSeishi", "画像の静止時間"},
    {"txtSenJikankaku", "線を引く時間間隔"},
    {"txtSenHutosa", "線の太さ（１～１６）"},
    {"txtSenKaisu", "線を引く回数（１～７）"},
    {"txtSenTeishi", "線を引いた後の停止時間"},
    {"txtKakomiSpd", "スピード （１～１００）"},
};

}  // namespace velmo::testing
