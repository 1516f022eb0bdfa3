// Comparing the stamps of a picture file taken before a read ahead and at the picture's turn.
#include "saver/same_picture_file.h"

namespace velmo {

bool SamePictureFile(const std::optional<FileStamp>& before, const std::optional<FileStamp>& now) {
  return before.has_value() && now.has_value() && *before == *now;
}

}  // namespace velmo
