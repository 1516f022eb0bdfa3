// Media Foundation, loaded while the program runs rather than linked: velmo.scr must start on
// Windows 7 and on the N editions, which have no Media Foundation at all unless their media
// feature pack is installed.
#pragma once

#include <windows.h>
#include <mfobjects.h>

#include "platform/win32/media_engine_interfaces.h"
#include "platform/win32/win32_handles.h"

namespace velmo::win32 {

struct LibraryTraits {
  static HMODULE Empty() { return nullptr; }
  static bool IsValid(HMODULE library) { return library != nullptr; }
  static void Close(HMODULE library) { FreeLibrary(library); }
};
using UniqueLibrary = UniqueOwner<HMODULE, LibraryTraits>;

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

 private:
  void Load();

  bool loaded_ = false;
  UniqueLibrary platform_;
  bool started_ = false;
  HRESULT(WINAPI* create_attributes_)(IMFAttributes**, UINT32) = nullptr;
  ComPtr<IMFMediaEngineClassFactory> engine_factory_;
};

}  // namespace velmo::win32
