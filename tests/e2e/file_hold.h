// A file held open by the driver as a virus scanner or the search indexer holds a new file: read,
// sharing reading and writing but not its deletion, so that nothing can be renamed over it.
#pragma once

#include <windows.h>

#include <string>

#include "platform/win32/system/handles.h"

namespace velmo::e2e {

class FileHold {
 public:
  explicit FileHold(const std::wstring& path);
  // Waits for a letting go that is under way, so that the file is free afterwards.
  ~FileHold();
  FileHold(const FileHold&) = delete;
  FileHold& operator=(const FileHold&) = delete;

  void LetGo();
  // Lets go that many milliseconds from now, on a thread of its own; returns at once.
  void LetGoAfter(int milliseconds);

 private:
  static DWORD WINAPI LetGoLater(void* self);

  win32::UniqueHandle file_;
  win32::UniqueHandle letting_go_;
  int delay_ms_ = 0;
};

// Whether a temporary file (*.tmp) is in the folder.
bool TemporaryFileIn(const std::wstring& folder);

}  // namespace velmo::e2e
