// Start-up reads every setting before it looks at the command line, because the settings dialog
// shows what start-up loaded.
#include "startup/start_up.h"

#include <string>

#include "core/failure.h"
#include "core/numbers.h"
#include "core/text.h"
#include "settings/file_list.h"
#include "settings/setting_keys.h"
#include "settings/setting_readers.h"
#include "program/failure_message.h"
#include "saver/movie_size.h"

namespace velmo {
namespace {

std::string CommandSwitch(const std::string& arguments) { return AsciiUpper(arguments.substr(0, 2)); }

void LoadSettings(Program& program) {
  RuntimeState& state = program.State();
  state.settings_file_name = "Velmo5.ini";
  state.application_folder = program.Platform().environment.ApplicationFolder();
  state.settings_dir = state.application_folder + "\\zzz\\";
  program.OpenSettings(state.settings_dir + state.settings_file_name);
  Settings& settings = program.SettingsFile();

  state.folder_setting = ReadFolderSetting(settings);
  state.folder_name = ReadFolderName(settings);
  state.image_folder = EqualsIgnoringCase(state.folder_setting, keys::kStandardFolder)
                           ? state.application_folder + "\\" + state.folder_name + "\\"
                           : state.folder_setting;
  state.effect_mode = ReadEffectMode(settings);
  state.file_kind = ReadFileKind(settings);
  if (EqualsIgnoringCase(state.file_kind, "mov")) state.effect_mode = "99";
  state.still_time = ReadStillTime(settings);
  state.mouse_mode = ReadMouseMode(settings);
  state.movie_size = ReadMovieSize(settings);
}

// Moves the wallpaper index one entry on in memory, wrapping to "0" after the list's end. The
// sum is taken in full width, so 32767 moves to the missing entry "32768" and wraps.
void AdvanceWallpaperIndex(Program& program) {
  RuntimeState& state = program.State();
  Settings& settings = program.SettingsFile();
  state.wallpaper_index = ReadWallpaperIndex(settings);
  if (EqualsIgnoringCase(state.wallpaper_index, keys::kWallpaperOff)) return;
  const std::optional<std::int32_t> index = ParseWhole(state.wallpaper_index, WholeWidth::k16);
  if (!index) throw Failure("壁紙番号 is no 16-bit whole number");
  state.wallpaper_index = std::to_string(*index + 1);
  if (settings.ReadSetting(keys::kWallpaperSection, state.wallpaper_index, "").empty()) {
    state.wallpaper_index = "0";
  }
}

void PrepareSaver(Program& program) {
  RuntimeState& state = program.State();
  PlatformServices& platform = program.Platform();
  Settings& settings = program.SettingsFile();

  program.Random().Seed(platform.environment.ClockSeed());
  const TwipsSize screen = platform.system.ScreenTwips();
  state.screen_w = static_cast<float>(screen.width) / 15.0f;
  state.screen_h = static_cast<std::int32_t>(RoundHalfEven(screen.height / 15.0));
  state.quit_flag = false;

  const double effect = ParseNumber(state.effect_mode).value_or(0);
  if (effect == 1) {
    state.line_sweep = ReadLineSweepForSaver(settings);
    if (state.line_sweep.line_thickness > 16) state.line_sweep.sweep_pause = 0;
    state.line_sweep.spacing_base = 2;
    program.Window().EnsureCreated();
    platform.display.SetLineWidth(state.line_sweep.line_thickness);
  } else if (effect == 2) {
    state.frame_interval = ReadFrameIntervalForSaver(settings);
  }
  state.effect_step = 0;
  state.movie_state = 0;
  state.wait_counter = 0;
  state.error_count = 0;
  state.failure_mode = FailureMode::kExit;
}

// The first picture's read begins as soon as the settings are known, so that on a platform that
// reads on a thread of its own it overlaps the window's creation; the first ReadPicture takes it
// if nothing has changed since. A movie run reads no picture.
void ReadFirstPictureAhead(Program& program) {
  if (EqualsIgnoringCase(program.State().file_kind, "mov")) return;
  program.Platform().display.ReadAhead(ListedPath(program.SettingsFile(), 0));
}

void RunSaver(Program& program, SlideshowEntry& slideshow) {
  ReadFirstPictureAhead(program);
  PrepareSaver(program);
  RuntimeState& state = program.State();
  state.file_cursor = 0;
  ReadPathEntry(state, program.SettingsFile());
  // The movie size goes to the control after the window exists and before it is set up.
  program.Window().EnsureCreated();
  if (EqualsIgnoringCase(state.file_kind, "mov")) ApplyMovieSize(state.movie_size, program.Platform().movie);
  program.Window().SetUp(program.Platform().movie);
  slideshow.SlideshowLoop();
}

void RefusePasswordRequest(Program& program) {
  SystemServices& system = program.Platform().system;
  system.SetSaverRunning(false);
  system.SetCursorShown(true);
  system.ShowMessage(kPasswordRefusal, MessageIcon::kNone);
}

}  // namespace

void StartUp(Program& program, SlideshowEntry& slideshow, SettingsDialogEntry& dialog) {
  PlatformServices& platform = program.Platform();
  if (platform.environment.TopLevelWindowExists("on")) return;

  RuntimeState& state = program.State();
  state.settings_loaded = true;
  state.movie_ready = 1;
  // The switch is known before the loading, so that a failure there is a saver run's failure
  // too; the dispatch still comes after it.
  const std::string command = CommandSwitch(platform.environment.CommandLine());
  state.saver_run = command == "/S";
  try {
    LoadSettings(program);
    AdvanceWallpaperIndex(program);

    if (command == "/A") {
      RefusePasswordRequest(program);
    } else if (command == "/C" || command.empty()) {
      dialog.OpenSettingsDialog();
    } else if (command == "/S") {
      RunSaver(program, slideshow);
    }
  } catch (const Failure&) {
    StartUpFailure(program, dialog);
  }
}

void StartUpFailure(Program& program, SettingsDialogEntry& dialog) {
  PlatformServices& platform = program.Platform();
  platform.events.PumpEvents();
  if (program.Window().Exists()) program.Window().SetTitle("xyz");
  platform.system.SetSaverRunning(false);
  platform.system.SetCursorShown(true);
  PrepareFailureMessage(program.State(), platform.system);
  platform.system.ShowMessage(kStartUpErrorMessage, MessageIcon::kNone);
  program.State().settings_loaded = false;
  dialog.OpenSettingsDialog();
}

bool StartsSaverRun(const std::string& arguments) { return CommandSwitch(arguments) == "/S"; }

}  // namespace velmo
