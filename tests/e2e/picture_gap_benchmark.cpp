// Benchmark, run only when named, on a 1920 x 1080 screen: how long the screen stays black between
// two pictures (from the ClearWindow op to the next DrawPicture op, and to the first op after it,
// which comes once the dispatch after the draw has painted the window), for JPEGs of three sizes
// at a still time of 3 s; how long a key pressed during the decode of an 8000 x 6000 JPEG takes
// to close the saver window; and the peak resident memory of each run.
//
//   ./scripts/measure-wine-picture-gaps [VELMO-SCR]
//
// The script makes the pictures: FIXTURES\gap-WxH-N.jpg, N = 1 to 5, all different.
#include <algorithm>
#include <cstdio>

#include "e2e/dialog_driving.h"
#include "e2e/saver_run.h"

namespace velmo::e2e {
namespace {

constexpr int kFilesPerKind = 5;
constexpr int kGapsPerKind = 6;
constexpr int kKeyRuns = 5;

double Median(std::vector<double> values) {
  Check(!values.empty(), "nothing measured");
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

std::string Figures(const std::vector<double>& values) {
  std::string text;
  for (const double value : values) text += (text.empty() ? "" : " ") + std::to_string(static_cast<long long>(value));
  return text;
}

struct Gaps {
  std::vector<double> to_draw;   // ClearWindow to the next DrawPicture
  std::vector<double> to_paint;  // ClearWindow to the first op after that DrawPicture
  std::vector<double> paint;     // DrawPicture to the first op after it
};

Gaps GapsOf(const std::vector<TraceEntry>& trace) {
  Gaps gaps;
  for (std::size_t clear = 0; clear < trace.size(); ++clear) {
    if (trace[clear].Op() != "ClearWindow") continue;
    std::size_t draw = clear + 1;
    while (draw < trace.size() && trace[draw].Op() != "DrawPicture") ++draw;
    if (draw + 1 >= trace.size()) break;
    const double cleared_at = std::stod(trace[clear].Field("t"));
    const double drawn_at = std::stod(trace[draw].Field("t"));
    const double after_at = std::stod(trace[draw + 1].Field("t"));
    gaps.to_draw.push_back(drawn_at - cleared_at);
    gaps.to_paint.push_back(after_at - cleared_at);
    gaps.paint.push_back(after_at - drawn_at);
  }
  return gaps;
}

std::vector<std::wstring> CopyKind(const Environment& environment, const AppFolder& folder, const std::string& kind) {
  std::vector<std::wstring> names;
  for (int i = 1; i <= kFilesPerKind; ++i) {
    names.push_back(L"gap-" + std::wstring(kind.begin(), kind.end()) + L"-" + std::to_wstring(i) + L".jpg");
    folder.CopyFixture(environment, names.back());
  }
  return names;
}

std::vector<std::string> Listed(const AppFolder& folder, const std::vector<std::wstring>& names) {
  std::vector<std::string> list;
  for (const std::wstring& name : names) list.push_back(folder.InZzz(name));
  return list;
}

void MeasureGaps(const Environment& environment, const std::string& kind) {
  AppFolder folder(environment, "picture_gaps_" + kind);
  const std::vector<std::wstring> names = CopyKind(environment, folder, kind);
  folder.WriteSettings(SaverSettings("bjg", "0", 3000, "", Listed(folder, names)));
  SaverProcess saver(folder, L"/S");
  const HWND window = WaitForSaverWindow(saver);
  // Each gap needs the op after the draw that ends it.
  WaitUntil(
      [&] { return GapsOf(saver.Trace()).to_draw.size() >= static_cast<std::size_t>(kGapsPerKind); },
      kGapsPerKind * 10000 + kStartTimeoutMs, std::to_string(kGapsPerKind) + " gaps between pictures");
  const MemorySample memory = saver.Memory();
  PressKey(window);
  Check(saver.Ended(kStepTimeoutMs), "the saver still runs 30 s after the key");
  const Gaps gaps = GapsOf(saver.Trace());
  std::printf("measure: %s JPEG, clear to DrawPicture: median %.0f ms (%s)\n", kind.c_str(), Median(gaps.to_draw),
              Figures(gaps.to_draw).c_str());
  std::printf("measure: %s JPEG, clear to the op after the paint: median %.0f ms (%s)\n", kind.c_str(),
              Median(gaps.to_paint), Figures(gaps.to_paint).c_str());
  std::printf("measure: %s JPEG, DrawPicture to the op after the paint: median %.0f ms (%s)\n", kind.c_str(),
              Median(gaps.paint), Figures(gaps.paint).c_str());
  std::printf("measure: %s JPEG, peak resident %.0f kB\n", kind.c_str(), memory.peak_resident_kb);
  std::fflush(stdout);
}

void MeasureKeyDuringADecode(const Environment& environment) {
  std::vector<double> figures;
  for (int run = 1; run <= kKeyRuns; ++run) {
    AppFolder folder(environment, "key_during_a_decode");
    const std::vector<std::wstring> names = CopyKind(environment, folder, "8000x6000");
    // A different file first each time: the system's file cache holds every one alike.
    std::vector<std::string> list = Listed(folder, names);
    std::rotate(list.begin(), list.begin() + (run - 1), list.end());
    folder.WriteSettings(SaverSettings("bjg", "0", 0, "", list));
    SaverProcess saver(folder, L"/S");
    const HWND window = WaitForSaverWindow(saver);
    // The first picture's decode has begun; well inside it, the key.
    WaitForTraceOp(saver, "DropPicture", 1, kStartTimeoutMs);
    Sleep(200);
    const double gone = MillisecondsFromKeyToWindowGone(window, kStepTimeoutMs);
    Check(gone >= 0, "the saver window still shows 30 s after the key");
    Check(saver.Ended(kStepTimeoutMs), "the saver still runs 30 s after its window went");
    figures.push_back(gone);
  }
  std::printf("measure: key during an 8000x6000 decode to the saver window gone: median %.1f ms (%s)\n",
              Median(figures), Figures(figures).c_str());
}

void PictureGapsOnAFullHdScreen(const Environment& environment) {
  Check(GetSystemMetrics(SM_CXSCREEN) == 1920 && GetSystemMetrics(SM_CYSCREEN) == 1080,
        Expected("the screen", "1920x1080",
                 std::to_string(GetSystemMetrics(SM_CXSCREEN)) + "x" + std::to_string(GetSystemMetrics(SM_CYSCREEN))));
  for (const char* kind : {"1920x1080", "4032x3024", "8000x6000"}) MeasureGaps(environment, kind);
  MeasureKeyDuringADecode(environment);
}

const LongRunRegistration kPictureGaps("picture_gaps_on_a_full_hd_screen", PictureGapsOnAFullHdScreen);

}  // namespace
}  // namespace velmo::e2e
