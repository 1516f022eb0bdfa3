// The driver started as a saver: the whole Windows program, run in a copy of velmo-e2e.exe placed
// in a test's application folder, whose trace throws when a given op is traced: either the
// program's own Failure, as a platform operation that failed would, or an exception that no part
// of the program expects. That is how a test reaches failures Wine never gives.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "e2e/app_folder.h"
#include "e2e/saver_process.h"

namespace velmo::e2e {

// The environment variable that makes the driver this saver: "failure OP" or "unexpected OP".
inline constexpr wchar_t kFailAtOpVariable[] = L"VELMO_E2E_FAIL_AT_OP";

enum class FailureKind { kFailure, kUnexpected };

struct FailAt {
  FailureKind kind;
  std::string op;
};

// Starts a copy of the driver in the folder as that saver, with the arguments after its path.
std::unique_ptr<SaverProcess> StartFailingSaver(const AppFolder& folder, const std::wstring& arguments,
                                                const FailAt& fail_at);

// What to fail at, when the driver was started as that saver.
std::optional<FailAt> FailAtFromEnvironment();
// Runs the program as velmo.scr would, with its command line; gives the program's exit code.
int RunAsFailingSaver(const FailAt& fail_at);

}  // namespace velmo::e2e
