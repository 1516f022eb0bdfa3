// The wallpaper list's buttons and the wallpaper SAVE applies.
#include "core/numbers.h"
#include "dialog/settings_dialog.h"
#include "wallpaper/wallpaper_changer.h"

namespace velmo {

void SettingsDialog::RegisterWallpaperClick() {
  const std::string chosen =
      ShowOpenDialog(platform_.open_file, WallpaperFilter(), platform_.browsing.CurrentFolder());
  if (!chosen.empty()) {
    std::vector<std::string> items = form_["lstKabe"].items;
    items.push_back(chosen);
    SetItems("lstKabe", std::move(items), form_["lstKabe"].index);
  }
  SetHorizontalExtent();
}

void SettingsDialog::DeleteWallpaperClick() {
  const DialogControl& list = form_["lstKabe"];
  if (list.items.empty()) return;
  std::vector<std::string> kept;
  for (std::size_t i = 0; i < list.items.size(); ++i) {
    if (i >= list.selected.size() || !list.selected[i]) kept.push_back(list.items[i]);
  }
  SetItems("lstKabe", std::move(kept), -1);
}

// The item the user made current; while the list was never touched (its frame is hidden, so
// always), the entry the rotation index names, so each SAVE moves the wallpaper one entry on.
std::string SettingsDialog::CurrentWallpaperItem() const {
  const DialogControl& list = form_["lstKabe"];
  if (list.items.empty()) return "";
  if (list.index >= 0 && list.index < static_cast<int>(list.items.size()))
    return list.items[static_cast<std::size_t>(list.index)];
  const std::optional<double> index = ParseNumber(program_.State().wallpaper_index);
  if (index && *index >= 0 && *index < static_cast<double>(list.items.size()))
    return list.items[static_cast<std::size_t>(*index)];
  return list.items.front();
}

void SettingsDialog::SetWallpaper(const std::string& file, const std::string& tile) {
  velmo::SetWallpaper(platform_.registry, platform_.desktop, file, tile);
}

}  // namespace velmo
