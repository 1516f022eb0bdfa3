// Movie runs: the control's open-complete handler, which centres, shows and starts each movie,
// and the engine's movie turn, which opens the next file once a movie has stopped.
#pragma once

#include "program/movie_control.h"
#include "saver/saver_steps.h"
#include "program/program.h"

namespace velmo {

class MoviePlayback : public MovieControlHandlers {
 public:
  MoviePlayback(Program& program, SaverSteps& steps) : program_(program), steps_(steps) {}

  void OpenComplete() override;
  // One turn of the slideshow loop while MovieState is 97, 98 or 99.
  void MovieTurn();

 private:
  Program& program_;
  SaverSteps& steps_;
};

}  // namespace velmo
