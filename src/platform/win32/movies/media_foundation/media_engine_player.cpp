// Opening, running and shutting down a movie in Media Foundation's media engine.
#include "platform/win32/movies/media_foundation/media_engine_player.h"

#include <shlwapi.h>
#include <wininet.h>

#include <memory>
#include <optional>

#include "core/failure.h"
#include "platform/win32/movies/media_foundation/engine_source_choice.h"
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
    case kEngineSourceNotSupported: return "source not supported";
    case 5: return "encrypted";
    default: return "error " + std::to_string(code);
  }
}

// The file: URL of the path as Windows makes it (blanks, '%' and the like escaped); none when it
// cannot make one (a path longer than a URL may be).
std::optional<std::wstring> FileUrl(const std::wstring& path) {
  std::wstring url(INTERNET_MAX_URL_LENGTH, L'\0');
  DWORD length = static_cast<DWORD>(url.size());
  if (FAILED(UrlCreateFromPathW(path.c_str(), url.data(), &length, 0))) return std::nullopt;
  url.resize(length);
  return url;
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

void MediaEngineEvents::Rearm() {
  ResetEvent(settled_.Get());
  loaded_ = false;
  failed_ = false;
  error_code_ = 0;
  error_result_ = 0;
}

std::string MediaEngineEvents::Problem() const {
  return DescribeCode("the media engine cannot play it (" + EngineErrorName(error_code_) + ")",
                      static_cast<unsigned long>(error_result_));
}

MediaEnginePlayer::MediaEnginePlayer(MediaFoundation& media_foundation, UniqueWindow pane, const std::wstring& path)
    : PanePlayer(std::move(pane)), events_(MediaEngineEvents::Create()), path_(path) {
  const ComPtr<IMFAttributes> attributes = media_foundation.CreateAttributes(3);
  CheckResult(attributes->SetUnknown(kMediaEngineCallback, events_.Get()), "the media engine's callback");
  CheckResult(attributes->SetUINT64(kMediaEnginePlaybackHwnd, reinterpret_cast<UINT64>(Pane())),
              "the media engine's window");
  // Optional where the engine draws into a window; Wine's engine builds no video output without it.
  CheckResult(attributes->SetUINT32(kMediaEngineVideoOutputFormat, kDxgiFormatB8G8R8A8), "the media engine's format");
  ComPtr<IMFMediaEngine> engine;
  CheckResult(media_foundation.EngineFactory().CreateInstance(0, attributes.Get(), engine.GetAddressOf()),
              "creating the media engine");
  // Every engine since Windows 8's first has the extension; without it the picture could not be
  // placed.
  CheckResult(engine->QueryInterface(kIidMediaEngineEx, reinterpret_cast<void**>(engine_.GetAddressOf())),
              "the media engine cannot place its picture");
  const std::optional<std::wstring> url = FileUrl(path);
  opening_url_ = url.has_value();
  const HRESULT taken = Open(url.value_or(path));
  if (FAILED(taken) && !OpenPlainPathAfter(0, static_cast<unsigned long>(taken))) {
    CheckResult(taken, "the media engine takes no such source");
  }
}

MediaEnginePlayer::~MediaEnginePlayer() {
  // Shutdown before the last release, as the engine asks, so that it lets go of the callback and
  // the pane. Its result does not matter: the movie is going either way.
  if (engine_) engine_->Shutdown();
}

HRESULT MediaEnginePlayer::Open(const std::wstring& source) {
  const std::unique_ptr<wchar_t, BstrDeleter> name(SysAllocString(source.c_str()));
  if (!name) throw Failure("no memory for the movie's name");
  // Returns at once; the engine opens the file on its own threads and then calls events_.
  return engine_->SetSource(name.get());
}

bool MediaEnginePlayer::OpenPlainPathAfter(unsigned engine_error, unsigned long result) {
  if (!opening_url_ || !PlainPathAfterRefusedUrl(engine_error, result)) return false;
  opening_url_ = false;
  events_->Rearm();
  CheckResult(Open(path_), "the media engine takes no such source");
  return true;
}

bool MediaEnginePlayer::FinishOpening() {
  if (events_->Failed() && OpenPlainPathAfter(events_->FailureCode(), events_->FailureResult())) return false;
  if (events_->Failed() || !events_->Loaded()) throw Failure(events_->Problem());
  DWORD width = 0;
  DWORD height = 0;
  CheckResult(engine_->GetNativeVideoSize(&width, &height), "the movie has no picture");
  TakeNativeSize(static_cast<long>(width), static_cast<long>(height));
  return true;
}

void MediaEnginePlayer::SetPosition(int left, int top, int width, int height) {
  MovePane(left, top, width, height);
  const RECT destination = {0, 0, width, height};
  constexpr MFARGB kBlack = {0, 0, 0, 0xFF};
  // An engine without that step (Wine 8's says E_NOTIMPL, and draws nothing anyway) still plays
  // the movie in the pane as it is.
  const HRESULT fitted = engine_->UpdateVideoStream(nullptr, &destination, &kBlack);
  if (fitted != E_NOTIMPL) CheckResult(fitted, "fitting the movie to its window");
}

void MediaEnginePlayer::Run() {
  CheckResult(engine_->Play(), "running the movie");
  MarkStarted();
}

bool MediaEnginePlayer::Playing() { return Started() && !events_->Ended() && !events_->Failed(); }

}  // namespace velmo::win32
