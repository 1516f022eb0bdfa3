// Current drive and folders, drive list and folder listings through the Windows API.
#include "platform/win32/files/folder_browsing.h"

#include <windows.h>

#include <algorithm>
#include <string_view>

#include "core/failure.h"
#include "platform/win32/dialog/dialog_handles.h"
#include "platform/win32/system/error.h"
#include "platform/win32/system/wide_text.h"

namespace velmo::win32 {
namespace {

// While it lives, the system shows no box of its own for a drive without its disk on this
// thread: such a drive is a failure the dialog handles without a word.
class NoCriticalErrorBoxes {
 public:
  NoCriticalErrorBoxes() { SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previous_); }
  ~NoCriticalErrorBoxes() { SetThreadErrorMode(previous_, nullptr); }
  NoCriticalErrorBoxes(const NoCriticalErrorBoxes&) = delete;
  NoCriticalErrorBoxes& operator=(const NoCriticalErrorBoxes&) = delete;

 private:
  DWORD previous_ = 0;
};

template <typename Character>
Character UpperLetter(Character letter) {
  return letter >= 'a' && letter <= 'z' ? static_cast<Character>(letter - 'a' + 'A') : letter;
}

bool StartsWithDrive(std::wstring_view path) {
  return path.size() >= 2 && path[1] == L':' && UpperLetter(path[0]) >= L'A' && UpperLetter(path[0]) <= L'Z';
}

std::string DriveName(char drive) { return std::string(1, drive) + ":"; }

// A path as the system gives it: on success the length without the NUL, or the buffer needed
// with it when the buffer was too small.
template <typename Call>
std::wstring GrowingPath(Call&& call, const char* what) {
  DWORD size = MAX_PATH;
  for (;;) {
    std::wstring buffer(size, L'\0');
    const DWORD length = call(size, buffer.data());
    if (length == 0) ThrowLastError(what);
    if (length < size) {
      buffer.resize(length);
      return buffer;
    }
    size = length;
  }
}

std::wstring CurrentDirectory() {
  return GrowingPath([](DWORD size, wchar_t* buffer) { return GetCurrentDirectoryW(size, buffer); },
                     "GetCurrentDirectoryW");
}

// Only a root keeps its trailing "\": "C:\velmo", "C:\".
std::string WithoutTrailingSeparator(std::wstring path) {
  while (path.size() > 3 && (path.back() == L'\\' || path.back() == L'/')) path.pop_back();
  return Narrow(path);
}

// A path for the system, with "\" for each "/": Windows takes either, but Wine refuses a path
// that starts with "/" ("/velmo/zzz").
std::wstring SystemPath(const std::string& path) {
  std::wstring wide = Widen(path);
  std::replace(wide.begin(), wide.end(), L'/', L'\\');
  return wide;
}

// The current folder with each name as the disk spells it, long names for short ones: the
// system keeps the path as it was given ("c:\PICS"), and the dialog shows it.
void SpellCurrentFolderAsOnDisk() {
  const std::wstring current = CurrentDirectory();
  const DWORD needed = GetLongPathNameW(current.c_str(), nullptr, 0);
  if (needed == 0) return;
  std::wstring spelt(needed, L'\0');
  const DWORD length = GetLongPathNameW(current.c_str(), spelt.data(), needed);
  if (length == 0 || length >= needed) return;
  spelt.resize(length);
  // A folder that cannot be entered by its long name stays as it was given; it is current.
  if (spelt != current) SetCurrentDirectoryW(spelt.c_str());
}

// Notes the current folder as its drive's own, in the variable "=X:" that the system reads for
// a path such as "X:" or "X:name".
void RememberCurrentFolder() {
  const std::wstring current = CurrentDirectory();
  if (!StartsWithDrive(current)) return;
  const wchar_t name[] = {L'=', UpperLetter(current[0]), L':', L'\0'};
  // A variable that cannot be written only makes the drive start at its root next time, as a
  // drive never visited does.
  SetEnvironmentVariableW(name, current.c_str());
}

// Back to a folder that was current; when it has gone meanwhile, to its drive's root.
void ReturnTo(const std::wstring& folder) {
  if (SetCurrentDirectoryW(folder.c_str())) return;
  DWORD error = GetLastError();
  if (StartsWithDrive(folder)) {
    const wchar_t root[] = {folder[0], L':', L'\\', L'\0'};
    if (SetCurrentDirectoryW(root)) return;
    error = GetLastError();
  }
  throw Failure(DescribeCode("cannot go back to the folder " + Narrow(folder), error));
}

// A drive that exists and whose root can be read; else a Failure.
void EnsureReady(char drive) {
  const DWORD drives = GetLogicalDrives();
  if (drive < 'A' || drive > 'Z' || (drives & (1u << (drive - 'A'))) == 0) {
    throw Failure("no drive " + DriveName(drive));
  }
  const wchar_t root[] = {static_cast<wchar_t>(drive), L':', L'\\', L'\0'};
  if (GetDriveTypeW(root) == DRIVE_NO_ROOT_DIR) throw Failure("no drive " + DriveName(drive));
  NoCriticalErrorBoxes quiet;
  if (GetFileAttributesW(root) == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    throw Failure(DescribeCode("drive " + DriveName(drive) + " is not ready", error));
  }
}

// The search of every entry of the folder; an empty handle when the search could not start.
UniqueFindHandle FindFirstEntry(const std::string& folder, WIN32_FIND_DATAW& data) {
  std::wstring pattern = SystemPath(folder);
  // "X:" alone stays drive-relative (that drive's current folder), as the system reads it.
  const bool drive_only = pattern.size() == 2 && StartsWithDrive(pattern);
  if (!pattern.empty() && !drive_only && pattern.back() != L'\\' && pattern.back() != L'/') pattern += L'\\';
  pattern += L"*.*";
  return UniqueFindHandle(FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, 0));
}

