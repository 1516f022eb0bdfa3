// The picture of the saver window, kept in a 32-bit memory bitmap the size of the screen: every
// drawing goes here, and the window's paint copies it out, so the screen shows the current state
// whenever the system asks the window to paint itself. A new one is made for a new size.
#pragma once

#include <windows.h>

#include "platform/win32/system/handles.h"

namespace velmo::win32 {

class BackBuffer {
 public:
  BackBuffer(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // A new bitmap of that size, black; the pen stays. On failure the old bitmap stays.
  void Resize(int width, int height);

  // Each drawing gives the rectangle it changed, empty when nothing changed.
  RECT Clear();
  // A width below 1 is a Failure, and the old pen stays.
  void SetLineWidth(int width);
  // A black stroke of the current width, flat ends, centred on the segment; points may lie far
  // off the screen.
  RECT DrawLine(double x1, double y1, double x2, double y2);
  // The bitmap at its own size, top-left at (x, y), clipped to the screen.
  RECT DrawBitmap(HBITMAP bitmap, int width, int height, int x, int y);

  void CopyTo(HDC target, const RECT& area) const;

 private:
  int width_ = 0;
  int height_ = 0;
  // Declared before the DC, so they are deleted after it: GDI refuses to delete an object that
  // is still selected into a DC.
  UniqueBitmap bitmap_;
  UniquePen pen_;
  MemoryDc dc_;
  int line_width_ = 0;
};

}  // namespace velmo::win32
