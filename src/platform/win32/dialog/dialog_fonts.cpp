// Fonts of the settings dialog, and the choice of a face the machine has.
#include "platform/win32/dialog/dialog_fonts.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "core/failure.h"
#include "platform/win32/system/wide_text.h"

namespace velmo::win32 {
namespace {

constexpr const char* kJapaneseFace = "ＭＳ Ｐゴシック";
// Japanese faces of the Windows versions since XP, newest last; "MS Shell Dlg 2" is the logical
// face every Windows maps to its own dialog font, so it is there on any machine.
constexpr const wchar_t* kSubstituteFaces[] = {L"MS UI Gothic", L"Meiryo", L"Yu Gothic UI", L"MS Shell Dlg 2"};

int CALLBACK NoteFaceFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

bool FaceInstalled(const std::wstring& face) {
  LOGFONTW query{};
  // DEFAULT_CHARSET with a face name enumerates that face in every character set it has.
  query.lfCharSet = DEFAULT_CHARSET;
  wcsncpy(query.lfFaceName, face.c_str(), LF_FACESIZE - 1);
  const WindowDc screen(nullptr);
  bool found = false;
  EnumFontFamiliesExW(screen.Get(), &query, NoteFaceFound, reinterpret_cast<LPARAM>(&found), 0);
  return found;
}

bool SameModel(const ControlFont& a, const ControlFont& b) {
  return a.face == b.face && a.points == b.points && a.bold == b.bold;
}

}  // namespace

HFONT DialogFonts::Get(const ControlFont& font, UINT dpi) {
  for (const MadeFont& made : fonts_) {
    if (made.dpi == dpi && SameModel(made.model, font)) return made.font.Get();
  }
  LOGFONTW description{};
  description.lfHeight = -static_cast<LONG>(std::lround(font.points * dpi / 72.0));
  description.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
  // The dialog's texts are Japanese: the Shift-JIS character set makes the system's font mapper
  // keep to faces that have those characters.
  description.lfCharSet = font.face == kJapaneseFace ? SHIFTJIS_CHARSET : DEFAULT_CHARSET;
  description.lfOutPrecision = OUT_DEFAULT_PRECIS;
  description.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  description.lfQuality = DEFAULT_QUALITY;
  description.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  wcsncpy(description.lfFaceName, InstalledFace(font.face).c_str(), LF_FACESIZE - 1);
  UniqueFont made(CreateFontIndirectW(&description));
  if (!made) throw Failure("CreateFontIndirectW of " + font.face);
  fonts_.push_back(MadeFont{font, dpi, std::move(made)});
  return fonts_.back().font.Get();
}

void DialogFonts::KeepOnly(UINT dpi) {
  std::erase_if(fonts_, [dpi](const MadeFont& made) { return made.dpi != dpi; });
}

const std::wstring& DialogFonts::InstalledFace(const std::string& face) {
  const auto known = faces_.find(face);
  if (known != faces_.end()) return known->second;
  std::wstring chosen = Widen(face);
  if (!FaceInstalled(chosen)) {
    // The last substitute is taken unlooked-at when none before it is there: it always is.
    const auto* substitute = std::find_if(std::begin(kSubstituteFaces), std::end(kSubstituteFaces) - 1,
                                          [](const wchar_t* candidate) { return FaceInstalled(candidate); });
    chosen = *substitute;
  }
  return faces_.emplace(face, std::move(chosen)).first->second;
}

}  // namespace velmo::win32
