// The wallpaper changer's side of Windows: the registry value, the desktop wallpaper and the
// open-file dialog.
#pragma once

#include <windows.h>

#include <commdlg.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/win32/files/folder_browsing.h"
#include "platform/win32/system/handles.h"
#include "wallpaper/wallpaper_ports.h"

namespace velmo::win32 {

class Win32Registry : public RegistryPort {
 public:
  std::optional<int> WriteStringValue(RegistryRoot root, const std::string& key_path, const std::string& name,
                                      const std::string& text) override;
};

class Win32Desktop : public DesktopPort {
 public:
  void SetDesktopWallpaper(const std::string& path) override;
};

class Win32OpenFileDialog : public OpenFileDialogPort {
 public:
  // The owner is asked for at each opening: the settings dialog's window comes and goes. The
  // system's dialog moves the process's current directory to the folders it shows; the folder it
  // leaves it in becomes the browsing's current folder.
  Win32OpenFileDialog(std::function<HWND()> owner, Win32Browsing& browsing)
      : owner_(std::move(owner)), browsing_(browsing) {}

  // "" as well when the system's common dialogs cannot be loaded.
  std::string ShowOpenDialog(const OpenFileRequest& request) override;

 private:
  std::function<HWND()> owner_;
  Win32Browsing& browsing_;
  // comdlg32, loaded at the first opening rather than with the program: a saver run never opens
  // the dialog, and the DLL and what it loads in turn cost every start time (under Wine about
  // 10 ms beside common controls).
  UniqueModule common_dialogs_;
  decltype(&::GetOpenFileNameW) get_open_file_name_ = nullptr;
};

}  // namespace velmo::win32
