// Whether a picture read ahead of its turn may stand for reading the file at the turn.
#pragma once

#include <optional>

#include "settings/settings_file_access.h"

namespace velmo {

// Only when both stamps were read (the file existed each time) and agree: a file whose stamp
// cannot be read is read again, whatever the read ahead found.
bool SamePictureFile(const std::optional<FileStamp>& before, const std::optional<FileStamp>& now);

}  // namespace velmo
