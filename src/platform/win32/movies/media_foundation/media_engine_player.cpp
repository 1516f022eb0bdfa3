// Opening, running and shutting down a movie in Media Foundation's media engine.
#include "platform/win32/movies/media_foundation/media_engine_player.h"

#include <memory>

#include "core/failure.h"
#include "platform/win32/system/error.h"

namespace velmo::win32 {
namespace {

struct BstrDeleter {
  void operator()(wchar_t* text) const { SysFreeString(text); }
};

std::string EngineErrorName(unsigned code) {
  // MF_MEDIA_ENGINE_ERR.
  switch (code) {
    case 1: return "aborted";
    case 2: return "network";
    case 3: return "decode";
    case 4: return "source not supported";
    case 5: return "encrypted";
    default: return "error " + std::to_string(code);
  }
}

}  // namespace

ComPtr<MediaEngineEvents> MediaEngineEvents::Create() {
  ComPtr<MediaEngineEvents> events;
  // COM's own ownership: the object deletes itself at its last Release; Attach takes the first
  // reference, which the constructor counted.
  events.Attach(new MediaEngineEvents());
  return events;
}

MediaEngineEvents::MediaEngineEvents() : settled_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
  if (!settled_) ThrowLastError("CreateEventW for the media engine");
}

HRESULT STDMETHODCALLTYPE MediaEngineEvents::QueryInterface(REFIID id, void** object) {
  if (object == nullptr) return E_POINTER;
  if (id == IID_IUnknown || id == kIidMediaEngineNotify) {
    *object = static_cast<IMFMediaEngineNotify*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE MediaEngineEvents::AddRef() { return ++references_; }

ULONG STDMETHODCALLTYPE MediaEngineEvents::Release() {
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

HRESULT STDMETHODCALLTYPE MediaEngineEvents::EventNotify(DWORD event, DWORD_PTR first, DWORD second) {
  switch (event) {
    case kMediaEngineEventLoadedMetadata:
      // The engine knows the duration and the picture's size now.
      loaded_ = true;
      SetEvent(settled_.Get());
      break;
    case kMediaEngineEventError:
      error_code_ = static_cast<unsigned>(first);
      error_result_ = static_cast<long>(second);
      failed_ = true;
      SetEvent(settled_.Get());
      break;
    case kMediaEngineEventEnded:
      ended_ = true;
      break;
    default:
      break;
  }
  return S_OK;
}

std::string MediaEngineEvents::Problem() const {
  return DescribeCode("the media engine cannot play it (" + EngineErrorName(error_code_) + ")",
                      static_cast<unsigned long>(error_result_));
}

MediaEnginePlayer::MediaEnginePlayer(MediaFoundation& media_foundation, UniqueWindow pane, const std::wstring& path)
    : PanePlayer(std::move(pane)), events_(MediaEngineEvents::Create()) {
  const ComPtr<IMFAttributes> attributes = media_foundation.CreateAttributes(3);
  CheckResult(attributes->SetUnknown(kMediaEngineCallback, events_.Get()), "the media engine's callback");
  CheckResult(attributes->SetUINT64(kMediaEnginePlaybackHwnd, reinterpret_cast<UINT64>(Pane())),
              "the media engine's window");
  // Optional where the engine draws into a window; Wine's engine builds no video output without it.
  CheckResult(attributes->SetUINT32(kMediaEngineVideoOutputFormat, kDxgiFormatB8G8R8A8), "the media engine's format");
  CheckResult(media_foundation.EngineFactory().CreateInstance(0, attributes.Get(), engine_.GetAddressOf()),
              "creating the media engine");
  const std::unique_ptr<wchar_t, BstrDeleter> url(SysAllocString(path.c_str()));
  if (!url) throw Failure("no memory for the movie's name");
  // Returns at once; the engine opens the file on its own threads and then calls events_.
  CheckResult(engine_->SetSource(url.get()), "the media engine takes no such source");
}

MediaEnginePlayer::~MediaEnginePlayer() {
  // Shutdown before the last release, as the engine asks, so that it lets go of the callback and
  // the pane. Its result does not matter: the movie is going either way.
  if (engine_) engine_->Shutdown();
}

void MediaEnginePlayer::FinishOpening() {
  if (events_->Failed() || !events_->Loaded()) throw Failure(events_->Problem());
  DWORD width = 0;
  DWORD height = 0;
  CheckResult(engine_->GetNativeVideoSize(&width, &height), "the movie has no picture");
  TakeNativeSize(static_cast<long>(width), static_cast<long>(height));
}

void MediaEnginePlayer::SetPosition(int left, int top, int width, int height) { MovePane(left, top, width, height); }

void MediaEnginePlayer::Run() {
  CheckResult(engine_->Play(), "running the movie");
  MarkStarted();
}

bool MediaEnginePlayer::Playing() { return Started() && !events_->Ended() && !events_->Failed(); }

}  // namespace velmo::win32
