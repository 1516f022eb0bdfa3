// Screen capture through the screen's device context.
#include "e2e/screen.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace velmo::e2e {

ScreenCapture::ScreenCapture() {
  width_ = GetSystemMetrics(SM_CXSCREEN);
  height_ = GetSystemMetrics(SM_CYSCREEN);
  pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
  const HDC screen = GetDC(nullptr);
  const HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width_;
  info.bmiHeader.biHeight = -height_;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ old = SelectObject(memory, bitmap);
  const BOOL copied = BitBlt(memory, 0, 0, width_, height_, screen, 0, 0, SRCCOPY);
  GdiFlush();
  if (copied && bits != nullptr) std::memcpy(pixels_.data(), bits, pixels_.size() * 4);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  Check(copied != 0, "cannot capture the screen");
}

Rgb ScreenCapture::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return kBlack;
  const std::uint32_t pixel = pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
  return Rgb{static_cast<std::uint8_t>((pixel >> 16) & 0xFF), static_cast<std::uint8_t>((pixel >> 8) & 0xFF),
             static_cast<std::uint8_t>(pixel & 0xFF)};
}

bool Near(Rgb a, Rgb b, int tolerance) {
  return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
         std::abs(a.blue - b.blue) <= tolerance;
}

std::string Describe(Rgb colour) {
  char text[32];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.red, colour.green, colour.blue);
  return text;
}

void CheckPixel(const ScreenCapture& screen, int x, int y, Rgb expected, int tolerance, const std::string& what) {
  const Rgb got = screen.At(x, y);
  Check(Near(got, expected, tolerance), "pixel (" + std::to_string(x) + "," + std::to_string(y) + ") " + what +
                                            ": expected " + Describe(expected) + ", got " + Describe(got));
}

}  // namespace velmo::e2e
