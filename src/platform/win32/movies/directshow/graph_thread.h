// The thread that owns one movie's DirectShow graph, so that a file that takes long to render
// (a slow network drive, a file Windows fetches first) never freezes the saver window.
//
// DirectShow's objects are COM objects of the apartment that made them, and the graph's
// automation interfaces cannot be relied on to cross apartments (Wine registers no proxies for
// them): so the thread builds the graph in an apartment of its own and then makes every call on
// it, at the window thread's request. It dispatches its own messages meanwhile, as the windows
// that filters make on it (the video window, under Wine) need.
#pragma once

#include <dshow.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/win32/system/handles.h"

namespace velmo::win32 {

// The graph, as the thread holds it.
struct DirectShowGraph {
  ComPtr<IGraphBuilder> builder;
  ComPtr<IMediaControl> control;
  ComPtr<IMediaEventEx> events;
  ComPtr<IVideoWindow> video;
  int width = 0;
  int height = 0;
};

// Teardown: stop, hide, and no more messages to the saver window. The video window stays the
// saver window's child until the graph's thread destroys it with the graph (see ReleaseGraph):
// made a top-level window of that thread again, under Wine it takes the activation from the saver
// window as it goes, which ends the run as another program's window would. Results are not
// looked at: the movie is going either way. Done again, it changes nothing.
void StopAndDetach(DirectShowGraph& graph);

class GraphThread {
 public:
  // Starts the thread, which builds the graph for the file. A thread that cannot start is a
  // Failure.
  explicit GraphThread(const std::wstring& path);
  // Lets the thread end, at once or once RenderFile returns; never waits for it.
  ~GraphThread();
  GraphThread(GraphThread&&) noexcept = default;
  GraphThread& operator=(GraphThread&&) noexcept = default;

  // Signalled once the graph is built or the building has failed.
  HANDLE Built() const;
  // After Built: the building's reason as a Failure when the file could not be rendered.
  void CheckBuilt() const;
  // After a building that succeeded: runs the call on the graph's thread and waits for it,
  // dispatching only the messages that other threads send to this one (the thread's calls on
  // the video window send some to the saver window). A Failure it throws is thrown here.
  void Call(const std::function<void(DirectShowGraph&)>& call);
  // After a building that succeeded: lets the thread end and waits, serving what other threads
  // send to this one, until it has released the graph and so destroyed the video window, a child
  // of the saver window that belongs to the graph's thread. The saver window can then be
  // destroyed without a window of another thread inside it: destroying it with the child still
  // there is an exchange of messages between the two threads that can hang. When the time given
  // runs out first (the thread is stuck in a filter), it returns all the same and the thread
  // goes with the process.
  void ReleaseGraph(DWORD timeout_ms);

  struct Shared;

 private:
  std::shared_ptr<Shared> shared_;
};

}  // namespace velmo::win32
