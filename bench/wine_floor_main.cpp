// velmo-floor: the least a Windows program can do for each figure that the speed benchmarks
// measure velmo.scr by, so that each figure is read against a floor taken on the same machine in
// the same run.
//
//   velmo-floor sleeps OUT-FILE REPEAT MS...   the sleeps one after another on the saver's own
//                                              high-resolution waitable timer, REPEAT times;
//                                              one line a round into OUT-FILE: its milliseconds
//   velmo-floor window                         a black topmost popup over the screen, titled
//                                              "floor", that destroys itself at the first key
//   velmo-floor picture PATH                   the same window with one picture decoded by WIC
//                                              painted at the screen's centre
#include <windows.h>
#include <wincodec.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/win32/system/handles.h"
#include "platform/win32/timing/sleep_timer.h"

namespace {

using velmo::win32::ComPtr;

double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to, const LARGE_INTEGER& frequency) {
  return static_cast<double>(to.QuadPart - from.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

int Sleeps(const wchar_t* out_path, int repeat, const std::vector<int>& sleeps) {
  velmo::win32::SleepTimer timer;
  if (!timer.HighResolution()) std::fputs("floor: no high-resolution waitable timer here\n", stderr);
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  std::string report;
  for (int round = 0; round < repeat; ++round) {
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    for (const int milliseconds : sleeps) {
      velmo::win32::SleepTimer::TimedWait wait = timer.Start(milliseconds);
      // No window, so no message comes; the loop only guards against one all the same.
      while (wait.WaitForMessage()) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
      }
    }
    LARGE_INTEGER end;
    QueryPerformanceCounter(&end);
    char line[32];
    std::snprintf(line, sizeof line, "%.3f\n", Milliseconds(start, end, frequency));
    report += line;
  }
  FILE* out = _wfopen(out_path, L"wb");
  if (out == nullptr) return 1;
  std::fputs(report.c_str(), out);
  return std::fclose(out) == 0 ? 0 : 1;
}

// The picture painted by the window, if any: a 32-bit DIB of the picture's size.
struct Picture {
  velmo::win32::UniqueBitmap bitmap;
  int width = 0;
  int height = 0;
};
bool Decode(const std::wstring& path, Picture& picture) {
  ComPtr<IWICImagingFactory> factory;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory)))) {
    return false;
  }
  ComPtr<IWICBitmapDecoder> decoder;
  ComPtr<IWICBitmapFrameDecode> frame;
  ComPtr<IWICFormatConverter> converter;
  if (FAILED(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ, WICDecodeMetadataCacheOnDemand,
                                                &decoder)) ||
      FAILED(decoder->GetFrame(0, &frame)) || FAILED(factory->CreateFormatConverter(&converter)) ||
      FAILED(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone, nullptr, 0,
                                   WICBitmapPaletteTypeCustom))) {
    return false;
  }
  UINT width = 0;
  UINT height = 0;
  if (FAILED(converter->GetSize(&width, &height))) return false;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = static_cast<LONG>(width);
  info.bmiHeader.biHeight = -static_cast<LONG>(height);
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* pixels = nullptr;
  velmo::win32::UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
  if (!bitmap) return false;
  if (FAILED(converter->CopyPixels(nullptr, width * 4, width * height * 4, static_cast<BYTE*>(pixels)))) return false;
  picture = Picture{std::move(bitmap), static_cast<int>(width), static_cast<int>(height)};
  return true;
}

LRESULT CALLBACK FloorProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(l);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
  }
  const auto* picture = reinterpret_cast<const Picture*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
    case WM_KEYDOWN:
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      const HDC dc = BeginPaint(window, &paint);
      if (dc != nullptr && picture != nullptr && picture->bitmap) {
        const velmo::win32::MemoryDc source(CreateCompatibleDC(dc));
        const velmo::win32::Selection selected(source.Get(), picture->bitmap.Get());
        RECT client;
        GetClientRect(window, &client);
        BitBlt(dc, (client.right - picture->width) / 2, (client.bottom - picture->height) / 2, picture->width,
               picture->height, source.Get(), 0, 0, SRCCOPY);
      }
      EndPaint(window, &paint);
      return 0;
    }
    default:
      return DefWindowProcW(window, message, w, l);
  }
}

// As the saver's window is: a topmost tool popup over the primary screen, black behind; the
// picture, when there is one, painted at its centre.
int Window(const Picture* picture) {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpszClassName = L"VelmoFloorWindow";
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.lpfnWndProc = &FloorProcedure;
  window_class.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  if (RegisterClassExW(&window_class) == 0) return 1;
  const HWND window = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, window_class.lpszClassName, L"floor",
                                      WS_POPUP, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                                      nullptr, nullptr, window_class.hInstance, const_cast<Picture*>(picture));
  if (window == nullptr) return 1;
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  UpdateWindow(window);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::wstring mode = argc > 1 ? argv[1] : L"";
  if (mode == L"sleeps" && argc > 4) {
    std::vector<int> sleeps;
    for (int i = 4; i < argc; ++i) sleeps.push_back(_wtoi(argv[i]));
    return Sleeps(argv[2], _wtoi(argv[3]), sleeps);
  }
  if (mode == L"window" && argc == 2) return Window(nullptr);
  if (mode == L"picture" && argc == 3) {
    const velmo::win32::ComApartment com;
    Picture picture;
    if (!Decode(argv[2], picture)) return 1;
    return Window(&picture);
  }
  std::fputs("usage: velmo-floor sleeps OUT-FILE REPEAT MS... | window | picture PATH\n", stderr);
  return 2;
}
