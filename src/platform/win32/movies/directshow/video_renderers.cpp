// Finding a graph's video renderers by their video window, and their inputs' connections.
#include "platform/win32/movies/directshow/video_renderers.h"

#include <vector>

#include "core/failure.h"
#include "platform/win32/movies/directshow/movie_renderer_choice.h"
#include "platform/win32/system/error.h"

namespace velmo::win32 {
namespace {

// COM identity: two interface pointers are the same object when their IUnknowns are equal.
bool SameObject(IUnknown* a, IUnknown* b) {
  ComPtr<IUnknown> first;
  ComPtr<IUnknown> second;
  if (FAILED(a->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(first.GetAddressOf())))) return false;
  if (FAILED(b->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(second.GetAddressOf())))) return false;
  return first.Get() == second.Get();
}

// A renderer has its video window; filters upstream of it have none.
bool IsVideoRenderer(IBaseFilter& filter) {
  ComPtr<IVideoWindow> video;
  return SUCCEEDED(filter.QueryInterface(IID_IVideoWindow, reinterpret_cast<void**>(video.GetAddressOf())));
}

bool InputConnected(IBaseFilter& filter) {
  ComPtr<IEnumPins> pins;
  CheckResult(filter.EnumPins(pins.GetAddressOf()), "listing a video renderer's pins");
  ComPtr<IPin> pin;
  while (pins->Next(1, pin.ReleaseAndGetAddressOf(), nullptr) == S_OK) {
    // A pin that cannot tell its direction is taken for no input: nothing is fed through it.
    PIN_DIRECTION direction = PINDIR_OUTPUT;
    if (FAILED(pin->QueryDirection(&direction)) || direction != PINDIR_INPUT) continue;
    // VFW_E_NOT_CONNECTED when nothing feeds it.
    ComPtr<IPin> upstream;
    if (pin->ConnectedTo(upstream.GetAddressOf()) == S_OK) return true;
  }
  return false;
}

}  // namespace

ComPtr<IBaseFilter> KeepVideoRenderer(IGraphBuilder& graph, IBaseFilter& classic) {
  // Listed first, removed after: the graph's list must not change while it is walked.
  std::vector<ComPtr<IBaseFilter>> renderers;
  std::vector<VideoRendererState> states;
  ComPtr<IEnumFilters> filters;
  CheckResult(graph.EnumFilters(filters.GetAddressOf()), "listing the graph's filters");
  ComPtr<IBaseFilter> filter;
  while (filters->Next(1, filter.ReleaseAndGetAddressOf(), nullptr) == S_OK) {
    if (!IsVideoRenderer(*filter.Get())) continue;
    states.push_back(VideoRendererState{SameObject(filter.Get(), &classic), InputConnected(*filter.Get())});
    renderers.push_back(filter);
  }
  const VideoRendererChoice choice = ChooseVideoRenderer(states);
  for (const std::size_t index : choice.remove) {
    CheckResult(graph.RemoveFilter(renderers[index].Get()), "removing a video renderer that takes no pictures");
  }
  if (!choice.keep) throw Failure("the movie has no picture that a video renderer takes");
  return renderers[*choice.keep];
}

}  // namespace velmo::win32
