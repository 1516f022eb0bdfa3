// A fresh application folder for one test: velmo.scr, its zzz folder, a settings file in code
// page 932 and the test's pictures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "e2e/e2e_case.h"

namespace velmo::e2e {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
};

class AppFolder {
 public:
  // Made empty below the work folder, under the test's name.
  AppFolder(const Environment& environment, const std::string& test_name);
  // Made empty below the test's folder at the relative path given (a b\c d\Velmo), each
  // folder on the way made.
  AppFolder(const Environment& environment, const std::string& test_name, const std::wstring& below);

  const std::wstring& Path() const { return path_; }
  std::wstring Program() const { return path_ + L"\\velmo.scr"; }
  std::wstring Zzz() const { return path_ + L"\\zzz"; }
  std::wstring TracePath() const { return path_ + L"\\trace.jsonl"; }

  // The settings file from UTF-8 text with LF line ends, written with CR LF in code page 932.
  void WriteSettings(const std::string& utf8_text) const;
  // A 24-bit BMP of one colour in zzz.
  void WriteBmp(const std::wstring& name, int width, int height, Rgb colour) const;
  void CopyFixture(const Environment& environment, const std::wstring& name) const;
  // The path of a file in zzz as the settings file names it.
  std::string InZzz(const std::wstring& name) const;

 private:
  std::wstring path_;
};

// The [Velmo5] section for a run of the file kind and effect given, then [Mode1], [Mode2] and
// the [path] list of the files in zzz.
std::string SaverSettings(const std::string& kind, const std::string& effect, int still_ms,
                          const std::string& mode1, const std::vector<std::string>& files);

void WriteWholeFile(const std::wstring& path, const std::string& bytes);
std::string ReadWholeFile(const std::wstring& path);

}  // namespace velmo::e2e
