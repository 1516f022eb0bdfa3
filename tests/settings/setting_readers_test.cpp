// The typed readers: defaults, conversions, limits and read failures, start-up's and the
// dialog's, read from a real settings file.
#include "settings/setting_readers.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/failure.h"
#include "settings_test_folder.h"

namespace velmo::testing {
namespace {

template <typename T>
struct ReaderCase {
  const char* reader;
  T (*read)(Settings&);
  const char* section;
  const char* key;
  std::optional<std::string> stored;  // nullopt: the key is missing
  std::optional<T> expected;          // nullopt: a read failure
};

template <typename T>
std::string Describe(const std::optional<T>& value) {
  if (!value) return "a read failure";
  std::ostringstream text;
  text << '"' << *value << '"';
  return text.str();
}

class SettingReadersTest : public SettingsFolderTest {
 protected:
  template <typename T>
  void ExpectRead(const ReaderCase<T>& c) {
    const std::string header = "[" + Cp932(c.section) + "]\r\n";
    WriteSettingsFile(c.stored ? header + Cp932(c.key) + "=" + Cp932(*c.stored) + "\r\n"
                               : header + "other=1\r\n");
    SettingsStore store(files_, codec_, kSettingsPath);
    std::optional<T> got;
    try {
      got = c.read(store);
    } catch (const Failure&) {
      got.reset();
    }
    const std::string stored = c.stored ? "\"" + *c.stored + "\"" : "missing";
    EXPECT_EQ(got, c.expected) << c.reader << " of " << c.section << " " << c.key << " " << stored
                               << ": expected " << Describe(c.expected) << ", got "
                               << Describe(got);
  }
};

std::int32_t SaverSweepInterval(Settings& s) { return ReadLineSweepForSaver(s).sweep_interval; }
std::int32_t SaverThickness(Settings& s) { return ReadLineSweepForSaver(s).line_thickness; }
std::int32_t SaverPassCount(Settings& s) { return ReadLineSweepForSaver(s).pass_count; }
std::int32_t SaverSweepPause(Settings& s) { return ReadLineSweepForSaver(s).sweep_pause; }
std::int32_t DialogSweepInterval(Settings& s) { return ReadLineSweepForDialog(s).sweep_interval; }
std::int32_t DialogThickness(Settings& s) { return ReadLineSweepForDialog(s).line_thickness; }
std::int32_t DialogPassCount(Settings& s) { return ReadLineSweepForDialog(s).pass_count; }
std::int32_t DialogSweepPause(Settings& s) { return ReadLineSweepForDialog(s).sweep_pause; }

constexpr const char* kMode1 = "Mode1";
constexpr const char* kMode2 = "Mode2";
constexpr const char* kInterval = "時間間隔";
constexpr const char* kThickness = "線の太さ";
constexpr const char* kPasses = "線引き回数";
constexpr const char* kPause = "停止時間";
constexpr std::nullopt_t kFailure = std::nullopt;
constexpr std::nullopt_t kMissing = std::nullopt;

TEST_F(SettingReadersTest, without_a_file_every_reader_gives_its_default) {
  SettingsStore store(files_, codec_, "C:\\missing\\Velmo5.ini");
  EXPECT_EQ(ReadFolderSetting(store), "標準");
  EXPECT_EQ(ReadFolderName(store), "zzz");
  EXPECT_EQ(ReadEffectMode(store), "0");
  EXPECT_EQ(ReadFileKind(store), "bjg");
  EXPECT_EQ(ReadStillTime(store), 3000);
  EXPECT_EQ(ReadMouseMode(store), 0);
  EXPECT_EQ(ReadMovieSize(store), "Original");
  EXPECT_EQ(ReadWallpaperIndex(store), "off");
  const LineSweepParameters saver = ReadLineSweepForSaver(store);
  EXPECT_EQ(saver.sweep_interval, 500);
  EXPECT_EQ(saver.line_thickness, 2);
  EXPECT_EQ(saver.pass_count, 7);
  EXPECT_EQ(saver.sweep_pause, 2000);
  EXPECT_EQ(ReadFrameIntervalForSaver(store), 10);
  const LineSweepParameters dialog = ReadLineSweepForDialog(store);
  EXPECT_EQ(dialog.sweep_interval, 500);
  EXPECT_EQ(dialog.line_thickness, 2);
  EXPECT_EQ(dialog.pass_count, 7);
  EXPECT_EQ(dialog.sweep_pause, 200);
  EXPECT_EQ(ReadFrameIntervalForDialog(store), 10);
}

TEST_F(SettingReadersTest,
       whole_numbers_round_half_to_even_then_fit_the_field_then_lose_sign_then_cap) {
  const ReaderCase<std::int32_t> cases[] = {
      {"saver interval", SaverSweepInterval, kMode1, kInterval, kMissing, 500},
      {"saver interval", SaverSweepInterval, kMode1, kInterval, "", kFailure},
      {"saver interval", SaverSweepInterval, kMode1, kInterval, "   ", kFailure},
      {"saver interval", SaverSweepInterval, kMode1, kInterval, " 800 ", 800},
      {"saver interval", SaverSweepInterval, kMode1, kInterval, "-800", 800},
      {"saver interval", SaverSweepInterval, kMode1, kInterval, "+800", 800},
      {"saver interval", SaverSweepInterval, kMode1, kInterval, "2.5", 2},
      {"saver interval", SaverSweepInterval, kMode1, kInterval, "3.5", 4},
      {"saver interval", SaverSweepInterval, kMode1, kInterval, "-2.5", 2},
      {"saver interval", SaverSweepInterval, kMode1, kInterval, "800.4999", 800},
      {"saver interval", SaverSweepInterval, kMode1, kInterval, "10000", 10000},
      {"saver interval", SaverSweepInterval, kMode1, kInterval, "10001", 10000},
      {"saver interval", SaverSweepInterval, kMode1, kInterval, "12000", 10000},
      {"saver interval", SaverSweepInterval, kMode1, kInterval, "40000", 10000},
      {"saver interval", SaverSweepInterval, kMode1, kInterval, "2147483647", 10000},
      {"saver interval", SaverSweepInterval, kMode1, kInterval, "-2147483648", 10000},
      {"saver interval", SaverSweepInterval, kMode1, kInterval, "2147483648", kFailure},
      {"saver interval", SaverSweepInterval, kMode1, kInterval, "2147483647.5", kFailure},
      {"saver interval", SaverSweepInterval, kMode1, kInterval, "abc", kFailure},
      {"saver interval", SaverSweepInterval, kMode1, kInterval, "1e3", kFailure},
      {"saver interval", SaverSweepInterval, kMode1, kInterval, "8 00", kFailure},
      {"saver interval", SaverSweepInterval, kMode1, kInterval, "８００", kFailure},
      {"saver thickness", SaverThickness, kMode1, kThickness, kMissing, 2},
      {"saver thickness", SaverThickness, kMode1, kThickness, "2.5", 2},
      {"saver thickness", SaverThickness, kMode1, kThickness, "3.5", 4},
      {"saver thickness", SaverThickness, kMode1, kThickness, "-5", 5},
      {"saver thickness", SaverThickness, kMode1, kThickness, "0", 0},
      {"saver thickness", SaverThickness, kMode1, kThickness, "20", 20},
      {"saver thickness", SaverThickness, kMode1, kThickness, "32767", 32767},
      {"saver thickness", SaverThickness, kMode1, kThickness, "-32768", 32768},
      {"saver thickness", SaverThickness, kMode1, kThickness, "32767.5", kFailure},
      {"saver thickness", SaverThickness, kMode1, kThickness, "40000", kFailure},
      {"saver thickness", SaverThickness, kMode1, kThickness, "", kFailure},
      {"saver thickness", SaverThickness, kMode1, kThickness, "thick", kFailure},
      {"saver passes", SaverPassCount, kMode1, kPasses, kMissing, 7},
      {"saver passes", SaverPassCount, kMode1, kPasses, "7", 7},
      {"saver passes", SaverPassCount, kMode1, kPasses, "8", 7},
      {"saver passes", SaverPassCount, kMode1, kPasses, "9", 7},
      {"saver passes", SaverPassCount, kMode1, kPasses, "-3", 3},
      {"saver passes", SaverPassCount, kMode1, kPasses, "6.5", 6},
      {"saver passes", SaverPassCount, kMode1, kPasses, "32768", kFailure},
      {"saver passes", SaverPassCount, kMode1, kPasses, "", kFailure},
      {"saver pause", SaverSweepPause, kMode1, kPause, kMissing, 2000},
      {"saver pause", SaverSweepPause, kMode1, kPause, "-4000", 4000},
      {"saver pause", SaverSweepPause, kMode1, kPause, "40000", 40000},
      {"saver pause", SaverSweepPause, kMode1, kPause, "60000", 60000},
      {"saver pause", SaverSweepPause, kMode1, kPause, "60001", 60000},
      {"saver pause", SaverSweepPause, kMode1, kPause, "90000", 60000},
      {"saver pause", SaverSweepPause, kMode1, kPause, "", kFailure},
      {"saver pause", SaverSweepPause, kMode1, kPause, "3000000000", kFailure},
      {"saver frame interval", ReadFrameIntervalForSaver, kMode2, kInterval, kMissing, 10},
      {"saver frame interval", ReadFrameIntervalForSaver, kMode2, kInterval, "-20", 20},
      {"saver frame interval", ReadFrameIntervalForSaver, kMode2, kInterval, "1000", 1000},
      {"saver frame interval", ReadFrameIntervalForSaver, kMode2, kInterval, "1001", 1000},
      {"saver frame interval", ReadFrameIntervalForSaver, kMode2, kInterval, "1500", 1000},
      {"saver frame interval", ReadFrameIntervalForSaver, kMode2, kInterval, "40000", 1000},
      {"saver frame interval", ReadFrameIntervalForSaver, kMode2, kInterval, "-40000", 1000},
      {"saver frame interval", ReadFrameIntervalForSaver, kMode2, kInterval, "", kFailure},
      {"saver frame interval", ReadFrameIntervalForSaver, kMode2, kInterval, "fast", kFailure},
  };
  for (const auto& c : cases) ExpectRead(c);
}

TEST_F(SettingReadersTest, the_dialog_caps_at_6000_and_pauses_200_by_default) {
  const ReaderCase<std::int32_t> cases[] = {
      {"dialog interval", DialogSweepInterval, kMode1, kInterval, "6000", 6000},
      {"dialog interval", DialogSweepInterval, kMode1, kInterval, "6001", 6000},
      {"dialog interval", DialogSweepInterval, kMode1, kInterval, "8000", 6000},
      {"dialog interval", DialogSweepInterval, kMode1, kInterval, "40000", 6000},
      {"dialog interval", DialogSweepInterval, kMode1, kInterval, "-8000", 6000},
      {"dialog interval", DialogSweepInterval, kMode1, kInterval, "5999.5", 6000},
      {"dialog interval", DialogSweepInterval, kMode1, kInterval, "", kFailure},
      {"dialog pause", DialogSweepPause, kMode1, kPause, kMissing, 200},
      {"dialog pause", DialogSweepPause, kMode1, kPause, "6000", 6000},
      {"dialog pause", DialogSweepPause, kMode1, kPause, "6001", 6000},
      {"dialog pause", DialogSweepPause, kMode1, kPause, "7000", 6000},
      {"dialog pause", DialogSweepPause, kMode1, kPause, "60000", 6000},
      {"dialog pause", DialogSweepPause, kMode1, kPause, "-60000", 6000},
      {"dialog pause", DialogSweepPause, kMode1, kPause, "-300", 300},
      {"dialog pause", DialogSweepPause, kMode1, kPause, "x", kFailure},
      {"dialog thickness", DialogThickness, kMode1, kThickness, "0", 0},
      {"dialog thickness", DialogThickness, kMode1, kThickness, "20", 20},
      {"dialog thickness", DialogThickness, kMode1, kThickness, "3.5", 4},
      {"dialog thickness", DialogThickness, kMode1, kThickness, "32767", 32767},
      {"dialog thickness", DialogThickness, kMode1, kThickness, "32768", kFailure},
      {"dialog passes", DialogPassCount, kMode1, kPasses, "7", 7},
      {"dialog passes", DialogPassCount, kMode1, kPasses, "8", 7},
      {"dialog passes", DialogPassCount, kMode1, kPasses, "9", 7},
      {"dialog passes", DialogPassCount, kMode1, kPasses, "32768", kFailure},
      {"dialog frame interval", ReadFrameIntervalForDialog, kMode2, kInterval, "1000", 1000},
      {"dialog frame interval", ReadFrameIntervalForDialog, kMode2, kInterval, "1001", 1000},
      {"dialog frame interval", ReadFrameIntervalForDialog, kMode2, kInterval, "1500", 1000},
      {"dialog frame interval", ReadFrameIntervalForDialog, kMode2, kInterval, "40000", 1000},
      {"dialog frame interval", ReadFrameIntervalForDialog, kMode2, kInterval, kMissing, 10},
  };
  for (const auto& c : cases) ExpectRead(c);
}

TEST_F(SettingReadersTest, the_effect_mode_is_a_16_bit_whole_number_given_back_as_decimal_text) {
  const ReaderCase<std::string> cases[] = {
      {"effect", ReadEffectMode, "Velmo5", "画像処理", kMissing, "0"},
      {"effect", ReadEffectMode, "Velmo5", "画像処理", "2.0", "2"},
      {"effect", ReadEffectMode, "Velmo5", "画像処理", "2.5", "2"},
      {"effect", ReadEffectMode, "Velmo5", "画像処理", "1.5", "2"},
      {"effect", ReadEffectMode, "Velmo5", "画像処理", " 1 ", "1"},
      {"effect", ReadEffectMode, "Velmo5", "画像処理", "+99", "99"},
      {"effect", ReadEffectMode, "Velmo5", "画像処理", "-3", "-3"},
      {"effect", ReadEffectMode, "Velmo5", "画像処理", "-0.4", "0"},
      {"effect", ReadEffectMode, "Velmo5", "画像処理", "007", "7"},
      {"effect", ReadEffectMode, "Velmo5", "画像処理", "32768", kFailure},
      {"effect", ReadEffectMode, "Velmo5", "画像処理", "-32769", kFailure},
      {"effect", ReadEffectMode, "Velmo5", "画像処理", "", kFailure},
      {"effect", ReadEffectMode, "Velmo5", "画像処理", "線", kFailure},
  };
  for (const auto& c : cases) ExpectRead(c);
}

TEST_F(SettingReadersTest, text_settings_take_their_defaults_and_letter_case_rules) {
  const ReaderCase<std::string> cases[] = {
      {"folder", ReadFolderSetting, "Velmo5", "フォルダのパス", kMissing, "標準"},
      {"folder", ReadFolderSetting, "Velmo5", "フォルダのパス", "", "標準"},
      {"folder", ReadFolderSetting, "Velmo5", "フォルダのパス", " C:\\写真\\ ", "C:\\写真\\"},
      {"folder name", ReadFolderName, "Velmo5", "画像フォルダ", kMissing, "zzz"},
      {"folder name", ReadFolderName, "Velmo5", "画像フォルダ", "", "zzz"},
      {"folder name", ReadFolderName, "Velmo5", "画像フォルダ", "絵", "絵"},
      {"file kind", ReadFileKind, "Velmo5", "拡張子", kMissing, "bjg"},
      {"file kind", ReadFileKind, "Velmo5", "拡張子", "", "bjg"},
      {"file kind", ReadFileKind, "Velmo5", "拡張子", "jpg", "jpg"},
      {"file kind", ReadFileKind, "Velmo5", "拡張子", "BMP", "BMP"},
      {"file kind", ReadFileKind, "Velmo5", "拡張子", "GiF", "GiF"},
      {"file kind", ReadFileKind, "Velmo5", "拡張子", "movie", "mov"},
      {"file kind", ReadFileKind, "Velmo5", "拡張子", "bmp画像", "bmp"},
      {"file kind", ReadFileKind, "Velmo5", "拡張子", "jpeg", "bjg"},
      {"file kind", ReadFileKind, "Velmo5", "拡張子", "bm", "bjg"},
      {"file kind", ReadFileKind, "Velmo5", "拡張子", "ｂｍｐ", "bjg"},
      {"file kind", ReadFileKind, "Velmo5", "拡張子", "画bmp", "bjg"},
      {"movie size", ReadMovieSize, "Velmo5", "Movie Size", kMissing, "Original"},
      {"movie size", ReadMovieSize, "Velmo5", "Movie Size", "", ""},
      {"movie size", ReadMovieSize, "Velmo5", "Movie Size", "double", "double"},
      {"wallpaper index", ReadWallpaperIndex, "壁紙", "壁紙番号", kMissing, "off"},
      {"wallpaper index", ReadWallpaperIndex, "壁紙", "壁紙番号", "OFF", "OFF"},
      {"wallpaper index", ReadWallpaperIndex, "壁紙", "壁紙番号", "3.5", "3.5"},
      {"wallpaper index", ReadWallpaperIndex, "壁紙", "壁紙番号", "", ""},
  };
  for (const auto& c : cases) ExpectRead(c);
}

TEST_F(SettingReadersTest, the_mouse_is_ignored_only_for_the_word_mushi) {
  const ReaderCase<std::int16_t> cases[] = {
      {"mouse", ReadMouseMode, "Velmo5", "マウス", kMissing, 0},
      {"mouse", ReadMouseMode, "Velmo5", "マウス", "", 0},
      {"mouse", ReadMouseMode, "Velmo5", "マウス", "無視", 1},
      {"mouse", ReadMouseMode, "Velmo5", "マウス", " 無視\t", 1},
      {"mouse", ReadMouseMode, "Velmo5", "マウス", "無視する", 0},
      {"mouse", ReadMouseMode, "Velmo5", "マウス", "感知", 0},
      {"mouse", ReadMouseMode, "Velmo5", "マウス", "ignore", 0},
  };
  for (const auto& c : cases) ExpectRead(c);
}

TEST_F(SettingReadersTest,
       still_time_keeps_fractions_loses_its_sign_and_is_capped_at_sixty_seconds) {
  const ReaderCase<double> cases[] = {
      {"still time", ReadStillTime, "Velmo5", "表示時間", kMissing, 3000},
      {"still time", ReadStillTime, "Velmo5", "表示時間", "", 3000},
      {"still time", ReadStillTime, "Velmo5", "表示時間", "  ", 3000},
      {"still time", ReadStillTime, "Velmo5", "表示時間", "-4000", 4000},
      {"still time", ReadStillTime, "Velmo5", "表示時間", "90000", 60000},
      {"still time", ReadStillTime, "Velmo5", "表示時間", "60000.5", 60000},
      {"still time", ReadStillTime, "Velmo5", "表示時間", "1234.5", 1234.5},
      {"still time", ReadStillTime, "Velmo5", "表示時間", "+.5", 0.5},
      {"still time", ReadStillTime, "Velmo5", "表示時間", " 250 ", 250},
      {"still time", ReadStillTime, "Velmo5", "表示時間", "1" + std::string(400, '0'), 60000},
      {"still time", ReadStillTime, "Velmo5", "表示時間", "abc", kFailure},
      {"still time", ReadStillTime, "Velmo5", "表示時間", "1e3", kFailure},
      {"still time", ReadStillTime, "Velmo5", "表示時間", "3,000", kFailure},
  };
  for (const auto& c : cases) ExpectRead(c);
}

// Records the keys read, in order, and reads nothing.
class KeyRecorder : public Settings {
 public:
  std::string ReadSetting(std::string_view section, std::string_view key,
                          std::string_view default_value) override {
    keys.push_back(std::string(section) + " " + std::string(key));
    return std::string(default_value);
  }
  bool WriteSetting(std::string_view, std::string_view, std::string_view) override {
    ADD_FAILURE() << "a reader wrote a setting";
    return false;
  }
  void BeginWriteGroup() override { ADD_FAILURE() << "a reader began a write group"; }
  bool CommitWriteGroup() override {
    ADD_FAILURE() << "a reader committed a write group";
    return false;
  }
  bool HoldsExactly(std::string_view) override {
    ADD_FAILURE() << "a reader asked whether a text converts";
    return false;
  }
  std::vector<std::string> keys;
};

TEST(SettingReaders, the_line_sweep_keys_are_read_in_their_order) {
  const std::vector<std::string> expected = {"Mode1 時間間隔", "Mode1 線の太さ", "Mode1 線引き回数",
                                             "Mode1 停止時間"};
  KeyRecorder saver;
  ReadLineSweepForSaver(saver);
  EXPECT_EQ(saver.keys, expected);
  KeyRecorder dialog;
  ReadLineSweepForDialog(dialog);
  EXPECT_EQ(dialog.keys, expected);
}

TEST_F(SettingReadersTest, a_read_failure_names_the_setting_and_its_text) {
  WriteSettingsFile("[Mode1]\r\n" + Cp932("線の太さ") + "=thick\r\n");
  SettingsStore store(files_, codec_, kSettingsPath);
  try {
    ReadLineSweepForSaver(store);
    ADD_FAILURE() << "expected a read failure, got a value";
  } catch (const Failure& failure) {
    const std::string reason = failure.what();
    EXPECT_NE(reason.find("線の太さ"), std::string::npos) << "got: " << reason;
    EXPECT_NE(reason.find("thick"), std::string::npos) << "got: " << reason;
  }
}

}  // namespace
}  // namespace velmo::testing
