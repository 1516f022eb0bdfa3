// Drawing on the saver window: black strokes, and the hidden picture holder that the engine
// loads each picture into before painting it.
#pragma once

#include <string>

namespace velmo {

struct PictureSize {
  int width = 0;
  int height = 0;
};

class DisplaySurface {
 public:
  virtual ~DisplaySurface() = default;
  // The whole window is black at once.
  virtual void ClearWindow() = 0;
  // Strokes drawn afterwards have this width in pixels; a width below 1 is a Failure.
  virtual void SetLineWidth(int width) = 0;
  // A black stroke of the current width centred on the segment, clipped; never fails.
  virtual void DrawLine(double x1, double y1, double x2, double y2) = 0;
  // Empties the picture holder.
  virtual void DropPicture() = 0;
  // Decodes a BMP, JPEG or GIF file into the holder; a missing, undecodable or unreasonably large
  // picture is a Failure.
  virtual PictureSize ReadPicture(const std::string& path) = 0;
  // The file that the next ReadPicture will name, told as soon as the list has moved on: the
  // platform may decode it meanwhile, so long as ReadPicture then gives what reading the file at
  // that moment would give. Never fails: whatever goes wrong ahead goes wrong again in ReadPicture.
  virtual void ReadAhead(const std::string& path) = 0;
  // Copies the held picture at its own size with its top-left corner at (x, y), clipped; a half
  // pixel is rounded to the even neighbour.
  virtual void DrawPicture(double x, double y) = 0;
};

}  // namespace velmo
