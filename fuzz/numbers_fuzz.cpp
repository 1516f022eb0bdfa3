// The number parser: ParseNumber takes exactly decimal text with an optional sign and fraction
// and gives the nearest double; ParseWhole is RoundHalfEven of that within the field; and every
// typed settings reader, given the text as its key's value in a settings file, fails exactly
// when the text is no number of its field and otherwise gives the number its limits make of it.
//
// Input: the text.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "core/failure.h"
#include "core/numbers.h"
#include "fuzz_check.h"
#include "fuzz_codec.h"
#include "memory_settings_file.h"
#include "settings/setting_keys.h"
#include "settings/setting_readers.h"
#include "settings/settings_store.h"

namespace velmo::fuzz {
namespace {

constexpr const char* kPath = "C:\\velmo\\zzz\\Velmo5.ini";

std::string ShownNumber(std::optional<double> number) {
  if (!number) return "no number";
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, *number);
  return std::string(text, result.ptr);
}

std::string ShownWhole(std::optional<std::int64_t> whole) {
  return whole ? std::to_string(*whole) : "a read failure";
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Sign, digits, at most one point among them, at least one digit, nothing else.
bool IsDecimal(std::string_view text) {
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  std::size_t digits = 0;
  while (at < text.size() && IsDigit(text[at])) ++at, ++digits;
  if (at < text.size() && text[at] == '.') {
    ++at;
    while (at < text.size() && IsDigit(text[at])) ++at, ++digits;
  }
  return at == text.size() && digits > 0;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The nearest double of decimal text, read by the standard library's own correctly rounding
// reader; too large a magnitude may give infinity and too small one zero or a subnormal.
void RequireNearestDouble(std::string_view text, double got) {
  const bool negative = !text.empty() && text[0] == '-';
  const std::string_view unsigned_text =
      !text.empty() && (text[0] == '+' || text[0] == '-') ? text.substr(1) : text;
  double magnitude = 0;
  const auto result =
      std::from_chars(unsigned_text.data(), unsigned_text.data() + unsigned_text.size(), magnitude,
                      std::chars_format::fixed);
  if (result.ec == std::errc::result_out_of_range) {
    const bool beyond = std::isinf(got) || std::fabs(got) < std::numeric_limits<double>::min();
    if (!beyond || std::signbit(got) != negative) {
      Broken(Shown(text) + " lies beyond the doubles: expected an infinity, zero or subnormal " +
             "of its sign, got " + ShownNumber(got));
    }
    return;
  }
  if (result.ec != std::errc() || result.ptr != unsigned_text.data() + unsigned_text.size()) {
    Broken(Shown(text) + " was taken by ParseNumber but not by std::from_chars");
  }
  const double expected = negative ? -magnitude : magnitude;
  if (!SameBits(got, expected)) {
    Broken(Shown(text) + ": expected " + ShownNumber(expected) + ", got " + ShownNumber(got));
  }
}

// Under the default rounding mode nearbyint rounds halves to even.
void RequireHalfEven(double value) {
  const double got = RoundHalfEven(value);
  const double expected = std::nearbyint(value);
  if (!(SameBits(got, expected) || (got == expected && got == 0) ||
        (std::isnan(got) && std::isnan(expected)))) {
    Broken("RoundHalfEven(" + ShownNumber(value) + "): expected " + ShownNumber(expected) +
           ", got " + ShownNumber(got));
  }
}

std::optional<std::int64_t> ExpectedWhole(std::optional<double> number, WholeWidth width) {
  if (!number) return std::nullopt;
  const double whole = RoundHalfEven(*number);
  const double low = width == WholeWidth::k16 ? -32768.0 : -2147483648.0;
  const double high = width == WholeWidth::k16 ? 32767.0 : 2147483647.0;
  if (!(whole >= low && whole <= high)) return std::nullopt;
  return static_cast<std::int64_t>(whole);
}

void RequireWholeAgrees(std::string_view text, std::optional<double> number) {
  for (const WholeWidth width : {WholeWidth::k16, WholeWidth::k32}) {
    const std::optional<std::int32_t> got = ParseWhole(text, width);
    const std::optional<std::int64_t> expected = ExpectedWhole(number, width);
    if (got.has_value() != expected.has_value() || (got && *got != *expected)) {
      Broken("ParseWhole(" + Shown(text) + ", " + (width == WholeWidth::k16 ? "16" : "32") +
             " bits): expected " + ShownWhole(expected) + ", got " +
             (got ? std::to_string(*got) : "no number"));
    }
  }
}

// A settings store over a file of one section holding one key with the value.
class OneKeyFile {
 public:
  OneKeyFile(const char* section, const char* key, std::string_view value)
      : files_("[" + Codec().ToCp932(section) + "]\r\n" + Codec().ToCp932(key) + "=" +
               std::string(value) + "\r\n"),
        store_(files_, Codec(), kPath) {}
  SettingsStore& Store() { return store_; }

 private:
  MemorySettingsFile files_;
  SettingsStore store_;
};

// A whole-number reader: its key, its field, the largest magnitude it gives and the key's
// field as one reader returns it.
struct WholeReader {
  const char* name;
  const char* section;
  const char* key;
  WholeWidth width;
  std::int64_t limit;
  std::int32_t (*read)(Settings&);
};

constexpr std::int64_t kNoLimit = std::numeric_limits<std::int32_t>::max();

const WholeReader kWholeReaders[] = {
    {"saver sweep interval", keys::kLineSweepSection, keys::kSweepInterval, WholeWidth::k32, 10000,
     [](Settings& s) { return ReadLineSweepForSaver(s).sweep_interval; }},
    {"dialog sweep interval", keys::kLineSweepSection, keys::kSweepInterval, WholeWidth::k32, 6000,
     [](Settings& s) { return ReadLineSweepForDialog(s).sweep_interval; }},
    {"saver line thickness", keys::kLineSweepSection, keys::kLineThickness, WholeWidth::k16,
     kNoLimit, [](Settings& s) { return ReadLineSweepForSaver(s).line_thickness; }},
    {"dialog line thickness", keys::kLineSweepSection, keys::kLineThickness, WholeWidth::k16,
     kNoLimit, [](Settings& s) { return ReadLineSweepForDialog(s).line_thickness; }},
    {"saver pass count", keys::kLineSweepSection, keys::kPassCount, WholeWidth::k16, 7,
     [](Settings& s) { return ReadLineSweepForSaver(s).pass_count; }},
    {"dialog pass count", keys::kLineSweepSection, keys::kPassCount, WholeWidth::k16, 7,
     [](Settings& s) { return ReadLineSweepForDialog(s).pass_count; }},
    {"saver sweep pause", keys::kLineSweepSection, keys::kSweepPause, WholeWidth::k32, 60000,
     [](Settings& s) { return ReadLineSweepForSaver(s).sweep_pause; }},
    {"dialog sweep pause", keys::kLineSweepSection, keys::kSweepPause, WholeWidth::k32, 6000,
     [](Settings& s) { return ReadLineSweepForDialog(s).sweep_pause; }},
    {"saver frame interval", keys::kSurroundSection, keys::kFrameInterval, WholeWidth::k32, 1000,
     ReadFrameIntervalForSaver},
    {"dialog frame interval", keys::kSurroundSection, keys::kFrameInterval, WholeWidth::k32, 1000,
     ReadFrameIntervalForDialog},
};

template <typename Result, typename Read>
std::optional<Result> ReadOrFailure(Read read) {
  try {
    return read();
  } catch (const Failure&) {
    return std::nullopt;
  }
}

// Bytes the code page 932 codec gives back unchanged and the store neither trims nor unquotes.
bool IsPlainValue(std::string_view value) {
  if (value.empty() || value.size() > 255) return false;
  for (const char c : value) {
    if (c <= ' ' || c > '}' || c == '"' || c == '\'' || c == '\\') return false;
  }
  return true;
}

// The text the readers see of the value, which must be the value itself when nothing about it
// is trimmed, cut or converted.
std::string SeenText(std::string_view value) {
  OneKeyFile file(keys::kMainSection, keys::kStillTime, value);
  const std::string seen = file.Store().ReadSetting(keys::kMainSection, keys::kStillTime, "");
  if (IsPlainValue(value) && seen != value) {
    Broken("the store read the value " + Shown(value) + " as " + Shown(seen));
  }
  return seen;
}

void CheckReaders(std::string_view value) {
  const std::string seen = SeenText(value);
  const std::optional<double> number = ParseNumber(seen);
  const std::string what = "the value " + Shown(value) + " read as " + Shown(seen);

  for (const WholeReader& reader : kWholeReaders) {
    OneKeyFile file(reader.section, reader.key, value);
    const std::optional<std::int64_t> got =
        ReadOrFailure<std::int64_t>([&] { return reader.read(file.Store()); });
    std::optional<std::int64_t> expected = ExpectedWhole(number, reader.width);
    if (expected) expected = std::min(std::abs(*expected), reader.limit);
    if (got != expected) {
      Broken(std::string(reader.name) + " of " + what + ": expected " + ShownWhole(expected) +
             ", got " + ShownWhole(got));
    }
  }

  OneKeyFile effect_file(keys::kMainSection, keys::kEffect, value);
  const std::optional<std::string> effect =
      ReadOrFailure<std::string>([&] { return ReadEffectMode(effect_file.Store()); });
  const std::optional<std::int64_t> effect_number = ExpectedWhole(number, WholeWidth::k16);
  const std::optional<std::string> expected_effect =
      effect_number ? std::optional<std::string>(std::to_string(*effect_number)) : std::nullopt;
  if (effect != expected_effect) {
    Broken("effect mode of " + what + ": expected " +
           (expected_effect ? *expected_effect : "a read failure") + ", got " +
           (effect ? *effect : "a read failure"));
  }

  OneKeyFile still_file(keys::kMainSection, keys::kStillTime, value);
  const std::optional<double> still =
      ReadOrFailure<double>([&] { return ReadStillTime(still_file.Store()); });
  // An empty value stands for the default still time.
  const std::optional<double> expected_still =
      seen.empty() ? std::optional<double>(3000)
      : number     ? std::optional<double>(std::min(std::fabs(*number), 60000.0))
                   : std::nullopt;
  if (still.has_value() != expected_still.has_value() ||
      (still && !SameBits(*still, *expected_still))) {
    Broken("still time of " + what + ": expected " + ShownNumber(expected_still) + ", got " +
           ShownNumber(still));
  }
}

}  // namespace
}  // namespace velmo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velmo::fuzz;
  const std::string_view text = AsText(data, size);

  const std::optional<double> number = velmo::ParseNumber(text);
  if (number.has_value() != IsDecimal(text)) {
    Broken(Shown(text) + ": expected " + (IsDecimal(text) ? "a number" : "no number") + ", got " +
           ShownNumber(number));
  }
  if (number) {
    RequireNearestDouble(text, *number);
    RequireHalfEven(*number);
  }
  RequireWholeAgrees(text, number);
  if (size >= sizeof(double)) {
    double any = 0;
    std::memcpy(&any, data, sizeof any);
    RequireHalfEven(any);
  }

  CheckReaders(text.substr(0, text.find_first_of("\r\n")));
  return 0;
}
