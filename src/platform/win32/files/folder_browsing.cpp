// Current drive and folders, drive list and folder listings through the Windows API.
#include "platform/win32/files/folder_browsing.h"

#include <windows.h>

#include <algorithm>
#include <string_view>

#include "core/failure.h"
#include "platform/win32/dialog/dialog_handles.h"
#include "platform/win32/system/error.h"
#include "platform/win32/system/startup_environment.h"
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

// The full form of a path that names its drive or share: "." and ".." applied, "/" made "\".
std::wstring FullPath(const std::wstring& path) {
  return GrowingPath([&](DWORD size, wchar_t* buffer) { return GetFullPathNameW(path.c_str(), size, buffer, nullptr); },
                     "GetFullPathNameW");
}

// The folder with each name as the disk spells it, long names for short ones: the system keeps a
// path as it was given ("c:\PICS"), and the dialog shows it. As given when the system cannot tell.
std::wstring SpeltAsOnDisk(const std::wstring& folder) {
  const DWORD needed = GetLongPathNameW(folder.c_str(), nullptr, 0);
  if (needed == 0) return folder;
  std::wstring spelt(needed, L'\0');
  const DWORD length = GetLongPathNameW(folder.c_str(), spelt.data(), needed);
  if (length == 0 || length >= needed) return folder;
  spelt.resize(length);
  return spelt;
}

// The folder of a drive that the process was started with, in the variable "=X:" that the
// command prompt writes and that the system reads for a path such as "X:name".
std::optional<std::wstring> InheritedFolder(wchar_t drive) {
  const wchar_t name[] = {L'=', drive, L':', L'\0'};
  const DWORD needed = GetEnvironmentVariableW(name, nullptr, 0);
  if (needed == 0) return std::nullopt;
  std::wstring folder(needed, L'\0');
  const DWORD length = GetEnvironmentVariableW(name, folder.data(), needed);
  if (length == 0 || length >= needed) return std::nullopt;
  folder.resize(length);
  return folder;
}

// While it lives, the process may be in another folder; when it goes, the process is back in
// the program's folder, which holds the program file anyway.
class BackInProgramFolder {
 public:
  explicit BackInProgramFolder(const std::wstring& program_folder) : program_folder_(program_folder) {}
  ~BackInProgramFolder() {
    // A program folder that cannot be entered (its rights changed since the start) leaves the
    // process where it is: the browsing, held apart, is right all the same, and nothing of what
    // the user sees would change with a message.
    if (!program_folder_.empty()) SetCurrentDirectoryW(program_folder_.c_str());
  }
  BackInProgramFolder(const BackInProgramFolder&) = delete;
  BackInProgramFolder& operator=(const BackInProgramFolder&) = delete;

 private:
  const std::wstring& program_folder_;
};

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

// The search of every entry of the folder, given by its full path; an empty handle when the
// search could not start.
UniqueFindHandle FindFirstEntry(std::wstring folder, WIN32_FIND_DATAW& data) {
  if (!folder.empty() && folder.back() != L'\\' && folder.back() != L'/') folder += L'\\';
  folder += L"*.*";
  return UniqueFindHandle(FindFirstFileExW(folder.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, 0));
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

BrowsingPosition& Win32Browsing::Position() {
  if (!position_) {
    program_folder_ = ApplicationFolderOf(ModulePath());
    position_.emplace(CurrentDirectory(), &InheritedFolder);
  }
  return *position_;
}

unsigned long Win32Browsing::Visit(const std::wstring& folder, std::wstring& entered) {
  NoCriticalErrorBoxes quiet;
  const BackInProgramFolder back(program_folder_);
  if (!SetCurrentDirectoryW(folder.c_str())) return GetLastError();
  entered = SpeltAsOnDisk(CurrentDirectory());
  return ERROR_SUCCESS;
}

char Win32Browsing::CurrentDrive() {
  // Browsing that began in a network folder (\\server\share) has no current drive letter.
  return static_cast<char>(Position().Drive());
}

void Win32Browsing::ChangeDrive(char letter) {
  const char drive = UpperLetter(letter);
  EnsureReady(drive);
  BrowsingPosition& position = Position();
  // The current drive stays in its folder, even one removed since it was entered: a folder
  // chosen from the list then still goes from there.
  if (position.Drive() == static_cast<wchar_t>(drive)) return;
  std::wstring entered;
  DWORD error = Visit(FullPath(position.FolderOf(static_cast<wchar_t>(drive))), entered);
  if (error == ERROR_NOT_READY) throw Failure(DescribeCode("drive " + DriveName(drive) + " is not ready", error));
  if (error != ERROR_SUCCESS) {
    // The drive's own folder has gone since it was current (removed, or another disk put in):
    // the drive is entered at its root, as one never visited.
    const wchar_t root[] = {static_cast<wchar_t>(drive), L':', L'\\', L'\0'};
    error = Visit(root, entered);
    if (error != ERROR_SUCCESS) throw Failure(DescribeCode("cannot enter drive " + DriveName(drive), error));
  }
  position.MakeCurrent(std::move(entered));
}

std::string Win32Browsing::CurrentFolder() { return WithoutTrailingSeparator(Position().Folder()); }

std::string Win32Browsing::CurrentFolderOf(char letter) {
  const char drive = UpperLetter(letter);
  EnsureReady(drive);
  return WithoutTrailingSeparator(Position().FolderOf(static_cast<wchar_t>(drive)));
}

void Win32Browsing::ChangeFolder(const std::string& path) {
  if (path.empty()) throw Failure("cannot enter a folder without a name");
  BrowsingPosition& position = Position();
  std::wstring target = FullPath(position.Target(SystemPath(path)));
  // The drive letter in capitals, as the current folder then shows it.
  if (StartsWithDrive(target)) target[0] = UpperLetter(target[0]);
  std::wstring entered;
  if (const DWORD error = Visit(target, entered); error != ERROR_SUCCESS) {
    throw Failure(DescribeCode("cannot enter the folder " + path, error));
  }
  position.Entered(std::move(entered));
}

void Win32Browsing::LendCurrentFolder(const std::function<void()>& call) {
  BrowsingPosition& position = Position();
  const BackInProgramFolder back(program_folder_);
  {
    NoCriticalErrorBoxes quiet;
    // A current folder removed since it was entered cannot be lent; the call then starts from
    // the program's folder, and only a move it makes counts.
    SetCurrentDirectoryW(position.Folder().c_str());
  }
  const std::wstring before = CurrentDirectory();
  call();
  const std::wstring after = CurrentDirectory();
  if (after != before) position.MakeCurrent(SpeltAsOnDisk(after));
}

FolderListing Win32Browsing::FolderEntries(const std::string& folder) {
  FolderListing listing;
  NoCriticalErrorBoxes quiet;
  WIN32_FIND_DATAW data;
  const UniqueFindHandle search = FindFirstEntry(Position().Target(SystemPath(folder)), data);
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
  const UniqueFindHandle search = FindFirstEntry(Position().Target(SystemPath(folder)), data);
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
