// velmo-sim's command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/sim/desktop/sim_desktop.h"

namespace velmo::sim {

struct DriveOption {
  char letter = 'C';
  std::string host_folder;  // empty: the drive is listed but not ready
};

struct VelmoSimOptions {
  SimOptions desktop;
  std::vector<DriveOption> drives;
  std::optional<std::string> script_file;
};

struct VelmoSimOptionsResult {
  VelmoSimOptions options;
  std::optional<std::string> error;
};

// Reads the options before "--" and takes everything after it, joined by blanks, as the
// command line the program receives.
VelmoSimOptionsResult ParseVelmoSimOptions(const std::vector<std::string>& arguments);

inline constexpr const char* kVelmoSimUsage =
    "usage: velmo-sim [--drive C=HOSTDIR]... [--app-folder 'C:\\velmo'] [--screen 1024x768]\n"
    "                 [--twips-per-pixel 15] [--other-window TITLE]... [--script FILE]\n"
    "                 [--until MS] [--frames DIR] [--seed N] -- ARGS\n";

}  // namespace velmo::sim
