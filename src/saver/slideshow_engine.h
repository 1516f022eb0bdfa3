// The saver's main loop: turn after turn, one small piece of work each (a picture with its still
// wait, one erase step, or one look at the movie player), then events. Input ends the run at the
// dispatch that sees it, inside any wait of the turn.
#pragma once

#include "saver/line_sweep.h"
#include "saver/movie_playback.h"
#include "saver/saver_paint.h"
#include "saver/saver_steps.h"
#include "saver/surround_erase.h"
#include "program/program.h"
#include "program/program_entries.h"

namespace velmo {

inline constexpr const char* kNoFilesMessage =
    "画像orムービーファイルがないカモ♪\r\nファイルの入ったフォルダの位置を確かめて下さい。";

class SlideshowEngine : public SlideshowEntry {
 public:
  // Connects the saver window's paint handler and the movie control's event to the run.
  SlideshowEngine(Program& program, SettingsDialogEntry& dialog);
  void SlideshowLoop() override;

 private:
  int Effect() const;
  void Turn();
  void PictureTurn();
  void PictureStep();
  void StillWait();
  void GiveUp();

  Program& program_;
  RuntimeState& state_;
  SettingsDialogEntry& dialog_;
  SaverSteps steps_;
  SaverPaint paint_;
  LineSweep line_sweep_;
  SurroundErase surround_;
  MoviePlayback movie_;
};

}  // namespace velmo
