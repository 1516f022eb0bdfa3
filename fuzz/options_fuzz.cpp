// velmo-sim's command line: any arguments give either options within their ranges or an error;
// a line that is taken has its options in pairs up to the first "--" and passes on everything
// after it, joined by blanks.
//
// Input: the arguments, separated by NUL bytes.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "platform/sim/velmo_sim_options.h"

namespace velmo::fuzz {
namespace {

std::vector<std::string> Arguments(std::string_view input) {
  std::vector<std::string> arguments;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = input.find('\0', start);
    arguments.emplace_back(input.substr(start, end - start));
    if (end == std::string_view::npos) return arguments;
    start = end + 1;
  }
}

// What follows the first "--" found where an option name stands, joined by blanks.
std::string ProgramCommandLine(const std::vector<std::string>& arguments) {
  std::size_t at = 0;
  while (at < arguments.size() && arguments[at] != "--") at += 2;
  std::string line;
  for (++at; at < arguments.size(); ++at) {
    if (!line.empty()) line += ' ';
    line += arguments[at];
  }
  return line;
}

void RequireInRange(const char* what, long long value, long long low, long long high) {
  if (value < low || value > high) {
    Broken(std::string(what) + " taken as " + std::to_string(value) + ", outside " +
           std::to_string(low) + " to " + std::to_string(high));
  }
}

}  // namespace
}  // namespace velmo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velmo::fuzz;
  const std::vector<std::string> arguments = Arguments(AsText(data, size));
  const velmo::sim::VelmoSimOptionsResult result = velmo::sim::ParseVelmoSimOptions(arguments);
  if (result.error) {
    if (result.error->empty()) Broken("a refused command line gave an empty error");
    return 0;
  }
  const velmo::sim::VelmoSimOptions& options = result.options;
  RequireInRange("--screen width", options.desktop.screen_width, 1, 16384);
  RequireInRange("--screen height", options.desktop.screen_height, 1, 16384);
  RequireInRange("--twips-per-pixel", options.desktop.twips_per_pixel, 1, 1440);
  if (options.desktop.until_ms) RequireInRange("--until", *options.desktop.until_ms, 0, INT64_MAX);
  for (const velmo::sim::DriveOption& drive : options.drives) {
    if (!std::isalpha(static_cast<unsigned char>(drive.letter))) {
      Broken("--drive taken with the letter " + Shown(std::string(1, drive.letter)));
    }
  }
  const std::string expected = ProgramCommandLine(arguments);
  if (options.desktop.command_line != expected) {
    Broken("the program's command line: expected " + Shown(expected) + ", got " +
           Shown(options.desktop.command_line));
  }
  return 0;
}
