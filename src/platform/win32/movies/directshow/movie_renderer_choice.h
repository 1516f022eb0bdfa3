// Which video renderer shows a movie. The movie control puts the classic GDI renderer into each
// graph before the file is rendered, as it is the one that draws inside the saver window under
// Wine; a decoder that offers only YUV pictures may not connect to it, and the graph then adds a
// renderer of its own choice.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace velmo::win32 {

// A video renderer found in the graph after rendering.
struct VideoRendererState {
  bool classic = false;          // the one the control put in itself
  bool input_connected = false;  // its input pin takes the movie's pictures
};

struct VideoRendererChoice {
  // The renderer to show the movie with; none when no renderer takes the pictures (a file
  // without a picture, or one no decoder can read).
  std::optional<std::size_t> keep;
  // Renderers that take no pictures, to be taken out of the graph; the graph's own renderer would
  // otherwise open a window of its own, and the graph would ask the wrong one for the size.
  std::vector<std::size_t> remove;
};

// The classic renderer when its input is connected, else the first other renderer whose input
// is. Every renderer whose input is not connected is removed; a connected one is never removed,
// as the stream feeding it would then have nowhere to go.
VideoRendererChoice ChooseVideoRenderer(const std::vector<VideoRendererState>& renderers);

}  // namespace velmo::win32
