// velmo-window-probe: lets a shell script under Wine see and press the windows of another
// program, such as the setup program's pages and message boxes.
//
//   velmo-window-probe list TITLE      every visible top-level window whose title starts with TITLE,
//                                      with its controls (a setup page adds its own words to the title)
//   velmo-window-probe command HWND ID posts WM_COMMAND ID to the window (a page's button, a box's OK)
//   velmo-window-probe click HWND ID   clicks the control ID inside the window
//   velmo-window-probe shortcut FILE   prints the shortcut's "target PATH" and "arguments TEXT"
//   velmo-window-probe open-shortcut FILE
//                                      starts the shortcut as Windows' shell does, printing
//                                      "command LINE": the open command of its target's file class
//                                      with the target for %1 and the arguments only where it has %*
//   velmo-window-probe short-path PATH prints the path's 8.3 form (GetShortPathNameW)
//
// Wine's own ShellExecuteExW starts any program file directly, whatever its class says, so
// open-shortcut reads the class itself.
// list prints "window HWND" and then one line a control: "control ID CLASS checked|unchecked|- TEXT",
// in UTF-8, with line breaks of a text shown as \n.
#include <windows.h>
#include <shlobj.h>

#include <cstdio>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32/system/handles.h"
#include "platform/win32/system/wide_text.h"

namespace {

// Another process's window text comes only through WM_GETTEXT; GetWindowTextW gives nothing.
std::wstring TextOf(HWND window) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length)) return L"";
  std::vector<wchar_t> buffer(length + 1);
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()), SMTO_ABORTIFHUNG,
                      2000, &copied);
  return std::wstring(buffer.data(), copied);
}

std::string ClassOf(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return velmo::win32::Narrow(name);
}

std::string CheckStateOf(HWND control) {
  const LONG_PTR kind = GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK;
  const bool checkable = ClassOf(control) == "Button" &&
                         (kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_RADIOBUTTON ||
                          kind == BS_AUTORADIOBUTTON || kind == BS_3STATE || kind == BS_AUTO3STATE);
  if (!checkable) return "-";
  DWORD_PTR state = 0;
  SendMessageTimeoutW(control, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 2000, &state);
  return state == BST_CHECKED ? "checked" : "unchecked";
}

std::string OneLine(const std::wstring& text) {
  std::string line;
  for (const char c : velmo::win32::Narrow(text)) {
    if (c == '\r') continue;
    if (c == '\n') {
      line += "\\n";
    } else {
      line += c;
    }
  }
  return line;
}

void PrintLine(const std::string& line) {
  const std::string with_end = line + "\n";
  std::fwrite(with_end.data(), 1, with_end.size(), stdout);
}

struct Search {
  std::wstring title;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectTitled(HWND window, LPARAM context) {
  Search& search = *reinterpret_cast<Search*>(context);
  if (IsWindowVisible(window) && TextOf(window).starts_with(search.title)) search.found.push_back(window);
  return TRUE;
}

BOOL CALLBACK PrintControl(HWND control, LPARAM) {
  if (!IsWindowVisible(control)) return TRUE;
  PrintLine("control " + std::to_string(GetDlgCtrlID(control)) + " " + ClassOf(control) + " " +
            CheckStateOf(control) + " " + OneLine(TextOf(control)));
  return TRUE;
}

HWND WindowFromArgument(const wchar_t* argument) {
  return reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::wcstoull(argument, nullptr, 10)));
}

struct ControlSearch {
  int id;
  HWND found;
};

BOOL CALLBACK FindControl(HWND control, LPARAM context) {
  ControlSearch& search = *reinterpret_cast<ControlSearch*>(context);
  if (GetDlgCtrlID(control) != search.id || !IsWindowVisible(control)) return TRUE;
  search.found = control;
  return FALSE;
}

struct Shortcut {
  std::wstring target;
  std::wstring arguments;
  std::wstring folder;
};

struct ItemListFree {
  void operator()(ITEMIDLIST* items) const { CoTaskMemFree(items); }
};

bool ReadShortcut(const wchar_t* file, Shortcut& shortcut) {
  const velmo::win32::ComApartment apartment;
  velmo::win32::ComPtr<IShellLinkW> link;
  velmo::win32::ComPtr<IPersistFile> stored;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&link))) ||
      FAILED(link.As(&stored)) || FAILED(stored->Load(file, STGM_READ))) {
    std::fputs("velmo-window-probe: cannot read the shortcut\n", stderr);
    return false;
  }
  // The target as the shell finds it, from the link's item list: Wine keeps the plain path only
  // in the ANSI code page, where a name outside it reads "?".
  PIDLIST_ABSOLUTE items = nullptr;
  const HRESULT listed = link->GetIDList(&items);
  const std::unique_ptr<ITEMIDLIST, ItemListFree> item_list(items);
  wchar_t target[MAX_PATH] = {};
  wchar_t arguments[INFOTIPSIZE] = {};
  wchar_t folder[MAX_PATH] = {};
  if (listed != S_OK || !SHGetPathFromIDListW(item_list.get(), target) ||
      FAILED(link->GetArguments(arguments, INFOTIPSIZE)) || FAILED(link->GetWorkingDirectory(folder, MAX_PATH))) {
    std::fputs("velmo-window-probe: the shortcut has no target\n", stderr);
    return false;
  }
  shortcut = {target, arguments, folder};
  return true;
}

