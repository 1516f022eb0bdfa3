// The saver window frmMain: its creation and closing handlers, its set-up for a run and its
// input handlers, which only ever set QuitFlag.
#pragma once

#include <functional>

#include "core/runtime_state.h"
#include "core/system_services.h"
#include "program/movie_control.h"
#include "program/saver_window_port.h"

namespace velmo {

class SaverWindow : public SaverWindowHandlers {
 public:
  SaverWindow(RuntimeState& state, SaverWindowPort& port, SystemServices& system)
      : state_(state), port_(port), system_(system) {}

  bool Exists() const { return exists_; }
  // Creates the window at its first use; the system learns that a saver runs and the cursor hides.
  void EnsureCreated();
  // Readies the created window for the run and shows it, titled "on".
  void SetUp(MovieControl& movie);
  void SetTitle(const std::string& title) { port_.SetTitle(title); }
  // Takes the window off the screen, gives the system its state back, then closes the window.
  void Unload();
  // The paint handler, supplied by the part of the saver that a first paint starts.
  void SetPaintHandler(std::function<void()> handler) { paint_handler_ = std::move(handler); }

  void KeyDown() override { state_.quit_flag = true; }
  void KeyPress() override { state_.quit_flag = true; }
  void KeyUp() override { state_.quit_flag = true; }
  void Click() override { state_.quit_flag = true; }
  void MouseMove(double x, double y) override;
  void Paint() override;
  bool QuitRequested() const override { return state_.quit_flag; }

 private:
  RuntimeState& state_;
  SaverWindowPort& port_;
  SystemServices& system_;
  bool exists_ = false;
  std::function<void()> paint_handler_;
};

}  // namespace velmo
