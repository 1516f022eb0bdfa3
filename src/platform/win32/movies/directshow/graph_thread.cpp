// Building a movie's graph on its own thread, and the window thread's calls on it.
#include "platform/win32/movies/directshow/graph_thread.h"

#include <process.h>

#include <exception>

#include "core/failure.h"
#include "platform/win32/movies/directshow/video_renderers.h"
#include "platform/win32/system/error.h"

namespace velmo::win32 {

struct GraphThread::Shared {
  std::wstring path;
  UniqueHandle built;
  UniqueHandle release;
  UniqueHandle request;
  UniqueHandle answer;
  // Set once the thread has let go of the graph, and with it of the video window.
  UniqueHandle graph_released;
  // Each written by one side before it signals an event, read by the other after the wait.
  bool build_failed = false;
  std::string build_failure;
  std::function<void(DirectShowGraph&)> call;
  bool call_failed = false;
  std::string call_failure;
};

namespace {

UniqueHandle Event(BOOL manual_reset) {
  UniqueHandle event(CreateEventW(nullptr, manual_reset, FALSE, nullptr));
  if (!event) ThrowLastError("CreateEventW for the movie's thread");
  return event;
}

// mingw-w64's headers give no __uuidof for some DirectShow interfaces, so those are asked for
// by their IID.
template <typename Interface>
void Query(IUnknown* source, REFIID id, ComPtr<Interface>& target, const char* what) {
  CheckResult(source->QueryInterface(id, reinterpret_cast<void**>(target.ReleaseAndGetAddressOf())), what);
}

void Build(const std::wstring& path, DirectShowGraph& graph) {
  CheckResult(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER,
                               IID_PPV_ARGS(graph.builder.GetAddressOf())),
              "creating the filter graph");
  // Under Wine the default video renderer's child window stays empty; the classic GDI renderer,
  // put in the graph before RenderFile so that the video connects to it, draws the movie. On
  // Windows a decoder that offers only YUV pictures may not connect to it; the graph then adds
  // a renderer of its own, which shows the movie instead.
  ComPtr<IBaseFilter> classic;
  CheckResult(CoCreateInstance(CLSID_VideoRenderer, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(classic.GetAddressOf())),
              "creating the video renderer");
  CheckResult(graph.builder->AddFilter(classic.Get(), L"Video Renderer"), "adding the video renderer");
  CheckResult(graph.builder->RenderFile(path.c_str(), nullptr), "the movie cannot be rendered");
  const ComPtr<IBaseFilter> renderer = KeepVideoRenderer(*graph.builder.Get(), *classic.Get());

