// What the benchmarks of whole saver runs share: a trace that counts the pictures shown and the
// strokes drawn, so that figures are per turn, and a settings dialog that is never needed.
#pragma once

#include <string>

#include "startup/start_up.h"
#include "trace/trace_line.h"

namespace velmo::bench {

class CountingTrace : public TraceSink {
 public:
  void Write(const std::string& line) override {
    if (line.find("\"op\":\"DrawPicture\"") != std::string::npos) ++pictures;
    if (line.find("\"op\":\"DrawLine\"") != std::string::npos) ++strokes;
  }
  long long pictures = 0;
  long long strokes = 0;
};

class NoDialog : public SettingsDialogEntry {
 public:
  void OpenSettingsDialog() override {}
};

}  // namespace velmo::bench
