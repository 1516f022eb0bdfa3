// Choosing the video renderer that shows a movie.
#include "platform/win32/movies/directshow/movie_renderer_choice.h"

namespace velmo::win32 {
namespace {

// With classic_only false the classic one would match too, but that pass runs only after the first
// found no connected classic.
std::optional<std::size_t> FirstConnected(const std::vector<VideoRendererState>& renderers, bool classic_only) {
  for (std::size_t i = 0; i < renderers.size(); ++i) {
    if (renderers[i].input_connected && (renderers[i].classic || !classic_only)) return i;
  }
  return std::nullopt;
}

}  // namespace

VideoRendererChoice ChooseVideoRenderer(const std::vector<VideoRendererState>& renderers) {
  VideoRendererChoice choice;
  // With an unconnected classic at 0 and a connected other at 1, the first pass finds none, the
  // second keeps 1, and 0 is removed.
  choice.keep = FirstConnected(renderers, true);
  if (!choice.keep) choice.keep = FirstConnected(renderers, false);
  for (std::size_t i = 0; i < renderers.size(); ++i) {
    if (!renderers[i].input_connected) choice.remove.push_back(i);
  }
  return choice;
}

}  // namespace velmo::win32