int PrintShortcut(const wchar_t* file) {
  Shortcut shortcut;
  if (!ReadShortcut(file, shortcut)) return 1;
  PrintLine("target " + velmo::win32::Narrow(shortcut.target));
  PrintLine("arguments " + velmo::win32::Narrow(shortcut.arguments));
  return 0;
}

// A string value under HKEY_CLASSES_ROOT, environment variables expanded (RRF_RT_REG_SZ takes a
// REG_EXPAND_SZ value too and expands it); empty when missing.
std::wstring ClassValue(const std::wstring& key) {
  DWORD bytes = 0;
  const DWORD kinds = RRF_RT_REG_SZ;
  if (RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, kinds, nullptr, nullptr, &bytes) != ERROR_SUCCESS) {
    return L"";
  }
  std::vector<wchar_t> value(bytes / sizeof(wchar_t) + 1);
  bytes = static_cast<DWORD>(value.size() * sizeof(wchar_t));
  if (RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, kinds, nullptr, value.data(), &bytes) != ERROR_SUCCESS) {
    return L"";
  }
  return value.data();
}

// The shell's command for opening a file: its class's default verb (open where none is named).
std::wstring OpenCommandOf(const std::wstring& file) {
  const std::size_t dot = file.find_last_of(L".\\");
  if (dot == std::wstring::npos || file[dot] != L'.') return L"";
  const std::wstring file_class = ClassValue(file.substr(dot));
  if (file_class.empty()) return L"";
  std::wstring verb = ClassValue(file_class + L"\\shell");
  if (verb.empty()) verb = L"open";
  return ClassValue(file_class + L"\\shell\\" + verb + L"\\command");
}

// %1, %0 and %L stand for the file, %* for every argument; %2 to %9 (single arguments) and
// other markers the shell fills from what a shortcut does not give stay empty.
std::wstring FilledCommand(const std::wstring& command, const Shortcut& shortcut) {
  std::wstring filled;
  for (std::size_t i = 0; i < command.size(); ++i) {
    if (command[i] != L'%' || i + 1 == command.size()) {
      filled += command[i];
      continue;
    }
    const wchar_t marker = command[++i];
    if (marker == L'1' || marker == L'0' || marker == L'L' || marker == L'l') {
      filled += shortcut.target;
    } else if (marker == L'*') {
      filled += shortcut.arguments;
    } else if (marker == L'%') {
      filled += L'%';
    }
  }
  return filled;
}

int OpenShortcut(const wchar_t* file) {
  Shortcut shortcut;
  if (!ReadShortcut(file, shortcut)) return 1;
  const std::wstring command = OpenCommandOf(shortcut.target);
  if (command.empty()) {
    std::fputs("velmo-window-probe: the shortcut's target has no open command in its file class\n", stderr);
    return 1;
  }
  std::wstring line = FilledCommand(command, shortcut);
  PrintLine("command " + velmo::win32::Narrow(line));
  std::fflush(stdout);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      shortcut.folder.empty() ? nullptr : shortcut.folder.c_str(), &startup, &started)) {
    std::fprintf(stderr, "velmo-window-probe: the command did not start (error %lu)\n", GetLastError());
    return 1;
  }
  const velmo::win32::UniqueHandle process(started.hProcess);
  const velmo::win32::UniqueHandle thread(started.hThread);
  return 0;
}

int PrintShortPath(const wchar_t* path) {
  const DWORD length = GetShortPathNameW(path, nullptr, 0);
  std::vector<wchar_t> short_path(length + 1);
  if (length == 0 || GetShortPathNameW(path, short_path.data(), length + 1) == 0) {
    std::fputs("velmo-window-probe: no short form of the path\n", stderr);
    return 1;
  }
  PrintLine(velmo::win32::Narrow(short_path.data()));
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::wstring command = argc > 1 ? argv[1] : L"";
  if (command == L"list" && argc == 3) {
    Search search{argv[2], {}};
    EnumWindows(CollectTitled, reinterpret_cast<LPARAM>(&search));
    for (const HWND window : search.found) {
      PrintLine("window " + std::to_string(reinterpret_cast<UINT_PTR>(window)));
      EnumChildWindows(window, PrintControl, 0);
    }
    return 0;
  }
  if (command == L"command" && argc == 4) {
    return PostMessageW(WindowFromArgument(argv[2]), WM_COMMAND, MAKEWPARAM(std::wcstol(argv[3], nullptr, 10), BN_CLICKED), 0)
               ? 0
               : 1;
  }
  if (command == L"click" && argc == 4) {
    ControlSearch search{static_cast<int>(std::wcstol(argv[3], nullptr, 10)), nullptr};
    EnumChildWindows(WindowFromArgument(argv[2]), FindControl, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) {
      std::fputs("velmo-window-probe: no such control\n", stderr);
      return 1;
    }
    return PostMessageW(search.found, BM_CLICK, 0, 0) ? 0 : 1;
  }
  if (command == L"shortcut" && argc == 3) return PrintShortcut(argv[2]);
  if (command == L"open-shortcut" && argc == 3) return OpenShortcut(argv[2]);
  if (command == L"short-path" && argc == 3) return PrintShortPath(argv[2]);
  std::fputs("usage: velmo-window-probe list TITLE | command HWND ID | click HWND ID | shortcut FILE |"
             " open-shortcut FILE | short-path PATH\n", stderr);
  return 2;
}
