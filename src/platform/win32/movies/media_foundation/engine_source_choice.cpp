// The media engine's second try at a file.
#include "platform/win32/movies/media_foundation/engine_source_choice.h"

namespace velmo::win32 {
namespace {

// HRESULT_FROM_WIN32 of ERROR_FILE_NOT_FOUND and ERROR_PATH_NOT_FOUND.
constexpr unsigned long kFileNotFound = 0x80070002UL;
constexpr unsigned long kPathNotFound = 0x80070003UL;

}  // namespace

bool PlainPathAfterRefusedUrl(unsigned engine_error, unsigned long result) {
  return engine_error == kEngineSourceNotSupported || result == kFileNotFound || result == kPathNotFound;
}

}  // namespace velmo::win32
