// Form_Load: the one-time filling of every control from what start-up loaded, before the
// dialog is shown.
#include <cmath>

#include "core/failure.h"
#include "core/numbers.h"
#include "core/text.h"
#include "dialog/answer_label.h"
#include "dialog/settings_dialog.h"
#include "settings/setting_keys.h"
#include "settings/setting_readers.h"

namespace velmo {
namespace {

const char* const kEffectNames[] = {"プレーン", "線を引いて消す", "囲むように消す", "消さない"};

}  // namespace

void SettingsDialog::FormLoad() {
  RuntimeState& state = program_.State();

  const TwipsSize screen = program_.Platform().system.ScreenTwips();
  form_.left = static_cast<int>(std::round(static_cast<double>(screen.width - form_.client_width)) / 2);
  form_.top = static_cast<int>(std::round(static_cast<double>(screen.height - form_.client_height)) / 2);
  platform_.window.Place(form_.left, form_.top);

  // A custom folder that was deleted, or a drive that is gone, must not lock the user out of
  // the settings: the dialog opened after a failed start browses the application folder instead.
  try {
    EnterImageFolder(state.image_folder);
  } catch (const Failure&) {
    if (state.settings_loaded) throw;
    EnterImageFolder(state.application_folder + "\\");
  }

  SetText("Text2", state.folder_name);
  SetItems("Combo1", {std::begin(kEffectNames), std::end(kEffectNames)}, -1);

  if (state.folder_setting != keys::kStandardFolder) {
    SelectOption("Option2");
  } else {
    SetVisible("Drive1", false);
    SetVisible("lstDir", false);
  }

  if (state.mouse_mode == 1) SelectOption("Option8");

  const double effect = ParseNumber(state.effect_mode).value_or(0);
  const int effect_index = effect == 99 ? 3 : effect == 1 ? 1 : effect == 2 ? 2 : 0;
  form_["Combo1"].index = effect_index;
  SetText("Combo1", kEffectNames[effect_index]);

  const std::string& kind = state.file_kind;
  SelectOption(kind == "bmp" ? "Option4" : kind == "jpg" ? "Option5" : kind == "gif" ? "Option6"
               : kind == "mov" ? "optMov" : "Option3");
  CheckDir();

  const std::string& size = state.movie_size;
  SelectOption(size == "Double" ? "OptsD" : size == "1/16" ? "Opts16" : size == "1/4" ? "Opts4"
               : size == "Half" ? "OptsH" : size == "Full" ? "OptsF" : "OptsO");

  std::vector<std::string> wallpapers;
  for (int i = 0;; ++i) {
    const std::string entry =
        program_.SettingsFile().ReadSetting(keys::kWallpaperSection, std::to_string(i), "");
    if (entry.empty()) break;
    // A value cut at 255 bytes can end in a blank the store's own trimming came too early for.
    wallpapers.emplace_back(TrimBlanks(entry));
  }
  SetItems("lstKabe", std::move(wallpapers), -1);
  if (state.wallpaper_index != keys::kWallpaperOff) {
    SelectOption("OptKabeOn");
  } else {
    SetVisible("lstKabe", false);
  }

  LoadNumberBoxes();
  RefreshAnswerLabels();
  SetHorizontalExtent();
}

void SettingsDialog::EnterImageFolder(const std::string& folder) {
  const char drive = folder.empty() ? '\0' : folder[0];
  SetDrive(drive);
  platform_.browsing.ChangeDrive(drive);
  platform_.browsing.ChangeFolder(folder);
  PointFileList(folder);
}

void SettingsDialog::LoadNumberBoxes() {
  const RuntimeState& state = program_.State();
  if (!state.settings_loaded) {
    SetText("txtSeishi", "3000");
    SetText("txtSenJikankaku", "500");
    SetText("txtSenHutosa", "2");
    SetText("txtSenKaisu", "7");
    SetText("txtSenTeishi", "2000");
    SetText("txtKakomiSpd", "10");
    return;
  }
  SetText("txtSeishi", NumberBoxText(state.still_time));
  const double effect = ParseNumber(state.effect_mode).value_or(0);
  if (effect == 1) {
    const LineSweepParameters sweep = ReadLineSweepForDialog(program_.SettingsFile());
    SetText("txtSenJikankaku", std::to_string(sweep.sweep_interval));
    SetText("txtSenHutosa", std::to_string(sweep.line_thickness));
    SetText("txtSenKaisu", std::to_string(sweep.pass_count));
    SetText("txtSenTeishi", std::to_string(sweep.sweep_pause));
  } else if (effect == 2) {
    SetText("txtKakomiSpd", std::to_string(ReadFrameIntervalForDialog(program_.SettingsFile())));
  }
}

void SettingsDialog::RefreshAnswerLabels() {
  SetText("lblSeishiAns", AnswerLabelText(form_["txtSeishi"].text));
  SetText("lblSenJikankakuAns", AnswerLabelText(form_["txtSenJikankaku"].text));
  SetText("lblSenTeishiAns", AnswerLabelText(form_["txtSenTeishi"].text));
  SetText("lblKakomiSpdAns", AnswerLabelText(form_["txtKakomiSpd"].text));
}

void SettingsDialog::SetHorizontalExtent() {
  int widest = platform_.window.TextWidthTwips("");
  for (const std::string& item : form_["lstKabe"].items) {
    widest = std::max(widest, platform_.window.TextWidthTwips(item));
  }
  const double pixels = (widest + 100.0) / platform_.window.TwipsPerPixelX();
  platform_.window.SetHorizontalExtent("lstKabe", static_cast<int>(RoundHalfEven(pixels)));
}

}  // namespace velmo
