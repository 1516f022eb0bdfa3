// Where velmo.scr writes its trace: appended to the file that VELMO_TRACE names, or nowhere.
#pragma once

#include <memory>
#include <string>

#include "platform/win32/system/handles.h"
#include "trace/trace_line.h"

namespace velmo::win32 {

// Appends each line with its line break in one write, so a reader sees whole lines only.
class TraceFileSink : public TraceSink {
 public:
  explicit TraceFileSink(const std::wstring& path);
  void Write(const std::string& line) override;

 private:
  UniqueHandle file_;
};

class NoTraceSink : public TraceSink {
 public:
  void Write(const std::string&) override {}
};

// The sink that VELMO_TRACE asks for; a file that cannot be opened is a Failure.
std::unique_ptr<TraceSink> TraceSinkFromEnvironment();

}  // namespace velmo::win32
