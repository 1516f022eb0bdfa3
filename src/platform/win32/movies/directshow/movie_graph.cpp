// Running and tearing down a DirectShow graph for one movie file, through the graph's thread.
#include "platform/win32/movies/directshow/movie_graph.h"

#include "platform/win32/system/error.h"

namespace velmo::win32 {
namespace {

// A graph lets go of its filters in milliseconds; a second is a filter that hangs.
constexpr DWORD kGraphReleaseWaitMs = 1000;

}  // namespace

MovieGraph::MovieGraph(GraphThread thread, HWND owner, UINT event_message) : thread_(std::move(thread)) {
  thread_.CheckBuilt();
  thread_.Call([&](DirectShowGraph& graph) {
    native_width_ = graph.width;
    native_height_ = graph.height;
    CheckResult(graph.events->SetNotifyWindow(reinterpret_cast<OAHWND>(owner), event_message, 0), "SetNotifyWindow");
    // Shown only when we say so, not whenever the graph starts.
    CheckResult(graph.video->put_AutoShow(OAFALSE), "put_AutoShow");
    CheckResult(graph.video->put_Owner(reinterpret_cast<OAHWND>(owner)), "put_Owner");
    CheckResult(graph.video->put_WindowStyle(WS_CHILD | WS_CLIPSIBLINGS), "put_WindowStyle");
    // The video window would keep the keys and clicks that land on it; the saver window must see
    // them all.
    CheckResult(graph.video->put_MessageDrain(reinterpret_cast<OAHWND>(owner)), "put_MessageDrain");
    // The renderer's window may belong to a thread of its own, where our hidden cursor would show.
    CheckResult(graph.video->HideCursor(OATRUE), "HideCursor");
  });
}

MovieGraph::~MovieGraph() {
  // The saver window may go right after; its child must have left it by then.
  try {
    thread_.Call(StopAndDetach);
  } catch (const std::exception&) {
    // Only the wait itself can fail here; the thread detaches the graph again when it ends.
  }
  try {
    // A graph that takes longer to let go is left to its thread: ending the run does not wait
    // for a filter that is stuck.
    thread_.ReleaseGraph(kGraphReleaseWaitMs);
  } catch (const std::exception&) {
    // As above: only the wait can fail, and the thread releases the graph all the same.
  }
}

void MovieGraph::SetPosition(int left, int top, int width, int height) {
  thread_.Call([&](DirectShowGraph& graph) {
    CheckResult(graph.video->SetWindowPosition(left, top, width, height), "placing the movie");
  });
}

void MovieGraph::SetVisible(bool visible) {
  thread_.Call([&](DirectShowGraph& graph) {
    CheckResult(graph.video->put_Visible(visible ? OATRUE : OAFALSE), "showing the movie");
  });
}

void MovieGraph::Run() {
  ended_ = false;
  thread_.Call([](DirectShowGraph& graph) { CheckResult(graph.control->Run(), "running the movie"); });
}

void MovieGraph::TakeEvents() {
  thread_.Call([&](DirectShowGraph& graph) {
    long code = 0;
    LONG_PTR first = 0;
    LONG_PTR second = 0;
    while (graph.events->GetEvent(&code, &first, &second, 0) == S_OK) {
      // A movie that DirectShow gave up on ends like one that reached its end.
      if (code == EC_COMPLETE || code == EC_ERRORABORT || code == EC_USERABORT) ended_ = true;
      graph.events->FreeEventParams(code, first, second);
    }
  });
}

bool MovieGraph::Playing() {
  TakeEvents();
  if (ended_) return false;
  OAFilterState state = State_Stopped;
  // VFW_S_STATE_INTERMEDIATE still gives the state being entered, which is the one that counts.
  thread_.Call([&](DirectShowGraph& graph) {
    CheckResult(graph.control->GetState(0, &state), "reading the movie's state");
  });
  return state != State_Stopped;
}

}  // namespace velmo::win32
