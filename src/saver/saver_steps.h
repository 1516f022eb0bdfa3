// The saver's platform operations, each run as one step under the run's failure mode: exit
// (the failure goes on to start-up's error path), skip (the skip handler moves to the next file,
// then the same step runs again) or ignore (the step is dropped and the next one runs). Every
// step that dispatches events ends the turn once input has set QuitFlag, so no wait, erase step
// or retry outlasts the user's return.
#pragma once

#include <type_traits>

#include "core/failure.h"
#include "program/program.h"

namespace velmo {

// Thrown by the skip handler when too many steps in a row have failed; the slideshow loop ends.
struct SlideshowGaveUp {};

class SaverSteps {
 public:
  explicit SaverSteps(Program& program) : program_(program), state_(program.State()) {}

  // Runs the step, and again after each skip, until it succeeds or the failure mode lets it go.
  // A dropped step gives a default value.
  template <typename Step>
  auto Run(Step&& step) -> decltype(step()) {
    using Result = decltype(step());
    for (;;) {
      try {
        return step();
      } catch (const Failure&) {
        if (state_.failure_mode == FailureMode::kExit) throw;
        if (state_.failure_mode == FailureMode::kIgnore) {
          if constexpr (std::is_void_v<Result>) {
            return;
          } else {
            return Result{};
          }
        }
        SkipFileHandler();
      }
    }
  }

  void PumpEvents() {
    Run([&] { program_.Platform().events.PumpEvents(); });
    EndTurnOnQuit();
  }
  // Ends early at the input that sets QuitFlag, and the turn with it.
  void Sleep(int milliseconds) {
    Run([&] { program_.Platform().events.Sleep(milliseconds, state_.quit_flag); });
    EndTurnOnQuit();
  }
  void WaitEvents(int milliseconds) {
    Run([&] { program_.Platform().events.WaitEvents(milliseconds); });
    EndTurnOnQuit();
  }
  void ClearWindow() { Run([&] { program_.Platform().display.ClearWindow(); }); }
  void SetLineWidth(int width) { Run([&] { program_.Platform().display.SetLineWidth(width); }); }
  void DrawLine(double x1, double y1, double x2, double y2) {
    Run([&] { program_.Platform().display.DrawLine(x1, y1, x2, y2); });
  }
  TwipsSize ScreenTwips() { return Run([&] { return program_.Platform().system.ScreenTwips(); }); }
  void AdvanceFile();

 private:
  void SkipFileHandler();
  void EndTurnOnQuit() const {
    if (state_.quit_flag) throw QuitWhileWaiting{};
  }

  Program& program_;
  RuntimeState& state_;
};

}  // namespace velmo
