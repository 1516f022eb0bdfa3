// The registry value, the desktop wallpaper and the open-file dialog through the Windows API.
#include "platform/win32/desktop/wallpaper.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <vector>

#include "core/failure.h"
#include "platform/win32/dialog/dialog_handles.h"
#include "platform/win32/system/wide_text.h"

namespace velmo::win32 {
namespace {

HKEY RootKey(RegistryRoot root) {
  switch (root) {
    case RegistryRoot::kCurrentUser:
      return HKEY_CURRENT_USER;
  }
  throw Failure("unknown registry root");
}

// The text in the system's ANSI code page; a character it lacks becomes its default character.
std::string InAnsiCodePage(const std::string& utf8) {
  const std::wstring wide = Widen(utf8);
  if (wide.empty()) return {};
  if (wide.size() > INT_MAX) throw Failure("text too long to convert");
  const int length = static_cast<int>(wide.size());
  const int needed = WideCharToMultiByte(CP_ACP, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  std::string ansi(static_cast<std::size_t>(needed), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), length, ansi.data(), needed, nullptr, nullptr);
  return ansi;
}

std::vector<wchar_t> EmptyBuffer(int characters) {
  return std::vector<wchar_t>(static_cast<std::size_t>(std::max(characters, 1)), L'\0');
}

}  // namespace

std::optional<int> Win32Registry::WriteStringValue(RegistryRoot root, const std::string& key_path,
                                                   const std::string& name, const std::string& text) {
  HKEY opened = nullptr;
  if (RegOpenKeyExW(RootKey(root), Widen(key_path).c_str(), 0, KEY_SET_VALUE, &opened) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  const UniqueRegistryKey key(opened);
  // The A function on purpose: the value is the text in the system code page, and the length it
  // takes is that text's byte count with its NUL (2 for "0"), the count this port reports.
  const std::string value = InAnsiCodePage(text);
  const auto bytes = static_cast<DWORD>(value.size() + 1);
  // The result is ignored: the wallpaper is set all the same, and a tiling value that did not
  // change leaves the picture tiled as before, which no message would mend.
  RegSetValueExA(key.Get(), InAnsiCodePage(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                 bytes);
  return static_cast<int>(bytes);
}

void Win32Desktop::SetDesktopWallpaper(const std::string& path) {
  std::wstring wide = Widen(path);
  // The result is ignored: a file that cannot be a wallpaper leaves the desktop as it was, and
  // the saving that asked for it has nothing more to do or say.
  SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, wide.data(), SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);
}

std::string Win32OpenFileDialog::ShowOpenDialog(const OpenFileRequest& request) {
  if (!common_dialogs_) {
    common_dialogs_.Reset(LoadSystemLibrary(L"comdlg32.dll"));
    if (!common_dialogs_) return "";
    get_open_file_name_ = ModuleFunction<decltype(get_open_file_name_)>(common_dialogs_.Get(), "GetOpenFileNameW");
  }
  if (get_open_file_name_ == nullptr) return "";
  // The filter's parts each end in a NUL and the list ends in two: the wide copy keeps the
  // request's NULs, and its own terminator is the second one. A filter that does not end in a
  // NUL gets one, so the system's reading stops inside the string.
  std::wstring filter = Widen(request.filter);
  if (!filter.empty() && filter.back() != L'\0') filter.push_back(L'\0');
  const std::wstring initial_folder = Widen(request.initial_folder);
  const std::wstring title = Widen(request.title);
  std::vector<wchar_t> file = EmptyBuffer(request.file_buffer_characters);
  std::vector<wchar_t> file_title = EmptyBuffer(request.title_buffer_characters);

  OPENFILENAMEW record{};
  // The record's own size: the 76 bytes of the old 32-bit ANSI layout are too few for the
  // 64-bit wide record, and the system refuses a record whose size it does not know.
  record.lStructSize = sizeof record;
  record.hwndOwner = owner_ ? owner_() : nullptr;
  record.hInstance = GetModuleHandleW(nullptr);
  record.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
  record.nFilterIndex = static_cast<DWORD>(std::max(request.filter_index, 0));
  record.lpstrFile = file.data();
  record.nMaxFile = static_cast<DWORD>(file.size());
  record.lpstrFileTitle = file_title.data();
  record.nMaxFileTitle = static_cast<DWORD>(file_title.size());
  record.lpstrInitialDir = initial_folder.empty() ? nullptr : initial_folder.c_str();
  record.lpstrTitle = title.empty() ? nullptr : title.c_str();
  record.Flags = request.flags;
  bool chosen = false;
  browsing_.LendCurrentFolder([&] { chosen = get_open_file_name_(&record) != 0; });
  if (!chosen) return "";
  return Narrow(std::wstring_view(file.data(), wcsnlen(file.data(), file.size())));
}

}  // namespace velmo::win32
