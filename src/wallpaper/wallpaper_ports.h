// What the wallpaper changer asks of the system: one registry value, the desktop wallpaper and
// the open-file dialog.
#pragma once

#include <optional>
#include <string>

namespace velmo {

enum class RegistryRoot { kCurrentUser };

class RegistryPort {
 public:
  virtual ~RegistryPort() = default;
  // Opens the key for setting values, sets the value as a REG_SZ of the text in the system code
  // page, and closes the key. Gives the byte count written, terminating NUL included, or nullopt
  // when the key could not be opened (nothing is written then).
  virtual std::optional<int> WriteStringValue(RegistryRoot root, const std::string& key_path,
                                              const std::string& name, const std::string& text) = 0;
};

class DesktopPort {
 public:
  virtual ~DesktopPort() = default;
  // Makes the file the desktop wallpaper, saved for the user and announced to every program;
  // the result is ignored.
  virtual void SetDesktopWallpaper(const std::string& path) = 0;
};

// The open-file dialog's request, field by field as the system's dialog record takes it.
struct OpenFileRequest {
  // Pairs of description and pattern, each part followed by one NUL character.
  std::string filter;
  int filter_index = 1;
  int file_buffer_characters = 256;
  int title_buffer_characters = 256;
  std::string initial_folder;
  std::string title;
  unsigned flags = 0;
};

class OpenFileDialogPort {
 public:
  virtual ~OpenFileDialogPort() = default;
  // Shows the modal dialog, owned by the settings dialog. Gives the chosen file's full path, or
  // "" when the user cancelled or the dialog failed.
  virtual std::string ShowOpenDialog(const OpenFileRequest& request) = 0;
};

}  // namespace velmo
