// giflib's record-by-record reading: the frame's size is known from its descriptor before any
// pixel memory is allocated, and nothing after the first frame is read.
#include "platform/sim/pictures/gif_decoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/failure.h"
#include "platform/sim/pictures/picture_size.h"

namespace velmo::sim {
namespace {

struct GifInput {
  explicit GifInput(const PictureBytes& file) : bytes(file), reader(file) {}
  const PictureBytes& bytes;
  ChunkReader reader;
  std::string_view pending;  // what the reader gave and giflib has not taken yet
};

// Hands giflib the next bytes of the file; fewer than it asked for once the file runs out or a
// read of it fails. giflib asks for a few bytes at a time, so they come out of the reader's chunks.
int ReadGifInput(GifFileType* gif, GifByteType* buffer, int wanted) {
  auto* input = static_cast<GifInput*>(gif->UserData);
  if (wanted <= 0) return 0;
  std::size_t given = 0;
  while (given < static_cast<std::size_t>(wanted)) {
    if (input->pending.empty()) input->pending = input->reader.Next();
    if (input->pending.empty()) break;
    const std::size_t count = std::min(static_cast<std::size_t>(wanted) - given, input->pending.size());
    std::memcpy(buffer + given, input->pending.data(), count);
    input->pending.remove_prefix(count);
    given += count;
  }
  return static_cast<int>(given);
}

struct GifCloser {
  // Closing a decoder only frees it, as it reads through our callback; there is no outcome to
  // report.
  void operator()(GifFileType* gif) const {
    int error = D_GIF_SUCCEEDED;
    DGifCloseFile(gif, &error);
  }
};
using GifHandle = std::unique_ptr<GifFileType, GifCloser>;

// A read of the file that failed is the reason, whatever giflib made of the bytes it lacked.
[[noreturn]] void Fail(int error, const PictureBytes& bytes) {
  if (bytes.Failed()) bytes.FailRead();
  const char* reason = GifErrorString(error);
  throw Failure(std::string("GIF: ") + (reason != nullptr ? reason : "unknown error"));
}

[[noreturn]] void Fail(const GifFileType& gif) { Fail(gif.Error, static_cast<const GifInput*>(gif.UserData)->bytes); }

void SkipExtension(GifFileType& gif) {
  int code = 0;
  GifByteType* block = nullptr;
  if (DGifGetExtension(&gif, &code, &block) == GIF_ERROR) Fail(gif);
  while (block != nullptr) {
    if (DGifGetExtensionNext(&gif, &block) == GIF_ERROR) Fail(gif);
  }
}

void SkipToFirstFrame(GifFileType& gif) {
  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(&gif, &type) == GIF_ERROR) Fail(gif);
    switch (type) {
      case IMAGE_DESC_RECORD_TYPE:
        return;
      case EXTENSION_RECORD_TYPE:
        SkipExtension(gif);
        break;
      case TERMINATE_RECORD_TYPE:
        throw Failure("GIF file holds no picture");
      default:
        throw Failure("GIF file is damaged");
    }
  }
}

// The rows in the order the file stores them: an interlaced frame in four passes.
std::vector<int> StoredRowOrder(int height, bool interlaced) {
  struct Pass {
    int first;
    int step;
  };
  static constexpr Pass kInterlaced[] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
  static constexpr Pass kSequential[] = {{0, 1}};
  std::vector<int> order;
  order.reserve(static_cast<std::size_t>(height));
  for (const Pass& pass :
       interlaced ? std::span<const Pass>(kInterlaced) : std::span<const Pass>(kSequential)) {
    for (int row = pass.first; row < height; row += pass.step) order.push_back(row);
  }
  return order;
}

// Each row is read into one row of indices, checked whole and converted only where it falls in
// the window, so a frame costs the window's pixels and one row. A bad index is reported only
// once every row has been read, so that a giflib error anywhere in the frame comes first.
PicturePart DecodeFrame(GifFileType& gif, const WindowChooser& choose) {
  if (DGifGetImageDesc(&gif) == GIF_ERROR) Fail(gif);
  const GifImageDesc& frame = gif.Image;
  const ColorMapObject* colours = frame.ColorMap != nullptr ? frame.ColorMap : gif.SColorMap;
  if (colours == nullptr) throw Failure("GIF picture has no colour table");
  RequireReasonableSize(frame.Width, frame.Height, "GIF");
  PicturePart part;
  part.size = PictureSize{frame.Width, frame.Height};
  part.window = ChooseWindow(choose, part.size);
  const PictureWindow& window = part.window;
  part.pixels = RgbImage{window.width, window.height, {}};
  std::vector<GifPixelType> indices(static_cast<std::size_t>(frame.Width));
  int bad_index = -1;
  for (const int y : StoredRowOrder(frame.Height, frame.Interlace)) {
    if (DGifGetLine(&gif, indices.data(), frame.Width) == GIF_ERROR) Fail(gif);
    for (const GifPixelType index : indices) {
      if (index >= colours->ColorCount && bad_index < 0) bad_index = index;
    }
    if (bad_index >= 0 || y < window.top || y >= window.top + window.height) continue;
    // Allocated at the first row that reaches the window, so a frame whose data ends before it
    // costs nothing; interlaced rows come out of order, so it is allocated whole.
    if (part.pixels.pixels.empty()) {
      part.pixels.pixels.resize(static_cast<std::size_t>(window.width) * window.height * 3);
    }
    std::uint8_t* out = part.pixels.pixels.data() + static_cast<std::size_t>(y - window.top) * window.width * 3;
    for (int x = window.left; x < window.left + window.width; ++x) {
      const GifColorType& colour = colours->Colors[indices[static_cast<std::size_t>(x)]];
      *out++ = colour.Red;
      *out++ = colour.Green;
      *out++ = colour.Blue;
    }
  }
  if (bad_index >= 0) {
    throw Failure("GIF pixel uses colour " + std::to_string(bad_index) + " of a table of " +
                  std::to_string(colours->ColorCount));
  }
  return part;
}

}  // namespace

PicturePart DecodeGif(const PictureBytes& file, const WindowChooser& choose) {
  GifInput input(file);
  int error = D_GIF_SUCCEEDED;
  const GifHandle gif(DGifOpen(&input, ReadGifInput, &error));
  if (!gif) Fail(error, file);
  SkipToFirstFrame(*gif);
  return DecodeFrame(*gif, choose);
}

RgbImage DecodeGif(const PictureBytes& file) { return DecodeGif(file, KeepWhole).pixels; }

}  // namespace velmo::sim
