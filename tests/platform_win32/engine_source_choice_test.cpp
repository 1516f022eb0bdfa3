// When the media engine, given a movie's file: URL, gets its plain path next: when it could make
// no source of the URL (MF_MEDIA_ENGINE_ERR_SRC_NOT_SUPPORTED, 4), as Wine 8's engine answers
// every file: URL (with E_POINTER), or when the result says the file or its folder was not found
// (0x80070002, 0x80070003), as SetSource itself may answer at once (no engine code, 0).
#include "platform/win32/movies/media_foundation/engine_source_choice.h"

#include <gtest/gtest.h>

namespace velmo::win32 {
namespace {

TEST(EngineSourceChoice, the_plain_path_follows_a_url_the_engine_made_no_source_of_or_found_no_file_for) {
  struct Case {
    const char* what;
    unsigned engine_error;
    unsigned long result;
    bool plain_path;
  };
  const Case cases[] = {
      {"Wine 8's answer to every file: URL", 4, 0x80004003UL, true},
      {"source not supported, file not found", 4, 0x80070002UL, true},
      {"source not supported, no byte stream handler", 4, 0xC00D36C4UL, true},
      {"source not supported without a result", 4, 0x00000000UL, true},
      {"a network error for a file not found", 2, 0x80070002UL, true},
      {"a network error for a path not found", 2, 0x80070003UL, true},
      {"refused at once: path not found", 0, 0x80070003UL, true},
      {"refused at once: file not found", 0, 0x80070002UL, true},
      {"refused at once: a plain failure", 0, 0x80004005UL, false},
      {"refused at once: access denied, the path names the same file", 0, 0x80070005UL, false},
      {"a decode error: the file was found", 3, 0xC00D36B4UL, false},
      {"aborted", 1, 0x80004004UL, false},
      {"a network error reading the file found: sharing violation", 2, 0x80070020UL, false},
      {"encrypted", 5, 0x00000000UL, false},
      {"ERROR_PATH_NOT_FOUND as a bare Win32 code, not an HRESULT", 0, 0x00000003UL, false},
      {"the path-not-found code of another facility", 0, 0x80040003UL, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlainPathAfterRefusedUrl(c.engine_error, c.result), c.plain_path)
        << c.what << ": error " << c.engine_error << ", " << std::hex << c.result;
  }
}

}  // namespace
}  // namespace velmo::win32
