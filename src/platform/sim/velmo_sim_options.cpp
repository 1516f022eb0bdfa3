// Parsing velmo-sim's command line; every mistake is reported, none is guessed around.
#include "platform/sim/velmo_sim_options.h"

#include <cctype>
#include <charconv>

namespace velmo::sim {
namespace {

template <typename Number>
bool ParseNonNegative(const std::string& text, Number& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value >= 0;
}

}  // namespace

VelmoSimOptionsResult ParseVelmoSimOptions(const std::vector<std::string>& arguments) {
  VelmoSimOptionsResult result;
  VelmoSimOptions& options = result.options;
  std::size_t i = 0;
  const auto fail = [&](const std::string& message) {
    result.error = message;
    return result;
  };
  for (; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    if (option == "--") break;
    if (i + 1 >= arguments.size()) return fail("option " + option + " needs a value");
    const std::string& value = arguments[++i];
    if (option == "--drive") {
      if (value.size() < 2 || value[1] != '=' || !std::isalpha(static_cast<unsigned char>(value[0])))
        return fail("--drive takes LETTER=HOSTDIR");
      options.drives.push_back(DriveOption{value[0], value.substr(2)});
    } else if (option == "--app-folder") {
      options.desktop.application_folder = value;
    } else if (option == "--screen") {
      const std::size_t x = value.find('x');
      int width = 0;
      int height = 0;
      if (x == std::string::npos || !ParseNonNegative(value.substr(0, x), width) ||
          !ParseNonNegative(value.substr(x + 1), height) || width < 1 || height < 1 ||
          width > 16384 || height > 16384)
        return fail("--screen takes WIDTHxHEIGHT, each 1 to 16384");
      options.desktop.screen_width = width;
      options.desktop.screen_height = height;
    } else if (option == "--twips-per-pixel") {
      int twips = 0;
      if (!ParseNonNegative(value, twips) || twips < 1 || twips > 1440)
        return fail("--twips-per-pixel takes 1 to 1440");
      options.desktop.twips_per_pixel = twips;
    } else if (option == "--other-window") {
      options.desktop.other_windows.push_back(value);
    } else if (option == "--script") {
      options.script_file = value;
    } else if (option == "--until") {
      long long until = 0;
      if (!ParseNonNegative(value, until)) return fail("--until takes milliseconds");
      options.desktop.until_ms = until;
    } else if (option == "--frames") {
      options.desktop.frames_folder = value;
    } else if (option == "--seed") {
      std::uint32_t seed = 0;
      if (!ParseNonNegative(value, seed)) return fail("--seed takes a whole number");
      options.desktop.seed = seed;
    } else {
      return fail("unknown option " + option);
    }
  }
  if (i >= arguments.size()) return fail("the program's command line must follow --");
  std::string command_line;
  for (++i; i < arguments.size(); ++i) {
    if (!command_line.empty()) command_line += ' ';
    command_line += arguments[i];
  }
  options.desktop.command_line = command_line;
  return result;
}

}  // namespace velmo::sim
