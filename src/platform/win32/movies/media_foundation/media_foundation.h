// Media Foundation, loaded while the program runs rather than linked: velmo.scr must start on
// Windows 7 and on the N editions, which have no Media Foundation at all unless their media
// feature pack is installed. Windows 7 has MFPlay's player where later systems have the engine.
#pragma once

#include <windows.h>
#include <mfobjects.h>
#include <mfplay.h>

#include "platform/win32/movies/media_foundation/media_engine_interfaces.h"
#include "platform/win32/system/handles.h"

namespace velmo::win32 {

class MediaFoundation {
 public:
  MediaFoundation() = default;
  // Every media engine made from here must be gone by then.
  ~MediaFoundation();
  MediaFoundation(const MediaFoundation&) = delete;
  MediaFoundation& operator=(const MediaFoundation&) = delete;

  // Loads and starts Media Foundation at the first call. True when its media engine can be made.
  bool MediaEnginePresent();
  // Only once MediaEnginePresent has said true.
  ComPtr<IMFAttributes> CreateAttributes(UINT32 initial_size);
  IMFMediaEngineClassFactory& EngineFactory() { return *engine_factory_.Get(); }

  using CreateMediaPlayerFunction = HRESULT(WINAPI*)(LPCWSTR, BOOL, MFP_CREATION_OPTIONS, IMFPMediaPlayerCallback*,
                                                     HWND, IMFPMediaPlayer**);
  // Loads MFPlay at the first call. True when its player can be made.
  bool MediaPlayerPresent();
  // Only once MediaPlayerPresent has said true.
  CreateMediaPlayerFunction CreateMediaPlayer() const { return create_media_player_; }

 private:
  void Load();
  void LoadPlayer();

  bool loaded_ = false;
  UniqueModule platform_;
  bool started_ = false;
  HRESULT(WINAPI* create_attributes_)(IMFAttributes**, UINT32) = nullptr;
  ComPtr<IMFMediaEngineClassFactory> engine_factory_;
  bool player_loaded_ = false;
  UniqueModule player_library_;
  CreateMediaPlayerFunction create_media_player_ = nullptr;
};

}  // namespace velmo::win32
