// Starting the floor programs and reading what they measured.
#include "e2e/floor_programs.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "e2e/app_folder.h"

namespace velmo::e2e {

std::wstring FloorProgram() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  // A path that does not fit is cut off and reported with the length MAX_PATH, so only a shorter
  // length is a whole path.
  Check(length > 0 && length < MAX_PATH, "the driver's own path is unknown");
  std::wstring folder(path, length);
  folder.erase(folder.find_last_of(L"\\/") + 1);
  return folder + L"velmo-floor.exe";
}

std::vector<double> FloorSleeps(const Environment& environment, const std::vector<int>& sleeps, int rounds) {
  const std::wstring out = environment.work + L"\\floor-sleeps.txt";
  // Results left by an earlier run must not be read as those of this one.
  DeleteFileW(out.c_str());
  // Three rounds of the sleeps 20 and 40 give: sleeps "...\floor-sleeps.txt" 3 20 40.
  std::wstring arguments = L"sleeps \"" + out + L"\" " + std::to_wstring(rounds);
  for (const int milliseconds : sleeps) arguments += L" " + std::to_wstring(milliseconds);
  const SaverProcess floor(FloorProgram(), arguments, environment.work + L"\\floor-trace.jsonl");
  Check(floor.Ended(600000), "the floor's sleeps still run after 10 minutes");
  Check(floor.ExitCode() == 0, Expected("the floor's exit code", "0", std::to_string(floor.ExitCode())));
  std::istringstream lines(ReadWholeFile(out));
  std::vector<double> elapsed;
  // Reading stops at the end or at the first text that is not a number; the count check below then
  // catches a short or garbled file.
  for (double value = 0; lines >> value;) elapsed.push_back(value);
  Check(elapsed.size() == static_cast<std::size_t>(rounds),
        Expected("rounds of the floor's sleeps", std::to_string(rounds), std::to_string(elapsed.size())));
  return elapsed;
}

int OpsInTraceFile(const std::wstring& trace_path, const std::string& op) {
  const std::string text = ReadWholeFile(trace_path);
  const std::string wanted = "\"op\":\"" + op + "\"";
  int count = 0;
  // Counts the field as plain text without parsing the lines, so an op mentioned in that exact
  // form anywhere in a line counts as well.
  for (std::size_t at = text.find(wanted); at != std::string::npos; at = text.find(wanted, at + 1)) ++count;
  return count;
}

void WaitForOpsInTraceFile(const SaverProcess& saver, const std::wstring& trace_path, const std::string& op,
                           int count, int timeout_ms) {
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeout_ms);
  // The count is looked at before the process, so a saver that has ended after writing enough
  // lines still passes.
  while (OpsInTraceFile(trace_path, op) < count) {
    Check(!saver.Ended(), "the saver ended before " + std::to_string(count) + " trace lines " + op);
    Check(GetTickCount64() < deadline, "timed out after " + std::to_string(timeout_ms) + " ms waiting for " +
                                           std::to_string(count) + " trace lines " + op);
    Sleep(100);
  }
}

double NowMilliseconds() {
  LARGE_INTEGER frequency;
  LARGE_INTEGER now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&now);
  // The counter runs at frequency ticks a second: at 10,000,000 a second, 25,000,000 ticks are
  // 2500 ms. Only the difference of two readings means anything.
  return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// Works on its own copy, so sorting leaves the caller's samples in the order they were measured.
// {3, 1, 2} gives 2; {4, 1, 3, 2} sorts to 1 2 3 4 and gives (2 + 3) / 2 = 2.5.
double Median(std::vector<double> values) {
  Check(!values.empty(), "nothing measured");
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

std::string Samples(const std::vector<double>& values, int decimals) {
  std::string text;
  for (const double value : values) {
    char figure[32];
    std::snprintf(figure, sizeof figure, "%.*f", decimals, value);
    text += (text.empty() ? "" : " ") + std::string(figure);
  }
  return text;
}

void PrintAgainstFloor(const std::string& what, const std::vector<double>& velmo, const std::vector<double>& floor,
                       int decimals, const char* unit) {
  // Both medians come first because an empty list fails the check there, before any part of the
  // line is printed.
  const double velmo_median = Median(velmo);
  const double floor_median = Median(floor);
  std::printf("measure: %dx%d %s: velmo.scr %.*f%s (%s), floor %.*f%s (%s), ratio %.3f", GetSystemMetrics(SM_CXSCREEN),
              GetSystemMetrics(SM_CYSCREEN), what.c_str(), decimals, velmo_median, unit, Samples(velmo, decimals).c_str(),
              decimals, floor_median, unit, Samples(floor, decimals).c_str(), velmo_median / floor_median);
  // An empty unit marks figures without a difference, such as ratios. Medians of 30 and 20 with "
  // ms" print ratio 1.500 and difference 10.0 ms.
  if (unit[0] != '\0') std::printf(", difference %.1f%s", velmo_median - floor_median, unit);
  std::printf("\n");
  // Flushed so that the line is out before the next long measurement starts, even if that one
  // fails.
  std::fflush(stdout);
}

}  // namespace velmo::e2e
