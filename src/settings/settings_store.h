// The settings file read and written through an in-memory copy that follows the file on disk.
#pragma once

#include <string>
#include <string_view>

#include "settings/cp932_codec.h"
#include "settings/ini_document.h"
#include "settings/settings.h"
#include "settings/settings_file_access.h"

namespace velmo {

// Reads see the file as it is on disk: every call compares the file's stamp with the one last
// parsed and parses it again when they differ. A write that does not reach the disk is forgotten,
// so the next read shows the file as it stayed. A file that exists but cannot be read is never
// overwritten.
class SettingsStore : public Settings {
 public:
  SettingsStore(SettingsFileAccess& files, Cp932Codec& codec, std::string file_path);

  std::string ReadSetting(std::string_view section, std::string_view key,
                          std::string_view default_value) override;
  bool WriteSetting(std::string_view section, std::string_view key, std::string_view text) override;
  // Until the commit, reads and writes use the copy in memory and the disk is not looked at.
  // Beginning a group while one is open has no effect: its writes join the open group.
  void BeginWriteGroup() override;
  // True when every write of the group was taken and the file now holds them; a group without
  // writes leaves the file alone and succeeds, as does a commit with no group open.
  bool CommitWriteGroup() override;
  bool HoldsExactly(std::string_view text) override;

 private:
  enum class FileState { kNotParsed, kMissing, kUnreadable, kParsed };

  // Parses the file again when its stamp differs from the one parsed.
  void FollowFileOnDisk();
  void Parse();
  bool SetInDocument(std::string_view section, std::string_view key, std::string_view text);
  bool WriteDocument();

  SettingsFileAccess& files_;
  Cp932Codec& codec_;
  std::string file_path_;
  IniDocument document_;
  FileState state_ = FileState::kNotParsed;
  FileStamp parsed_stamp_;
  bool in_group_ = false;
  bool group_changed_ = false;
  bool group_refused_ = false;
};

}  // namespace velmo
