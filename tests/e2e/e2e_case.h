// The end-to-end driver's tests: each is a named function that throws CheckFailed on the first
// check that does not hold, with what was expected and what came.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace velmo::e2e {

struct CheckFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// What every test may use: where velmo.scr is, the pictures and movies made beforehand, and a
// folder of its own for each test.
struct Environment {
  std::wstring program;        // velmo.scr as built
  std::wstring fixtures;       // JPEG, GIF and AVI files made by the test script
  std::wstring work;           // the tests' folders go below this one
  std::wstring sim_trace;      // velmo-sim's trace of the comparison scenario
  std::wstring compare_folder;  // the application folder of that scenario
  bool measure = false;        // also print the timings and processor loads
  std::wstring wine_log;       // the driver's standard error, where Wine's debug channels of the
                               // programs it starts go; empty when not given
};

struct TestCase {
  const char* name;
  std::function<void(const Environment&)> run;
  // Long runs (the soak) run only when named on the command line.
  bool only_when_named = false;
};

// Tests add themselves here from their own files.
std::vector<TestCase>& AllTests();

struct Registration {
  Registration(const char* name, std::function<void(const Environment&)> run) {
    AllTests().push_back(TestCase{name, std::move(run), false});
  }
};

struct LongRunRegistration {
  LongRunRegistration(const char* name, std::function<void(const Environment&)> run) {
    AllTests().push_back(TestCase{name, std::move(run), true});
  }
};

[[noreturn]] inline void Fail(const std::string& message) { throw CheckFailed(message); }

inline void Check(bool condition, const std::string& message) {
  if (!condition) Fail(message);
}

// "expected X, got Y" for values that print with std::to_string or as text.
std::string Expected(const std::string& what, const std::string& expected, const std::string& got);

}  // namespace velmo::e2e
