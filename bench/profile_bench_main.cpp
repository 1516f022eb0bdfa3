// The settings store against the system's own profile functions on the same work: saving a
// 10,000-entry "path" list, and reading its entries one by one. Prints one line per measure.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/win32/files/cp932_codec.h"
#include "platform/win32/files/settings_file_access.h"
#include "platform/win32/system/wide_text.h"
#include "settings/settings_store.h"

namespace {

constexpr int kEntries = 10000;
constexpr int kRuns = 5;
// A measure slower than this is taken once: the figure is clear and the run stays short.
constexpr double kOnceOverMs = 60000.0;
constexpr DWORD kReadBufferSize = 256;

struct PathList {
  std::vector<std::string> keys;   // "0".."10000"
  std::vector<std::string> utf8;   // the store's text; the last one empty
  std::vector<std::string> cp932;  // the same values as the profile functions take them
};

std::string ToCp932(const std::string& utf8) {
  const std::wstring wide = velmo::win32::Widen(utf8);
  if (wide.empty()) return {};
  const int size = WideCharToMultiByte(932, 0, wide.data(), static_cast<int>(wide.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(932, 0, wide.data(), static_cast<int>(wide.size()), bytes.data(), size,
                      nullptr, nullptr);
  return bytes;
}

PathList MakePathList() {
  PathList list;
  for (int i = 0; i <= kEntries; ++i) {
    list.keys.push_back(std::to_string(i));
    list.utf8.push_back(i < kEntries ? "C:\\velmo\\画像\\写真" + std::to_string(i) + ".jpg" : "");
    list.cp932.push_back(ToCp932(list.utf8.back()));
  }
  return list;
}

// The A functions take the file name in the machine's code page; a temp folder whose name has
// no such form cannot be measured.
bool ToAnsiPath(const std::wstring& wide, std::string& ansi) {
  BOOL lossy = FALSE;
  const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(),
                                       static_cast<int>(wide.size()), nullptr, 0, nullptr, &lossy);
  if (size <= 0 || lossy) return false;
  ansi.assign(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                      ansi.data(), size, nullptr, nullptr);
  return true;
}

// A new folder of our own in the temp folder, removed with everything in it at the end.
class BenchFolder {
 public:
  BenchFolder() {
    wchar_t temp[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, temp);
    if (length == 0 || length > MAX_PATH) return;
    const std::wstring base(temp, length);
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
      std::wstring candidate = base + L"velmo-profile-bench-" +
                               std::to_wstring(GetCurrentProcessId()) + L"-" +
                               std::to_wstring(attempt);
      if (CreateDirectoryW(candidate.c_str(), nullptr)) {
        path_ = std::move(candidate);
        return;
      }
    }
  }
  ~BenchFolder() {
    if (path_.empty()) return;
    // What cannot be removed stays in the temp folder; the figures are printed already.
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(path_), ignored);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

  bool Made() const { return !path_.empty(); }
  std::wstring File(const wchar_t* name) const { return path_ + L"\\" + name; }

 private:
  std::wstring path_;
};

class Stopwatch {
 public:
  Stopwatch() {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    ticks_per_ms_ = static_cast<double>(frequency.QuadPart) / 1000.0;
    QueryPerformanceCounter(&start_);
  }
  double ElapsedMs() const {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart - start_.QuadPart) / ticks_per_ms_;
  }

 private:
  double ticks_per_ms_ = 1.0;
  LARGE_INTEGER start_{};
};

struct Measure {
  double median_ms = 0.0;
  int runs = 0;
  bool ok = true;
};

// prepare runs untimed before each run; work returns false when its result was wrong.
Measure Measured(const std::function<void()>& prepare, const std::function<bool()>& work) {
  std::vector<double> times;
  Measure measure;
  while (static_cast<int>(times.size()) < kRuns) {
    prepare();
    const Stopwatch stopwatch;
    const bool ok = work();
    times.push_back(stopwatch.ElapsedMs());
    measure.ok = measure.ok && ok;
    if (times.back() > kOnceOverMs) break;
  }
  std::sort(times.begin(), times.end());
  measure.runs = static_cast<int>(times.size());
  measure.median_ms = times.size() % 2 == 1
                          ? times[times.size() / 2]
                          : (times[times.size() / 2 - 1] + times[times.size() / 2]) / 2.0;
  return measure;
}

std::string RunsNote(const Measure& measure) {
  return measure.runs == kRuns ? std::string() : " (measured " + std::to_string(measure.runs) +
                                                     (measure.runs == 1 ? " time" : " times") + ")";
}

void PrintLine(const char* what, const char* profile_name, const Measure& store,
               const Measure& profile) {
  std::printf("%s: store %.1f ms%s, %s %.1f ms%s, ratio %.1f\n", what, store.median_ms,
              RunsNote(store).c_str(), profile_name, profile.median_ms, RunsNote(profile).c_str(),
              profile.median_ms / store.median_ms);
  std::fflush(stdout);
}

