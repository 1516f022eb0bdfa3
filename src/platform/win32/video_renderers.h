// The video renderers of a rendered DirectShow graph: which of them take the movie's pictures,
// and taking out those that do not.
#pragma once

#include <dshow.h>

#include "platform/win32/win32_handles.h"

namespace velmo::win32 {

// After RenderFile, with the graph stopped: keeps the renderer that ChooseVideoRenderer picks,
// the classic one given when its input connected, removes every renderer whose input did not,
// and gives the one kept. A Failure when no renderer takes the pictures.
ComPtr<IBaseFilter> KeepVideoRenderer(IGraphBuilder& graph, IBaseFilter& classic);

}  // namespace velmo::win32
