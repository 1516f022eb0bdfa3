// The same picture run traced by velmo.scr and by velmo-sim: the same lines apart from the time.
#include "e2e/saver_run.h"
#include "platform/win32/system/wide_text.h"

namespace velmo::e2e {
namespace {

// Every field but "t"; repeated WaitEvents lines count as one, since how many waits come before
// the window's first paint depends on when the system delivers it. So do the repeated Sleep lines
// of the still wait that the key cut short: how many slices came before it depends on when the
// key came.
std::vector<std::string> Comparable(const std::vector<TraceEntry>& trace) {
  std::vector<std::string> lines;
  std::size_t sleeps_in_a_row = 0;
  for (const TraceEntry& entry : trace) {
    std::string line;
    for (const auto& [name, value] : entry.fields) {
      if (name != "t") line += name + "=" + value + " ";
    }
    const bool repeated = !lines.empty() && lines.back() == line;
    if (entry.Op() == "WaitEvents" && repeated) continue;
    if (entry.Op() == "Title" && entry.Field("title") == "xyz" && sleeps_in_a_row > 1) {
      lines.resize(lines.size() - (sleeps_in_a_row - 1));
    }
    sleeps_in_a_row = entry.Op() != "Sleep" ? 0 : repeated ? sleeps_in_a_row + 1 : 1;
    lines.push_back(line);
  }
  return lines;
}

// Whether a Sleep line follows the given DrawPicture line of the trace.
bool StillWaitBegunAfter(const std::vector<TraceEntry>& trace, int picture) {
  int pictures = 0;
  for (const TraceEntry& entry : trace) {
    if (entry.Op() == "DrawPicture") ++pictures;
    if (pictures == picture && entry.Op() == "Sleep") return true;
  }
  return false;
}

void APictureRunTracesAsOnTheSimulatedDesktop(const Environment& environment) {
  Check(!environment.sim_trace.empty() && !environment.compare_folder.empty(),
        "no --sim-trace and --compare-folder given");
  const std::vector<TraceEntry> sim_trace = ReadTrace(environment.sim_trace);
  Check(!sim_trace.empty(), "velmo-sim's trace " + win32::Narrow(environment.sim_trace) + " is empty");
  // velmo-sim was given a key during the third picture's still time; here too.
  SaverProcess saver(environment.compare_folder + L"\\velmo.scr", L"/S",
                     environment.compare_folder + L"\\trace.jsonl");
  const HWND window = WaitForSaverWindow(saver);
  // Once the third picture's still wait has begun: a key that came while that picture was still
  // being drawn and shown would end the run before the wait's first sleep.
  WaitUntil([&] { return StillWaitBegunAfter(saver.Trace(), 3); }, kStartTimeoutMs,
            "the third picture's still wait");
  PressKey(window);
  Check(saver.Ended(60000), "the saver still runs 60 s after the key");

  const std::vector<std::string> expected = Comparable(sim_trace);
  const std::vector<std::string> got = Comparable(saver.Trace());
  for (std::size_t i = 0; i < expected.size() && i < got.size(); ++i) {
    Check(expected[i] == got[i], Expected("trace line " + std::to_string(i + 1), expected[i], got[i]));
  }
  Check(expected.size() == got.size(),
        Expected("trace lines", std::to_string(expected.size()), std::to_string(got.size())));
}

const Registration kAgreement("a_picture_run_traces_as_on_the_simulated_desktop", APictureRunTracesAsOnTheSimulatedDesktop);

}  // namespace
}  // namespace velmo::e2e