  Query(graph.builder.Get(), IID_IMediaControl, graph.control, "IMediaControl");
  Query(graph.builder.Get(), IID_IMediaEventEx, graph.events, "IMediaEventEx");
  // Asked of the renderer kept, not of the graph, which would pass the calls to whichever
  // renderer it finds first.
  Query(renderer.Get(), IID_IVideoWindow, graph.video, "IVideoWindow");
  ComPtr<IBasicVideo> basic_video;
  Query(renderer.Get(), IID_IBasicVideo, basic_video, "IBasicVideo");
  long width = 0;
  long height = 0;
  CheckResult(basic_video->GetVideoSize(&width, &height), "the movie has no picture");
  graph.width = static_cast<int>(width);
  graph.height = static_cast<int>(height);
}

// Runs one part of the thread's work; its failure is kept as text for the window's thread.
template <typename Work>
void Keep(Work&& work, bool& failed, std::string& failure) {
  failed = false;
  try {
    work();
  } catch (const Failure& error) {
    failed = true;
    failure = error.what();
  } catch (const std::exception& error) {
    failed = true;
    failure = error.what();
  }
}

void DispatchOwnMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void RunThread(GraphThread::Shared& shared) {
  const HRESULT entered = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  {
    DirectShowGraph graph;
    Keep(
        [&] {
          CheckResult(entered, "CoInitializeEx on the movie's thread");
          Build(shared.path, graph);
        },
        shared.build_failed, shared.build_failure);
    SetEvent(shared.built.Get());
    const HANDLE wakers[] = {shared.release.Get(), shared.request.Get()};
    for (;;) {
      const DWORD woke = MsgWaitForMultipleObjectsEx(2, wakers, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
      if (woke == WAIT_OBJECT_0 + 1) {
        Keep([&] { shared.call(graph); }, shared.call_failed, shared.call_failure);
        SetEvent(shared.answer.Get());
      } else if (woke == WAIT_OBJECT_0 + 2) {
        DispatchOwnMessages();
      } else {
        break;
      }
    }
    // A movie dropped before the window's thread detached it (a failure half-way through
    // attaching) is detached here.
    StopAndDetach(graph);
  }
  SetEvent(shared.graph_released.Get());
  if (SUCCEEDED(entered)) CoUninitialize();
}

unsigned __stdcall ThreadEntry(void* handed) {
  // The thread's own reference to the shared state, made for it by the thread that started it.
  const std::unique_ptr<std::shared_ptr<GraphThread::Shared>> shared(
      static_cast<std::shared_ptr<GraphThread::Shared>*>(handed));
  RunThread(**shared);
  return 0;
}

// Waits for the event, handling meanwhile only what other threads send to this one: the posted
// messages, input among them, stay queued for the engine's next dispatch. False when the time
// given ran out first.
bool WaitServingSentMessages(HANDLE event, DWORD timeout_ms) {
  const ULONGLONG deadline = timeout_ms == INFINITE ? 0 : GetTickCount64() + timeout_ms;
  for (;;) {
    DWORD left = INFINITE;
    if (timeout_ms != INFINITE) {
      const ULONGLONG now = GetTickCount64();
      if (now >= deadline) return WaitForSingleObject(event, 0) == WAIT_OBJECT_0;
      left = static_cast<DWORD>(deadline - now);
    }
    const DWORD woke = MsgWaitForMultipleObjectsEx(1, &event, left, QS_SENDMESSAGE, 0);
    if (woke == WAIT_OBJECT_0) return true;
    if (woke == WAIT_TIMEOUT) return false;
    if (woke == WAIT_FAILED) ThrowLastError("waiting for the movie's thread");
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
}

}  // namespace

void StopAndDetach(DirectShowGraph& graph) {
  if (graph.control) graph.control->Stop();
  if (graph.video) {
    graph.video->put_Visible(OAFALSE);
    graph.video->put_MessageDrain(0);
  }
  if (graph.events) graph.events->SetNotifyWindow(0, 0, 0);
}

GraphThread::GraphThread(const std::wstring& path) : shared_(std::make_shared<Shared>()) {
  shared_->path = path;
  shared_->built = Event(TRUE);
  shared_->release = Event(TRUE);
  shared_->request = Event(FALSE);
  shared_->answer = Event(FALSE);
  shared_->graph_released = Event(TRUE);
  auto handed = std::make_unique<std::shared_ptr<Shared>>(shared_);
  // The thread's handle is closed at once: nothing ever waits for the thread. The shared state
  // keeps alive what it uses, and a thread still inside RenderFile when the program ends goes
  // with the process.
  const UniqueHandle thread(
      reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, &ThreadEntry, handed.get(), 0, nullptr)));
  if (!thread) ThrowLastError("starting the movie's thread");
  handed.release();
}

void GraphThread::ReleaseGraph(DWORD timeout_ms) {
  SetEvent(shared_->release.Get());
  WaitServingSentMessages(shared_->graph_released.Get(), timeout_ms);
}

GraphThread::~GraphThread() {
  if (shared_) SetEvent(shared_->release.Get());
}

HANDLE GraphThread::Built() const { return shared_->built.Get(); }

void GraphThread::CheckBuilt() const {
  if (shared_->build_failed) throw Failure(shared_->build_failure);
}

void GraphThread::Call(const std::function<void(DirectShowGraph&)>& call) {
  shared_->call = call;
  SetEvent(shared_->request.Get());
  WaitServingSentMessages(shared_->answer.Get(), INFINITE);
  shared_->call = nullptr;
  if (shared_->call_failed) throw Failure(shared_->call_failure);
}

}  // namespace velmo::win32
