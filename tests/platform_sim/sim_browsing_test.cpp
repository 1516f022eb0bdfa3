// The simulated current drive and folders, and the folder and file listings of the mapped drives.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/failure.h"
#include "platform/sim/desktop/sim_browsing.h"
#include "platform/sim/desktop/sim_desktop.h"
#include "platform/sim/files/temporary_folder.h"

namespace velmo::sim {
namespace {

namespace fs = std::filesystem;

void Touch(const fs::path& path) {
  std::ofstream file(path, std::ios::binary);
  file << "x";
  ASSERT_TRUE(file.good()) << "could not write " << path;
}

std::string Joined(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : " ") + name;
  return joined;
}

// A listing as "name/" for folders and "name" for the rest, "." and ".." first as listed, the
// others sorted, since the host's order is its own.
std::string Described(const FolderListing& listing) {
  std::vector<std::string> leading;
  std::vector<std::string> others;
  for (const FolderEntry& entry : listing.entries) {
    const std::string text = entry.name + (entry.folder ? "/" : "");
    (entry.name == "." || entry.name == ".." ? leading : others).push_back(text);
  }
  std::sort(others.begin(), others.end());
  leading.insert(leading.end(), others.begin(), others.end());
  return Joined(leading);
}

// C: holds velmo (the application folder) with zzz, Pictures\Summer and two files; D: holds
// movies; E: is listed but not ready.
class SimBrowsingTest : public ::testing::Test {
 protected:
  SimBrowsingTest() {
    const fs::path velmo = drive_c_.Path() / "velmo";
    fs::create_directories(velmo / "zzz");
    fs::create_directories(velmo / "Pictures" / "Summer");
    Touch(velmo / "a.bmp");
    Touch(velmo / "notes.txt");
    fs::create_directories(drive_d_.Path() / "movies");
    desktop_.Drives().Map('E', "");
    desktop_.Drives().Map('D', drive_d_.Path().string());
    desktop_.Drives().Map('C', drive_c_.Path().string());
  }

  fs::path Velmo() const { return drive_c_.Path() / "velmo"; }

