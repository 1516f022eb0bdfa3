// GDI drawing into the saver window's memory bitmap; strokes along rows and columns are written
// into its pixels directly.
#include "platform/win32/desktop/back_buffer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/failure.h"
#include "core/numbers.h"
#include "platform/win32/desktop/axis_stroke.h"
#include "platform/win32/desktop/black_areas.h"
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
  pixels_ = static_cast<std::uint32_t*>(pixels);
  width_ = width;
  height_ = height;
  Clear();
}

void BackBuffer::Clear() {
  pending_strokes_.clear();
  if (!PatBlt(dc_.Get(), 0, 0, width_, height_, BLACKNESS)) ThrowLastError("PatBlt");
  NoteChanged(RECT{0, 0, width_, height_});
}

void BackBuffer::SetLineWidth(int width) {
  if (width < 1) throw Failure("line width below 1");
  if (width == line_width_) return;
  auto pen = pens_.find(width);
  if (pen == pens_.end()) {
    const LOGBRUSH brush{BS_SOLID, RGB(0, 0, 0), 0};
    UniquePen made(ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, static_cast<DWORD>(width), &brush, 0, nullptr));
    if (!made) ThrowLastError("ExtCreatePen");
    pen = pens_.emplace(width, std::move(made)).first;
  }
  SelectObject(dc_.Get(), pen->second.Get());
  line_width_ = width;
}

void BackBuffer::DrawLine(double x1, double y1, double x2, double y2) {
  if (const std::optional<ScreenRect> area = AxisStrokeArea(x1, y1, x2, y2, line_width_, width_, height_)) {
    if (area->Empty()) return;
    pending_strokes_.push_back(*area);
    NoteChanged(RECT{area->left, area->top, area->right, area->bottom});
    return;
  }
  // A margin of the line's width keeps the clipped ends (and their flat caps) off the screen.
  const double margin = line_width_ + 2.0;
  const std::optional<Segment> clipped =
      Clip(Segment{x1, y1, x2, y2}, -margin, -margin, width_ + margin, height_ + margin);
  if (!clipped) return;
  const int ax = Whole(clipped->x1);
  const int ay = Whole(clipped->y1);
  const int bx = Whole(clipped->x2);
  const int by = Whole(clipped->y2);
  // The stroke changes nothing on the screen when it fails; DrawLine never fails for the caller.
  MoveToEx(dc_.Get(), ax, ay, nullptr);
  LineTo(dc_.Get(), bx, by);
  const int reach = line_width_ / 2 + 2;
  NoteChanged(RECT{std::min(ax, bx) - reach, std::min(ay, by) - reach, std::max(ax, bx) + reach + 1,
                   std::max(ay, by) + reach + 1});
}

void BackBuffer::DrawBitmap(HBITMAP bitmap, int width, int height, int x, int y) {
  FillPendingStrokes();
  const MemoryDc source(CreateCompatibleDC(dc_.Get()));
  if (!source) ThrowLastError("CreateCompatibleDC");
  const Selection selected(source.Get(), bitmap);
  if (!BitBlt(dc_.Get(), x, y, width, height, source.Get(), 0, 0, SRCCOPY)) ThrowLastError("BitBlt of a picture");
  NoteChanged(RECT{x, y, x + width, y + height});
}

void BackBuffer::CopyChangesTo(HDC target) {
  if (!Changed()) return;
  CopyTo(target, changed_);
  ForgetChanges();
}

void BackBuffer::CopyTo(HDC target, const RECT& area) {
  FillPendingStrokes();
  // A failed copy leaves the window as it was; the next paint copies again.
  BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, dc_.Get(), area.left,
         area.top, SRCCOPY);
}

void BackBuffer::NoteChanged(const RECT& area) {
  const RECT on_screen{std::max(area.left, 0L), std::max(area.top, 0L), std::min(area.right, static_cast<LONG>(width_)),
                       std::min(area.bottom, static_cast<LONG>(height_))};
  if (on_screen.right <= on_screen.left || on_screen.bottom <= on_screen.top) return;
  if (!Changed()) {
    changed_ = on_screen;
    return;
  }
  changed_ = RECT{std::min(changed_.left, on_screen.left), std::min(changed_.top, on_screen.top),
                  std::max(changed_.right, on_screen.right), std::max(changed_.bottom, on_screen.bottom)};
}

void BackBuffer::FillPendingStrokes() {
  if (pending_strokes_.empty()) return;
  // GDI may still hold drawing of its own for the bitmap; it must be in the pixels first.
  GdiFlush();
  FillBlackAreas(pixels_, width_, height_, pending_strokes_);
  pending_strokes_.clear();
}

}  // namespace velmo::win32
