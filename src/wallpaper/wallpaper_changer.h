// The wallpaper changer's system side: the untiled desktop wallpaper through one registry value
// and the system call, and the open-file dialog that picks a wallpaper file.
#pragma once

#include <string>

#include "wallpaper/wallpaper_ports.h"

namespace velmo {

inline constexpr const char* kDesktopKey = "Control Panel\\Desktop";
inline constexpr const char* kTileValueName = "TileWallpaper";
inline constexpr const char* kOpenDialogTitle = "ファイルの登録";
// OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_EXPLORER.
inline constexpr unsigned kOpenDialogFlags = 0x4 | 0x800 | 0x1000 | 0x80000;

// Writes the tiling value, then sets the wallpaper; neither result stops the other.
void SetWallpaper(RegistryPort& registry, DesktopPort& desktop, const std::string& file, const std::string& tile);
// Sets a text value of a key of the root; a key that cannot be opened is left alone.
void WriteRegValue(RegistryPort& registry, RegistryRoot root, const std::string& key_path,
                   const std::string& name, const std::string& value);
// The bitmap entry and the all-files entry, each part followed by a NUL.
std::string WallpaperFilter();
// The chosen file's full path, or "" when the dialog was cancelled or failed.
std::string ShowOpenDialog(OpenFileDialogPort& dialog, const std::string& filter, const std::string& start_folder);

}  // namespace velmo
