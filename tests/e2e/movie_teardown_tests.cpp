// Movie runs ended by input at many moments of a movie's life (opening, playing, at its end, while
// the next one opens), with more input coming while the saver tears the movie down: the process
// must be gone within 2 s every time, with code 0 and its trace closed. And the saver window is
// destroyed only once the movie's video window, a child of it that belongs to the movie's own
// thread, has been destroyed by that thread; Wine's relay log of DestroyWindow shows the order.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "e2e/saver_run.h"
#include "e2e/wine_relay.h"

namespace velmo::e2e {
namespace {

// From the first input to the process's end: a teardown that hangs on the movie's window, or
// waits for it too long, takes longer.
constexpr ULONGLONG kExitWithinMs = 2000;

// The moments of the trials, in milliseconds after the first movie started: the short movies
// last 300 ms, so the trials fall over the first movie's play, its end, the second's opening and
// play, and the third's. A few trials spread evenly over that span; many go round it in a step
// that is prime to the movie's length, so that they fall at ever other moments of it.
int InputDelay(int trial, int trials) {
  constexpr int kSpanMs = 1500;
  constexpr int kFinestStepMs = 47;
  const int step = std::max(kFinestStepMs, kSpanMs / trials);
  return (trial * step) % kSpanMs;
}

// The saver window's children that belong to another thread than the window's: the movie's
// video windows, made by the graph's thread.
struct ForeignChildren {
  DWORD window_thread = 0;
  std::set<HWND>* found = nullptr;
};

BOOL CALLBACK AddForeignChild(HWND child, LPARAM search_address) {
  const auto* search = reinterpret_cast<const ForeignChildren*>(search_address);
  if (GetWindowThreadProcessId(child, nullptr) != search->window_thread) search->found->insert(child);
  return TRUE;
}

// Watches the saver window's foreign children while the run goes on.
class VideoWindowWatch {
 public:
  explicit VideoWindowWatch(HWND window) : window_(window), thread_(GetWindowThreadProcessId(window, nullptr)) {}
  void Look() {
    ForeignChildren search{thread_, &seen_};
    EnumChildWindows(window_, AddForeignChild, reinterpret_cast<LPARAM>(&search));
  }
  void LookFor(DWORD milliseconds) {
    const ULONGLONG end = GetTickCount64() + milliseconds;
    do {
      Look();
      Sleep(1);
    } while (GetTickCount64() < end);
  }
  const std::set<HWND>& Seen() const { return seen_; }

 private:
  HWND window_;
  DWORD thread_;
  std::set<HWND> seen_;
};

struct TrialResult {
  bool ended = false;
  ULONGLONG exit_ms = 0;
  DWORD exit_code = STILL_ACTIVE;
  bool trace_closed = false;
  int movies_opened = 0;
  int video_windows_seen = 0;
  // A video window seen inside the saver window that was still there when the saver window was
  // destroyed; empty when none was.
  std::string left_inside;
};

// Input that keeps coming while the saver goes: keys and moves posted to its window, and the
// cursor moved, until the process ends or the time is up.
ULONGLONG InputUntilGone(const SaverProcess& saver, HWND window, VideoWindowWatch& watch) {
  const ULONGLONG first = GetTickCount64();
  PressKey(window);
  int next = 0;
  const POINT places[] = {{300, 200}, {700, 500}};
  while (!saver.Ended(1)) {
    if (GetTickCount64() - first > kExitWithinMs + 3000) break;
    watch.Look();
    PostMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(places[next].x, places[next].y));
    SetCursorPos(places[next].x, places[next].y);
    next = 1 - next;
    PressKey(window);
  }
  return GetTickCount64() - first;
}

std::string Hex(HWND window) {
  char text[32];
  std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)));
  return text;
}

HWND HandleArgument(const RelayedCall& call) {
  return reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::strtoull(call.arguments.c_str(), nullptr, 16)));
}

// The first video window seen that the relay log shows destroyed only after the saver window
// (or never); empty when each went first.
std::string VideoWindowLeftInside(const std::vector<RelayedCall>& calls, DWORD window_thread, HWND window,
                                  const std::set<HWND>& videos) {
  std::set<HWND> destroyed;
  for (const RelayedCall& call : calls) {
    if (call.function != "DestroyWindow") continue;
    const HWND target = HandleArgument(call);
    if (call.thread == window_thread && target == window) {
      for (const HWND video : videos) {
        if (destroyed.count(video) == 0) return Hex(video);
      }
      return {};
    }
    destroyed.insert(target);
  }
  return "none (the saver window's DestroyWindow is not in the log)";
}

