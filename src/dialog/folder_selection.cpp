// Folder and file-kind selection: the standard and custom folder modes, the drive list, the
// folder list and the file list. The browsing position is the process's current drive and
// folder; the dialog keeps no other record of it.
#include <algorithm>
#include <cctype>

#include "core/failure.h"
#include "core/text.h"
#include "dialog/file_pattern.h"
#include "dialog/settings_dialog.h"

namespace velmo {
namespace {

// Windows sorts list boxes by name without regard to letter case.
bool NameBefore(const std::string& a, const std::string& b) {
  const std::string upper_a = AsciiUpper(a);
  const std::string upper_b = AsciiUpper(b);
  return upper_a != upper_b ? upper_a < upper_b : a < b;
}

std::string TrimmedOfBlanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string DriveItem(char letter) {
  return std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(letter)))) + ":";
}

}  // namespace

std::string SettingsDialog::PatternList() const {
  if (Selected("Option4")) return kBmpPatterns;
  if (Selected("Option5")) return kJpegPatterns;
  if (Selected("Option6")) return kGifPatterns;
  if (Selected("optMov")) return kMoviePatterns;
  return kMixedPatterns;
}

void SettingsDialog::PointFileList(const std::string& folder) {
  file_list_folder_ = folder;
  std::vector<std::string> names;
  try {
    for (std::string& name : platform_.browsing.FileNames(folder)) {
      if (MatchesPatternList(name, file_list_patterns_)) names.push_back(std::move(name));
    }
  } catch (const Failure&) {
    // A folder that cannot be read lists no files; SAVE then writes an empty list.
    names.clear();
  }
  std::sort(names.begin(), names.end(), NameBefore);
  SetItems("File2", std::move(names), -1);
}

char SettingsDialog::DriveListLetter() const {
  const DialogControl& drives = form_["Drive1"];
  if (drives.index < 0 || drives.index >= static_cast<int>(drives.items.size())) return '\0';
  return static_cast<char>(std::toupper(static_cast<unsigned char>(drives.items[static_cast<std::size_t>(drives.index)][0])));
}

void SettingsDialog::SetDrive(char letter) {
  std::vector<std::string> items;
  int index = -1;
  for (const char drive : platform_.browsing.Drives()) {
    if (std::toupper(static_cast<unsigned char>(drive)) == std::toupper(static_cast<unsigned char>(letter)))
      index = static_cast<int>(items.size());
    items.push_back(DriveItem(drive));
  }
  if (index < 0) throw Failure(std::string("no drive ") + letter + ":");
  SetItems("Drive1", std::move(items), index);
  Drive1Change();
}

void SettingsDialog::CheckDir() {
  file_list_patterns_ = PatternList();
  const std::string current = platform_.browsing.CurrentFolder();
  const std::string trimmed = TrimmedOfBlanks(current);
  SetText("Text1", !trimmed.empty() && trimmed.back() == '\\' ? current : current + "\\");
  if (Selected("Option1")) SetText("Text1", program_.State().settings_dir);
  PointFileList(current);

  std::vector<std::string> folders;
  for (const FolderEntry& entry : platform_.browsing.FolderEntries(current).entries) {
    // An incomplete listing keeps what was read before the failure, without a word.
    if (entry.folder) folders.push_back(entry.name);
  }
  std::sort(folders.begin(), folders.end(), NameBefore);
  SetItems("lstDir", std::move(folders), -1);
}

void SettingsDialog::Option1Click() {
  SetText("Text1", program_.State().settings_dir);
  SetText("Text2", "zzz");
  if (form_["Text2"].visible) return;
  SetVisible("Text2", true);
  SetVisible("Label4", true);
  SetVisible("Drive1", false);
  SetVisible("lstDir", false);
  PointFileList(program_.State().settings_dir);
}

void SettingsDialog::Option2Click() {
  if (!form_["Text2"].visible) return;
  SetVisible("Text2", false);
  SetVisible("Label4", false);
  SetVisible("Drive1", true);
  SetVisible("lstDir", true);
  SetVisible("File2", true);
  CheckDir();
}

void SettingsDialog::Drive1Change() {
  const char drive = DriveListLetter();
  try {
    platform_.browsing.ChangeDrive(drive);
    platform_.browsing.ChangeFolder(std::string(1, drive) + ":\\");
    PointFileList(platform_.browsing.CurrentFolder());
    if (Selected("Option1")) {
      SetText("Text1", program_.State().settings_dir);
      SetText("Text2", "zzz");
    }
    CheckDir();
  } catch (const Failure&) {
    // A drive with no medium or not ready: the list goes back, without a word, to the drive of
    // the folder the file list shows, which then becomes current at its root.
    if (recovering_drive_ || file_list_folder_.empty()) throw;
    recovering_drive_ = true;
    try {
      SetDrive(file_list_folder_[0]);
    } catch (const Failure&) {
      recovering_drive_ = false;
      throw;
    }
    recovering_drive_ = false;
  }
}

void SettingsDialog::DirectoryChosen() {
  const char drive = DriveListLetter();
  const DialogControl& folders = form_["lstDir"];
  try {
    platform_.browsing.ChangeDrive(drive);
    const bool to_root = folders.index < 0 || folders.items[static_cast<std::size_t>(folders.index)] == ".";
    platform_.browsing.ChangeFolder(to_root ? std::string(1, drive) + ":\\"
                                            : folders.items[static_cast<std::size_t>(folders.index)] + "\\");
  } catch (const Failure&) {
    // A folder removed since it was listed, or one that may not be entered: the lists show the
    // folder that is still current.
  }
  PointFileList(platform_.browsing.CurrentFolder());
  CheckDir();
}

}  // namespace velmo
