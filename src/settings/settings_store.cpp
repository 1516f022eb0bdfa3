// ReadSetting and WriteSetting over the in-memory settings file, kept in step with the disk.
#include "settings/settings_store.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace velmo {
namespace {

// What a reader sees of a value: a 256-byte buffer holding the terminating NUL.
constexpr std::size_t kValueByteLimit = 255;

}  // namespace

SettingsStore::SettingsStore(SettingsFileAccess& files, Cp932Codec& codec, std::string file_path)
    : files_(files), codec_(codec), file_path_(std::move(file_path)) {}

std::string SettingsStore::ReadSetting(std::string_view section, std::string_view key,
                                       std::string_view default_value) {
  FollowFileOnDisk();
  const std::optional<std::string_view> value =
      document_.Find(codec_.ToCp932(section), codec_.ToCp932(key));
  if (!value) return std::string(default_value);
  return codec_.FromCp932(Cp932Prefix(*value, kValueByteLimit));
}

bool SettingsStore::WriteSetting(std::string_view section, std::string_view key,
                                 std::string_view text) {
  FollowFileOnDisk();
  const bool taken = SetInDocument(section, key, text);
  if (in_group_) {
    group_changed_ = group_changed_ || taken;
    group_refused_ = group_refused_ || !taken;
    return taken;
  }
  return taken && WriteDocument();
}

void SettingsStore::BeginWriteGroup() {
  if (in_group_) return;
  FollowFileOnDisk();
  in_group_ = true;
  group_changed_ = false;
  group_refused_ = false;
}

bool SettingsStore::CommitWriteGroup() {
  if (!in_group_) return true;
  in_group_ = false;
  const bool written = !group_changed_ || WriteDocument();
  return written && !group_refused_;
}

bool SettingsStore::HoldsExactly(std::string_view text) {
  // Code page 932 keeps ASCII as it is; most names need no conversion to tell.
  if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) return true;
  return codec_.FromCp932(codec_.ToCp932(text)) == text;
}

void SettingsStore::FollowFileOnDisk() {
  // Inside a group the copy in memory holds writes the disk has not seen yet.
  if (in_group_) return;
  const std::optional<FileStamp> stamp = files_.Stamp(file_path_);
  if (!stamp) {
    document_ = IniDocument();
    state_ = FileState::kMissing;
    return;
  }
  if (state_ == FileState::kParsed && *stamp == parsed_stamp_) return;
  Parse();
}

void SettingsStore::Parse() {
  std::optional<FileContent> content = files_.Read(file_path_);
  if (!content) {
    // The file is there but gave no bytes; writing over it could lose what it holds, so it
    // counts as unreadable until a later stamp says otherwise.
    document_ = IniDocument();
    state_ = FileState::kUnreadable;
    return;
  }
  document_ = IniDocument(content->bytes);
  parsed_stamp_ = content->stamp;
  state_ = FileState::kParsed;
}

bool SettingsStore::SetInDocument(std::string_view section, std::string_view key,
                                  std::string_view text) {
  if (state_ == FileState::kUnreadable) return false;
  return document_.Set(codec_.ToCp932(section), codec_.ToCp932(key), codec_.ToCp932(text));
}

bool SettingsStore::WriteDocument() {
  if (!files_.ReplaceAtomically(file_path_, document_.Bytes())) {
    // The copy in memory now claims a value the disk does not hold: parse the disk again.
    state_ = FileState::kNotParsed;
    return false;
  }
  const std::optional<FileStamp> stamp = files_.Stamp(file_path_);
  if (stamp) {
    parsed_stamp_ = *stamp;
    state_ = FileState::kParsed;
  } else {
    state_ = FileState::kNotParsed;
  }
  return true;
}

}  // namespace velmo
