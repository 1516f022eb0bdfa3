// The video renderers of a rendered DirectShow graph: which of them take the movie's pictures,
// and taking out those that do not.
#pragma once

#include <dshow.h>

#include "platform/win32/system/handles.h"

namespace velmo::win32 {

// After RenderFile, with the graph stopped: picks the renderer by ChooseVideoRenderer (the classic
// one given, when its input connected, else the graph's own), takes every renderer whose input
// did not connect out of the graph, and gives the one picked. A Failure when none takes the
// pictures.
ComPtr<IBaseFilter> KeepVideoRenderer(IGraphBuilder& graph, IBaseFilter& classic);

}  // namespace velmo::win32
