// One movie file opened by Media Foundation's media engine, which draws it into a child window
// of the saver window of its own (the engine's rendering mode). The engine opens the file on
// threads of its own and tells of it through its notify callback.
#pragma once

#include <atomic>
#include <string>

#include "platform/win32/movies/media_foundation/media_engine_interfaces.h"
#include "platform/win32/movies/media_foundation/media_foundation.h"
#include "platform/win32/movies/media_foundation/pane_player.h"
#include "platform/win32/system/handles.h"

namespace velmo::win32 {

// The engine's notify callback: called on the engine's threads, it only records.
class MediaEngineEvents final : public IMFMediaEngineNotify {
 public:
  static ComPtr<MediaEngineEvents> Create();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE EventNotify(DWORD event, DWORD_PTR first, DWORD second) override;

  // Signalled once the file is open (its size known) or the engine has given up on it.
  HANDLE Settled() const { return settled_.Get(); }
  bool Loaded() const { return loaded_; }
  bool Failed() const { return failed_; }
  bool Ended() const { return ended_; }
  // The engine's reason, once Failed: its MF_MEDIA_ENGINE_ERR code and HRESULT.
  std::string Problem() const;

 private:
  MediaEngineEvents();

  std::atomic<ULONG> references_{1};
  UniqueHandle settled_;
  std::atomic<bool> loaded_{false};
  std::atomic<bool> failed_{false};
  std::atomic<bool> ended_{false};
  std::atomic<unsigned> error_code_{0};
  std::atomic<long> error_result_{0};
};

class MediaEnginePlayer : public PanePlayer {
 public:
  // Starts opening the file, stopped, in the pane given (a hidden child of the saver window).
  // An engine that cannot be made is a Failure.
  MediaEnginePlayer(MediaFoundation& media_foundation, UniqueWindow pane, const std::wstring& path);
  ~MediaEnginePlayer() override;
  MediaEnginePlayer(const MediaEnginePlayer&) = delete;
  MediaEnginePlayer& operator=(const MediaEnginePlayer&) = delete;

  HANDLE Settled() const { return events_->Settled(); }
  // After Settled: takes the movie's size. A file the engine could not open, or one without a
  // picture, is a Failure.
  void FinishOpening();

  void SetPosition(int left, int top, int width, int height) override;
  void Run() override;
  bool Playing() override;

 private:
  ComPtr<MediaEngineEvents> events_;
  ComPtr<IMFMediaEngine> engine_;
};

}  // namespace velmo::win32
