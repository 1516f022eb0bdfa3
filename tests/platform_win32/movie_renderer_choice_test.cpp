// The video renderer kept for a movie, given which renderers' inputs connected when the file was
// rendered.
#include "platform/win32/movies/directshow/movie_renderer_choice.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace velmo::win32 {
namespace {

constexpr VideoRendererState kClassicConnected{true, true};
constexpr VideoRendererState kClassicUnconnected{true, false};
constexpr VideoRendererState kOtherConnected{false, true};
constexpr VideoRendererState kOtherUnconnected{false, false};

TEST(MovieRendererChoice, keeps_the_classic_renderer_when_it_connected_else_the_graphs_own) {
  struct Case {
    const char* what;
    std::vector<VideoRendererState> renderers;
    std::optional<std::size_t> keep;
    std::vector<std::size_t> remove;
  };
  const Case cases[] = {
      {"the classic renderer alone, connected (as under Wine)", {kClassicConnected}, 0, {}},
      {"a YUV-only decoder: the classic one left out, the graph's own renderer connected",
       {kClassicUnconnected, kOtherConnected}, 1, {0}},
      {"the graph's renderer listed before the classic one", {kOtherConnected, kClassicUnconnected}, 0, {1}},
      {"both connected (two video streams): the classic one shows, nothing removed",
       {kOtherConnected, kClassicConnected}, 1, {}},
      {"the classic one connected, a spare renderer of the graph not", {kClassicConnected, kOtherUnconnected}, 0, {1}},
      {"no picture: the classic one not connected and no other renderer", {kClassicUnconnected}, std::nullopt, {0}},
      {"no decoder: no renderer connected", {kClassicUnconnected, kOtherUnconnected}, std::nullopt, {0, 1}},
      {"two renderers of the graph connected, the classic one not: the first shows",
       {kClassicUnconnected, kOtherConnected, kOtherConnected}, 1, {0}},
      {"no renderer at all", {}, std::nullopt, {}},
  };
  for (const Case& c : cases) {
    const VideoRendererChoice choice = ChooseVideoRenderer(c.renderers);
    EXPECT_EQ(choice.keep, c.keep) << c.what;
    EXPECT_EQ(choice.remove, c.remove) << c.what;
  }
}

}  // namespace
}  // namespace velmo::win32
