// One movie file opened by DirectShow: a filter graph whose video is drawn in a child window of
// the saver window, by the classic GDI video renderer or, when the decoder does not connect to
// that one, by the renderer the graph chose.
#pragma once

#include <dshow.h>

#include <string>

#include "platform/win32/win32_handles.h"

namespace velmo::win32 {

class MovieGraph {
 public:
  // Builds the graph for the file, stopped, its video window hidden inside the owner. Graph
  // events are announced to the owner with the message given. A file DirectShow cannot render,
  // or one without a picture, is a Failure.
  MovieGraph(const std::wstring& path, HWND owner, UINT event_message);
  ~MovieGraph();
  MovieGraph(const MovieGraph&) = delete;
  MovieGraph& operator=(const MovieGraph&) = delete;

  int NativeWidth() const { return native_width_; }
  int NativeHeight() const { return native_height_; }
  void SetPosition(int left, int top, int width, int height);
  void SetVisible(bool visible);
  void Run();
  // Takes the graph's queued events; true once the movie has ended (or playback was aborted).
  void TakeEvents();
  // True while started and not yet at its end.
  bool Playing();

 private:
  HWND owner_;
  ComPtr<IGraphBuilder> graph_;
  ComPtr<IMediaControl> control_;
  ComPtr<IMediaEventEx> events_;
  ComPtr<IVideoWindow> video_;
  int native_width_ = 0;
  int native_height_ = 0;
  bool ended_ = false;
};

}  // namespace velmo::win32