TrialResult RunTrial(const Environment& environment, const std::string& name, int delay_ms) {
  AppFolder folder(environment, name);
  folder.CopyFixture(environment, L"short-red.avi");
  folder.CopyFixture(environment, L"short-blue.avi");
  folder.WriteSettings(
      SaverSettings("mov", "0", 1000, "", {folder.InZzz(L"short-red.avi"), folder.InZzz(L"short-blue.avi")}));
  const long long log_offset = FileSize(environment.wine_log);
  std::optional<SaverProcess> started;
  {
    const ScopedVariable relay(L"WINEDEBUG", L"+relay");
    started.emplace(folder, L"/S");
  }
  SaverProcess& saver = *started;
  const HWND window = WaitForSaverWindow(saver);
  const DWORD window_thread = GetWindowThreadProcessId(window, nullptr);
  VideoWindowWatch watch(window);
  WaitUntil(
      [&] {
        watch.Look();
        return CountOp(saver.Trace(), "MovieRun") >= 1;
      },
      kStartTimeoutMs, "the first movie to run");
  watch.LookFor(static_cast<DWORD>(delay_ms));
  TrialResult result;
  result.exit_ms = InputUntilGone(saver, window, watch);
  result.ended = saver.Ended();
  result.exit_code = saver.ExitCode();
  const std::vector<TraceEntry> trace = saver.Trace();
  result.trace_closed = !trace.empty() && trace.back().Op() == "Exit";
  result.movies_opened = CountOp(trace, "MovieFileName");
  result.video_windows_seen = static_cast<int>(watch.Seen().size());
  if (result.ended) {
    result.left_inside =
        VideoWindowLeftInside(RelayedCalls(environment.wine_log, log_offset), window_thread, window, watch.Seen());
  }
  return result;
}

std::string Describe(int trial, int delay_ms, const TrialResult& result) {
  std::string text = "trial " + std::to_string(trial) + " (input " + std::to_string(delay_ms) +
                     " ms after the first movie ran, " + std::to_string(result.movies_opened) + " movies opened): ";
  if (!result.ended) return text + "still running " + std::to_string(result.exit_ms) + " ms after the first input";
  text += "ended after " + std::to_string(result.exit_ms) + " ms, code " + std::to_string(result.exit_code);
  if (!result.trace_closed) text += ", trace without Exit";
  if (!result.left_inside.empty()) text += ", video window " + result.left_inside + " still inside the saver window";
  return text;
}

void RunTrials(const Environment& environment, const std::string& name, int trials) {
  Check(!environment.wine_log.empty(), "no --wine-log: the relay log of Wine is where the windows' order shows");
  // Only DestroyWindow: the log stays small however many trials run.
  const ScopedUserString relayed(L"Software\\Wine\\Debug", L"RelayInclude", std::wstring(L"user32.DestroyWindow"));
  int failures = 0;
  std::string first_failure;
  ULONGLONG slowest = 0;
  int trials_with_video_window = 0;
  std::map<int, int> by_movies_opened;
  for (int trial = 0; trial < trials; ++trial) {
    const int delay_ms = InputDelay(trial, trials);
    const TrialResult result = RunTrial(environment, name + "-" + std::to_string(trial), delay_ms);
    const bool good = result.ended && result.exit_ms <= kExitWithinMs && result.exit_code == 0 &&
                      result.trace_closed && result.left_inside.empty();
    if (result.ended && result.exit_ms > slowest) slowest = result.exit_ms;
    ++by_movies_opened[result.movies_opened];
    if (result.video_windows_seen > 0) ++trials_with_video_window;
    if (!good) {
      if (failures == 0) first_failure = Describe(trial, delay_ms, result);
      ++failures;
      std::printf("  %s\n", Describe(trial, delay_ms, result).c_str());
    }
  }
  std::string spread;
  for (const auto& [opened, count] : by_movies_opened) {
    spread += (spread.empty() ? "" : ", ") + std::to_string(count) + " after " + std::to_string(opened) + " opened";
  }
  std::printf("  %d trials (%s), %d with a video window seen inside the saver window, %d failed, the slowest exit "
              "%llu ms after the first input\n",
              trials, spread.c_str(), trials_with_video_window, failures, slowest);
  // Without a video window seen, the order of the windows' ends was not looked at.
  Check(trials_with_video_window > 0, "no trial saw the movie's video window inside the saver window");
  Check(failures == 0, std::to_string(failures) + " of " + std::to_string(trials) +
                           " trials did not end within 2 s, with code 0, Exit and no video window left inside the "
                           "saver window; the first: " + first_failure);
}

void MovieRunsEndWithin2sWhateverTheMomentOfInput(const Environment& environment) {
  RunTrials(environment, "movie_runs_end_within_2s_whatever_the_moment_of_input", 6);
}

// The same two hundred times, for the rare interleavings of the movie's threads with the window's.
void MovieTeardownUnderInput200Times(const Environment& environment) {
  RunTrials(environment, "movie_teardown_under_input_200_times", 200);
}

const Registration kFew("movie_runs_end_within_2s_whatever_the_moment_of_input",
                        MovieRunsEndWithin2sWhateverTheMomentOfInput);
// Run only when named: two hundred starts of Wine take several minutes.
const LongRunRegistration kMany("movie_teardown_under_input_200_times", MovieTeardownUnderInput200Times);

}  // namespace
}  // namespace velmo::e2e
