// What start-up asks of the system before anything is shown: other top-level windows, the
// program's own folder, its command line and a seed from the clock.
#pragma once

#include <cstdint>
#include <string>

namespace velmo {

class StartupEnvironment {
 public:
  virtual ~StartupEnvironment() = default;
  // True when a top-level window whose title is exactly this text exists.
  virtual bool TopLevelWindowExists(const std::string& title) = 0;
  // The folder that holds the program file, in its long form when the system can give it, without
  // a trailing "\".
  virtual std::string ApplicationFolder() = 0;
  // The command line after the program's path, as the system passed it.
  virtual std::string CommandLine() = 0;
  virtual std::uint32_t ClockSeed() = 0;
};

}  // namespace velmo