bool IsFolder(const WIN32_FIND_DATAW& data) { return (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }

}  // namespace

std::vector<char> Win32Browsing::Drives() {
  const DWORD drives = GetLogicalDrives();
  std::vector<char> letters;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if ((drives & (1u << (letter - 'A'))) != 0) letters.push_back(letter);
  }
  return letters;
}

char Win32Browsing::CurrentDrive() {
  const std::wstring current = CurrentDirectory();
  // A process started in a network folder (\\server\share) has no current drive letter.
  return StartsWithDrive(current) ? static_cast<char>(UpperLetter(current[0])) : '\0';
}

void Win32Browsing::ChangeDrive(char letter) {
  const char drive = UpperLetter(letter);
  EnsureReady(drive);
  NoCriticalErrorBoxes quiet;
  RememberCurrentFolder();
  const wchar_t own_folder[] = {static_cast<wchar_t>(drive), L':', L'\0'};
  if (!SetCurrentDirectoryW(own_folder)) {
    const DWORD error = GetLastError();
    if (error == ERROR_NOT_READY) throw Failure(DescribeCode("drive " + DriveName(drive) + " is not ready", error));
    // The drive's own folder has gone since it was current (removed, or another disk put in):
    // the drive is entered at its root, as one never visited.
    const wchar_t root[] = {static_cast<wchar_t>(drive), L':', L'\\', L'\0'};
    if (!SetCurrentDirectoryW(root)) ThrowLastError("cannot enter drive " + DriveName(drive));
  }
  SpellCurrentFolderAsOnDisk();
  RememberCurrentFolder();
}

std::string Win32Browsing::CurrentFolder() { return WithoutTrailingSeparator(CurrentDirectory()); }

std::string Win32Browsing::CurrentFolderOf(char letter) {
  const char drive = UpperLetter(letter);
  EnsureReady(drive);
  const wchar_t own_folder[] = {static_cast<wchar_t>(drive), L':', L'\0'};
  // GetFullPathNameW of "X:" is the drive's current folder: the process's own for the current
  // drive, the "=X:" variable's for any other, the root when there is none.
  return WithoutTrailingSeparator(GrowingPath(
      [&](DWORD size, wchar_t* buffer) { return GetFullPathNameW(own_folder, size, buffer, nullptr); },
      "GetFullPathNameW"));
}

void Win32Browsing::ChangeFolder(const std::string& path) {
  if (path.empty()) throw Failure("cannot enter a folder without a name");
  std::wstring target = SystemPath(path);
  // The drive letter in capitals, as the current folder then shows it.
  if (StartsWithDrive(target)) target[0] = UpperLetter(target[0]);
  NoCriticalErrorBoxes quiet;
  const std::wstring before = CurrentDirectory();
  RememberCurrentFolder();
  if (!SetCurrentDirectoryW(target.c_str())) {
    const DWORD error = GetLastError();
    throw Failure(DescribeCode("cannot enter the folder " + path, error));
  }
  SpellCurrentFolderAsOnDisk();
  RememberCurrentFolder();
  // SetCurrentDirectoryW also makes the path's drive the current one; a path on another drive
  // changes only that drive's folder, so the process goes back to the drive it was on.
  if (StartsWithDrive(target) && StartsWithDrive(before) && target[0] != UpperLetter(before[0])) ReturnTo(before);
}

FolderListing Win32Browsing::FolderEntries(const std::string& folder) {
  FolderListing listing;
  NoCriticalErrorBoxes quiet;
  WIN32_FIND_DATAW data;
  const UniqueFindHandle search = FindFirstEntry(folder, data);
  if (!search) {
    // An empty root has no entry at all, not even "."; any other error is a folder that could
    // not be read.
    listing.complete = GetLastError() == ERROR_FILE_NOT_FOUND;
    return listing;
  }
  do {
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_SYSTEM) != 0) continue;
    listing.entries.push_back(FolderEntry{Narrow(data.cFileName), IsFolder(data)});
  } while (FindNextFileW(search.Get(), &data));
  listing.complete = GetLastError() == ERROR_NO_MORE_FILES;
  return listing;
}

std::vector<std::string> Win32Browsing::FileNames(const std::string& folder) {
  std::vector<std::string> names;
  NoCriticalErrorBoxes quiet;
  WIN32_FIND_DATAW data;
  const UniqueFindHandle search = FindFirstEntry(folder, data);
  if (!search) {
    if (GetLastError() == ERROR_FILE_NOT_FOUND) return names;
    ThrowLastError("cannot read the folder " + folder);
  }
  do {
    if (!IsFolder(data)) names.push_back(Narrow(data.cFileName));
  } while (FindNextFileW(search.Get(), &data));
  if (GetLastError() != ERROR_NO_MORE_FILES) ThrowLastError("cannot read the folder " + folder);
  return names;
}

std::optional<std::string> Win32Browsing::ShortPath(const std::string& path) {
  const std::wstring long_path = SystemPath(path);
  NoCriticalErrorBoxes quiet;
  const DWORD needed = GetShortPathNameW(long_path.c_str(), nullptr, 0);
  // A path that leads nowhere (a file gone since it was listed) has no short form; SAVE then
  // writes it as the settings file can hold it.
  if (needed == 0) return std::nullopt;
  std::wstring short_path(needed, L'\0');
  const DWORD length = GetShortPathNameW(long_path.c_str(), short_path.data(), needed);
  if (length == 0 || length >= needed) return std::nullopt;
  short_path.resize(length);
  // A volume that makes no 8.3 names gives the long names back.
  if (short_path == long_path) return std::nullopt;
  return Narrow(short_path);
}

}  // namespace velmo::win32
