// The paths SAVE writes when the settings file, which holds code page 932, cannot hold them as
// they are: the entries of the file list below a user's folders, the custom folder, the standard
// folder's name and the wallpapers. The simulated drives keep the 8.3 names a test gives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>

#include "support/dialog_session.h"
#include "support/test_pictures.h"

namespace velmo {
namespace {

namespace fs = std::filesystem;
using testing::DialogSession;
using testing::Field;
using testing::SimHarness;

using Write = std::tuple<std::string, std::string, std::string>;
using ShortNames = std::map<std::string, std::string>;

// Where a user's profile puts the program: below names with characters code page 932 lacks.
constexpr const char* kUserApplicationFolder = "C:\\Zoé Müller\\김 민준\\Velmo";
// Each key is one name of a path, not a whole path, and applies wherever that name occurs: a later
// case finds the same short name twice in one path. A name absent from the map has no short form
// on the simulated volume.
const ShortNames kUserFolderShortNames = {{"Zoé Müller", "ZOMLLE~1"}, {"김 민준", "E5F1~1"}};

// The host folder of a path on drive C.
fs::path HostPath(const SimHarness& harness, const std::string& windows_path) {
  // Works only for paths that start with "C:\": the first three characters are dropped unread, and
  // the rest is split at each backslash. "C:\velmo\zzz" becomes DriveC()/velmo/zzz. The names are
  // UTF-8 in this source, so u8path keeps Korean and accented ones intact on the host.
  fs::path host = harness.DriveC();
  std::istringstream names(windows_path.substr(3));
  for (std::string name; std::getline(names, name, '\\');) host /= fs::u8path(name);
  return host;
}

// Missing parent folders are created as well, and a folder already there is no error, so a test
// may call this several times with folders that share parents. Only the names matter here, hence
// the tiny pictures.
void WritePictures(const SimHarness& harness, const std::string& folder, const std::vector<std::string>& names) {
  fs::create_directories(HostPath(harness, folder));
  for (const std::string& name : names) testing::WritePicture(HostPath(harness, folder) / fs::u8path(name), 2, 2);
}

// Binary mode keeps the CR LF line ends and the code page 932 bytes as they are on disk. A file
// that cannot be opened gives "", so a search in it fails rather than the read.
std::string FileBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// Taken from the trace, so the values are those handed over before the conversion to code page
// 932; what the conversion makes of them shows only in the file's bytes. The order is that of the
// writes.
std::vector<Write> WritesOf(const SimHarness& harness, const std::string& section) {
  std::vector<Write> writes;
  for (const std::string& line : harness.trace.Lines("WriteSetting")) {
    if (*Field(line, "section") == section) writes.emplace_back(section, *Field(line, "key"), *Field(line, "value"));
  }
  return writes;
}

// Gives the first write of the key. The fallback text keeps a key that was never written apart
// from one written as "", which is how a list's end mark looks.
std::string ValueWritten(const SimHarness& harness, const std::string& section, const std::string& key) {
  for (const Write& write : WritesOf(harness, section)) {
    if (std::get<1>(write) == key) return std::get<2>(write);
  }
  return "(not written)";
}

// The first map is copied and added to, so the shared constants stay unchanged. insert leaves an
// existing key alone: where both maps hold a name, the first one's short name wins.
ShortNames With(ShortNames names, const ShortNames& more) {
  names.insert(more.begin(), more.end());
  return names;
}

// The choice is made for a path as a whole. In the last case "Zoé Müller" has a short name but "김
// 민준" has none, so the half-shortened path would still not fit code page 932 and the long one is
// written, even for "long name.bmp".
TEST(SavePaths, each_entry_is_written_whole_as_it_is_else_in_its_short_form_else_with_question_marks) {
  struct Case {
    const char* what;
    const char* application_folder;
    ShortNames short_names;
    std::vector<std::string> entries;  // as written, before the conversion to code page 932
    const char* bytes;                 // the file's line of entry 1, where the entry is not held exactly
  };
  const Case cases[] = {
      {"a path held exactly keeps its long names, short ones there or not",
       "C:\\Velmo Pictures",
       {{"Velmo Pictures", "VELMOP~1"}, {"long name.bmp", "LONGNA~1.BMP"}},
       {"C:\\Velmo Pictures\\zzz\\a.bmp", "C:\\Velmo Pictures\\zzz\\long name.bmp",
        "C:\\Velmo Pictures\\zzz\\写真.bmp"},
       nullptr},
      {"folders that code page 932 cannot hold: the whole path in its short form, every name that has one",
       kUserApplicationFolder,
       With(kUserFolderShortNames, {{"long name.bmp", "LONGNA~1.BMP"}}),
       {"C:\\ZOMLLE~1\\E5F1~1\\Velmo\\zzz\\a.bmp", "C:\\ZOMLLE~1\\E5F1~1\\Velmo\\zzz\\LONGNA~1.BMP",
        "C:\\ZOMLLE~1\\E5F1~1\\Velmo\\zzz\\写真.bmp"},
       nullptr},
      {"a volume without short names: \"?\" for each character code page 932 lacks",
       kUserApplicationFolder,
       {},
       {"C:\\Zoé Müller\\김 민준\\Velmo\\zzz\\a.bmp", "C:\\Zoé Müller\\김 민준\\Velmo\\zzz\\long name.bmp",
        "C:\\Zoé Müller\\김 민준\\Velmo\\zzz\\写真.bmp"},
       "\r\n1=C:\\Zo? M?ller\\? ??\\Velmo\\zzz\\long name.bmp\r\n"},
      {"a short form that still has a name code page 932 cannot hold is not written",
       kUserApplicationFolder,
       {{"Zoé Müller", "ZOMLLE~1"}, {"long name.bmp", "LONGNA~1.BMP"}},
       {"C:\\Zoé Müller\\김 민준\\Velmo\\zzz\\a.bmp", "C:\\Zoé Müller\\김 민준\\Velmo\\zzz\\long name.bmp",
        "C:\\Zoé Müller\\김 민준\\Velmo\\zzz\\写真.bmp"},
       "\r\n1=C:\\Zo? M?ller\\? ??\\Velmo\\zzz\\long name.bmp\r\n"},
  };
  // A fresh harness for each case keeps one case's trace, files and short names out of the next.
  // The dialog is opened last, when the names and pictures it lists are in place.
  for (const Case& c : cases) {
    SimHarness harness;
    harness.options.application_folder = c.application_folder;
    harness.options.short_names = c.short_names;
    const std::string zzz = std::string(c.application_folder) + "\\zzz";
    WritePictures(harness, zzz, {"a.bmp", "long name.bmp", "写真.bmp"});
    DialogSession dialog(harness);
    // The expected writes below assume three listed files, so a wrong list stops the test here
    // instead of showing up as a confusing difference in paths.
    ASSERT_EQ(dialog["File2"].items.size(), 3u) << c.what;
    dialog.Click("cmdSAVE");
    std::vector<Write> expected;
    // The key is the position in the list. With three entries the keys run from 0 to 3, the last
    // with an empty value as end mark. Whole vectors are compared, so an extra, missing or
    // misplaced write fails too.
    for (std::size_t i = 0; i < c.entries.size(); ++i) expected.emplace_back("path", std::to_string(i), c.entries[i]);
    expected.emplace_back("path", std::to_string(c.entries.size()), "");
    EXPECT_EQ(WritesOf(harness, "path"), expected) << c.what;
    // In standard mode the folder's path is stored as this fixed word, so the question of long or
    // short form arises only for the entries.
    EXPECT_EQ(ValueWritten(harness, "Velmo5", "フォルダのパス"), "標準") << c.what;
    if (c.bytes != nullptr) {
      // The settings file lies in the zzz folder below this case's own application folder, so its
      // place on the host changes with the case.
      EXPECT_NE(FileBytes(HostPath(harness, zzz) / "Velmo5.ini").find(c.bytes), std::string::npos) << c.what;
    }
  }
}

TEST(SavePaths, a_file_gone_since_it_was_listed_has_no_short_form_and_is_written_as_it_is) {
  SimHarness harness;
  harness.options.application_folder = kUserApplicationFolder;
  harness.options.short_names = kUserFolderShortNames;
  const std::string zzz = std::string(kUserApplicationFolder) + "\\zzz";
  WritePictures(harness, zzz, {"a.bmp", "b.bmp"});
  DialogSession dialog(harness);
  ASSERT_EQ(dialog["File2"].items.size(), 2u);
  // The removal has to fall between opening the dialog and SAVE: the list still holds b.bmp, but
  // the file is no longer there to take a short path from. Entry 1 then keeps even the folders'
  // long names, though entry 0 shows that they have short ones.
  fs::remove(HostPath(harness, zzz) / "b.bmp");
  dialog.Click("cmdSAVE");
  EXPECT_EQ(ValueWritten(harness, "path", "0"), "C:\\ZOMLLE~1\\E5F1~1\\Velmo\\zzz\\a.bmp");
  EXPECT_EQ(ValueWritten(harness, "path", "1"), zzz + "\\b.bmp");
}

TEST(SavePaths, a_custom_folder_is_stored_as_its_entries_are) {
  struct Case {
    const char* what;
    ShortNames short_names;
    // Ends with a backslash in the long and the short form alike; the first entry is this text
    // with the file name added.
    const char* folder_written;
    const char* first_entry;
  };
  const Case cases[] = {
      {"with short names", kUserFolderShortNames, "C:\\ZOMLLE~1\\E5F1~1\\Velmo\\zzz\\",
       "C:\\ZOMLLE~1\\E5F1~1\\Velmo\\zzz\\a.bmp"},
      {"without", {}, "C:\\Zoé Müller\\김 민준\\Velmo\\zzz\\", "C:\\Zoé Müller\\김 민준\\Velmo\\zzz\\a.bmp"},
  };
  for (const Case& c : cases) {
    SimHarness harness;
    harness.options.application_folder = kUserApplicationFolder;
    harness.options.short_names = c.short_names;
    const std::string zzz = std::string(kUserApplicationFolder) + "\\zzz";
    WritePictures(harness, zzz, {"a.bmp"});
    DialogSession dialog(harness);
    // Switches from the standard folder to a custom one, so that the path itself is stored instead
    // of the word for standard. The folder stays the one already listed, which the next check
    // makes sure of.
    dialog.Click("Option2");
    ASSERT_EQ(dialog["Text1"].text, zzz + "\\") << c.what;
    dialog.Click("cmdSAVE");
    EXPECT_EQ(ValueWritten(harness, "Velmo5", "フォルダのパス"), c.folder_written) << c.what;
    EXPECT_EQ(ValueWritten(harness, "path", "0"), c.first_entry) << c.what;
    EXPECT_EQ(dialog["Text1"].text, zzz + "\\") << c.what << ": the dialog still shows the long names";
  }
}

TEST(SavePaths, the_standard_folders_name_is_stored_by_the_short_names_of_its_own_names) {
  struct Case {
    const char* what;
    const char* name;  // typed into the name box
    ShortNames short_names;
    const char* name_written;
    const char* first_entry;
  };
  // "Zoé Lefèvre" has no entry here, and the last case rests on that: one name without a short
  // form keeps "Zoé pics" before it long as well.
  const ShortNames everything = With(kUserFolderShortNames, {{"Zoé pics", "ZOPICS~1"}, {"写真", "SHASIN~1"}});
  // Name and entries are judged separately. In the first case "写真" fits code page 932 by itself
  // and stays, while the entry's whole path does not fit because of the user's folders, so there
  // the same name appears as SHASIN~1.
  const Case cases[] = {
      {"a name code page 932 holds stays, though its entries take its short name", "写真", everything, "写真",
       "C:\\ZOMLLE~1\\E5F1~1\\Velmo\\SHASIN~1\\a.bmp"},
      {"one it cannot hold: its short name alone, not the application folder's", "Zoé pics", everything, "ZOPICS~1",
       "C:\\ZOMLLE~1\\E5F1~1\\Velmo\\ZOPICS~1\\a.bmp"},
      {"a name below a folder: the short names of both", "Zoé pics\\Zoé pics", everything,
       "ZOPICS~1\\ZOPICS~1", "C:\\ZOMLLE~1\\E5F1~1\\Velmo\\ZOPICS~1\\ZOPICS~1\\a.bmp"},
      {"without a short name: as it is", "Zoé pics", kUserFolderShortNames, "Zoé pics",
       "C:\\Zoé Müller\\김 민준\\Velmo\\Zoé pics\\a.bmp"},
      {"a short form that still has a name code page 932 cannot hold: as it is", "Zoé pics\\Zoé Lefèvre",
       everything, "Zoé pics\\Zoé Lefèvre", "C:\\Zoé Müller\\김 민준\\Velmo\\Zoé pics\\Zoé Lefèvre\\a.bmp"},
  };
  for (const Case& c : cases) {
    SimHarness harness;
    harness.options.application_folder = kUserApplicationFolder;
    harness.options.short_names = c.short_names;
    WritePictures(harness, std::string(kUserApplicationFolder) + "\\zzz", {"a.bmp"});
    // The entries are saved below the typed name, and a path without a file has no short form. The
    // picture must therefore exist in this folder too, or the short entries expected above could
    // not come about.
    WritePictures(harness, std::string(kUserApplicationFolder) + "\\" + c.name, {"a.bmp"});
    DialogSession dialog(harness);
    dialog.Set("Text2", c.name);
    dialog.Click("cmdSAVE");
    EXPECT_EQ(ValueWritten(harness, "Velmo5", "画像フォルダ"), c.name_written) << c.what;
    EXPECT_EQ(ValueWritten(harness, "path", "0"), c.first_entry) << c.what;
  }
}

TEST(SavePaths, wallpapers_are_stored_as_the_entries_are) {
  struct Case {
    const char* what;
    const char* chosen;  // the file the open-file dialog gives
    const char* written;
    const char* bytes;  // the file's line of it, where it is not held exactly
  };
  const Case cases[] = {
      {"below a folder with a short name", "C:\\Zoé Müller\\w.bmp", "C:\\ZOMLLE~1\\w.bmp", nullptr},
      {"below one without", "C:\\Zoé Lefèvre\\w.bmp", "C:\\Zoé Lefèvre\\w.bmp",
       "\r\n1=C:\\Zo? Lef?vre\\w.bmp\r\n"},
  };
  for (const Case& c : cases) {
    SimHarness harness;
    // "long name.bmp" gets a short name although its path fits code page 932, to show that a short
    // name alone is no reason to use it.
    harness.options.short_names = With(kUserFolderShortNames, {{"long name.bmp", "LONGNA~1.BMP"}});
    WritePictures(harness, "C:\\velmo\\zzz", {"long name.bmp"});
    WritePictures(harness, "C:\\Zoé Müller", {"w.bmp"});
    WritePictures(harness, "C:\\Zoé Lefèvre", {"w.bmp"});
    harness.WriteSettings("[壁紙]\r\n0=C:\\velmo\\zzz\\long name.bmp\r\n");
    // The answer is scripted before the dialog opens and is used when cmdToroku asks for a file.
    // The chosen file becomes item 1, after the stored wallpaper at item 0.
    harness.Script(std::string("at 0 answer-open ") + c.chosen + "\n");
    DialogSession dialog(harness);
    dialog.Click("cmdToroku");
    ASSERT_EQ(dialog["lstKabe"].items.size(), 2u) << c.what;
    dialog.Click("cmdSAVE");
    EXPECT_EQ(ValueWritten(harness, "壁紙", "0"), "C:\\velmo\\zzz\\long name.bmp")
        << c.what << ": a path held exactly stays as it is";
    EXPECT_EQ(ValueWritten(harness, "壁紙", "1"), c.written) << c.what;
    if (c.bytes != nullptr) {
      EXPECT_NE(harness.SettingsBytes().find(c.bytes), std::string::npos) << c.what;
    }
  }
}

}  // namespace
}  // namespace velmo
