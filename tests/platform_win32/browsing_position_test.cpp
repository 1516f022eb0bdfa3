// The settings dialog's browsing position on Windows, held apart from the process's current
// directory: where a path leads by the rules of Windows' relative paths, and what each drive
// keeps as its own folder.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/win32/files/browsing_position.h"

namespace velmo::win32 {
namespace {

// Keeps the low byte of each wide character so that gtest prints readable text; this is faithful
// only for characters below 0x80, which all paths in these tests are.
std::string Shown(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// The drives' folders as a command prompt would have handed them on, "=D:" and the like.
BrowsingPosition::InheritedFolder Inherited(std::map<wchar_t, std::wstring> folders) {
  // The map is moved into the closure, so the returned function owns its folders and may be called
  // long after Inherited has returned. Its keys match by exact case: a folder stored under L'D' is
  // not found when asked for as L'd', so the d:sub case below also shows that the position asks
  // with the capital letter.
  return [folders = std::move(folders)](wchar_t drive) -> std::optional<std::wstring> {
    const auto found = folders.find(drive);
    // No value means that nothing was inherited for the drive. An inherited empty string is a
    // different input, tried in its own case further down.
    if (found == folders.end()) return std::nullopt;
    return found->second;
  };
}

struct TargetCase {
  const wchar_t* path;
  const wchar_t* target;
};

// The position is taken as const, so asking for a target cannot move it and the cases of a list do
// not depend on their order.
void ExpectTargets(const BrowsingPosition& position, std::initializer_list<TargetCase> cases) {
  for (const TargetCase& c : cases) EXPECT_EQ(Shown(position.Target(c.path)), Shown(c.target)) << Shown(c.path);
}

TEST(BrowsingPosition, a_path_leads_where_windows_relative_path_rules_take_it) {
  BrowsingPosition position(L"C:\\velmo\\zzz", Inherited({{L'D', L"D:\\pics"}}));
  // Paths are joined, not tidied: ".." and a trailing separator stay in the result, and a full
  // path comes back with its own slashes and letter case. A path with a leading separator takes
  // only the drive from the current folder, so \x gives C: plus \x. F: has no inherited folder and
  // starts at its root.
  ExpectTargets(position, {
                              {L"C:\\other", L"C:\\other"},
                              {L"c:/other", L"c:/other"},
                              {L"\\\\server\\share\\a", L"\\\\server\\share\\a"},
                              {L"//server/share", L"//server/share"},
                              {L"sub", L"C:\\velmo\\zzz\\sub"},
                              {L"sub\\", L"C:\\velmo\\zzz\\sub\\"},
                              {L"..", L"C:\\velmo\\zzz\\.."},
                              {L"", L"C:\\velmo\\zzz"},
                              {L"\\x", L"C:\\x"},
                              {L"/x", L"C:/x"},
                              {L"C:sub", L"C:\\velmo\\zzz\\sub"},
                              {L"D:", L"D:\\pics"},
                              {L"D:sub", L"D:\\pics\\sub"},
                              {L"d:sub", L"D:\\pics\\sub"},
                              {L"F:", L"F:\\"},
                              {L"F:x", L"F:\\x"},
                          });
}

TEST(BrowsingPosition, a_name_in_a_root_folder_gets_no_second_separator) {
  const BrowsingPosition position(L"C:\\", nullptr);
  ExpectTargets(position, {{L"sub", L"C:\\sub"}, {L"..", L"C:\\.."}, {L"C:sub", L"C:\\sub"}, {L"\\", L"C:\\"}});
}

TEST(BrowsingPosition, on_a_network_share_the_root_is_the_share) {
  const BrowsingPosition position(L"\\\\server\\share\\pics\\2024", nullptr);
  EXPECT_EQ(position.Drive(), L'\0');
  // A leading separator drops pics\2024 but keeps \\server\share, since a share has no drive
  // letter to go back to. D:x must work without an inherited-folder source as well, and falls back
  // to the root of D:.
  ExpectTargets(position, {
                              {L"\\x", L"\\\\server\\share\\x"},
                              {L"/x", L"\\\\server\\share/x"},
                              {L"a", L"\\\\server\\share\\pics\\2024\\a"},
                              {L"D:x", L"D:\\x"},
                          });
}

TEST(BrowsingPosition, a_folder_on_another_drive_becomes_only_that_drives_folder) {
  BrowsingPosition position(L"C:\\velmo", nullptr);
  // Entering a folder on a drive other than the current one only records it for that drive: C:
  // stays current. The lower-case letter is stored as a capital, and FolderOf takes either case.
  position.Entered(L"d:\\pics");
  EXPECT_EQ(position.Drive(), L'C');
  EXPECT_EQ(Shown(position.Folder()), "C:\\velmo");
  EXPECT_EQ(Shown(position.FolderOf(L'D')), "D:\\pics");
  EXPECT_EQ(Shown(position.FolderOf(L'd')), "D:\\pics");

  // The same call on the current drive does move the current folder.
  position.Entered(L"C:\\velmo\\zzz");
  EXPECT_EQ(Shown(position.Folder()), "C:\\velmo\\zzz");

  // The drive left keeps the folder it had; the drive entered shows its own.
  position.MakeCurrent(L"d:\\pics\\2024");
  EXPECT_EQ(position.Drive(), L'D');
  EXPECT_EQ(Shown(position.Folder()), "D:\\pics\\2024");
  EXPECT_EQ(Shown(position.FolderOf(L'C')), "C:\\velmo\\zzz");
  EXPECT_EQ(Shown(position.Target(L"C:")), "C:\\velmo\\zzz");

  position.Entered(L"C:\\");
  EXPECT_EQ(position.Drive(), L'D');
  EXPECT_EQ(Shown(position.FolderOf(L'C')), "C:\\");
}

// On a share there is no current drive letter that an entered folder could differ from, so Entered
// changes the current folder here, unlike between two lettered drives.
TEST(BrowsingPosition, from_a_network_share_any_folder_entered_becomes_current) {
  BrowsingPosition position(L"\\\\server\\share", nullptr);
  position.Entered(L"D:\\pics");
  EXPECT_EQ(position.Drive(), L'D');
  EXPECT_EQ(Shown(position.Folder()), "D:\\pics");
  // A share belongs to no drive, so entering one from D: also makes it current, while D: keeps
  // D:\pics for later.
  position.Entered(L"\\\\server\\other\\x");
  EXPECT_EQ(position.Drive(), L'\0');
  EXPECT_EQ(Shown(position.Folder()), "\\\\server\\other\\x");
  EXPECT_EQ(Shown(position.FolderOf(L'D')), "D:\\pics");
}

TEST(BrowsingPosition, a_drive_not_entered_yet_has_its_inherited_folder_when_it_names_that_drive_in_full) {
  struct Case {
    const wchar_t* inherited;
    const wchar_t* folder;
  };
  // An inherited folder counts only if it starts with the drive's own letter in either case, a
  // colon and a slash of either kind; it is then returned unchanged, even with a small d. Anything
  // else, such as D:pics or a folder on E:, gives the root.
  const Case cases[] = {
      {L"D:\\pics", L"D:\\pics"}, {L"d:\\pics", L"d:\\pics"}, {L"D:/pics", L"D:/pics"},
      {L"E:\\pics", L"D:\\"},     {L"D:pics", L"D:\\"},       {L"D:", L"D:\\"},
      {L"", L"D:\\"},             {L"\\pics", L"D:\\"},
  };
  for (const Case& c : cases) {
    BrowsingPosition position(L"C:\\velmo", Inherited({{L'D', c.inherited}}));
    EXPECT_EQ(Shown(position.FolderOf(L'D')), Shown(c.folder)) << "inherited " << Shown(c.inherited);
    // A folder entered later wins over the inherited one, whether that was usable or not.
    position.Entered(L"D:\\other");
    EXPECT_EQ(Shown(position.FolderOf(L'D')), "D:\\other") << "inherited " << Shown(c.inherited);
  }
  // Here the source exists but has no value for D:, which also leads to the root.
  const BrowsingPosition without(L"C:\\velmo", Inherited({}));
  EXPECT_EQ(Shown(without.FolderOf(L'D')), "D:\\");
}

TEST(BrowsingPosition, the_current_drive_is_its_letter_in_capitals) {
  // Only the drive letter is changed to a capital; the rest of the path keeps its case.
  const BrowsingPosition position(L"c:\\windows\\system32", nullptr);
  EXPECT_EQ(position.Drive(), L'C');
  EXPECT_EQ(Shown(position.Folder()), "C:\\windows\\system32");
  EXPECT_EQ(Shown(position.FolderOf(L'c')), "C:\\windows\\system32");
}

}  // namespace
}  // namespace velmo::win32
