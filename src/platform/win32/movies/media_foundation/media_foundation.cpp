// Finding Media Foundation and its media engine on the system.
#include "platform/win32/movies/media_foundation/media_foundation.h"

#include <mfapi.h>

#include "platform/win32/system/error.h"

namespace velmo::win32 {

MediaFoundation::~MediaFoundation() {
  engine_factory_.Reset();
  if (started_) {
    using Shutdown = HRESULT(WINAPI*)();
    // Nothing is left to do about a shutdown that fails: the program is letting Media Foundation go.
    if (auto shutdown = ModuleFunction<Shutdown>(platform_.Get(), "MFShutdown")) shutdown();
  }
}

bool MediaFoundation::MediaEnginePresent() {
  if (!loaded_) Load();
  return engine_factory_ != nullptr;
}

void MediaFoundation::Load() {
  loaded_ = true;
  // Every way of failing below means the same to the saver: no Media Foundation, and the movies
  // that only it plays are files that cannot be opened.
  platform_.Reset(LoadSystemLibrary(L"mfplat.dll"));
  if (!platform_) return;
  using Startup = HRESULT(WINAPI*)(ULONG, DWORD);
  const auto startup = ModuleFunction<Startup>(platform_.Get(), "MFStartup");
  create_attributes_ = ModuleFunction<decltype(create_attributes_)>(platform_.Get(), "MFCreateAttributes");
  if (startup == nullptr || create_attributes_ == nullptr) return;
  // The version of Windows 7's Media Foundation, which every later one accepts.
  if (FAILED(startup(MF_VERSION, MFSTARTUP_FULL))) return;
  started_ = true;
  // The media engine's class factory is registered from Windows 8 on.
  if (FAILED(CoCreateInstance(kClsidMediaEngineClassFactory, nullptr, CLSCTX_INPROC_SERVER,
                              kIidMediaEngineClassFactory, reinterpret_cast<void**>(engine_factory_.GetAddressOf())))) {
    engine_factory_.Reset();
  }
}

bool MediaFoundation::MediaPlayerPresent() {
  if (!player_loaded_) LoadPlayer();
  return create_media_player_ != nullptr;
}

void MediaFoundation::LoadPlayer() {
  player_loaded_ = true;
  // As with the engine, a system without MFPlay simply has one player fewer. The player starts
  // and shuts down Media Foundation itself.
  player_library_.Reset(LoadSystemLibrary(L"mfplay.dll"));
  if (!player_library_) return;
  create_media_player_ = ModuleFunction<CreateMediaPlayerFunction>(player_library_.Get(), "MFPCreateMediaPlayer");
}

ComPtr<IMFAttributes> MediaFoundation::CreateAttributes(UINT32 initial_size) {
  ComPtr<IMFAttributes> attributes;
  CheckResult(create_attributes_(attributes.GetAddressOf(), initial_size), "MFCreateAttributes");
  return attributes;
}

}  // namespace velmo::win32
