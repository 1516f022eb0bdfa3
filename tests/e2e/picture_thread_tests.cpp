// Pictures read off the window's thread and ahead of their turn: a key during a long decode ends
// the run without waiting for it, and a file written again after its read ahead shows as it is
// at its turn.
#include <cstdio>

#include "e2e/dialog_driving.h"
#include "e2e/saver_run.h"

namespace velmo::e2e {
namespace {

constexpr Rgb kRed{0xE0, 0x20, 0x20};
constexpr Rgb kGreen{0x20, 0xC0, 0x40};
constexpr Rgb kBlue{0x20, 0x40, 0xE0};
constexpr Rgb kYellow{0xE0, 0xC0, 0x20};

std::string LastOps(const std::vector<TraceEntry>& trace, std::size_t count) {
  std::string ops;
  for (std::size_t i = trace.size() > count ? trace.size() - count : 0; i < trace.size(); ++i) {
    ops += (ops.empty() ? "" : " ") + trace[i].Op();
  }
  return ops;
}

// The fixture decodes for about a second under Wine; the key comes at its start.
void AKeyDuringALongDecodeEndsTheRunAtOnce(const Environment& environment) {
  AppFolder folder(environment, "a_key_during_a_long_decode_ends_the_run_at_once");
  folder.CopyFixture(environment, L"huge.jpg");
  folder.WriteSettings(SaverSettings("bjg", "0", 0, "", {folder.InZzz(L"huge.jpg")}));
  SaverProcess saver(folder, L"/S");
  const HWND window = WaitForSaverWindow(saver);
  WaitForTraceOp(saver, "DropPicture", 1, kStartTimeoutMs);
  const double gone = MillisecondsFromKeyToWindowGone(window, kStepTimeoutMs);
  if (environment.measure) std::printf("measure: key during an 8000x6000 decode to the window gone: %.1f ms\n", gone);
  Check(gone >= 0, "the saver window still shows 30 s after the key");
  Check(saver.Ended(kStepTimeoutMs), "the saver still runs 30 s after its window went");
  Check(saver.ExitCode() == 0, Expected("exit code", "0", std::to_string(saver.ExitCode())));
  const std::vector<TraceEntry> trace = saver.Trace();
  // The read the key came in has no result: the run ended as at a key between two turns.
  Check(CountOp(trace, "ReadPicture") == 0,
        Expected("ReadPicture lines", "0 (the decode not waited for)", std::to_string(CountOp(trace, "ReadPicture"))));
  const std::string ending = LastOps(trace, 6);
  Check(ending == "DropPicture Title SetSaverRunning SetCursorShown Unload Exit",
        Expected("the trace's last ops", "DropPicture Title SetSaverRunning SetCursorShown Unload Exit", ending));
  // Not a speed goal (the benchmark has that): half the decode's time, which a run that waited
  // for the decode cannot meet.
  Check(gone < 500, Expected("milliseconds from the key to the window gone", "below 500", std::to_string(gone)));
}

// Each picture is written again while the one before it shows, after its read ahead: the second
// with its own size and a new colour (only its time tells), the third with a new size.
void APictureWrittenAgainAfterItsReadAheadShowsAsItIsNow(const Environment& environment) {
  AppFolder folder(environment, "a_picture_written_again_after_its_read_ahead_shows_as_it_is_now");
  folder.WriteBmp(L"a.bmp", 301, 201, kRed);
  folder.WriteBmp(L"b.bmp", 200, 100, kGreen);
  folder.WriteBmp(L"c.bmp", 100, 50, kGreen);
  folder.WriteSettings(
      SaverSettings("bjg", "0", 2000, "", {folder.InZzz(L"a.bmp"), folder.InZzz(L"b.bmp"), folder.InZzz(L"c.bmp")}));
  SaverProcess saver(folder, L"/S");
  const HWND window = WaitForSaverWindow(saver);
  WaitForTraceOp(saver, "DrawPicture", 1, kStartTimeoutMs);
  // The next picture is read ahead at once, and these are a few kilobytes.
  Sleep(500);
  folder.WriteBmp(L"b.bmp", 200, 100, kBlue);
  WaitForTraceOp(saver, "DrawPicture", 2, kStepTimeoutMs);
  WaitForPixel(512, 384, kBlue, 8, 1500, "the second picture as written during the first one's time");
  Sleep(500);
  folder.WriteBmp(L"c.bmp", 400, 300, kYellow);
  WaitForTraceOp(saver, "DrawPicture", 3, kStepTimeoutMs);
  // 400 x 300 centred covers x 312 to 711; the old 100 x 50 one would leave x 320 black.
  const ScreenCapture screen = WaitForPixel(512, 384, kYellow, 8, 1500, "the third picture as written later");
  CheckPixel(screen, 320, 384, kYellow, 8, "inside the new size only");
  PressKey(window);
  Check(saver.Ended(kStepTimeoutMs), "the saver still runs 30 s after the key");
  std::string sizes;
  for (const TraceEntry& entry : saver.Trace()) {
    if (entry.Op() == "ReadPicture") sizes += entry.Field("width") + "x" + entry.Field("height") + " ";
  }
  Check(sizes.starts_with("301x201 200x100 400x300 "), Expected("ReadPicture sizes", "301x201 200x100 400x300 ...", sizes));
}

const Registration kKeyDuringDecode("a_key_during_a_long_decode_ends_the_run_at_once",
                                    AKeyDuringALongDecodeEndsTheRunAtOnce);
const Registration kWrittenAgain("a_picture_written_again_after_its_read_ahead_shows_as_it_is_now",
                                 APictureWrittenAgainAfterItsReadAheadShowsAsItIsNow);

}  // namespace
}  // namespace velmo::e2e
