// The surround erase, one side per call of the slideshow loop.
#include "saver/surround_erase.h"

namespace velmo {
namespace {

constexpr int kFrameWidth = 10;
constexpr int kLapGrowthX = 8;
constexpr int kLapGrowthY = 6;

}  // namespace

void SurroundErase::Step() {
  if (state_.effect_step == 1) {
    pending_ = PendingSide{};
    inset_x_ = 0;
    inset_y_ = 0;
    state_.effect_step = 2;
  }
  steps_.SetLineWidth(kFrameWidth);
  steps_.DrawLine(pending_.x1, pending_.y1, pending_.x2, pending_.y2);

  const double left = inset_x_;
  const double right = state_.screen_w - inset_x_;
  const double top = inset_y_;
  const auto bottom = static_cast<std::int16_t>(state_.screen_h - inset_y_);
  switch (state_.effect_step) {
    case 2:
      pending_ = PendingSide{left, top, right, static_cast<std::int16_t>(inset_y_)};
      state_.effect_step = 3;
      break;
    case 3:
      pending_ = PendingSide{right, top, right, bottom};
      state_.effect_step = 4;
      break;
    case 4:
      pending_ = PendingSide{right, static_cast<double>(bottom), left, bottom};
      state_.effect_step = 5;
      break;
    case 5:
      pending_ = PendingSide{left, static_cast<double>(bottom), left, static_cast<std::int16_t>(inset_y_)};
      state_.effect_step = 2;
      inset_x_ += kLapGrowthX;
      inset_y_ = static_cast<std::int16_t>(inset_y_ + kLapGrowthY);
      break;
    default:
      break;
  }
  steps_.Sleep(state_.frame_interval);

  if (inset_x_ >= state_.screen_w - inset_x_ || inset_y_ >= state_.screen_h - inset_y_) {
    state_.effect_step = 0;
    steps_.ClearWindow();
  }
}

}  // namespace velmo
