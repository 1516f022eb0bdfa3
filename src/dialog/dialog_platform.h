// The platform services the settings dialog and the wallpaper changer use, besides those of
// the rest of the program.
#pragma once

#include "dialog/browsing_port.h"
#include "dialog/dialog_window_port.h"
#include "wallpaper/wallpaper_ports.h"

namespace velmo {

struct DialogPlatform {
  DialogWindowPort& window;
  BrowsingPort& browsing;
  RegistryPort& registry;
  DesktopPort& desktop;
  OpenFileDialogPort& open_file;
};

}  // namespace velmo
