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
  unsigned FailureCode() const { return error_code_; }
  unsigned long FailureResult() const { return static_cast<unsigned long>(error_result_); }
  // Before the engine is given another source: nothing settled, nothing failed.
  void Rearm();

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
  // Starts opening the file by its file: URL, stopped, in the pane given (a hidden child of the
  // saver window, at the size it may take). An engine that cannot be made is a Failure.
  MediaEnginePlayer(MediaFoundation& media_foundation, UniqueWindow pane, const std::wstring& path);
  ~MediaEnginePlayer() override;
  MediaEnginePlayer(const MediaEnginePlayer&) = delete;
  MediaEnginePlayer& operator=(const MediaEnginePlayer&) = delete;

  HANDLE Settled() const { return events_->Settled(); }
  // After Settled: takes the movie's size and gives true. False when the engine refused the URL
  // as naming no file and now opens the plain path: Settled is to be waited for again. A file
  // the engine could not open, or one without a picture, is a Failure.
  bool FinishOpening();

  // Moves the pane and tells the engine its picture fills it, black around it where the movie's
  // shape differs: the engine draws into the destination it was last told, not into the pane's
  // new size.
  void SetPosition(int left, int top, int width, int height) override;
  void Run() override;
  bool Playing() override;

 private:
  // Gives the engine the source, which it opens on its own threads before calling events_; the
  // engine's answer, which refuses some sources at once.
  HRESULT Open(const std::wstring& source);
  // When the engine refused the file: URL as naming nothing it could open, with this
  // MF_MEDIA_ENGINE_ERR code and HRESULT, gives it the plain path and says true; false, changing
  // nothing, for any other refusal or one of the plain path.
  bool OpenPlainPathAfter(unsigned engine_error, unsigned long result);

  ComPtr<MediaEngineEvents> events_;
  ComPtr<IMFMediaEngineEx> engine_;
  std::wstring path_;
  // The engine was given the file: URL, not yet the plain path.
  bool opening_url_ = false;
};

}  // namespace velmo::win32
