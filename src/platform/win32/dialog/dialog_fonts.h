// The fonts of the settings dialog's controls: each font of the model made at the window's DPI,
// with a Japanese face of the machine in place of one it lacks.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "dialog/dialog_form.h"
#include "platform/win32/dialog/dialog_handles.h"

namespace velmo::win32 {

class DialogFonts {
 public:
  // The font for the model's font at that DPI, made at the first asking and kept; a Failure
  // when the system cannot make it.
  HFONT Get(const ControlFont& font, UINT dpi);
  // Deletes the fonts made for any other DPI; no control may use them any more.
  void KeepOnly(UINT dpi);
  void Clear() { fonts_.clear(); }

 private:
  struct MadeFont {
    ControlFont model;
    UINT dpi;
    UniqueFont font;
  };

  // The face to ask the system for: the model's when the machine has it, else the first
  // substitute it has.
  const std::wstring& InstalledFace(const std::string& face);

  std::vector<MadeFont> fonts_;
  std::map<std::string, std::wstring> faces_;
};

}  // namespace velmo::win32
