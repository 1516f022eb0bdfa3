// The simulated desktop's clock, windows and frame output.
#include "platform/sim/desktop/sim_desktop.h"

#include <cstdio>
#include <algorithm>
#include <filesystem>

#include "core/failure.h"
#include "platform/sim/desktop/png_writer.h"

namespace velmo::sim {

SimDesktop::SimDesktop(SimOptions options)
    : options_(std::move(options)),
      faults_(options_.faults),
      screen_(options_.screen_width, options_.screen_height) {
  for (const std::string& title : options_.other_windows) {
    windows_.push_back(TopLevelWindow{"", title, true});
  }
}

void SimDesktop::AdvanceTo(long long time_ms) {
  if (options_.until_ms && time_ms >= *options_.until_ms) {
    now_ms_ = std::max(now_ms_, *options_.until_ms);
    throw RunTimeLimitReached{};
  }
  now_ms_ = std::max(now_ms_, time_ms);
}

void SimDesktop::CheckFault(FaultyOperation operation) {
  const InjectedFault* fault = faults_.Covering(operation, now_ms_);
  if (fault == nullptr) return;
  AdvanceTo(now_ms_ + fault->lasts_ms);
  throw Failure(InjectedFailureReason(operation));
}

void SimDesktop::CheckTimeLimit() const {
  if (options_.until_ms && now_ms_ >= *options_.until_ms) throw RunTimeLimitReached{};
}

TopLevelWindow* SimDesktop::FindOurWindow(const std::string& name) {
  for (TopLevelWindow& window : windows_) {
    if (window.name == name) return &window;
  }
  return nullptr;
}

void SimDesktop::RemoveOurWindow(const std::string& name) {
  std::erase_if(windows_, [&](const TopLevelWindow& window) { return window.name == name; });
}

bool SimDesktop::TitleExists(const std::string& title) const {
  for (const TopLevelWindow& window : windows_) {
    if (window.title == title) return true;
  }
  return false;
}

void SimDesktop::WriteFrameIfChanged() {
  if (!screen_changed_ || !options_.frames_folder) return;
  screen_changed_ = false;
  frames_at_same_time_ = now_ms_ == last_frame_ms_ ? frames_at_same_time_ + 1 : 0;
  last_frame_ms_ = now_ms_;
  char name[64];
  std::snprintf(name, sizeof name, "frame-%09lld-%02d.png", now_ms_, frames_at_same_time_);
  std::filesystem::create_directories(*options_.frames_folder);
  WritePng((std::filesystem::path(*options_.frames_folder) / name).string(), screen_.Image());
}

}  // namespace velmo::sim
