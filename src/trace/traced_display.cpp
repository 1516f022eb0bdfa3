// The saver window's operations, traced as they are called. A failing operation is traced
// with what is known, then its failure goes on to the caller unchanged.
#include "trace/traced_display.h"

#include "core/failure.h"

namespace velmo {

void TracedDisplaySurface::ClearWindow() {
  tracer_.Emit(tracer_.Line("ClearWindow"));
  inner_.ClearWindow();
}

void TracedDisplaySurface::SetLineWidth(int width) {
  tracer_.Emit(tracer_.Line("SetLineWidth").Field("width", width));
  inner_.SetLineWidth(width);
}

void TracedDisplaySurface::DrawLine(double x1, double y1, double x2, double y2) {
  tracer_.Emit(tracer_.Line("DrawLine").Field("x1", x1).Field("y1", y1).Field("x2", x2).Field("y2", y2));
  inner_.DrawLine(x1, y1, x2, y2);
}

void TracedDisplaySurface::DropPicture() {
  tracer_.Emit(tracer_.Line("DropPicture"));
  inner_.DropPicture();
}

PictureSize TracedDisplaySurface::ReadPicture(const std::string& path) {
  try {
    const PictureSize size = inner_.ReadPicture(path);
    tracer_.Emit(tracer_.Line("ReadPicture")
                     .Field("path", path)
                     .Field("ok", true)
                     .Field("width", size.width)
                     .Field("height", size.height));
    return size;
  } catch (const Failure&) {
    tracer_.Emit(tracer_.Line("ReadPicture").Field("path", path).Field("ok", false).Field("width", 0).Field("height", 0));
    throw;
  }
}

void TracedDisplaySurface::DrawPicture(double x, double y) {
  tracer_.Emit(tracer_.Line("DrawPicture").Field("x", x).Field("y", y));
  inner_.DrawPicture(x, y);
}

void TracedSaverWindowPort::SetTitle(const std::string& title) {
  tracer_.Emit(tracer_.Line("Title").Field("window", "frmMain").Field("title", title));
  title_ = title;
  inner_.SetTitle(title);
}

void TracedSaverWindowPort::Show() {
  tracer_.Emit(tracer_.Line("Show").Field("window", "frmMain").Field("title", title_));
  inner_.Show();
}

void TracedSaverWindowPort::Unload() {
  tracer_.Emit(tracer_.Line("Unload").Field("window", "frmMain"));
  inner_.Unload();
}

void TracedMovieControl::SetWindowSize(int code) {
  tracer_.Emit(tracer_.Line("MovieWindowSize").Field("code", code));
  inner_.SetWindowSize(code);
}

void TracedMovieControl::SetFullScreen() {
  tracer_.Emit(tracer_.Line("MovieFullScreen"));
  inner_.SetFullScreen();
}

void TracedMovieControl::SetFileName(const std::string& path) {
  try {
    inner_.SetFileName(path);
  } catch (const Failure&) {
    tracer_.Emit(tracer_.Line("MovieFileName").Field("path", path).Field("ok", false));
    throw;
  }
  tracer_.Emit(tracer_.Line("MovieFileName").Field("path", path).Field("ok", true));
}

void TracedMovieControl::Run() {
  tracer_.Emit(tracer_.Line("MovieRun"));
  inner_.Run();
}

void TracedMovieControl::Place(double left, double top) {
  tracer_.Emit(tracer_.Line("MoviePlace").Field("left", left).Field("top", top));
  inner_.Place(left, top);
}

}  // namespace velmo
