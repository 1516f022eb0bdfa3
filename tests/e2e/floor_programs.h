// The floor programs of the speed benchmarks (velmo-floor.exe, beside the driver) and what the
// benchmarks share: medians, the figures of one comparison, a clock in milliseconds.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "e2e/e2e_case.h"
#include "e2e/saver_process.h"

namespace velmo::e2e {

// velmo-floor.exe in the driver's own folder.
std::wstring FloorProgram();

// The bare loop of these sleeps, on the saver's own timer, run `rounds` times in one process: the
// milliseconds of each round.
std::vector<double> FloorSleeps(const Environment& environment, const std::vector<int>& sleeps, int rounds);

// Milliseconds since an arbitrary start, to the microsecond.
double NowMilliseconds();

// How many lines of the trace file have this op: a light look at a long trace while the run goes
// on, since parsing it all again and again would take the processor from the run measured.
int OpsInTraceFile(const std::wstring& trace_path, const std::string& op);
// Until the trace file has this many lines of the op, looked at every 100 ms.
void WaitForOpsInTraceFile(const SaverProcess& saver, const std::wstring& trace_path, const std::string& op,
                           int count, int timeout_ms);

double Median(std::vector<double> values);
// The values with one decimal (or three for ratios), blank-separated.
std::string Samples(const std::vector<double>& values, int decimals);

// One figure of velmo.scr against its floor, printed as one "measure:" line: both medians with
// their samples, and their ratio (or, for times, their difference as well).
void PrintAgainstFloor(const std::string& what, const std::vector<double>& velmo, const std::vector<double>& floor,
                       int decimals, const char* unit);

}  // namespace velmo::e2e
