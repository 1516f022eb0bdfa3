// PNG writing with libpng, whose errors longjmp back into the one function that calls it.
#include "platform/sim/desktop/png_writer.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/failure.h"
#include "platform/sim/pictures/rgb_image_check.h"

namespace velmo::sim {
namespace {

// Where libpng's error handler leaves its message before jumping back.
struct PngErrorMessage {
  char text[200] = "";
};

[[noreturn]] void KeepMessageAndJump(png_structp png, png_const_charp message) {
  auto* kept = static_cast<PngErrorMessage*>(png_get_error_ptr(png));
  std::snprintf(kept->text, sizeof kept->text, "%s", message);
  png_longjmp(png, 1);
}

class PngWriteHandle {
 public:
  explicit PngWriteHandle(PngErrorMessage* message)
      : png_(png_create_write_struct(PNG_LIBPNG_VER_STRING, message, KeepMessageAndJump, nullptr)) {
    if (png_ == nullptr) throw Failure("libpng cannot start a PNG writer");
    info_ = png_create_info_struct(png_);
    if (info_ == nullptr) {
      png_destroy_write_struct(&png_, nullptr);
      throw Failure("libpng cannot start a PNG writer");
    }
  }
  PngWriteHandle(const PngWriteHandle&) = delete;
  PngWriteHandle& operator=(const PngWriteHandle&) = delete;
  ~PngWriteHandle() { png_destroy_write_struct(&png_, &info_); }

  png_structp png() const { return png_; }
  png_infop info() const { return info_; }

 private:
  png_structp png_;
  png_infop info_ = nullptr;
};

// Closes without looking at the result: only a failed write leaves the file to it, since a
// successful one closes the file itself and checks.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using OwnedFile = std::unique_ptr<std::FILE, FileCloser>;

// Every libpng call of a write. A libpng error longjmps back to the setjmp here, past
// everything in between, so this function holds only trivially destructible locals.
bool WriteImage(png_structp png, png_infop info, std::FILE* file, const RgbImage& image) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
               static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // A frame is written at every erase step; one fixed filter writes about twice as fast as
  // libpng's trial of all five, and still packs pictures well.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_write_info(png, info);
  const std::size_t row_bytes = static_cast<std::size_t>(image.width) * 3;
  for (int y = 0; y < image.height; ++y) {
    png_write_row(png, image.pixels.data() + static_cast<std::size_t>(y) * row_bytes);
  }
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

void WritePng(const std::string& host_path, const RgbImage& image) {
  RequireWellFormed(image, "writing PNG file '" + host_path + "'");
  OwnedFile file(std::fopen(host_path.c_str(), "wb"));
  if (!file) {
    throw Failure("cannot create PNG file '" + host_path + "': " + std::strerror(errno));
  }
  PngErrorMessage message;
  PngWriteHandle handle(&message);
  if (!WriteImage(handle.png(), handle.info(), file.get(), image)) {
    throw Failure("cannot write PNG file '" + host_path + "': " + message.text);
  }
  // Closing writes the last buffered bytes, so a full disk may first show here.
  if (std::fclose(file.release()) != 0) {
    throw Failure("cannot write PNG file '" + host_path + "': " + std::strerror(errno));
  }
}

}  // namespace velmo::sim
