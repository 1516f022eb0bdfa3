// The wallpaper changer's side of the simulated desktop: an in-memory registry, the desktop
// wallpaper, and an open-file dialog answered by the script.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/sim/desktop/sim_desktop.h"
#include "platform/sim/files/sim_cp932_codec.h"
#include "wallpaper/wallpaper_ports.h"

namespace velmo::sim {

// REG_SZ, the type of a value set as text.
constexpr int kRegistryStringType = 1;

struct RegistryValue {
  int type = kRegistryStringType;
  // The data as stored: code page 932 bytes and the terminating NUL.
  std::string bytes;
};

// The current user's key "Control Panel\Desktop", there from the start unless the options say
// otherwise. Key paths and value names are compared without regard to letter case.
class SimRegistry : public RegistryPort {
 public:
  explicit SimRegistry(SimDesktop& desktop);

  std::optional<int> WriteStringValue(RegistryRoot root, const std::string& key_path, const std::string& name,
                                      const std::string& text) override;

  // The value, or nullopt when the key or the value does not exist.
  std::optional<RegistryValue> Value(RegistryRoot root, const std::string& key_path, const std::string& name) const;

 private:
  struct NamedValue {
    std::string name;
    RegistryValue value;
  };
  struct Key {
    RegistryRoot root = RegistryRoot::kCurrentUser;
    std::string path;
    std::vector<NamedValue> values;
  };

  std::vector<Key> keys_;
  IconvCp932Codec codec_;
};

class SimDesktopWallpaper : public DesktopPort {
 public:
  void SetDesktopWallpaper(const std::string& path) override { path_ = path; }
  // The path of the latest wallpaper set, nullopt while none was.
  const std::optional<std::string>& Path() const { return path_; }

 private:
  std::optional<std::string> path_;
};

// Answers with the path of the latest answer-open action whose time has come, each answer used
// once; with none, the user cancels. Unless the request keeps the current folder, choosing a
// file makes its folder the desktop's current folder, as the system's dialog does.
class SimOpenFileDialog : public OpenFileDialogPort {
 public:
  explicit SimOpenFileDialog(SimDesktop& desktop) : desktop_(desktop) {}

  std::string ShowOpenDialog(const OpenFileRequest& request) override;

  // Every request, in order.
  const std::vector<OpenFileRequest>& Requests() const { return requests_; }

 private:
  std::optional<std::string> TakeLatestAnswer();
  void EnterFolderOf(const std::string& file_path);

  SimDesktop& desktop_;
  std::vector<OpenFileRequest> requests_;
};

}  // namespace velmo::sim
