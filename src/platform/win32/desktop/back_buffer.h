// The picture of the saver window, kept in a 32-bit memory bitmap the size of the screen: every
// drawing goes here and is remembered as changed, the window has the changed part copied to its
// own device context before it next waits or dispatches, and its paint copies the part that the
// system asks for. A new one is made for a new size.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <vector>

#include "platform/win32/desktop/screen_rect.h"
#include "platform/win32/system/handles.h"

namespace velmo::win32 {

class BackBuffer {
 public:
  BackBuffer(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // A new bitmap of that size, black and changed all over; the pen stays. On failure the old
  // bitmap stays.
  void Resize(int width, int height);

  void Clear();
  // A width below 1 is a Failure, and the old pen stays. Each width's pen is made once.
  void SetLineWidth(int width);
  // A black stroke of the current width, flat ends, centred on the segment; points may lie far
  // off the screen.
  void DrawLine(double x1, double y1, double x2, double y2);
  // The bitmap at its own size, top-left at (x, y), clipped to the screen.
  void DrawBitmap(HBITMAP bitmap, int width, int height, int x, int y);

  // Whether anything was drawn since the last CopyChangesTo or ForgetChanges.
  bool Changed() const { return changed_.right > changed_.left && changed_.bottom > changed_.top; }
  // What was drawn since the last call, copied to the target in one piece.
  void CopyChangesTo(HDC target);
  // For a window whose whole area is about to be painted from the bitmap anyway.
  void ForgetChanges() { changed_ = RECT{0, 0, 0, 0}; }
  void CopyTo(HDC target, const RECT& area);

 private:
  void NoteChanged(const RECT& area);
  // The strokes along rows and columns drawn since the last call written into the bitmap. They
  // wait until something reads the bitmap or draws over it: all strokes are black, so their
  // order among themselves does not matter.
  void FillPendingStrokes();

  int width_ = 0;
  int height_ = 0;
  // Declared before the DC, so they are deleted after it: GDI refuses to delete an object that
  // is still selected into a DC.
  UniqueBitmap bitmap_;
  std::map<int, UniquePen> pens_;
  MemoryDc dc_;
  std::uint32_t* pixels_ = nullptr;
  int line_width_ = 0;
  std::vector<ScreenRect> pending_strokes_;
  RECT changed_{0, 0, 0, 0};
};

}  // namespace velmo::win32
