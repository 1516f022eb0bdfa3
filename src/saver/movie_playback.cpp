// The movie handshake: OpenComplete may come before the engine has written 98, so it also
// sets MovieReady, which the next turn in state 98 reads.
#include "saver/movie_playback.h"

#include "core/numbers.h"

namespace velmo {
namespace {

// While a movie opens or plays there is nothing to do but watch for input and the control, so
// the turn waits for the next event for this long at most instead of spinning.
constexpr int kMoviePollMilliseconds = 10;

}  // namespace

void MoviePlayback::OpenComplete() {
  RuntimeState& state = program_.State();
  MovieControl& movie = program_.Platform().movie;
  program_.Platform().events.PumpEvents();
  const TwipsSize screen = program_.Platform().system.ScreenTwips();
  state.picture_left = static_cast<float>(screen.width) / 15.0f / 2.0f -
                       static_cast<float>(movie.Width()) / 2.0f;
  state.picture_top = static_cast<std::int32_t>(
      RoundHalfEven(static_cast<float>(screen.height) / 15.0f / 2.0f - static_cast<float>(movie.Height()) / 2.0f));
  movie.Place(state.picture_left, state.picture_top);
  movie.SetVisible(true);
  movie.Run();
  state.movie_state = 97;
  state.movie_ready = 2;
}

void MoviePlayback::MovieTurn() {
  RuntimeState& state = program_.State();
  MovieControl& movie = program_.Platform().movie;
  switch (state.movie_state) {
    case 99:
      steps_.PumpEvents();
      state.error_count = 0;
      state.failure_mode = FailureMode::kIgnore;
      steps_.Run([&] { movie.SetFileName(state.current_file); });
      state.movie_state = 98;
      steps_.PumpEvents();
      break;
    case 98:
      if (state.movie_ready == 2) state.movie_state = 97;
      steps_.WaitEvents(kMoviePollMilliseconds);
      break;
    case 97:
      if (steps_.Run([&] { return movie.PlaybackState(); }) != 0) {
        steps_.WaitEvents(kMoviePollMilliseconds);
      } else {
        state.movie_state = 99;
        state.movie_ready = 1;
        steps_.ClearWindow();
        steps_.AdvanceFile();
        steps_.PumpEvents();
      }
      break;
    default:
      break;
  }
}

}  // namespace velmo
