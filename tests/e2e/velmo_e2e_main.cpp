// velmo-e2e: runs velmo.scr under Windows (or Wine) and checks what it shows and does, one line
// a test, then "N passed, M failed".
//
//   velmo-e2e PROGRAM FIXTURES WORK [--sim-trace FILE --compare-folder DIR] [--wine-log FILE]
//             [--measure] [NAME...]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "e2e/e2e_case.h"
#include "e2e/failing_saver.h"
#include "platform/win32/system/wide_text.h"

namespace velmo::e2e {

std::vector<TestCase>& AllTests() {
  static std::vector<TestCase> tests;
  return tests;
}

std::string Expected(const std::string& what, const std::string& expected, const std::string& got) {
  return what + ": expected " + expected + ", got " + got;
}

}  // namespace velmo::e2e

int wmain(int argc, wchar_t** argv) {
  using velmo::e2e::Environment;
  if (const std::optional<velmo::e2e::FailAt> fail_at = velmo::e2e::FailAtFromEnvironment()) {
    return velmo::e2e::RunAsFailingSaver(*fail_at);
  }
  if (argc < 4) {
    std::fputs("usage: velmo-e2e PROGRAM FIXTURES WORK [--sim-trace FILE --compare-folder DIR] [--wine-log FILE]\n"
               "                 [--measure] [NAME...]\n",
               stderr);
    return 2;
  }
  Environment environment{argv[1], argv[2], argv[3], {}, {}, false, {}};
  std::vector<std::string> chosen;
  for (int i = 4; i < argc; ++i) {
    const std::wstring argument = argv[i];
    if (argument == L"--sim-trace" && i + 1 < argc) {
      environment.sim_trace = argv[++i];
    } else if (argument == L"--compare-folder" && i + 1 < argc) {
      environment.compare_folder = argv[++i];
    } else if (argument == L"--wine-log" && i + 1 < argc) {
      environment.wine_log = argv[++i];
    } else if (argument == L"--measure") {
      environment.measure = true;
    } else {
      chosen.push_back(velmo::win32::Narrow(argument));
    }
  }

  // The script checks that each of its runs has the code page it asked Wine for.
  std::printf("code page %u\n", GetACP());
  int passed = 0;
  int failed = 0;
  for (const velmo::e2e::TestCase& test : velmo::e2e::AllTests()) {
    const bool named = std::find(chosen.begin(), chosen.end(), test.name) != chosen.end();
    if (!named && (!chosen.empty() || test.only_when_named)) continue;
    const ULONGLONG start = GetTickCount64();
    try {
      test.run(environment);
      ++passed;
      std::printf("PASS %s (%llu ms)\n", test.name, GetTickCount64() - start);
    } catch (const std::exception& failure) {
      ++failed;
      std::printf("FAIL %s: %s\n", test.name, failure.what());
    }
    std::fflush(stdout);
  }
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 && passed > 0 ? 0 : 1;
}