  TemporaryFolder drive_c_{"velmo-browse-c"};
  TemporaryFolder drive_d_{"velmo-browse-d"};
  SimDesktop desktop_{SimOptions{}};
  SimBrowsing browsing_{desktop_};
};

TEST_F(SimBrowsingTest, StartsInTheApplicationFolderAndOtherDrivesInTheirRoots) {
  EXPECT_EQ(browsing_.CurrentDrive(), 'C');
  EXPECT_EQ(browsing_.CurrentFolder(), "C:\\velmo");
  EXPECT_EQ(browsing_.CurrentFolderOf('D'), "D:\\");
  EXPECT_EQ(browsing_.CurrentFolderOf('d'), "D:\\");
}

TEST_F(SimBrowsingTest, ListsEveryDriveInLetterOrderReadyOrNot) {
  EXPECT_EQ(browsing_.Drives(), (std::vector<char>{'C', 'D', 'E'}));
}

TEST_F(SimBrowsingTest, ChangesTheFolderByTheWindowsRules) {
  struct Case {
    const char* path;
    const char* expected;
  };
  const Case cases[] = {
      {"zzz", "C:\\velmo\\zzz"},
      {"zzz\\", "C:\\velmo\\zzz"},
      {".", "C:\\velmo"},
      {"..", "C:\\"},
      {"..\\..\\..", "C:\\"},
      {"Pictures\\..\\zzz", "C:\\velmo\\zzz"},
      {"\\velmo\\Pictures\\Summer", "C:\\velmo\\Pictures\\Summer"},
      {"/velmo/zzz/", "C:\\velmo\\zzz"},
      {"C:\\", "C:\\"},
      {"c:\\VELMO\\pictures\\SUMMER\\", "C:\\velmo\\Pictures\\Summer"},
      {"C:zzz", "C:\\velmo\\zzz"},
      {"C:", "C:\\velmo"},
  };
  for (const Case& change : cases) {
    SimBrowsing browsing(desktop_);
    browsing.ChangeFolder(change.path);
    EXPECT_EQ(browsing.CurrentFolder(), change.expected) << "after changing to " << change.path;
  }
}

TEST_F(SimBrowsingTest, APathOnAnotherDriveChangesThatDrivesFolderOnly) {
  browsing_.ChangeFolder("d:\\MOVIES");
  EXPECT_EQ(browsing_.CurrentDrive(), 'C');
  EXPECT_EQ(browsing_.CurrentFolder(), "C:\\velmo");
  EXPECT_EQ(browsing_.CurrentFolderOf('D'), "D:\\movies");

  browsing_.ChangeDrive('d');
  EXPECT_EQ(browsing_.CurrentDrive(), 'D');
  EXPECT_EQ(browsing_.CurrentFolder(), "D:\\movies");
  browsing_.ChangeDrive('C');
  EXPECT_EQ(browsing_.CurrentFolder(), "C:\\velmo") << "expected drive C to keep its own folder";
}

TEST_F(SimBrowsingTest, ABackslashPathStartsAtTheCurrentDrivesRoot) {
  browsing_.ChangeDrive('D');
  browsing_.ChangeFolder("\\movies");
  EXPECT_EQ(browsing_.CurrentFolder(), "D:\\movies");
  EXPECT_EQ(browsing_.CurrentFolderOf('C'), "C:\\velmo");
}

TEST_F(SimBrowsingTest, AFolderThatCannotBeEnteredIsAFailureAndChangesNothing) {
  const char* const paths[] = {"missing", "notes.txt", "zzz\\missing", "E:\\", "Q:\\", ""};
  for (const char* path : paths) {
    EXPECT_THROW(browsing_.ChangeFolder(path), Failure) << "changing to [" << path << "]";
    EXPECT_EQ(browsing_.CurrentFolder(), "C:\\velmo") << "after failing to change to [" << path << "]";
  }
}

TEST_F(SimBrowsingTest, AMissingOrNotReadyDriveCannotBeEntered) {
  for (const char letter : {'E', 'Q'}) {
    EXPECT_THROW(browsing_.ChangeDrive(letter), Failure) << "entering drive " << letter;
    EXPECT_EQ(browsing_.CurrentDrive(), 'C') << "after failing to enter drive " << letter;
  }
  EXPECT_THROW(browsing_.CurrentFolderOf('E'), Failure);
}

TEST_F(SimBrowsingTest, ListsDotAndDotDotEverywhereButADrivesRoot) {
  struct Case {
    const char* folder;
    const char* expected;
  };
  const Case cases[] = {
      {"C:\\velmo", "./ ../ Pictures/ a.bmp notes.txt zzz/"},
      {"C:\\velmo\\Pictures\\Summer", "./ ../"},
      {"C:\\", "velmo/"},
      {"D:\\", "movies/"},
      {"pictures", "./ ../ Summer/"},
  };
  for (const Case& listed : cases) {
    const FolderListing listing = browsing_.FolderEntries(listed.folder);
    EXPECT_TRUE(listing.complete) << listed.folder;
    EXPECT_EQ(Described(listing), listed.expected) << "entries of " << listed.folder;
  }
}

TEST_F(SimBrowsingTest, AFolderThatCannotBeReadGivesAnIncompleteListing) {
  for (const char* folder : {"C:\\velmo\\missing", "C:\\velmo\\notes.txt", "E:\\"}) {
    const FolderListing listing = browsing_.FolderEntries(folder);
    EXPECT_FALSE(listing.complete) << "expected an incomplete listing of " << folder;
    EXPECT_EQ(Described(listing), "") << "entries of " << folder;
  }
}

TEST_F(SimBrowsingTest, ListsOnlyFilesAndLinksToFilesAsFileNames) {
  fs::create_symlink(Velmo() / "a.bmp", Velmo() / "link.bmp");
  fs::create_directory_symlink(Velmo() / "zzz", Velmo() / "folder-link");
  fs::create_symlink(Velmo() / "gone.bmp", Velmo() / "dangling.bmp");
  std::vector<std::string> names = browsing_.FileNames("C:\\VELMO\\");
  std::sort(names.begin(), names.end());
  EXPECT_EQ(Joined(names), "a.bmp link.bmp notes.txt");
}

TEST_F(SimBrowsingTest, ALinkToNothingIsListedAsAnEntryThatIsNoFolder) {
  fs::create_symlink(Velmo() / "zzz" / "gone", Velmo() / "zzz" / "dangling");
  const FolderListing listing = browsing_.FolderEntries("C:\\velmo\\zzz");
  EXPECT_TRUE(listing.complete);
  EXPECT_EQ(Described(listing), "./ ../ dangling");
}

TEST_F(SimBrowsingTest, FileNamesOfAFolderThatCannotBeReadIsAFailure) {
  EXPECT_THROW(browsing_.FileNames("C:\\velmo\\missing"), Failure);
  EXPECT_THROW(browsing_.FileNames("E:\\"), Failure);
}

TEST_F(SimBrowsingTest, PassesHostNamesThatAreNoUtf8AsTheyAre) {
  const std::string not_utf8 = "\xff\xfe.bmp";
  const std::string cp932_folder = "\x82\xa0";
  Touch(Velmo() / "zzz" / not_utf8);
  fs::create_directory(Velmo() / "zzz" / cp932_folder);

  EXPECT_EQ(Joined(browsing_.FileNames("C:\\velmo\\zzz")), not_utf8);
  browsing_.ChangeFolder("zzz\\" + cp932_folder);
  EXPECT_EQ(browsing_.CurrentFolder(), "C:\\velmo\\zzz\\" + cp932_folder);
}

}  // namespace
}  // namespace velmo::sim
