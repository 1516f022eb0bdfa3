// Laying out application folders with settings and pictures.
#include "e2e/app_folder.h"

#include <windows.h>

#include <algorithm>

#include "platform/win32/system/wide_text.h"

namespace velmo::e2e {
namespace {

// The system's own conversion, not the program's, so that a fault there cannot hide itself.
std::string ToCp932(const std::wstring& text) {
  if (text.empty()) return {};
  const int needed = WideCharToMultiByte(932, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(needed), '\0');
  WideCharToMultiByte(932, 0, text.data(), static_cast<int>(text.size()), bytes.data(), needed, nullptr, nullptr);
  return bytes;
}

void Append16(std::string& bytes, std::uint16_t value) {
  bytes += static_cast<char>(value & 0xFF);
  bytes += static_cast<char>(value >> 8);
}

void Append32(std::string& bytes, std::uint32_t value) {
  Append16(bytes, static_cast<std::uint16_t>(value & 0xFFFF));
  Append16(bytes, static_cast<std::uint16_t>(value >> 16));
}

void RemoveTree(const std::wstring& path) {
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::wstring child = path + L"\\" + name;
      if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        RemoveTree(child);
      } else {
        SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(child.c_str());
      }
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  RemoveDirectoryW(path.c_str());
}

}  // namespace

void WriteWholeFile(const std::wstring& path, const std::string& bytes) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  Check(file != INVALID_HANDLE_VALUE, "cannot create " + win32::Narrow(path));
  DWORD written = 0;
  const BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  Check(ok && written == bytes.size(), "cannot write " + win32::Narrow(path));
}

std::string ReadWholeFile(const std::wstring& path) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::string bytes;
  char buffer[65536];
  DWORD read = 0;
  while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) bytes.append(buffer, read);
  CloseHandle(file);
  return bytes;
}

AppFolder::AppFolder(const Environment& environment, const std::string& test_name)
    : AppFolder(environment, test_name, L"") {}

AppFolder::AppFolder(const Environment& environment, const std::string& test_name, const std::wstring& below)
    : path_(environment.work + L"\\" + win32::Widen(test_name)) {
  RemoveTree(path_);
  CreateDirectoryW(environment.work.c_str(), nullptr);
  Check(CreateDirectoryW(path_.c_str(), nullptr) != 0, "cannot make " + win32::Narrow(path_));
  for (std::size_t start = 0; start < below.size();) {
    const std::size_t end = std::min(below.find(L'\\', start), below.size());
    path_ += L"\\" + below.substr(start, end - start);
    Check(CreateDirectoryW(path_.c_str(), nullptr) != 0, "cannot make " + win32::Narrow(path_));
    start = end + 1;
  }
  Check(CreateDirectoryW(Zzz().c_str(), nullptr) != 0, "cannot make " + win32::Narrow(Zzz()));
  Check(CopyFileW(environment.program.c_str(), Program().c_str(), FALSE) != 0,
        "cannot copy " + win32::Narrow(environment.program));
}

void AppFolder::WriteSettings(const std::string& utf8_text) const {
  std::string with_cr_lf;
  for (const char c : utf8_text) {
    if (c == '\n') with_cr_lf += '\r';
    with_cr_lf += c;
  }
  WriteWholeFile(Zzz() + L"\\Velmo5.ini", ToCp932(win32::Widen(with_cr_lf)));
}

void AppFolder::WriteBmp(const std::wstring& name, int width, int height, Rgb colour) const {
  const int row_bytes = (width * 3 + 3) / 4 * 4;
  const std::uint32_t pixel_bytes = static_cast<std::uint32_t>(row_bytes) * static_cast<std::uint32_t>(height);
  std::string bytes = "BM";
  Append32(bytes, 54 + pixel_bytes);
  Append32(bytes, 0);
  Append32(bytes, 54);
  Append32(bytes, 40);
  Append32(bytes, static_cast<std::uint32_t>(width));
  Append32(bytes, static_cast<std::uint32_t>(height));
  Append16(bytes, 1);
  Append16(bytes, 24);
  Append32(bytes, 0);
  Append32(bytes, pixel_bytes);
  Append32(bytes, 2835);
  Append32(bytes, 2835);
  Append32(bytes, 0);
  Append32(bytes, 0);
  std::string row;
  for (int x = 0; x < width; ++x) {
    row += static_cast<char>(colour.blue);
    row += static_cast<char>(colour.green);
    row += static_cast<char>(colour.red);
  }
  row.resize(static_cast<std::size_t>(row_bytes), '\0');
  for (int y = 0; y < height; ++y) bytes += row;
  WriteWholeFile(Zzz() + L"\\" + name, bytes);
}

void AppFolder::CopyFixture(const Environment& environment, const std::wstring& name) const {
  Check(CopyFileW((environment.fixtures + L"\\" + name).c_str(), (Zzz() + L"\\" + name).c_str(), FALSE) != 0,
        "cannot copy the fixture " + win32::Narrow(name));
}

std::string AppFolder::InZzz(const std::wstring& name) const { return win32::Narrow(Zzz() + L"\\" + name); }

std::string SaverSettings(const std::string& kind, const std::string& effect, int still_ms,
                          const std::string& mode1, const std::vector<std::string>& files) {
  std::string text = "[Velmo5]\nフォルダのパス=標準\n画像フォルダ=zzz\n拡張子=" + kind + "\nマウス=無視\n画像処理=" +
                     effect + "\nMovie Size=Original\n表示時間=" + std::to_string(still_ms) + "\n";
  text += "[Mode1]\n" + mode1;
  text += "[Mode2]\n時間間隔=10\n[path]\n";
  for (std::size_t i = 0; i < files.size(); ++i) text += std::to_string(i) + "=" + files[i] + "\n";
  return text;
}

}  // namespace velmo::e2e
