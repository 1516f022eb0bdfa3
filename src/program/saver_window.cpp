// The saver window's handlers. The system calls' results are ignored here: a saver that cannot
// tell the system it runs, or move the cursor counter, still shows its pictures.
#include "program/saver_window.h"

#include <cstdint>

#include "core/numbers.h"

namespace velmo {

void SaverWindow::EnsureCreated() {
  if (exists_) return;
  port_.Create(*this);
  exists_ = true;
  system_.SetSaverRunning(true);
  system_.SetCursorShown(false);
}

void SaverWindow::SetUp(MovieControl& movie) {
  EnsureCreated();
  port_.SetBackgroundBlack();
  const TwipsSize screen = system_.ScreenTwips();
  movie.Place(static_cast<float>(screen.width) / 15.0f / 2.0f,
              static_cast<float>(screen.height) / 15.0f / 2.0f);
  port_.SetTitle("on");
  port_.Show();
}

void SaverWindow::Unload() {
  if (!exists_) return;
  // The screen first: the user who came back sees the desktop before anything else is done.
  port_.Hide();
  port_.SetTitle("xyz");
  system_.SetSaverRunning(false);
  system_.SetCursorShown(true);
  port_.Unload();
  exists_ = false;
}

void SaverWindow::MouseMove(double x, double y) {
  const auto rounded_y = static_cast<std::int16_t>(RoundHalfEven(y));
  const auto base_x = static_cast<float>(x);
  if (state_.mouse_base_x == 0 && state_.mouse_base_y == 0) {
    state_.mouse_base_x = base_x;
    state_.mouse_base_y = rounded_y;
    return;
  }
  if (state_.mouse_mode == 1) return;
  if (base_x != state_.mouse_base_x || rounded_y != state_.mouse_base_y) state_.quit_flag = true;
}

void SaverWindow::Paint() {
  if (paint_handler_) paint_handler_();
}

}  // namespace velmo
