// The media engine's COM interfaces (mfmediaengine.h, Windows 8), which mingw-w64's headers lack.
// Each is declared with its methods in the binary order of Windows' own declaration, up to the
// last one used here; a method's name matters less than its place.
#pragma once

#include <windows.h>
#include <evr.h>
#include <mfobjects.h>
#include <oaidl.h>

namespace velmo::win32 {

// Codes of IMFMediaEngineNotify::EventNotify (MF_MEDIA_ENGINE_EVENT).
inline constexpr DWORD kMediaEngineEventError = 5;
inline constexpr DWORD kMediaEngineEventLoadedMetadata = 10;
// Sets only the flag that Playing reads; it does not signal Settled, and Rearm leaves that flag
// alone.
inline constexpr DWORD kMediaEngineEventEnded = 19;

// DXGI_FORMAT_B8G8R8A8_UNORM.
inline constexpr UINT32 kDxgiFormatB8G8R8A8 = 87;

// CoCreateInstance gets this class id together with the interface id below. When the call fails,
// the factory stays null and MediaEnginePresent says false.
inline constexpr GUID kClsidMediaEngineClassFactory = {
    0xb44392da, 0x499b, 0x446b, {0xa4, 0xcb, 0x00, 0x5f, 0xea, 0xd0, 0xe6, 0xd5}};
inline constexpr GUID kIidMediaEngineClassFactory = {
    0x4d645ace, 0x26aa, 0x4688, {0x9b, 0xe1, 0xdf, 0x35, 0x16, 0x99, 0x0b, 0x93}};
// The factory hands out the base interface, so the player asks the new engine for this one and
// keeps that pointer.
inline constexpr GUID kIidMediaEngineEx = {
    0x83015ead, 0xb1e6, 0x40d0, {0xa9, 0x8a, 0x37, 0x14, 0x5f, 0xfe, 0x1a, 0xd1}};
inline constexpr GUID kIidMediaEngineNotify = {
    0xfee7c112, 0xe776, 0x42b5, {0x9b, 0xbf, 0x00, 0x48, 0x52, 0x4e, 0x2b, 0xd5}};
// Key of the attribute holding the MediaEngineEvents object. This one and the two below are set
// before CreateInstance, which receives them all in one attribute store.
inline constexpr GUID kMediaEngineCallback = {
    0xc60381b8, 0x83a4, 0x41f8, {0xa3, 0xd0, 0xde, 0x05, 0x07, 0x68, 0x49, 0xa9}};
// The window handle is stored as a UINT64, wide enough for a handle in 32-bit and 64-bit builds
// alike.
inline constexpr GUID kMediaEnginePlaybackHwnd = {
    0xd988879b, 0x67c9, 0x4d92, {0xba, 0xa7, 0x6e, 0xad, 0xd4, 0x46, 0x03, 0x9d}};
inline constexpr GUID kMediaEngineVideoOutputFormat = {
    0x5066893c, 0x8cf9, 0x42bc, {0x8b, 0x8a, 0x47, 0x22, 0x12, 0xe5, 0x27, 0x26}};

// Calls go by slot: IUnknown fills 0 to 2, so GetError is 3 and SetSource 6. Dropping or moving
// even an uncalled method shifts those after it, and calls would reach the wrong function without
// a compile error.
class IMFMediaEngine : public IUnknown {
 public:
  // IUnknown stands in for interface types not declared here; a pointer to either is passed the
  // same way, so the call still fits.
  virtual HRESULT STDMETHODCALLTYPE GetError(IUnknown** error) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetErrorCode(int error) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetSourceElements(IUnknown* elements) = 0;
  // Success does not mean the file opened: that comes later through EventNotify. A failure here is
  // handled at once, with engine error 0.
  virtual HRESULT STDMETHODCALLTYPE SetSource(BSTR url) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCurrentSource(BSTR* url) = 0;
  virtual USHORT STDMETHODCALLTYPE GetNetworkState() = 0;
  virtual int STDMETHODCALLTYPE GetPreload() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPreload(int preload) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetBuffered(IUnknown** buffered) = 0;
  virtual HRESULT STDMETHODCALLTYPE Load() = 0;
  virtual HRESULT STDMETHODCALLTYPE CanPlayType(BSTR type, int* answer) = 0;
  virtual USHORT STDMETHODCALLTYPE GetReadyState() = 0;
  virtual BOOL STDMETHODCALLTYPE IsSeeking() = 0;
  // GetCurrentTime in Windows' declaration, a name that winbase.h may take for a macro.
  virtual double STDMETHODCALLTYPE CurrentPosition() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetCurrentTime(double time) = 0;
  virtual double STDMETHODCALLTYPE GetStartTime() = 0;
  virtual double STDMETHODCALLTYPE GetDuration() = 0;
  virtual BOOL STDMETHODCALLTYPE IsPaused() = 0;
  virtual double STDMETHODCALLTYPE GetDefaultPlaybackRate() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetDefaultPlaybackRate(double rate) = 0;
  virtual double STDMETHODCALLTYPE GetPlaybackRate() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPlaybackRate(double rate) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPlayed(IUnknown** played) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetSeekable(IUnknown** seekable) = 0;
  virtual BOOL STDMETHODCALLTYPE IsEnded() = 0;
  virtual BOOL STDMETHODCALLTYPE GetAutoPlay() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetAutoPlay(BOOL autoplay) = 0;
  virtual BOOL STDMETHODCALLTYPE GetLoop() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetLoop(BOOL loop) = 0;
  virtual HRESULT STDMETHODCALLTYPE Play() = 0;
  virtual HRESULT STDMETHODCALLTYPE Pause() = 0;
  virtual BOOL STDMETHODCALLTYPE GetMuted() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetMuted(BOOL muted) = 0;
  virtual double STDMETHODCALLTYPE GetVolume() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetVolume(double volume) = 0;
  virtual BOOL STDMETHODCALLTYPE HasVideo() = 0;
  virtual BOOL STDMETHODCALLTYPE HasAudio() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetNativeVideoSize(DWORD* width, DWORD* height) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetVideoAspectRatio(DWORD* width, DWORD* height) = 0;
  virtual HRESULT STDMETHODCALLTYPE Shutdown() = 0;
  virtual HRESULT STDMETHODCALLTYPE TransferVideoFrame(IUnknown* surface, const MFVideoNormalizedRect* source,
                                                       const RECT* destination, const MFARGB* border) = 0;
  // Not called by the player, but it holds slot 44, the last of the base. Without it
  // UpdateVideoStream would move from slot 47 to 46.
  virtual HRESULT STDMETHODCALLTYPE OnVideoStreamTick(LONGLONG* time) = 0;
};

// Windows 8's extension of the engine, every Windows engine has it.
class IMFMediaEngineEx : public IMFMediaEngine {
 public:
  virtual HRESULT STDMETHODCALLTYPE SetSourceFromByteStream(IMFByteStream* stream, BSTR url) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetStatistics(int statistic, PROPVARIANT* value) = 0;
  // The player passes a null source for the whole picture, and a destination in the pane's own
  // coordinates, starting at 0, 0.
  virtual HRESULT STDMETHODCALLTYPE UpdateVideoStream(const MFVideoNormalizedRect* source, const RECT* destination,
                                                      const MFARGB* border) = 0;
};

class IMFMediaEngineClassFactory : public IUnknown {
 public:
  virtual HRESULT STDMETHODCALLTYPE CreateInstance(DWORD flags, IMFAttributes* attributes,
                                                   IMFMediaEngine** engine) = 0;
};

// The one interface here that the program implements and the engine calls, so its signature must
// match what the engine expects.
class IMFMediaEngineNotify : public IUnknown {
 public:
  // For an error event, first carries the engine's error code and second the HRESULT.
  virtual HRESULT STDMETHODCALLTYPE EventNotify(DWORD event, DWORD_PTR first, DWORD second) = 0;
};

}  // namespace velmo::win32
