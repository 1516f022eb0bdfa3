// The first paint of the saver window. Its letter-for-letter test of "mov" differs from the
// engine's case-blind one on purpose: a hand-written "MOV" then runs neither movies nor pictures.
// The handler runs inside one of the engine's dispatches, so when input stops its retries the
// engine's step runner sees QuitFlag right after it and ends the run.
#include "saver/saver_paint.h"

#include "core/failure.h"
#include "program/failure_message.h"

namespace velmo {

void SaverPaint::FormPaint() {
  RuntimeState& state = program_.State();
  if (state.movie_state != 0) return;
  if (state.file_kind != "mov") {
    state.movie_state = 1;
    return;
  }
  state.movie_state = 97;
  for (;;) {
    try {
      program_.Platform().movie.SetFileName(state.current_file);
      return;
    } catch (const Failure&) {
      if (!PaintFailure()) return;
    }
  }
}

bool SaverPaint::PaintFailure() {
  RuntimeState& state = program_.State();
  PlatformServices& platform = program_.Platform();
  platform.events.PumpEvents();
  if (state.quit_flag) return false;
  if (state.error_count > 100) {
    platform.system.SetSaverRunning(false);
    platform.system.SetCursorShown(true);
    PrepareFailureMessage(state, platform.system);
    platform.system.ShowMessage(kPaintGiveUpMessage, MessageIcon::kError);
    throw EndProgramNow{};
  }
  state.error_count += 1;
  platform.events.PumpEvents();
  return !state.quit_flag;
}

}  // namespace velmo
