// The order of the DPI sources.
#include "platform/win32/desktop/dpi_choice.h"

namespace velmo::win32 {

unsigned FirstKnownDpi(const std::function<unsigned()>& window_dpi, const std::function<unsigned()>& monitor_dpi,
                       const std::function<unsigned()>& system_dpi) {
  // Pointers, because a braced list of the functions themselves would copy each one.
  for (const std::function<unsigned()>* source : {&window_dpi, &monitor_dpi}) {
    if (const unsigned dpi = (*source)(); dpi != 0) return dpi;
  }
  // Not tested for 0, as no later source is left to ask.
  return system_dpi();
}

}  // namespace velmo::win32
