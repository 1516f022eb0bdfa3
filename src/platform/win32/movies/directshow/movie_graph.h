// One movie file opened by DirectShow: a filter graph, owned by a thread of its own, whose video
// is drawn in a child window of the saver window, by the classic GDI video renderer or, when the
// decoder does not connect to that one, by the renderer the graph chose.
#pragma once

#include "platform/win32/movies/directshow/graph_thread.h"
#include "platform/win32/movies/movie_player.h"

namespace velmo::win32 {

class MovieGraph : public MoviePlayer {
 public:
  // Takes the graph of a thread whose building is done, stopped, its video window hidden inside
  // the owner. Graph events are announced to the owner with the message given. A file
  // DirectShow could not render, or one without a picture, is a Failure.
  MovieGraph(GraphThread thread, HWND owner, UINT event_message);
  // Stops the movie and hides its window, then waits (a second at most) until the graph's thread
  // has released the graph and destroyed that window.
  ~MovieGraph() override;
  MovieGraph(const MovieGraph&) = delete;
  MovieGraph& operator=(const MovieGraph&) = delete;

  int NativeWidth() const override { return native_width_; }
  int NativeHeight() const override { return native_height_; }
  void SetPosition(int left, int top, int width, int height) override;
  void SetVisible(bool visible) override;
  void Run() override;
  // Takes the graph's queued events; the movie has ended once one says so (or playback was
  // aborted).
  void TakeEvents() override;
  bool Playing() override;

 private:
  GraphThread thread_;
  int native_width_ = 0;
  int native_height_ = 0;
  bool ended_ = false;
};

}  // namespace velmo::win32
