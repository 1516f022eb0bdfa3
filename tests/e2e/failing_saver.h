// The driver started as a saver: the whole Windows program, run in a copy of velmo-e2e.exe placed
// in a test's application folder, whose trace throws an exception that no part of the program
// expects when a given op is traced. That is how a test reaches the program's last resort.
#pragma once

#include <optional>
#include <string>

namespace velmo::e2e {

// The environment variable that makes the driver this saver, and names the op.
inline constexpr wchar_t kFailAtOpVariable[] = L"VELMO_E2E_FAIL_AT_OP";

// The op to fail at, when the driver was started as that saver.
std::optional<std::string> FailAtOpFromEnvironment();
// Runs the program as velmo.scr would, with its command line; gives the program's exit code.
int RunAsFailingSaver(const std::string& op);

}  // namespace velmo::e2e
