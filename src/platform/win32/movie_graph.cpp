// Building, running and tearing down a DirectShow graph for one movie file.
#include "platform/win32/movie_graph.h"

#include "core/failure.h"
#include "platform/win32/video_renderers.h"
#include "platform/win32/win32_error.h"

namespace velmo::win32 {
namespace {

// mingw-w64's headers give no __uuidof for some DirectShow interfaces, so those are asked for
// by their IID.
template <typename Interface>
void Query(IUnknown* source, REFIID id, ComPtr<Interface>& target, const char* what) {
  CheckResult(source->QueryInterface(id, reinterpret_cast<void**>(target.ReleaseAndGetAddressOf())), what);
}

}  // namespace

MovieGraph::MovieGraph(const std::wstring& path, HWND owner, UINT event_message) : owner_(owner) {
  CheckResult(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(graph_.GetAddressOf())),
              "creating the filter graph");
  // Under Wine the default video renderer's child window stays empty; the classic GDI renderer,
  // put in the graph before RenderFile so that the video connects to it, draws the movie. On
  // Windows a decoder that offers only YUV pictures may not connect to it; the graph then adds
  // a renderer of its own, which shows the movie instead.
  ComPtr<IBaseFilter> classic;
  CheckResult(CoCreateInstance(CLSID_VideoRenderer, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(classic.GetAddressOf())),
              "creating the video renderer");
  CheckResult(graph_->AddFilter(classic.Get(), L"Video Renderer"), "adding the video renderer");
  CheckResult(graph_->RenderFile(path.c_str(), nullptr), "the movie cannot be rendered");
  const ComPtr<IBaseFilter> renderer = KeepVideoRenderer(*graph_.Get(), *classic.Get());

  Query(graph_.Get(), IID_IMediaControl, control_, "IMediaControl");
  Query(graph_.Get(), IID_IMediaEventEx, events_, "IMediaEventEx");
  // Asked of the renderer kept, not of the graph, which would pass the calls to whichever
  // renderer it finds first.
  Query(renderer.Get(), IID_IVideoWindow, video_, "IVideoWindow");
  ComPtr<IBasicVideo> basic_video;
  Query(renderer.Get(), IID_IBasicVideo, basic_video, "IBasicVideo");
  long width = 0;
  long height = 0;
  CheckResult(basic_video->GetVideoSize(&width, &height), "the movie has no picture");
  native_width_ = static_cast<int>(width);
  native_height_ = static_cast<int>(height);

  CheckResult(events_->SetNotifyWindow(reinterpret_cast<OAHWND>(owner), event_message, 0), "SetNotifyWindow");
  // Shown only when we say so, not whenever the graph starts.
  CheckResult(video_->put_AutoShow(OAFALSE), "put_AutoShow");
  CheckResult(video_->put_Owner(reinterpret_cast<OAHWND>(owner)), "put_Owner");
  CheckResult(video_->put_WindowStyle(WS_CHILD | WS_CLIPSIBLINGS), "put_WindowStyle");
  // The video window would keep the keys and clicks that land on it; the saver window must see
  // them all.
  CheckResult(video_->put_MessageDrain(reinterpret_cast<OAHWND>(owner)), "put_MessageDrain");
  // The renderer's window may belong to a thread of its own, where our hidden cursor would show.
  CheckResult(video_->HideCursor(OATRUE), "HideCursor");
}

MovieGraph::~MovieGraph() {
  // Teardown as DirectShow asks: stop, hide, and give the video window back its freedom before
  // the graph goes, or it would keep sending messages to its old owner. Results are not looked
  // at: the movie is going either way.
  if (control_) control_->Stop();
  if (video_) {
    video_->put_Visible(OAFALSE);
    video_->put_MessageDrain(0);
    video_->put_Owner(0);
  }
  if (events_) events_->SetNotifyWindow(0, 0, 0);
}

void MovieGraph::SetPosition(int left, int top, int width, int height) {
  CheckResult(video_->SetWindowPosition(left, top, width, height), "placing the movie");
}

void MovieGraph::SetVisible(bool visible) {
  CheckResult(video_->put_Visible(visible ? OATRUE : OAFALSE), "showing the movie");
}

void MovieGraph::Run() {
  ended_ = false;
  CheckResult(control_->Run(), "running the movie");
}

void MovieGraph::TakeEvents() {
  long code = 0;
  LONG_PTR first = 0;
  LONG_PTR second = 0;
  while (events_->GetEvent(&code, &first, &second, 0) == S_OK) {
    // A movie that DirectShow gave up on ends like one that reached its end.
    if (code == EC_COMPLETE || code == EC_ERRORABORT || code == EC_USERABORT) ended_ = true;
    events_->FreeEventParams(code, first, second);
  }
}

bool MovieGraph::Playing() {
  if (ended_) return false;
  OAFilterState state = State_Stopped;
  // VFW_S_STATE_INTERMEDIATE still gives the state being entered, which is the one that counts.
  CheckResult(control_->GetState(0, &state), "reading the movie's state");
  return state != State_Stopped;
}

}  // namespace velmo::win32