bool SaveByStore(velmo::SettingsFileAccess& files, velmo::Cp932Codec& codec,
                 const std::string& path, const PathList& list) {
  velmo::SettingsStore store(files, codec, path);
  store.BeginWriteGroup();
  for (std::size_t i = 0; i < list.keys.size(); ++i)
    store.WriteSetting("path", list.keys[i], list.utf8[i]);
  return store.CommitWriteGroup();
}

bool SaveByProfile(const std::string& path, const PathList& list) {
  bool ok = true;
  for (std::size_t i = 0; i < list.keys.size(); ++i)
    ok = WritePrivateProfileStringA("path", list.keys[i].c_str(), list.cp932[i].c_str(),
                                    path.c_str()) != 0 && ok;
  return ok;
}

// Every entry "0".."9999" as written, and "10000" present and empty.
bool ReadByStore(velmo::SettingsFileAccess& files, velmo::Cp932Codec& codec,
                 const std::string& path, const PathList& list) {
  velmo::SettingsStore store(files, codec, path);
  bool ok = true;
  for (int i = 0; i < kEntries; ++i)
    ok = store.ReadSetting("path", list.keys[i], "") == list.utf8[i] && ok;
  return ok;
}

bool ReadByProfile(const std::string& path, const PathList& list) {
  char buffer[kReadBufferSize];
  bool ok = true;
  for (int i = 0; i < kEntries; ++i) {
    const DWORD length = GetPrivateProfileStringA("path", list.keys[i].c_str(), "", buffer,
                                                  kReadBufferSize, path.c_str());
    ok = std::string(buffer, length) == list.cp932[i] && ok;
  }
  return ok;
}

bool LastKeyEmptyByStore(velmo::SettingsFileAccess& files, velmo::Cp932Codec& codec,
                         const std::string& path) {
  velmo::SettingsStore store(files, codec, path);
  return store.ReadSetting("path", std::to_string(kEntries), "missing").empty();
}

bool LastKeyEmptyByProfile(const std::string& path) {
  char buffer[kReadBufferSize];
  return GetPrivateProfileStringA("path", std::to_string(kEntries).c_str(), "missing", buffer,
                                  kReadBufferSize, path.c_str()) == 0;
}

}  // namespace

int wmain() {
  const BenchFolder folder;
  if (!folder.Made()) {
    std::fprintf(stderr, "profile-bench: no folder could be made in the temp folder\n");
    return 2;
  }
  const std::wstring store_file = folder.File(L"store.ini");
  const std::wstring profile_file = folder.File(L"profile.ini");
  const std::string store_path = velmo::win32::Narrow(store_file);
  std::string profile_path;
  if (!ToAnsiPath(profile_file, profile_path)) {
    std::fprintf(stderr, "profile-bench: the temp folder's name has no ANSI form\n");
    return 2;
  }
  std::printf("code page %u, %d entries, median of %d runs\n", GetACP(), kEntries, kRuns);
  std::fflush(stdout);

  const PathList list = MakePathList();
  velmo::win32::Win32FileAccess files;
  velmo::win32::Win32Cp932Codec codec;

  const Measure store_save =
      Measured([&] { DeleteFileW(store_file.c_str()); },
               [&] { return SaveByStore(files, codec, store_path, list); });
  const Measure profile_save = Measured([&] { DeleteFileW(profile_file.c_str()); },
                                        [&] { return SaveByProfile(profile_path, list); });
  PrintLine("save 10000 entries", "WritePrivateProfileStringA", store_save, profile_save);

  // Each reads the file it wrote; a fresh store each run parses the file at its first read.
  const auto nothing = [] {};
  const Measure store_read =
      Measured(nothing, [&] { return ReadByStore(files, codec, store_path, list); });
  const Measure profile_read =
      Measured(nothing, [&] { return ReadByProfile(profile_path, list); });
  PrintLine("read 10000 entries one by one", "GetPrivateProfileStringA", store_read,
            profile_read);

  std::string profile_path_of_store_file;
  const bool ansi_store_path = ToAnsiPath(store_file, profile_path_of_store_file);
  const bool store_file_by_profile = ansi_store_path &&
                                     ReadByProfile(profile_path_of_store_file, list) &&
                                     LastKeyEmptyByProfile(profile_path_of_store_file);
  const bool profile_file_by_store = ReadByStore(files, codec, velmo::win32::Narrow(profile_file),
                                                 list) &&
                                     LastKeyEmptyByStore(files, codec,
                                                         velmo::win32::Narrow(profile_file));
  const bool own_results = store_save.ok && profile_save.ok && store_read.ok && profile_read.ok;
  std::printf("check: own reads %s, store's file through GetPrivateProfileStringA %s, "
              "profile functions' file through the store %s\n",
              own_results ? "agree" : "DIFFER", store_file_by_profile ? "agrees" : "DIFFERS",
              profile_file_by_store ? "agrees" : "DIFFERS");
  return own_results && store_file_by_profile && profile_file_by_store ? 0 : 1;
}
