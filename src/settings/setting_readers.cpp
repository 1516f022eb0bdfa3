// Defaults, conversions and limits of every setting the program reads.
#include "settings/setting_readers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string_view>

#include "core/failure.h"
#include "core/numbers.h"
#include "core/text.h"
#include "settings/setting_keys.h"

namespace velmo {
namespace {

constexpr std::int32_t kNoLimit = std::numeric_limits<std::int32_t>::max();

// A whole-number key read as its magnitude, capped.
struct WholeSetting {
  const char* section;
  const char* key;
  const char* default_text;
  WholeWidth width;
  std::int32_t limit;
};

constexpr WholeSetting kSaverSweepInterval{keys::kLineSweepSection, keys::kSweepInterval, "500",
                                           WholeWidth::k32, 10000};
constexpr WholeSetting kDialogSweepInterval{keys::kLineSweepSection, keys::kSweepInterval, "500",
                                            WholeWidth::k32, 6000};
constexpr WholeSetting kLineThickness{keys::kLineSweepSection, keys::kLineThickness, "2",
                                      WholeWidth::k16, kNoLimit};
constexpr WholeSetting kPassCount{keys::kLineSweepSection, keys::kPassCount, "7", WholeWidth::k16,
                                  7};
constexpr WholeSetting kSaverSweepPause{keys::kLineSweepSection, keys::kSweepPause, "2000",
                                        WholeWidth::k32, 60000};
constexpr WholeSetting kDialogSweepPause{keys::kLineSweepSection, keys::kSweepPause, "200",
                                         WholeWidth::k32, 6000};
constexpr WholeSetting kFrameInterval{keys::kSurroundSection, keys::kFrameInterval, "10",
                                      WholeWidth::k32, 1000};

constexpr double kStillTimeDefault = 3000;
constexpr double kStillTimeLimit = 60000;

std::string Where(const char* section, const char* key) { return std::string(section) + " " + key; }

std::int32_t ReadWhole(Settings& settings, const char* section, const char* key,
                       const char* default_text, WholeWidth width) {
  const std::string text = settings.ReadSetting(section, key, default_text);
  if (text.empty()) throw Failure(Where(section, key) + ": empty value");
  const std::optional<std::int32_t> whole = ParseWhole(text, width);
  if (!whole) {
    const char* bits = width == WholeWidth::k16 ? "16" : "32";
    throw Failure(Where(section, key) + ": \"" + text + "\" is no " + bits + "-bit whole number");
  }
  return *whole;
}

std::int32_t ReadLimitedMagnitude(Settings& settings, const WholeSetting& setting) {
  // Widened first: the magnitude of the lowest 32-bit number does not fit 32 bits.
  const std::int64_t magnitude = std::abs(static_cast<std::int64_t>(
      ReadWhole(settings, setting.section, setting.key, setting.default_text, setting.width)));
  return static_cast<std::int32_t>(std::min<std::int64_t>(magnitude, setting.limit));
}

LineSweepParameters ReadLineSweep(Settings& settings, const WholeSetting& interval,
                                  const WholeSetting& pause) {
  LineSweepParameters parameters;
  parameters.sweep_interval = ReadLimitedMagnitude(settings, interval);
  parameters.line_thickness = ReadLimitedMagnitude(settings, kLineThickness);
  parameters.pass_count = ReadLimitedMagnitude(settings, kPassCount);
  parameters.sweep_pause = ReadLimitedMagnitude(settings, pause);
  return parameters;
}

std::string ReadWithEmptyDefault(Settings& settings, const char* key, const char* default_text) {
  std::string text = settings.ReadSetting(keys::kMainSection, key, default_text);
  return text.empty() ? std::string(default_text) : text;
}

// The first count UTF-8 characters of the text, or all of it when it is shorter.
std::string_view FirstCharacters(std::string_view text, std::size_t count) {
  std::size_t end = 0;
  for (std::size_t character = 0; character < count && end < text.size(); ++character) {
    end += Utf8CharacterLength(text.substr(end));
  }
  return text.substr(0, end);
}

}  // namespace

std::string ReadFolderSetting(Settings& settings) {
  return ReadWithEmptyDefault(settings, keys::kFolderPath, keys::kStandardFolder);
}

std::string ReadFolderName(Settings& settings) {
  return ReadWithEmptyDefault(settings, keys::kFolderName, "zzz");
}

std::string ReadEffectMode(Settings& settings) {
  return std::to_string(
      ReadWhole(settings, keys::kMainSection, keys::kEffect, "0", WholeWidth::k16));
}

std::string ReadFileKind(Settings& settings) {
  constexpr const char* kMixedKinds = "bjg";
  const std::string stored = settings.ReadSetting(keys::kMainSection, keys::kFileKind, kMixedKinds);
  const std::string_view head = FirstCharacters(stored, 3);
  for (const char* kind : {"bmp", "jpg", "gif", "mov"}) {
    if (EqualsIgnoringCase(head, kind)) return std::string(head);
  }
  return kMixedKinds;
}

double ReadStillTime(Settings& settings) {
  const std::string text = settings.ReadSetting(keys::kMainSection, keys::kStillTime, "3000");
  if (text.empty()) return kStillTimeDefault;
  const std::optional<double> number = ParseNumber(text);
  if (!number) {
    throw Failure(Where(keys::kMainSection, keys::kStillTime) + ": \"" + text + "\" is no number");
  }
  return std::min(std::fabs(*number), kStillTimeLimit);
}

std::int16_t ReadMouseMode(Settings& settings) {
  // An empty value stands for "感知", which like every text but "無視" watches the mouse.
  const std::string text = settings.ReadSetting(keys::kMainSection, keys::kMouse, "感知");
  return EqualsIgnoringCase(text, "無視") ? 1 : 0;
}

std::string ReadMovieSize(Settings& settings) {
  return settings.ReadSetting(keys::kMainSection, keys::kMovieSize, "Original");
}

std::string ReadWallpaperIndex(Settings& settings) {
  return settings.ReadSetting(keys::kWallpaperSection, keys::kWallpaperIndex, keys::kWallpaperOff);
}

LineSweepParameters ReadLineSweepForSaver(Settings& settings) {
  return ReadLineSweep(settings, kSaverSweepInterval, kSaverSweepPause);
}

std::int32_t ReadFrameIntervalForSaver(Settings& settings) {
  return ReadLimitedMagnitude(settings, kFrameInterval);
}

LineSweepParameters ReadLineSweepForDialog(Settings& settings) {
  return ReadLineSweep(settings, kDialogSweepInterval, kDialogSweepPause);
}

std::int32_t ReadFrameIntervalForDialog(Settings& settings) {
  return ReadLimitedMagnitude(settings, kFrameInterval);
}

}  // namespace velmo
