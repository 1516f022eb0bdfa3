// The simulated saver window's read ahead: the picture read before its turn serves only while its
// file is the same; otherwise the turn reads the file as it is then.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>

#include "core/failure.h"
#include "platform/sim/desktop/sim_window.h"
#include "platform/sim/files/temporary_folder.h"
#include "support/test_pictures.h"

namespace velmo::sim {
namespace {

using Rgb = std::array<std::uint8_t, 3>;
constexpr Rgb kRed{200, 20, 20};
constexpr Rgb kBlue{20, 20, 200};

class SimReadAhead : public ::testing::Test {
 protected:
  SimReadAhead() {
    SimOptions options;
    options.screen_width = 64;
    options.screen_height = 48;
    desktop_.emplace(options);
    desktop_->Drives().Map('C', folder_.Path().string());
    surface_.emplace(*desktop_);
  }

  std::filesystem::path File(const char* name) const { return folder_.Path() / name; }
  // The colour in the middle of the screen after the held picture is drawn at the top-left.
  Rgb DrawnColour() {
    desktop_->Screen().Clear();
    surface_->DrawPicture(0, 0);
    return desktop_->Screen().Pixel(2, 2);
  }

  TemporaryFolder folder_{"velmo-read-ahead"};
  std::optional<SimDesktop> desktop_;
  std::optional<SimDisplaySurface> surface_;
};


// What happens to the file between the read ahead and its turn, and the picture the turn then
// holds: the one read ahead only while the file's identity, size and last-write time all stay.
struct FileChange {
  const char* what;
  void (*change)(const std::filesystem::path& file, std::filesystem::file_time_type written);
  int width;
  int height;
  Rgb shown;
};

const FileChange kFileChanges[] = {
    {"written again at another size",
     [](const std::filesystem::path& file, std::filesystem::file_time_type) {
       testing::WritePicture(file, 10, 4, kBlue[0], kBlue[1], kBlue[2]);
     },
     10, 4, kBlue},
    {"written again at the same size two seconds later",
     [](const std::filesystem::path& file, std::filesystem::file_time_type written) {
       testing::WritePicture(file, 8, 6, kBlue[0], kBlue[1], kBlue[2]);
       std::filesystem::last_write_time(file, written + std::chrono::seconds(2));
     },
     8, 6, kBlue},
    {"written again at the same size a microsecond later",
     [](const std::filesystem::path& file, std::filesystem::file_time_type written) {
       testing::WritePicture(file, 8, 6, kBlue[0], kBlue[1], kBlue[2]);
       std::filesystem::last_write_time(file, written + std::chrono::microseconds(1));
     },
     8, 6, kBlue},
    {"written again in place one pixel wider, its time put back",
     [](const std::filesystem::path& file, std::filesystem::file_time_type written) {
       testing::WritePicture(file, 9, 6, kBlue[0], kBlue[1], kBlue[2]);
       std::filesystem::last_write_time(file, written);
     },
     9, 6, kBlue},
    {"another file of the same size and time renamed over it",
     [](const std::filesystem::path& file, std::filesystem::file_time_type written) {
       const std::filesystem::path other = file.parent_path() / "other.bmp";
       testing::WritePicture(other, 8, 6, kBlue[0], kBlue[1], kBlue[2]);
       std::filesystem::last_write_time(other, written);
       std::filesystem::rename(other, file);
     },
     8, 6, kBlue},
    // Written in place with its size and time put back, the file is still the one read ahead.
    {"written again in place, its size and time put back",
     [](const std::filesystem::path& file, std::filesystem::file_time_type written) {
       testing::WritePicture(file, 8, 6, kBlue[0], kBlue[1], kBlue[2]);
       std::filesystem::last_write_time(file, written);
     },
     8, 6, kRed},
};

TEST_F(SimReadAhead, the_picture_read_ahead_stands_only_for_the_same_file) {
  for (const FileChange& c : kFileChanges) {
    testing::WritePicture(File("next.bmp"), 8, 6, kRed[0], kRed[1], kRed[2]);
    const auto written = std::filesystem::last_write_time(File("next.bmp"));
    surface_->ReadAhead("C:\\next.bmp");
    c.change(File("next.bmp"), written);
    const PictureSize size = surface_->ReadPicture("C:\\next.bmp");
    EXPECT_EQ(size.width, c.width) << c.what;
    EXPECT_EQ(size.height, c.height) << c.what;
    EXPECT_EQ(DrawnColour(), c.shown) << c.what;
  }
}

TEST_F(SimReadAhead, a_read_of_another_file_reads_that_file) {
  testing::WritePicture(File("next.bmp"), 8, 6, kRed[0], kRed[1], kRed[2]);
  testing::WritePicture(File("other.bmp"), 12, 4, kBlue[0], kBlue[1], kBlue[2]);
  surface_->ReadAhead("C:\\next.bmp");
  EXPECT_EQ(surface_->ReadPicture("C:\\other.bmp").width, 12);
  EXPECT_EQ(DrawnColour(), kBlue);
  // The picture read ahead went with that read: the next one reads its file anew.
  testing::WritePicture(File("next.bmp"), 9, 6, kBlue[0], kBlue[1], kBlue[2]);
  EXPECT_EQ(surface_->ReadPicture("C:\\next.bmp").width, 9);
}

TEST_F(SimReadAhead, a_file_that_failed_ahead_fails_at_its_turn_unless_it_came_since) {
  surface_->ReadAhead("C:\\missing.bmp");
  EXPECT_THROW(surface_->ReadPicture("C:\\missing.bmp"), Failure);
  std::filesystem::create_directories(folder_.Path());
  {
    std::ofstream broken(File("broken.bmp"), std::ios::binary);
    broken << "BM not really";
  }
  surface_->ReadAhead("C:\\broken.bmp");
  EXPECT_THROW(surface_->ReadPicture("C:\\broken.bmp"), Failure);
  surface_->ReadAhead("C:\\late.bmp");
  testing::WritePicture(File("late.bmp"), 5, 5, kRed[0], kRed[1], kRed[2]);
  EXPECT_EQ(surface_->ReadPicture("C:\\late.bmp").width, 5);
}

}  // namespace
}  // namespace velmo::sim
