// The only access to the settings file: ReadSetting and WriteSetting, and a group of writes
// that reaches the disk as one file write.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace velmo {

class Settings {
 public:
  virtual ~Settings() = default;
  // The stored value, blanks around it removed, at most 255 code-page-932 bytes; the default for
  // a missing file, section or key.
  virtual std::string ReadSetting(std::string_view section, std::string_view key,
                                  std::string_view default_value) = 0;
  // Stores the text as the key's value (an empty text keeps the key, empty). Outside a group the
  // result says whether the file on disk now holds it; inside a group the write only joins the
  // group, and CommitWriteGroup gives the result for all of them.
  virtual bool WriteSetting(std::string_view section, std::string_view key,
                            std::string_view text) = 0;
  virtual void BeginWriteGroup() = 0;
  // Whether the file can hold the text exactly: code page 932 has a form of every character that
  // reads back as that character.
  virtual bool HoldsExactly(std::string_view text) = 0;
  // Writes the group's changes as one file write; false when the file was not replaced.
  virtual bool CommitWriteGroup() = 0;
};

// Opens the settings of one file; start-up calls it once it knows where the file lies.
class SettingsOpener {
 public:
  virtual ~SettingsOpener() = default;
  virtual std::unique_ptr<Settings> Open(const std::string& file_path) = 0;
};

}  // namespace velmo
