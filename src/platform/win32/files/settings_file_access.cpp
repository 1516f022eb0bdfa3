// Settings file access with GetFileAttributesExW, CreateFileW and MoveFileExW, the move tried again
// for a moment while another program holds the old file.
#include "platform/win32/files/settings_file_access.h"

#include <windows.h>

#include <array>
#include <climits>

#include "platform/win32/system/handles.h"
#include "platform/win32/system/wide_text.h"
#include "settings/busy_retry.h"

namespace velmo::win32 {
namespace {

// Every sharing mode: the user may have the file open in an editor.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// From the file's attributes alone: opening the file for GetFileInformationByHandle costs Wine
// about a millisecond and a half, and the store asks before every read. The creation time stands
// for the file's identity: a file renamed over it brings its own.
std::optional<FileStamp> StampOf(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA information;
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &information)) return std::nullopt;
  if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return std::nullopt;
  const auto join = [](DWORD high, DWORD low) {
    return (static_cast<std::uint64_t>(high) << 32) | low;
  };
  // FILETIME counts 100-nanosecond intervals.
  const std::uint64_t written = join(information.ftLastWriteTime.dwHighDateTime,
                                     information.ftLastWriteTime.dwLowDateTime);
  return FileStamp{static_cast<std::int64_t>(written) * 100,
                   static_cast<std::int64_t>(join(information.nFileSizeHigh, information.nFileSizeLow)),
                   join(information.ftCreationTime.dwHighDateTime, information.ftCreationTime.dwLowDateTime)};
}

bool ReadAll(HANDLE file, std::string& bytes) {
  std::array<char, 65536> buffer;
  for (;;) {
    DWORD read = 0;
    if (!ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr)) return false;
    if (read == 0) return true;
    bytes.append(buffer.data(), read);
  }
}

bool WriteAll(HANDLE file, const std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const std::size_t left = bytes.size() - written;
    const DWORD chunk = left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left);
    DWORD done = 0;
    if (!WriteFile(file, bytes.data() + written, chunk, &done, nullptr) || done == 0) return false;
    written += done;
  }
  return true;
}

// What MoveFileExW reports while another program has the old file open without sharing its
// deletion, as a virus scanner, the search indexer or OneDrive does for a moment after a write.
// Read-only files and folders are refused before the move, so a denied access is one of these.
bool HeldByAnotherProgram(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_ACCESS_DENIED;
}

// A temporary file of ours that is deleted unless kept.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::wstring path) : path_(std::move(path)) {}
  ~TemporaryFile() {
    // The replace has failed already; a temporary that cannot be deleted either stays behind
    // under its own name and is never read.
    if (!path_.empty()) DeleteFileW(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  const std::wstring& Path() const { return path_; }
  void Keep() { path_.clear(); }

 private:
  std::wstring path_;
};

}  // namespace

std::optional<FileContent> Win32FileAccess::Read(const std::string& path) {
  const std::wstring wide_path = Widen(path);
  // Stamped before reading: a change while it is read shows as a new stamp at the next look.
  const std::optional<FileStamp> stamp = StampOf(wide_path);
  if (!stamp) return std::nullopt;
  const UniqueHandle file(CreateFileW(wide_path.c_str(), GENERIC_READ, kShareAll, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return std::nullopt;
  FileContent content;
  content.stamp = *stamp;
  if (!ReadAll(file.Get(), content.bytes)) return std::nullopt;
  return content;
}

std::optional<FileStamp> Win32FileAccess::Stamp(const std::string& path) { return StampOf(Widen(path)); }

bool Win32FileAccess::ReplaceAtomically(const std::string& path, const std::string& bytes) {
  const std::wstring target = Widen(path);
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    // Only a missing file may be created; a missing folder is never made.
    if (GetLastError() != ERROR_FILE_NOT_FOUND) return false;
  } else if ((attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
    return false;
  }

  // Same folder, so the move never crosses volumes; CREATE_NEW never reuses a name already taken.
  const std::size_t separator = target.find_last_of(L"\\/");
  const std::wstring folder = separator == std::wstring::npos ? std::wstring() : target.substr(0, separator + 1);
  const std::wstring name = target.substr(separator == std::wstring::npos ? 0 : separator + 1);
  const std::wstring name_start =
      folder + L"." + name + L"." + std::to_wstring(GetCurrentProcessId()) + L".";
  constexpr int kNameAttempts = 100;
  UniqueHandle file;
  std::wstring temporary_path;
  for (int attempt = 0; attempt < kNameAttempts && !file; ++attempt) {
    temporary_path = name_start + std::to_wstring(++temporaries_made_) + L".tmp";
    file.Reset(CreateFileW(temporary_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file && GetLastError() != ERROR_FILE_EXISTS) return false;
  }
  if (!file) return false;
  TemporaryFile temporary(temporary_path);

  if (!WriteAll(file.Get(), bytes) || !FlushFileBuffers(file.Get())) return false;
  // Closing is where a late write error shows.
  if (!CloseHandle(file.Release())) return false;
  const auto move = [&] {
    if (MoveFileExW(temporary.Path().c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return AttemptOutcome::kDone;
    }
    return HeldByAnotherProgram(GetLastError()) ? AttemptOutcome::kBusy : AttemptOutcome::kFailed;
  };
  if (!RetryWhileBusy(BusyRetry{}, move, [](int milliseconds) { Sleep(static_cast<DWORD>(milliseconds)); })) {
    return false;
  }
  temporary.Keep();
  return true;
}

}  // namespace velmo::win32
