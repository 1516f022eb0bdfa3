// GIF files made with giflib for the tests. Frames are drawn one letter a pixel; colour tables
// are strings of letters, and a pixel's index is its letter's place in the frame's table.
#pragma once

#include <gif_lib.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "picture_drawing.h"

namespace velmo::sim::picture_test {

struct GifFrameRecipe {
  int left = 0;
  int top = 0;
  std::vector<std::string> rows{};  // in the order the file stores them
  bool interlaced = false;
  std::string local_colours{};  // empty for none; otherwise 2, 4, ... 256 letters
  int transparent_index = -1;   // -1 for none
};

struct GifRecipe {
  int screen_width = 0;
  int screen_height = 0;
  std::string global_colours{};  // empty for none
  std::vector<GifFrameRecipe> frames{};
};

struct GifMapFreer {
  void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using GifMap = std::unique_ptr<ColorMapObject, GifMapFreer>;

inline GifMap MakeGifMap(const std::string& letters) {
  if (letters.empty()) return nullptr;
  std::vector<GifColorType> colours;
  for (const char letter : letters) {
    const Colour colour = Named(letter);
    colours.push_back(GifColorType{static_cast<GifByteType>(colour.red),
                                   static_cast<GifByteType>(colour.green),
                                   static_cast<GifByteType>(colour.blue)});
  }
  GifMap map(GifMakeMapObject(static_cast<int>(colours.size()), colours.data()));
  if (!map) throw std::invalid_argument("a GIF colour table needs 2, 4, ... 256 colours");
  return map;
}

class GifTestEncoder {
 public:
  GifTestEncoder() {
    int error = E_GIF_SUCCEEDED;
    gif_ = EGifOpen(&output_, Append, &error);
    if (gif_ == nullptr)
      throw std::runtime_error(std::string("EGifOpen: ") + GifErrorString(error));
  }
  ~GifTestEncoder() {
    if (gif_ != nullptr) {
      int error = E_GIF_SUCCEEDED;
      EGifCloseFile(gif_, &error);
    }
  }
  GifTestEncoder(const GifTestEncoder&) = delete;
  GifTestEncoder& operator=(const GifTestEncoder&) = delete;

  std::string Encode(const GifRecipe& recipe) {
    const GifMap global = MakeGifMap(recipe.global_colours);
    Check(EGifPutScreenDesc(gif_, recipe.screen_width, recipe.screen_height, 8, 0, global.get()),
          "EGifPutScreenDesc");
    for (const GifFrameRecipe& frame : recipe.frames) PutFrame(frame, recipe.global_colours);
    // Closing writes the trailer; the handle is gone whatever the outcome.
    int error = E_GIF_SUCCEEDED;
    const int closed = EGifCloseFile(gif_, &error);
    gif_ = nullptr;
    if (closed == GIF_ERROR)
      throw std::runtime_error(std::string("EGifCloseFile: ") + GifErrorString(error));
    return output_;
  }

 private:
  static int Append(GifFileType* gif, const GifByteType* bytes, int count) {
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), count);
    return count;
  }

  void Check(int result, const char* step) const {
    if (result == GIF_ERROR) {
      throw std::runtime_error(std::string(step) + ": " + GifErrorString(gif_->Error));
    }
  }

  void PutFrame(const GifFrameRecipe& frame, const std::string& global_colours) {
    if (frame.transparent_index >= 0) {
      const GifByteType control[] = {0x01, 0, 0, static_cast<GifByteType>(frame.transparent_index)};
      Check(EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, sizeof control, control),
            "EGifPutExtension");
    }
    const GifMap local = MakeGifMap(frame.local_colours);
    const int width = frame.rows.empty() ? 0 : static_cast<int>(frame.rows[0].size());
    const int height = static_cast<int>(frame.rows.size());
    Check(
        EGifPutImageDesc(gif_, frame.left, frame.top, width, height, frame.interlaced, local.get()),
        "EGifPutImageDesc");
    const std::string& table = frame.local_colours.empty() ? global_colours : frame.local_colours;
    for (const std::string& row : frame.rows) {
      std::vector<GifPixelType> line;
      for (const char letter : row) {
        const std::size_t index = table.find(letter);
        if (index == std::string::npos) throw std::invalid_argument("colour not in the table");
        line.push_back(static_cast<GifPixelType>(index));
      }
      Check(EGifPutLine(gif_, line.data(), width), "EGifPutLine");
    }
  }

  std::string output_;
  GifFileType* gif_ = nullptr;
};

inline std::string EncodeGif(const GifRecipe& recipe) { return GifTestEncoder().Encode(recipe); }

// An 8-colour frame whose pixels change from one to the next, so that the compressed data is long.
inline GifRecipe NoisyGifSpec(int side) {
  const std::string colours = "KWRGBYCM";
  GifRecipe recipe{side, side, colours, {GifFrameRecipe{}}};
  std::uint32_t state = 777;
  for (int y = 0; y < side; ++y) {
    std::string row;
    for (int x = 0; x < side; ++x) {
      state = state * 1103515245u + 12345u;
      row += colours[state >> 29];
    }
    recipe.frames[0].rows.push_back(row);
  }
  return recipe;
}

}  // namespace velmo::sim::picture_test
