// One movie file opened by MFPlay's player (Windows 7's Media Foundation, where there is no media
// engine), which draws it into the client area of a child window of the saver window. The player
// opens the file on threads of its own and tells of it through its callback, which it calls on
// the thread that made it, from the window messages that thread dispatches.
#pragma once

#include <mfplay.h>

#include <string>

#include "platform/win32/movies/media_foundation/media_foundation.h"
#include "platform/win32/movies/media_foundation/pane_player.h"
#include "platform/win32/system/handles.h"

namespace velmo::win32 {

// The player's callback: it only records.
class MfPlayEvents final : public IMFPMediaPlayerCallback {
 public:
  static ComPtr<MfPlayEvents> Create();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  void STDMETHODCALLTYPE OnMediaPlayerEvent(MFP_EVENT_HEADER* event) override;

  // Signalled once the file is the player's media item (its size known) or the player has given
  // up on it.
  HANDLE Settled() const { return settled_.Get(); }
  bool ItemSet() const { return item_set_; }
  bool Failed() const { return failed_; }
  bool Ended() const { return ended_; }
  // The player's reason, once Failed: the step that failed and its HRESULT.
  std::string Problem() const;

 private:
  MfPlayEvents();
  void Fail(const char* step, HRESULT result);

  ULONG references_ = 1;
  UniqueHandle settled_;
  bool item_set_ = false;
  bool failed_ = false;
  bool ended_ = false;
  const char* failed_step_ = "nothing was reported";
  HRESULT failure_ = S_OK;
};

class MfPlayPlayer : public PanePlayer {
 public:
  // Starts opening the file, stopped, in the pane given (a hidden child of the saver window).
  // A player that cannot be made is a Failure.
  MfPlayPlayer(MediaFoundation& media_foundation, UniqueWindow pane, const std::wstring& path);
  ~MfPlayPlayer() override;
  MfPlayPlayer(const MfPlayPlayer&) = delete;
  MfPlayPlayer& operator=(const MfPlayPlayer&) = delete;

  HANDLE Settled() const { return events_->Settled(); }
  // After Settled: takes the movie's size and gives true (the player opens a file one way only).
  // A file the player could not open, or one without a picture, is a Failure.
  bool FinishOpening();

  void SetPosition(int left, int top, int width, int height) override;
  void Run() override;
  bool Playing() override;

 private:
  ComPtr<MfPlayEvents> events_;
  ComPtr<IMFPMediaPlayer> player_;
};

}  // namespace velmo::win32
