// The desktop wallpaper and the open-file dialog's request.
#include "wallpaper/wallpaper_changer.h"

namespace velmo {

void SetWallpaper(RegistryPort& registry, DesktopPort& desktop, const std::string& file, const std::string& tile) {
  WriteRegValue(registry, RegistryRoot::kCurrentUser, kDesktopKey, kTileValueName, tile);
  desktop.SetDesktopWallpaper(file);
}

void WriteRegValue(RegistryPort& registry, RegistryRoot root, const std::string& key_path,
                   const std::string& name, const std::string& value) {
  // A key that cannot be opened leaves the tiling as it was; the wallpaper is still set.
  registry.WriteStringValue(root, key_path, name, value);
}

std::string WallpaperFilter() {
  using namespace std::string_literals;
  return "ﾋﾞｯﾄﾏｯﾌﾟ(*.BMP)\0*.bmp\0全てのﾌｧｲﾙ(*.*)\0*.*\0"s;
}

std::string ShowOpenDialog(OpenFileDialogPort& dialog, const std::string& filter, const std::string& start_folder) {
  OpenFileRequest request;
  request.filter = filter;
  request.filter_index = 1;
  request.file_buffer_characters = 256;
  request.title_buffer_characters = 256;
  request.initial_folder = start_folder;
  request.title = kOpenDialogTitle;
  request.flags = kOpenDialogFlags;
  return dialog.ShowOpenDialog(request);
}

}  // namespace velmo
