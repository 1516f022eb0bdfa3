// Opening, running and shutting down a movie in MFPlay's player.
#include "platform/win32/movies/media_foundation/mfplay_player.h"

#include "core/failure.h"
#include "platform/win32/system/error.h"

namespace velmo::win32 {

ComPtr<MfPlayEvents> MfPlayEvents::Create() {
  ComPtr<MfPlayEvents> events;
  // COM's own ownership: the object deletes itself at its last Release; Attach takes the first
  // reference, which the constructor counted.
  events.Attach(new MfPlayEvents());
  return events;
}

MfPlayEvents::MfPlayEvents() : settled_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
  if (!settled_) ThrowLastError("CreateEventW for MFPlay");
}

HRESULT STDMETHODCALLTYPE MfPlayEvents::QueryInterface(REFIID id, void** object) {
  if (object == nullptr) return E_POINTER;
  if (id == IID_IUnknown || id == __uuidof(IMFPMediaPlayerCallback)) {
    *object = static_cast<IMFPMediaPlayerCallback*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

// The player calls back on the window's thread only (no free-threaded option): plain counts do.
ULONG STDMETHODCALLTYPE MfPlayEvents::AddRef() { return ++references_; }

ULONG STDMETHODCALLTYPE MfPlayEvents::Release() {
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

void STDMETHODCALLTYPE MfPlayEvents::OnMediaPlayerEvent(MFP_EVENT_HEADER* event) {
  if (event == nullptr) return;
  switch (event->eEventType) {
    case MFP_EVENT_TYPE_MEDIAITEM_CREATED:
      // Given the file's name, the player sets the item it made itself; only its failure matters.
      if (FAILED(event->hrEvent)) Fail("opening the file", event->hrEvent);
      break;
    case MFP_EVENT_TYPE_MEDIAITEM_SET:
      if (FAILED(event->hrEvent)) {
        Fail("taking the file", event->hrEvent);
      } else {
        item_set_ = true;
        SetEvent(settled_.Get());
      }
      break;
    case MFP_EVENT_TYPE_PLAY:
      if (FAILED(event->hrEvent)) Fail("starting the movie", event->hrEvent);
      break;
    case MFP_EVENT_TYPE_ERROR:
      Fail("playing the movie", event->hrEvent);
      break;
    case MFP_EVENT_TYPE_PLAYBACK_ENDED:
      ended_ = true;
      break;
    default:
      break;
  }
}

void MfPlayEvents::Fail(const char* step, HRESULT result) {
  if (!failed_) {
    failed_step_ = step;
    failure_ = result;
  }
  failed_ = true;
  SetEvent(settled_.Get());
}

std::string MfPlayEvents::Problem() const {
  return DescribeCode(std::string("MFPlay cannot play it (") + failed_step_ + ")",
                      static_cast<unsigned long>(failure_));
}

MfPlayPlayer::MfPlayPlayer(MediaFoundation& media_foundation, UniqueWindow pane, const std::wstring& path)
    : PanePlayer(std::move(pane)), events_(MfPlayEvents::Create()) {
  // Returns at once, stopped; the player opens the file on its own threads and then calls
  // events_ from the window's dispatch.
  CheckResult(media_foundation.CreateMediaPlayer()(path.c_str(), FALSE, MFP_OPTION_NONE, events_.Get(), Pane(),
                                                   player_.GetAddressOf()),
              "creating MFPlay's player");
}

MfPlayPlayer::~MfPlayPlayer() {
  // Shutdown before the last release, so that the player lets go of the callback and the pane.
  // Its result does not matter: the movie is going either way.
  if (player_) player_->Shutdown();
}

bool MfPlayPlayer::FinishOpening() {
  if (events_->Failed() || !events_->ItemSet()) throw Failure(events_->Problem());
  SIZE size = {};
  SIZE aspect = {};
  CheckResult(player_->GetNativeVideoSize(&size, &aspect), "the movie has no picture");
  TakeNativeSize(size.cx, size.cy);
  return true;
}

void MfPlayPlayer::SetPosition(int left, int top, int width, int height) {
  MovePane(left, top, width, height);
  // The player lays its picture out again in the pane's new client area only when told. One
  // without that step (Wine's says E_NOTIMPL) still plays the movie in the pane as it is.
  const HRESULT fitted = player_->UpdateVideo();
  if (fitted != E_NOTIMPL) CheckResult(fitted, "fitting the movie to its window");
}

void MfPlayPlayer::Run() {
  CheckResult(player_->Play(), "running the movie");
  MarkStarted();
}

bool MfPlayPlayer::Playing() { return Started() && !events_->Ended() && !events_->Failed(); }

}  // namespace velmo::win32
