// What velmo.scr carries for Windows beside its code: the manifest that keeps it from asking for
// administrator rights.
#include <windows.h>

#include <string>

#include "e2e/e2e_case.h"
#include "platform/win32/wide_text.h"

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

const Registration kManifest("the_manifest_asks_for_no_elevation", TheManifestAsksForNoElevation);

}  // namespace
}  // namespace velmo::e2e
