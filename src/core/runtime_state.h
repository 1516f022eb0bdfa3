// The shared run-time state: one object per process, created at start-up and passed to every
// part that reads or writes it.
#pragma once

#include <cstdint>
#include <string>

namespace velmo {

enum class FailureMode { kExit, kSkip, kIgnore };

struct LineSweepParameters {
  std::int32_t sweep_interval = 500;
  std::int32_t line_thickness = 2;
  std::int32_t pass_count = 7;
  std::int32_t sweep_pause = 2000;
  std::int32_t spacing_base = 2;
};

struct RuntimeState {
  // Where the settings file lies.
  std::string application_folder;
  std::string settings_dir;
  std::string settings_file_name;

  // Loaded by start-up.
  bool settings_loaded = false;
  std::string folder_setting;
  std::string folder_name;
  std::string image_folder;
  std::string effect_mode;
  std::string file_kind;
  double still_time = 0;
  std::int16_t mouse_mode = 0;
  std::string movie_size;
  std::string wallpaper_index;

  // A saver run ("/S"), known before the settings load; and whether its failure paths have
  // locked the session already.
  bool saver_run = false;
  bool session_locked_for_failure = false;

  // Saver run.
  float screen_w = 0;
  std::int32_t screen_h = 0;
  bool quit_flag = false;
  LineSweepParameters line_sweep;
  std::int32_t frame_interval = 10;
  int effect_step = 0;
  int movie_state = 0;
  std::int16_t movie_ready = 1;
  std::int32_t wait_counter = 0;
  std::int16_t error_count = 0;
  FailureMode failure_mode = FailureMode::kExit;
  std::int32_t file_cursor = 0;
  std::string current_file;
  float picture_left = 0;
  std::int32_t picture_top = 0;
  float mouse_base_x = 0;
  std::int16_t mouse_base_y = 0;
};

}  // namespace velmo
