// The line-sweep erase, one step per call of the slideshow loop.
#include "saver/line_sweep.h"

namespace velmo {

void LineSweep::Begin() {
  direction_roll_ = random_.NextTimesTen();
  mix_roll_ = random_.NextTimesTen();
}

// Thick lines close the gaps of the fine passes already; those passes would only redraw black.
bool LineSweep::GateOpen(int pass) const {
  const std::int32_t thickness = state_.line_sweep.line_thickness;
  switch (pass) {
    case 5: return thickness <= 7;
    case 6: return thickness <= 2;
    case 7: return thickness <= 1;
    default: return true;
  }
}

void LineSweep::DrawPass(int pass) {
  int spacing = 1;
  for (int i = 0; i < 8 - pass; ++i) spacing *= state_.line_sweep.spacing_base;
  if (!GateOpen(pass)) return;
  if (direction_roll_ < 5) {
    // The test follows the stroke, so a stroke that falls exactly on the bottom edge is drawn.
    do {
      steps_.DrawLine(sweep_x_, sweep_y_, sweep_x_end_, sweep_y_);
      sweep_y_ += static_cast<float>(spacing);
    } while (!(sweep_y_ > static_cast<float>(state_.screen_h)));
  } else {
    do {
      steps_.DrawLine(sweep_x_, sweep_y_, sweep_x_, sweep_y_end_);
      sweep_x_ += static_cast<float>(spacing);
    } while (!(sweep_x_ > state_.screen_w));
  }
}

void LineSweep::Pause() {
  do {
    steps_.Sleep(100);
    steps_.PumpEvents();
    state_.wait_counter += 100;
  } while (state_.wait_counter < state_.line_sweep.sweep_pause);
  state_.wait_counter = 0;
  state_.effect_step = 0;
  steps_.ClearWindow();
}

void LineSweep::StepDelay() {
  const std::int32_t interval = state_.line_sweep.sweep_interval;
  if (interval > 1000) {
    do {
      steps_.Sleep(500);
      steps_.PumpEvents();
      state_.wait_counter += 500;
    } while (state_.wait_counter < interval);
    state_.wait_counter = 0;
  } else {
    steps_.Sleep(interval);
  }
}

void LineSweep::Step() {
  if (mix_roll_ >= 8) direction_roll_ = random_.NextTimesTen();
  if (state_.line_sweep.pass_count < state_.effect_step) state_.effect_step = 8;

  if (direction_roll_ < 5) {
    sweep_x_ = state_.picture_left - 5;
    sweep_y_ = 0;
    sweep_x_end_ = state_.screen_w;
  } else {
    sweep_x_ = 0;
    sweep_y_ = static_cast<float>(state_.picture_top - 5);
    sweep_y_end_ = static_cast<std::int16_t>(state_.screen_h);
  }

  const int pass = state_.effect_step;
  if (pass >= 1 && pass <= 7) {
    DrawPass(pass);
    state_.effect_step = pass + 1;
  } else if (pass == 8) {
    Pause();
  }
  StepDelay();
}

}  // namespace velmo
