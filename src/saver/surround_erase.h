// Erase effect 2: a black frame 10 pixels wide drawn one side a step, closing in from the
// screen's edges lap by lap until it meets in the middle. Drawing lags one step behind the side
// it prepares.
#pragma once

#include <cstdint>

#include "core/runtime_state.h"
#include "saver/saver_steps.h"

namespace velmo {

struct PendingSide {
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  std::int16_t y2 = 0;
};

class SurroundErase {
 public:
  SurroundErase(RuntimeState& state, SaverSteps& steps) : state_(state), steps_(steps) {}
  void Step();

 private:
  RuntimeState& state_;
  SaverSteps& steps_;
  std::int32_t inset_x_ = 0;
  std::int16_t inset_y_ = 0;
  PendingSide pending_;
};

}  // namespace velmo
