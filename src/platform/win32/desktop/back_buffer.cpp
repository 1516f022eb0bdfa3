// GDI drawing into the saver window's memory bitmap.
#include "platform/win32/desktop/back_buffer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/failure.h"
#include "core/numbers.h"
#include "platform/win32/system/error.h"

namespace velmo::win32 {
namespace {

// The window's line width until start-up sets another.
constexpr int kInitialLineWidth = 2;

struct Segment {
  double x1, y1, x2, y2;
};

// Liang-Barsky clipping to [left, right] x [top, bottom]: GDI takes whole-number coordinates, so
// points far off the screen are brought close to it first, where they convert without overflow.
std::optional<Segment> Clip(Segment s, double left, double top, double right, double bottom) {
  const double dx = s.x2 - s.x1;
  const double dy = s.y2 - s.y1;
  double enter = 0;
  double leave = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {s.x1 - left, right - s.x1, s.y1 - top, bottom - s.y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return std::nullopt;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      enter = std::max(enter, t);
    } else {
      leave = std::min(leave, t);
    }
  }
  if (enter > leave) return std::nullopt;
  return Segment{s.x1 + enter * dx, s.y1 + enter * dy, s.x1 + leave * dx, s.y1 + leave * dy};
}

int Whole(double value) { return static_cast<int>(RoundHalfEven(value)); }

}  // namespace

BackBuffer::BackBuffer(int width, int height) {
  const WindowDc screen(nullptr);
  if (screen.Get() == nullptr) ThrowLastError("GetDC of the screen");
  dc_.Reset(CreateCompatibleDC(screen.Get()));
  if (!dc_) ThrowLastError("CreateCompatibleDC");
  Resize(width, height);
  SetLineWidth(kInitialLineWidth);
}

void BackBuffer::Resize(int width, int height) {
  const WindowDc screen(nullptr);
  if (screen.Get() == nullptr) ThrowLastError("GetDC of the screen");
  // A 32-bit DIB section, as the pictures are: copying a picture in is a copy between two DIBs of
  // one format (under Wine five times as fast as into a bitmap of the screen's format).
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* pixels = nullptr;
  UniqueBitmap bitmap(CreateDIBSection(screen.Get(), &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
  if (!bitmap) ThrowLastError("CreateDIBSection of the screen's size");
  // A bitmap stays selected until the next one takes its place, and can be deleted only then;
  // the DC's original 1x1 bitmap is a stock object that DeleteDC takes care of.
  SelectObject(dc_.Get(), bitmap.Get());
  bitmap_ = std::move(bitmap);
  width_ = width;
  height_ = height;
  Clear();
}

RECT BackBuffer::Clear() {
  if (!PatBlt(dc_.Get(), 0, 0, width_, height_, BLACKNESS)) ThrowLastError("PatBlt");
  return RECT{0, 0, width_, height_};
}

void BackBuffer::SetLineWidth(int width) {
  if (width < 1) throw Failure("line width below 1");
  const LOGBRUSH brush{BS_SOLID, RGB(0, 0, 0), 0};
  UniquePen pen(ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, static_cast<DWORD>(width), &brush, 0, nullptr));
  if (!pen) ThrowLastError("ExtCreatePen");
  SelectObject(dc_.Get(), pen.Get());
  pen_ = std::move(pen);
  line_width_ = width;
}

RECT BackBuffer::DrawLine(double x1, double y1, double x2, double y2) {
  // A margin of the line's width keeps the clipped ends (and their flat caps) off the screen.
  const double margin = line_width_ + 2.0;
  const std::optional<Segment> clipped =
      Clip(Segment{x1, y1, x2, y2}, -margin, -margin, width_ + margin, height_ + margin);
  if (!clipped) return RECT{0, 0, 0, 0};
  const int ax = Whole(clipped->x1);
  const int ay = Whole(clipped->y1);
  const int bx = Whole(clipped->x2);
  const int by = Whole(clipped->y2);
  // The stroke changes nothing on the screen when it fails; DrawLine never fails for the caller.
  MoveToEx(dc_.Get(), ax, ay, nullptr);
  LineTo(dc_.Get(), bx, by);
  const int reach = line_width_ / 2 + 2;
  return RECT{std::min(ax, bx) - reach, std::min(ay, by) - reach, std::max(ax, bx) + reach + 1,
              std::max(ay, by) + reach + 1};
}

RECT BackBuffer::DrawBitmap(HBITMAP bitmap, int width, int height, int x, int y) {
  const MemoryDc source(CreateCompatibleDC(dc_.Get()));
  if (!source) ThrowLastError("CreateCompatibleDC");
  const Selection selected(source.Get(), bitmap);
  if (!BitBlt(dc_.Get(), x, y, width, height, source.Get(), 0, 0, SRCCOPY)) ThrowLastError("BitBlt of a picture");
  return RECT{x, y, x + width, y + height};
}

void BackBuffer::CopyTo(HDC target, const RECT& area) const {
  // A failed copy leaves the window as it was; the next paint copies again.
  BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, dc_.Get(), area.left,
         area.top, SRCCOPY);
}

}  // namespace velmo::win32
