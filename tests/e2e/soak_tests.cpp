// A long saver run under Windows (or Wine), on request only: five minutes of pictures with no
// still time, a fifth of them broken, with the process's memory sampled every 10 s.
#include <algorithm>
#include <cstdio>

#include "e2e/saver_run.h"

namespace velmo::e2e {
namespace {

constexpr int kRunSeconds = 300;
constexpr int kSampleSeconds = 10;
// Allocators and Wine's own caches settle in the first minutes; growth is judged after that.
constexpr int kSettleSeconds = 120;
// What the settled process may still move by without a leak: heap and cache noise.
constexpr double kAllowedGrowthKb = 2048;

// 20 good entries (14 BMPs of different sizes, a GIF and a JPEG listed three times each) and
// 5 broken ones: text, an empty file, a missing file, a BMP cut after its header and a JPEG
// that is nothing past its first marker. Every fifth entry is broken.
std::vector<std::string> SoakList(const Environment& environment, const AppFolder& folder) {
  folder.CopyFixture(environment, L"second.gif");
  folder.CopyFixture(environment, L"third.jpg");
  WriteWholeFile(folder.Zzz() + L"\\text.jpg", "this is no picture\r\n");
  WriteWholeFile(folder.Zzz() + L"\\empty.gif", "");
  folder.WriteBmp(L"whole.bmp", 40, 30, Rgb{0x10, 0x80, 0x10});
  WriteWholeFile(folder.Zzz() + L"\\cut.bmp", ReadWholeFile(folder.Zzz() + L"\\whole.bmp").substr(0, 60));
  WriteWholeFile(folder.Zzz() + L"\\marker.jpg", std::string("\xFF\xD8\xFF\xE0", 4) + std::string(200, '\x55'));
  const std::vector<std::wstring> broken = {L"text.jpg", L"empty.gif", L"missing.bmp", L"cut.bmp", L"marker.jpg"};

  std::vector<std::string> good;
  for (int i = 0; i < 14; ++i) {
    const std::wstring name = L"picture" + std::to_wstring(i) + L".bmp";
    folder.WriteBmp(name, 64 + i * 70, 48 + i * 50,
                    Rgb{static_cast<std::uint8_t>(i * 18), 0x60, static_cast<std::uint8_t>(255 - i * 18)});
    good.push_back(folder.InZzz(name));
  }
  for (int i = 0; i < 3; ++i) {
    good.push_back(folder.InZzz(L"second.gif"));
    good.push_back(folder.InZzz(L"third.jpg"));
  }
  std::vector<std::string> list;
  for (std::size_t i = 0; i < good.size(); ++i) {
    list.push_back(good[i]);
    if (i % 4 == 3) list.push_back(folder.InZzz(broken[i / 4]));
  }
  return list;
}

// The last minute's peak against the peak of the settled minutes before it.
void CheckNoGrowth(const std::vector<MemorySample>& samples, double MemorySample::*figure, const std::string& name) {
  const std::size_t settled = kSettleSeconds / kSampleSeconds;
  const std::size_t last_minute = samples.size() - 60 / kSampleSeconds;
  double before = -1;
  double after = -1;
  for (std::size_t i = settled; i < samples.size(); ++i) {
    double& peak = i < last_minute ? before : after;
    peak = std::max(peak, samples[i].*figure);
  }
  if (before < 0) return;  // the system gives no such figure
  Check(after <= before + kAllowedGrowthKb, name + " memory grew: peak " + std::to_string(before) + " kB from " +
                                                std::to_string(kSettleSeconds) + " s, " + std::to_string(after) +
                                                " kB in the last minute");
}

void FiveMinutesOfPicturesKeepTheMemoryLevel(const Environment& environment) {
  AppFolder folder(environment, "five_minutes_of_pictures_keep_the_memory_level");
  const std::vector<std::string> list = SoakList(environment, folder);
  Check(list.size() == 25, Expected("entries in the list", "25", std::to_string(list.size())));
  folder.WriteSettings(SaverSettings("bjg", "0", 0, "", list));
  SaverProcess saver(folder, L"/S");
  const HWND window = WaitForSaverWindow(saver);

  std::vector<MemorySample> samples;
  const ULONGLONG start = GetTickCount64();
  for (int second = 0; second <= kRunSeconds; second += kSampleSeconds) {
    const ULONGLONG due = start + static_cast<ULONGLONG>(second) * 1000;
    if (GetTickCount64() < due) Sleep(static_cast<DWORD>(due - GetTickCount64()));
    Check(!saver.Ended(), "the saver ended after " + std::to_string(second) + " s, exit code " +
                              std::to_string(saver.ExitCode()));
    Check(saver.FindWindowOf(L"Velmo", L"#32770") == nullptr, "a message box came after " + std::to_string(second) + " s");
    samples.push_back(saver.Memory());
    const MemorySample& sample = samples.back();
    std::printf("measure: soak %3d s: resident %.0f kB, private %.0f kB, handles %s\n", second, sample.resident_kb,
                sample.private_kb, sample.handles < 0 ? "not given" : std::to_string(sample.handles).c_str());
    std::fflush(stdout);
  }
  PressKey(window);
  Check(saver.Ended(30000), "the saver still runs 30 s after the key");
  Check(saver.ExitCode() == 0, Expected("exit code", "0", std::to_string(saver.ExitCode())));

  const std::vector<TraceEntry> trace = saver.Trace();
  int good_reads = 0;
  int failed_reads = 0;
  for (const TraceEntry& entry : trace) {
    if (entry.Op() != "ReadPicture") continue;
    (entry.Field("ok") == "true" ? good_reads : failed_reads) += 1;
  }
  std::printf("measure: soak: %d pictures read, %d broken ones skipped, %d pictures shown in %d s\n", good_reads,
              failed_reads, CountOp(trace, "DrawPicture"), kRunSeconds);
  // Every fifth entry is broken, so at most 4 good reads come after the last failed one.
  Check(good_reads >= 100 && failed_reads * 4 + 4 >= good_reads,
        "too few laps of the list or the broken files not tried: " + std::to_string(good_reads) + " read, " +
            std::to_string(failed_reads) + " failed");

  CheckNoGrowth(samples, &MemorySample::resident_kb, "resident");
  CheckNoGrowth(samples, &MemorySample::private_kb, "private");
}

const LongRunRegistration kSoak("five_minutes_of_pictures_keep_the_memory_level", FiveMinutesOfPicturesKeepTheMemoryLevel);

}  // namespace
}  // namespace velmo::e2e
