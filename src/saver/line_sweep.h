// Erase effect 1: passes of black strokes at halving spacing, each pass horizontal or vertical
// at random, then a pause and a clear. One call of Step does one pass (or the pause).
#pragma once

#include <cstdint>

#include "core/random_generator.h"
#include "core/runtime_state.h"
#include "saver/saver_steps.h"

namespace velmo {

class LineSweep {
 public:
  LineSweep(RuntimeState& state, SaverSteps& steps, RandomSource& random)
      : state_(state), steps_(steps), random_(random) {}

  // Draws the picture's direction and whether its passes may mix directions.
  void Begin();
  void Step();

 private:
  bool GateOpen(int pass) const;
  void DrawPass(int pass);
  void Pause();
  void StepDelay();

  RuntimeState& state_;
  SaverSteps& steps_;
  RandomSource& random_;
  float direction_roll_ = 0;
  float mix_roll_ = 0;
  float sweep_x_ = 0;
  float sweep_y_ = 0;
  float sweep_x_end_ = 0;
  std::int16_t sweep_y_end_ = 0;
};

}  // namespace velmo
