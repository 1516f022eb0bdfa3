// Holding a file open without sharing its deletion, and letting it go later.
#include "e2e/file_hold.h"

#include "e2e/e2e_case.h"
#include "platform/win32/system/wide_text.h"

namespace velmo::e2e {

FileHold::FileHold(const std::wstring& path)
    : file_(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                        FILE_ATTRIBUTE_NORMAL, nullptr)) {
  Check(static_cast<bool>(file_), "cannot open " + win32::Narrow(path) + " to hold it");
}

FileHold::~FileHold() {
  if (letting_go_) WaitForSingleObject(letting_go_.Get(), INFINITE);
}

void FileHold::LetGo() { file_.Reset(); }

void FileHold::LetGoAfter(int milliseconds) {
  delay_ms_ = milliseconds;
  letting_go_.Reset(CreateThread(nullptr, 0, LetGoLater, this, 0, nullptr));
  Check(static_cast<bool>(letting_go_), "cannot start the thread that lets the file go");
}

DWORD WINAPI FileHold::LetGoLater(void* self) {
  auto* hold = static_cast<FileHold*>(self);
  Sleep(static_cast<DWORD>(hold->delay_ms_));
  hold->LetGo();
  return 0;
}

bool TemporaryFileIn(const std::wstring& folder) {
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW((folder + L"\\*.tmp").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  return true;
}

}  // namespace velmo::e2e
