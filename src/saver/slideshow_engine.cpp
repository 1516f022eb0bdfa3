// The slideshow loop and its picture turn.
#include "saver/slideshow_engine.h"

#include "core/failure.h"
#include "core/numbers.h"
#include "core/text.h"
#include "saver/picture_placement.h"
#include "program/failure_message.h"

namespace velmo {
namespace {

// Before the window's first paint there is nothing to show; the turn waits for that event
// this long at most instead of spinning.
constexpr int kFirstPaintPollMilliseconds = 10;

}  // namespace

SlideshowEngine::SlideshowEngine(Program& program, SettingsDialogEntry& dialog)
    : program_(program),
      state_(program.State()),
      dialog_(dialog),
      steps_(program),
      paint_(program),
      line_sweep_(program.State(), steps_, program.Random()),
      surround_(program.State(), steps_),
      movie_(program, steps_) {
  program.Window().SetPaintHandler([this] { paint_.FormPaint(); });
  program.Platform().movie.SetHandlers(movie_);
}

int SlideshowEngine::Effect() const {
  const double effect = ParseNumber(state_.effect_mode).value_or(0);
  return effect == 1 || effect == 2 || effect == 99 ? static_cast<int>(effect) : 0;
}

void SlideshowEngine::SlideshowLoop() {
  try {
    for (;;) {
      Turn();
      steps_.PumpEvents();
    }
  } catch (const QuitWhileWaiting&) {
    // Whichever dispatch or wait of the turn saw the input; the rest of that turn is not run.
    program_.Window().Unload();
  } catch (const SlideshowGaveUp&) {
    GiveUp();
  }
}

void SlideshowEngine::Turn() {
  switch (state_.movie_state) {
    case 0:
      steps_.WaitEvents(kFirstPaintPollMilliseconds);
      if (EqualsIgnoringCase(state_.file_kind, "mov")) state_.movie_state = 98;
      break;
    case 1:
      PictureTurn();
      break;
    default:
      movie_.MovieTurn();
      break;
  }
}

void SlideshowEngine::PictureTurn() {
  const int effect = Effect();
  if (state_.effect_step == 0) {
    PictureStep();
    StillWait();
    if (effect == 1) line_sweep_.Begin();
  }
  steps_.PumpEvents();
  if (effect == 1) line_sweep_.Step();
  if (effect == 2) surround_.Step();
  if (effect != 1 && effect != 2) state_.effect_step = 0;
  state_.wait_counter = 0;
  if (effect == 0) steps_.ClearWindow();
  steps_.PumpEvents();
  steps_.PumpEvents();
}

void SlideshowEngine::PictureStep() {
  DisplaySurface& display = program_.Platform().display;
  state_.effect_step = 1;
  state_.error_count = 0;
  steps_.Run([&] { display.DropPicture(); });
  state_.failure_mode = FailureMode::kSkip;
  const PictureSize size = steps_.Run([&] { return display.ReadPicture(state_.current_file); });
  const TwipsSize screen = steps_.ScreenTwips();
  const PictureOrigin origin = CentredPictureOrigin(screen, size);
  state_.picture_left = origin.left;
  state_.picture_top = origin.top;
  steps_.Run([&] { display.DrawPicture(state_.picture_left, state_.picture_top); });
  steps_.AdvanceFile();
  display.ReadAhead(state_.current_file);
}

void SlideshowEngine::StillWait() {
  do {
    steps_.PumpEvents();
    steps_.Sleep(100);
    state_.wait_counter += 100;
  } while (state_.wait_counter < state_.still_time);
  state_.wait_counter = 0;
}

void SlideshowEngine::GiveUp() {
  SystemServices& system = program_.Platform().system;
  system.SetSaverRunning(false);
  system.SetCursorShown(true);
  PrepareFailureMessage(state_, system);
  system.ShowMessage(kNoFilesMessage, MessageIcon::kError);
  dialog_.OpenSettingsDialog();
  program_.Window().Unload();
}

}  // namespace velmo
