// The settings dialog driven by the keyboard alone, one key after another in one dialog: Tab and
// Shift+Tab in the dialog's order, the arrow keys within option groups (selecting the option they
// reach), within a frame's buttons and in lists, Space on buttons and options, Enter on a button,
// Enter and Esc in the folder and drive lists, and Enter and Esc doing nothing elsewhere, as in a
// dialog without a default or cancel button. Both platforms run these steps from the same settings
// and must end each in the same place.
#pragma once

namespace velmo::testing {

// Standard mode, three kinds in one, the plain effect, a still time of 4000 ms.
inline constexpr const char kDialogKeySettings[] =
    "[Velmo5]\nフォルダのパス=標準\n画像フォルダ=zzz\n拡張子=bjg\nマウス=感知\n画像処理=0\n"
    "Movie Size=Original\n表示時間=4000\n";

// Where a step's text starts with this character, it stands for the application folder.
inline constexpr char kApplicationFolderMark = '@';

struct DialogKeyStep {
  const char* what;
  // As velmo-sim's script names it: tab, shift+tab, up, down, left, right, space, enter, esc.
  const char* key;
  const char* focus_after;
  const char* selected_after;  // an option selected after the key, or nullptr
  const char* control;         // a control whose text is checked after the key, or nullptr
  const char* text_after;
  const char* current_after;   // the current item of the focused list after the key, or nullptr
  const char* saved_line;      // a line the settings file holds after the key, or nullptr
};

inline constexpr DialogKeyStep kDialogKeySteps[] = {
    {"Tab goes from the first option to the name box", "tab", "Text2", nullptr, nullptr, nullptr, nullptr, nullptr},
    {"then to the folder text", "tab", "Text1", nullptr, nullptr, nullptr, nullptr, nullptr},
    {"then to the file list", "tab", "File2", nullptr, nullptr, nullptr, nullptr, nullptr},
    {"then into the file kinds at the selected one", "tab", "Option3", nullptr, nullptr, nullptr, nullptr, nullptr},
    {"Down selects the next kind", "down", "Option4", "Option4", nullptr, nullptr, nullptr, nullptr},
    {"Right selects the one after", "right", "Option5", "Option5", nullptr, nullptr, nullptr, nullptr},
    {"Up selects the one before", "up", "Option4", "Option4", nullptr, nullptr, nullptr, nullptr},
    {"Left back to the first kind", "left", "Option3", "Option3", nullptr, nullptr, nullptr, nullptr},
    {"Up from the first kind wraps round to the last", "up", "optMov", "optMov", nullptr, nullptr, nullptr, nullptr},
    {"Down from the last kind wraps round to the first", "down", "Option3", "Option3", nullptr, nullptr, nullptr,
     nullptr},
    {"Up once more to the last kind", "up", "optMov", "optMov", nullptr, nullptr, nullptr, nullptr},
    {"Shift+Tab leaves the group back to the file list", "shift+tab", "File2", nullptr, nullptr, nullptr, nullptr,
     nullptr},
    {"Tab enters the group at the selected kind, not at its first", "tab", "optMov", "optMov", nullptr, nullptr,
     nullptr, nullptr},
    {"Tab on to the effect list", "tab", "Combo1", nullptr, "Combo1", "プレーン", nullptr, nullptr},
    {"Down in the effect list chooses the next effect", "down", "Combo1", nullptr, "Combo1", "線を引いて消す", nullptr,
     nullptr},
    {"Up chooses the effect before", "up", "Combo1", nullptr, "Combo1", "プレーン", nullptr, nullptr},
    {"Tab to 初期化", "tab", "cmdRESET", nullptr, nullptr, nullptr, nullptr, nullptr},
    {"Up within the frame goes back to the effect list", "up", "Combo1", nullptr, "Combo1", "プレーン", nullptr,
     nullptr},
    {"Tab to 初期化 again", "tab", "cmdRESET", nullptr, nullptr, nullptr, nullptr, nullptr},
    {"Down from 初期化 wraps round in its frame to the effect list", "down", "Combo1", nullptr, "Combo1", "プレーン",
     nullptr, nullptr},
    {"Tab to 初期化 once more", "tab", "cmdRESET", nullptr, "txtSeishi", "4000", nullptr, nullptr},
    {"Space presses 初期化: the plain effect resets the still time", "space", "cmdRESET", nullptr, "txtSeishi", "3000",
     nullptr, nullptr},
    {"Tab enters the movie sizes at the selected one", "tab", "OptsO", "OptsO", nullptr, nullptr, nullptr, nullptr},
    {"Right selects the next size", "right", "OptsD", "OptsD", nullptr, nullptr, nullptr, nullptr},
    {"Tab to the mouse options", "tab", "Option7", "Option7", nullptr, nullptr, nullptr, nullptr},
    {"Down selects 無視する", "down", "Option8", "Option8", nullptr, nullptr, nullptr, nullptr},
    {"Space on the selected option keeps it selected", "space", "Option8", "Option8", nullptr, nullptr, nullptr,
     nullptr},
    {"Enter on an option does nothing", "enter", "Option8", "Option8", nullptr, nullptr, nullptr, nullptr},
    {"Esc on an option does nothing", "esc", "Option8", "Option8", nullptr, nullptr, nullptr, nullptr},
    {"Tab to the still time", "tab", "txtSeishi", nullptr, "txtSeishi", "3000", nullptr, nullptr},
    {"Enter in a box does nothing", "enter", "txtSeishi", nullptr, "txtSeishi", "3000", nullptr, nullptr},
    {"Esc in a box does nothing", "esc", "txtSeishi", nullptr, "txtSeishi", "3000", nullptr, nullptr},
    {"Tab through the line-sweep boxes", "tab", "txtSenJikankaku", nullptr, nullptr, nullptr, nullptr, nullptr},
    {"the thickness", "tab", "txtSenHutosa", nullptr, nullptr, nullptr, nullptr, nullptr},
    {"the passes", "tab", "txtSenKaisu", nullptr, nullptr, nullptr, nullptr, nullptr},
    {"the pause", "tab", "txtSenTeishi", nullptr, nullptr, nullptr, nullptr, nullptr},
    {"the surround speed", "tab", "txtKakomiSpd", nullptr, nullptr, nullptr, nullptr, nullptr},
    {"and the first button", "tab", "cmdJOHO", nullptr, nullptr, nullptr, nullptr, nullptr},
    {"Down moves among the dialog's buttons", "down", "cmdOK", nullptr, nullptr, nullptr, nullptr, nullptr},
    {"to SAVE", "down", "cmdSAVE", nullptr, nullptr, nullptr, nullptr, nullptr},
    {"and wraps round to the first", "down", "cmdJOHO", nullptr, nullptr, nullptr, nullptr, nullptr},
    {"Up wraps back to SAVE", "up", "cmdSAVE", nullptr, nullptr, nullptr, nullptr, nullptr},
    {"Enter presses SAVE, the button with the focus", "enter", "cmdSAVE", nullptr, "Text1", "@\\zzz\\", nullptr,
     "Movie Size=Double"},
    {"Tab from the last button wraps round to the first option", "tab", "Option1", "Option1", nullptr, nullptr,
     nullptr, nullptr},
    {"Down selects カスタム", "down", "Option2", "Option2", nullptr, nullptr, nullptr, nullptr},
    {"Tab goes to the drive list, shown now", "tab", "Drive1", nullptr, nullptr, nullptr, nullptr, nullptr},
    {"then to the folder list", "tab", "lstDir", nullptr, "Text1", "@\\zzz\\", nullptr, nullptr},
    {"Down in a list without a current item makes its first item current", "down", "lstDir", nullptr, nullptr,
     nullptr, ".", nullptr},
    {"Down again", "down", "lstDir", nullptr, nullptr, nullptr, "..", nullptr},
    {"Enter reaches the folder list's key handler, which enters ..", "enter", "lstDir", nullptr, "Text1", "@\\",
     nullptr, nullptr},
    {"Down to .", "down", "lstDir", nullptr, nullptr, nullptr, ".", nullptr},
    {"Down to ..", "down", "lstDir", nullptr, nullptr, nullptr, "..", nullptr},
    {"Down to zzz", "down", "lstDir", nullptr, nullptr, nullptr, "zzz", nullptr},
    {"Down at the last folder keeps it", "down", "lstDir", nullptr, nullptr, nullptr, "zzz", nullptr},
    {"Esc reaches the folder list's key handler too, which enters zzz", "esc", "lstDir", nullptr, "Text1",
     "@\\zzz\\", nullptr, nullptr},
    {"Shift+Tab back to the drive list", "shift+tab", "Drive1", nullptr, nullptr, nullptr, nullptr, nullptr},
    {"Enter reaches the drive list's key handler, which enters the drive's root", "enter", "Drive1", nullptr, "Text1",
     "C:\\", nullptr, nullptr},
    {"Shift+Tab back to the selected mode", "shift+tab", "Option2", "Option2", nullptr, nullptr, nullptr, nullptr},
    {"Up selects 標準, which shows the standard folder", "up", "Option1", "Option1", "Text1", "@\\zzz\\", nullptr,
     nullptr},
    {"Tab goes to the name box again, the lists hidden", "tab", "Text2", nullptr, "Text2", "zzz", nullptr, nullptr},
};

}  // namespace velmo::testing
