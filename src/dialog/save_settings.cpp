// SAVE: every choice of the dialog, the checked number boxes, the saver's file list and the
// wallpaper list, written as one group so the settings file is rewritten once, each path in a
// form the settings file can hold; a save that did not reach the disk is said.
#include <optional>

#include "core/numbers.h"
#include "core/text.h"
#include "dialog/saved_path.h"
#include "dialog/settings_dialog.h"
#include "settings/setting_keys.h"

namespace velmo {
namespace {

struct NumberBoxRule {
  const char* box;
  const char* default_text;
  std::optional<double> warning_above;
  const char* warning;
  double upper_limit;
  const char* rejection;
  bool at_least_one;
};

constexpr const char* kNotANumber = "半角数字のみ受け付けております｡";
constexpr const char* kTooLarge = "あまり大きい数値はお勧めできません。";
constexpr const char* kSlowSurround = "画像の展開がとても遅くなります。覚悟して下さい。";
constexpr const char* kBelowOne = "１が最小値です。";

const NumberBoxRule kNumberBoxRules[] = {
    {"txtSeishi", "3000", 30000, kTooLarge, 60000, "やっぱり、６００００より上は認められません。却下します。", false},
    {"txtSenJikankaku", "500", 3000, kTooLarge, 10000, "やっぱり、１００００より上は認められません。却下します。", false},
    {"txtSenHutosa", "2", std::nullopt, "", 16, "１６が最大値です。", true},
    {"txtSenKaisu", "7", std::nullopt, "", 7, "７が最大値です。", false},
    {"txtSenTeishi", "2000", 10000, kTooLarge, 60000, "やっぱり、６００００より上は認められません。却下します。", false},
    {"txtKakomiSpd", "10", 100, kSlowSurround, 1000, "やっぱり、１０００より上は認められません。却下します。", false},
};

std::string NumberText(double value) { return std::to_string(static_cast<long long>(value)); }

}  // namespace

void SettingsDialog::ValidateNumberBoxes() {
  for (const NumberBoxRule& rule : kNumberBoxRules) SetText(rule.box, std::string(TrimBlanks(form_[rule.box].text)));
  for (const NumberBoxRule& rule : kNumberBoxRules) {
    if (!ParseNumber(form_[rule.box].text)) {
      ShowMessage(kNotANumber);
      SetText(rule.box, rule.default_text);
    }
    const double number = *ParseNumber(form_[rule.box].text);
    if (rule.warning_above && number > *rule.warning_above) ShowMessage(rule.warning);
    if (number > rule.upper_limit) {
      ShowMessage(rule.rejection);
      SetText(rule.box, NumberText(rule.upper_limit));
    }
    if (rule.at_least_one && *ParseNumber(form_[rule.box].text) < 1) {
      ShowMessage(kBelowOne);
      SetText(rule.box, "1");
    }
  }
}

void SettingsDialog::SaveClick() {
  RuntimeState& state = program_.State();
  Settings& settings = program_.SettingsFile();
  const auto saved = [&](const std::string& path) { return SavedPath(settings, platform_.browsing, path); };
  settings.BeginWriteGroup();

  if (Selected("Option1")) {
    SetText("Text1", state.application_folder + "\\" + form_["Text2"].text + "\\");
    settings.WriteSetting(keys::kMainSection, keys::kFolderPath, keys::kStandardFolder);
  } else {
    settings.WriteSetting(keys::kMainSection, keys::kFolderPath, saved(form_["Text1"].text));
  }
  settings.WriteSetting(keys::kMainSection, keys::kFolderName,
                        SavedRelativePath(settings, platform_.browsing, state.application_folder, form_["Text2"].text));
  settings.WriteSetting(keys::kMainSection, keys::kFileKind,
                        Selected("Option3")   ? "bjg"
                        : Selected("Option4") ? "bmp"
                        : Selected("Option5") ? "jpg"
                        : Selected("Option6") ? "gif"
                                              : "mov");
  settings.WriteSetting(keys::kMainSection, keys::kMouse, Selected("Option7") ? "感知" : "無視");
  const DialogControl& effects = form_["Combo1"];
  const std::string& effect = effects.text;
  settings.WriteSetting(keys::kMainSection, keys::kEffect,
                        effect == effects.items[1]   ? "1"
                        : effect == effects.items[2] ? "2"
                        : effect == "消さない"       ? "99"
                                                     : "0");
  settings.WriteSetting(keys::kMainSection, keys::kMovieSize,
                        Selected("OptsD")    ? "Double"
                        : Selected("Opts16") ? "1/16"
                        : Selected("Opts4")  ? "1/4"
                        : Selected("OptsH")  ? "Half"
                        : Selected("OptsF")  ? "Full"
                                             : "Original");

  ValidateNumberBoxes();
  settings.WriteSetting(keys::kMainSection, keys::kStillTime, form_["txtSeishi"].text);
  settings.WriteSetting(keys::kLineSweepSection, keys::kSweepInterval, form_["txtSenJikankaku"].text);
  settings.WriteSetting(keys::kLineSweepSection, keys::kLineThickness, form_["txtSenHutosa"].text);
  settings.WriteSetting(keys::kLineSweepSection, keys::kPassCount, form_["txtSenKaisu"].text);
  settings.WriteSetting(keys::kLineSweepSection, keys::kSweepPause, form_["txtSenTeishi"].text);
  settings.WriteSetting(keys::kSurroundSection, keys::kFrameInterval, form_["txtKakomiSpd"].text);

  const std::vector<std::string>& files = form_["File2"].items;
  for (std::size_t i = 0; i < files.size(); ++i) {
    settings.WriteSetting(keys::kPathSection, std::to_string(i), saved(form_["Text1"].text + files[i]));
  }
  settings.WriteSetting(keys::kPathSection, std::to_string(files.size()), "");

  const std::vector<std::string>& wallpapers = form_["lstKabe"].items;
  for (std::size_t i = 0; i < wallpapers.size(); ++i) {
    settings.WriteSetting(keys::kWallpaperSection, std::to_string(i), saved(wallpapers[i]));
  }
  settings.WriteSetting(keys::kWallpaperSection, std::to_string(wallpapers.size()), "");
  settings.WriteSetting(keys::kWallpaperSection, keys::kWallpaperIndex, Selected("OptKabeOn") ? "0" : "off");

  RefreshAnswerLabels();

  const bool changer_on = state.wallpaper_index != keys::kWallpaperOff;
  if (changer_on) settings.WriteSetting(keys::kWallpaperSection, keys::kWallpaperIndex, state.wallpaper_index);
  if (!settings.CommitWriteGroup()) {
    ShowMessage(std::string(kSaveFailedMessage) + "\r\n" + state.settings_dir + state.settings_file_name);
  }
  if (changer_on) SetWallpaper(CurrentWallpaperItem(), "0");
}

}  // namespace velmo
