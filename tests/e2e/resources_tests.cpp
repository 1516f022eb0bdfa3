// What velmo.scr carries for Windows beside its code: the manifest that keeps it from asking for
// administrator rights, and an icon sharp at every size the Screen Saver settings ask for.
#include <windows.h>

#include <set>
#include <string>

#include "e2e/e2e_case.h"
#include "platform/win32/system/handles.h"
#include "platform/win32/system/wide_text.h"

namespace velmo::e2e {
namespace {

// velmo.scr loaded for its resources only: none of its code runs.
class ResourceModule {
 public:
  explicit ResourceModule(const std::wstring& path)
      : module_(LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {
    Check(module_ != nullptr, "cannot load the resources of " + win32::Narrow(path) + ": error " +
                                  std::to_string(GetLastError()));
  }
  ~ResourceModule() { FreeLibrary(module_); }
  ResourceModule(const ResourceModule&) = delete;
  ResourceModule& operator=(const ResourceModule&) = delete;

  // The bytes of a resource; empty when there is none.
  std::string Bytes(const wchar_t* type, const wchar_t* name) const {
    const HRSRC found = FindResourceW(module_, name, type);
    if (found == nullptr) return {};
    const HGLOBAL loaded = LoadResource(module_, found);
    const void* data = loaded == nullptr ? nullptr : LockResource(loaded);
    if (data == nullptr) return {};
    return std::string(static_cast<const char*>(data), SizeofResource(module_, found));
  }

 private:
  HMODULE module_;
};

void TheManifestAsksForNoElevation(const Environment& environment) {
  const ResourceModule program(environment.program);
  const std::string manifest = program.Bytes(RT_MANIFEST, MAKEINTRESOURCEW(1));
  Check(!manifest.empty(), "velmo.scr has no manifest");
  const std::string wanted = "<requestedExecutionLevel level=\"asInvoker\"";
  Check(manifest.find(wanted) != std::string::npos,
        Expected("the manifest's execution level", wanted + " uiAccess=\"false\"/>", "none such in the manifest"));
}

// The sides of the images of icon group 1, as its directory lists them (0 stands for 256).
std::set<int> IconSides(const std::string& group) {
  constexpr std::size_t kHeader = 6;
  constexpr std::size_t kEntry = 14;
  Check(group.size() >= kHeader, "icon group 1 is too short for its header");
  const std::size_t count = static_cast<unsigned char>(group[4]) | static_cast<unsigned char>(group[5]) << 8;
  Check(group.size() >= kHeader + count * kEntry, "icon group 1 is too short for its " + std::to_string(count) + " images");
  std::set<int> sides;
  for (std::size_t i = 0; i < count; ++i) {
    const int width = static_cast<unsigned char>(group[kHeader + i * kEntry]);
    const int height = static_cast<unsigned char>(group[kHeader + i * kEntry + 1]);
    Check(width == height, "an icon image of " + std::to_string(width) + " x " + std::to_string(height));
    sides.insert(width == 0 ? 256 : width);
  }
  return sides;
}

// The side of the image Windows picks from the group for an icon of this size, once decoded.
int DecodedSide(const ResourceModule& program, const std::string& group, int side) {
  std::string directory = group;
  const int id = LookupIconIdFromDirectoryEx(reinterpret_cast<BYTE*>(directory.data()), TRUE, side, side, LR_DEFAULTCOLOR);
  Check(id != 0, "no icon image chosen for " + std::to_string(side) + " pixels");
  std::string image = program.Bytes(RT_ICON, MAKEINTRESOURCEW(id));
  Check(!image.empty(), "icon image " + std::to_string(id) + " is missing");
  const win32::UniqueIcon icon(CreateIconFromResourceEx(reinterpret_cast<BYTE*>(image.data()),
                                                        static_cast<DWORD>(image.size()), TRUE, 0x00030000, side,
                                                        side, LR_DEFAULTCOLOR));
  Check(static_cast<bool>(icon), "icon image " + std::to_string(id) + " cannot be decoded");
  ICONINFO info{};
  Check(GetIconInfo(icon.Get(), &info) != FALSE, "no bitmaps for icon image " + std::to_string(id));
  const win32::UniqueBitmap colour_bitmap(info.hbmColor);
  const win32::UniqueBitmap mask_bitmap(info.hbmMask);
  BITMAP colour{};
  Check(colour_bitmap && GetObjectW(colour_bitmap.Get(), sizeof colour, &colour) != 0,
        "icon image " + std::to_string(id) + " has no colour bitmap");
  return static_cast<int>(colour.bmWidth);
}

void TheIconHasImagesForEveryScaling(const Environment& environment) {
  const ResourceModule program(environment.program);
  const std::string group = program.Bytes(RT_GROUP_ICON, MAKEINTRESOURCEW(1));
  Check(!group.empty(), "velmo.scr has no icon group 1");
  const std::set<int> sides = IconSides(group);
  std::string listed;
  for (const int side : sides) listed += std::to_string(side) + " ";
  Check(sides == std::set<int>{16, 32, 48, 256}, Expected("the icon's images", "16 32 48 256 ", listed));
  // Each size is drawn from an image of its own, decoded at full size (the 256-pixel one is a PNG).
  for (const int side : {16, 32, 48, 256}) {
    const int decoded = DecodedSide(program, group, side);
    Check(decoded == side, Expected("the icon image for " + std::to_string(side) + " pixels, decoded",
                                    std::to_string(side) + " pixels wide", std::to_string(decoded)));
  }
}

const Registration kManifest("the_manifest_asks_for_no_elevation", TheManifestAsksForNoElevation);
const Registration kIcon("the_icon_has_images_for_every_scaling", TheIconHasImagesForEveryScaling);

}  // namespace
}  // namespace velmo::e2e
