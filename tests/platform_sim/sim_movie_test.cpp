// The simulated movie control: opening AVI files on the mapped drives, playing them on the
// virtual clock, and the size at which it shows them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/failure.h"
#include "platform/sim/demo/avi_writer.h"
#include "platform/sim/desktop/sim_desktop.h"
#include "platform/sim/desktop/sim_movie.h"
#include "platform_sim/movie_test_files.h"

namespace velmo::sim {
namespace {

class CountingHandlers : public MovieControlHandlers {
 public:
  void OpenComplete() override { ++calls; }
  int calls = 0;
};

SimOptions ScreenOf1024By768() {
  SimOptions options;
  options.screen_width = 1024;
  options.screen_height = 768;
  return options;
}

class SimMovieTest : public ::testing::Test {
 protected:
  SimMovieTest() {
    desktop_.Drives().Map('C', folder_.Path().string());
    desktop_.Drives().Map('D', "");
    std::filesystem::create_directory(folder_.Path() / "movies");
  }

  // Writes C:\movies\<name>, a movie of that size and length, and gives its Windows path.
  std::string WriteMovie(const std::string& name, int width, int height, int frames,
                         int frames_per_second) {
    movie_test::WriteFile(
        folder_.Path() / "movies" / name,
        EncodeUncompressedAvi(movie_test::NumberedFrames(frames, width, height),
                              frames_per_second));
    return "C:\\movies\\" + name;
  }

  // Three seconds: 30 frames at 10 a second.
  std::string WriteThreeSecondMovie() { return WriteMovie("three.avi", 4, 3, 30, 10); }

  movie_test::TemporaryFolder folder_;
  SimDesktop desktop_{ScreenOf1024By768()};
  SimMovieControl movie_{desktop_};
};

TEST_F(SimMovieTest, PlaysFromRunForTheLengthInTheHeader) {
  movie_.SetFileName(WriteThreeSecondMovie());
  desktop_.AdvanceTo(500);
  EXPECT_EQ(movie_.PlaybackState(), 0) << "expected a stopped movie before Run";
  movie_.Run();
  struct Moment {
    long long at_ms;
    int state;
  };
  const Moment moments[] = {{500, 2}, {1700, 2}, {3499, 2}, {3500, 0}, {9000, 0}};
  for (const Moment& moment : moments) {
    desktop_.AdvanceTo(moment.at_ms);
    EXPECT_EQ(movie_.PlaybackState(), moment.state) << "at " << moment.at_ms << " ms";
  }
}

TEST_F(SimMovieTest, RunAgainPlaysFromTheBeginning) {
  movie_.SetFileName(WriteThreeSecondMovie());
  movie_.Run();
  desktop_.AdvanceTo(4000);
  EXPECT_EQ(movie_.PlaybackState(), 0) << "expected the first play over at 4000 ms";
  movie_.Run();
  desktop_.AdvanceTo(6999);
  EXPECT_EQ(movie_.PlaybackState(), 2) << "expected the second play on at 6999 ms";
  desktop_.AdvanceTo(7000);
  EXPECT_EQ(movie_.PlaybackState(), 0) << "expected the second play over at 7000 ms";
}

TEST_F(SimMovieTest, NothingPlaysWithNothingOpen) {
  EXPECT_EQ(movie_.PlaybackState(), 0);
  EXPECT_THROW(movie_.Run(), Failure);
}

TEST_F(SimMovieTest, OpeningAnotherFileStopsThePlayingOne) {
  movie_.SetFileName(WriteThreeSecondMovie());
  movie_.Run();
  desktop_.AdvanceTo(1000);
  const std::string second = WriteMovie("second.avi", 2, 2, 5, 10);
  movie_.SetFileName(second);
  EXPECT_EQ(movie_.OpenFile(), second);
  EXPECT_EQ(movie_.PlaybackState(), 0) << "expected the newly opened movie stopped";
  movie_.Run();
  desktop_.AdvanceTo(1499);
  EXPECT_EQ(movie_.PlaybackState(), 2);
  desktop_.AdvanceTo(1500);
  EXPECT_EQ(movie_.PlaybackState(), 0) << "expected the half-second movie over at 1500 ms";
}

TEST_F(SimMovieTest, SuccessfulOpenLeavesOneOpenCompleteEventPending) {
  CountingHandlers handlers;
  movie_.SetHandlers(handlers);
  EXPECT_EQ(desktop_.movie_handlers, &handlers);
  const std::string path = WriteThreeSecondMovie();
  movie_.SetFileName(path);
  EXPECT_TRUE(desktop_.movie_open_complete_pending);
  EXPECT_EQ(handlers.calls, 0) << "expected the event left to the next dispatch";
  EXPECT_EQ(movie_.OpenFile(), path);

  desktop_.movie_open_complete_pending = false;  // as the desktop's dispatch does
  movie_.SetFileName(path);
  EXPECT_TRUE(desktop_.movie_open_complete_pending) << "expected an event for the second write";
}

TEST_F(SimMovieTest, OpensPathsAsWindowsMatchesThem) {
  WriteThreeSecondMovie();
  for (const std::string path : {"C:\\movies\\three.avi", "c:/MOVIES/Three.AVI",
                                 "C:\\movies\\..\\movies\\three.avi"}) {
    movie_.SetFileName(path);
    EXPECT_EQ(movie_.Width(), 4) << path;
  }
}

TEST_F(SimMovieTest, RefusedOpenClosesTheOldMovieAndRaisesNoEvent) {
  WriteThreeSecondMovie();
  movie_test::WriteFile(folder_.Path() / "movies" / "notes.avi", "not a movie\r\n");
  struct Case {
    const char* name;
    std::string path;
  };
  const Case cases[] = {
      {"an empty path", ""},
      {"a missing file", "C:\\movies\\missing.avi"},
      {"a text file", "C:\\movies\\notes.avi"},
      {"a folder", "C:\\movies"},
      {"a drive that is not ready", "D:\\three.avi"},
      {"a drive that does not exist", "E:\\three.avi"},
      {"a relative path", "movies\\three.avi"},
  };
  for (const Case& refused : cases) {
    movie_.SetFileName("C:\\movies\\three.avi");
    movie_.Run();
    EXPECT_THROW(movie_.SetFileName(refused.path), Failure) << refused.name;
    EXPECT_FALSE(desktop_.movie_open_complete_pending)
        << "expected no event pending after " << refused.name;
    EXPECT_EQ(movie_.OpenFile(), "") << "expected nothing open after " << refused.name;
    EXPECT_EQ(movie_.PlaybackState(), 0) << refused.name;
    EXPECT_THROW(movie_.Run(), Failure) << "expected nothing to run after " << refused.name;
  }
}

// The fault plan's refusal: the first two names from 100 ms on are refused after 30 ms each.
TEST(SimMovieFaultTest, ARefusalOfThePlanTakesItsTimeThenOpensNothing) {
  movie_test::TemporaryFolder folder;
  std::filesystem::create_directory(folder.Path() / "movies");
  movie_test::WriteFile(folder.Path() / "movies" / "three.avi",
                        EncodeUncompressedAvi(movie_test::NumberedFrames(30, 4, 3), 10));
  SimOptions options = ScreenOf1024By768();
  options.faults = {{FaultyOperation::kMovieFileName, 100, 2, 30}};
  SimDesktop desktop(options);
  desktop.Drives().Map('C', folder.Path().string());
  SimMovieControl movie(desktop);
  const std::string path = "C:\\movies\\three.avi";

  movie.SetFileName(path);
  EXPECT_EQ(desktop.Now(), 0) << "a name before the plan's time opens at once";
  desktop.AdvanceTo(100);
  for (const long long refused_at : {130, 160}) {
    EXPECT_THROW(movie.SetFileName(path), Failure);
    EXPECT_EQ(desktop.Now(), refused_at);
    EXPECT_EQ(movie.OpenFile(), "");
    EXPECT_FALSE(desktop.movie_open_complete_pending);
  }
  movie.SetFileName(path);
  EXPECT_EQ(desktop.Now(), 160) << "a name after the plan's refusals opens at once";
  EXPECT_EQ(movie.OpenFile(), path);
}

struct SizeCase {
  int code;
  int movie_width;
  int movie_height;
  int shown_width;
  int shown_height;
};

TEST_F(SimMovieTest, ShowsTheMovieAtTheSizeItsCodeGives) {
  const SizeCase cases[] = {
      {0, 160, 120, 160, 120}, {1, 160, 120, 320, 240}, {2, 160, 120, 256, 192},
      {3, 160, 120, 512, 384}, {4, 160, 120, 724, 543}, {0, 100, 50, 100, 50},
      {1, 100, 50, 200, 100},  {2, 100, 50, 314, 157},  {3, 100, 50, 627, 314},
      {4, 100, 50, 887, 443},  {2, 7, 3, 339, 145},     {4, 7, 3, 958, 411},
  };
  for (const SizeCase& size : cases) {
    movie_.SetWindowSize(size.code);
    movie_.SetFileName(WriteMovie("sized.avi", size.movie_width, size.movie_height, 1, 10));
    EXPECT_EQ(movie_.WindowSizeCode(), size.code);
    EXPECT_EQ(movie_.Width(), size.shown_width)
        << "code " << size.code << ", movie " << size.movie_width << " x " << size.movie_height;
    EXPECT_EQ(movie_.Height(), size.shown_height)
        << "code " << size.code << ", movie " << size.movie_width << " x " << size.movie_height;
  }
}

TEST_F(SimMovieTest, FullScreenShowsTheMovieAtTheScreensSizeAndKeepsTheCode) {
  movie_.SetWindowSize(1);
  movie_.SetFullScreen();
  movie_.SetFileName(WriteMovie("small.avi", 16, 12, 1, 10));
  EXPECT_TRUE(movie_.FullScreen());
  EXPECT_EQ(movie_.WindowSizeCode(), 1);
  EXPECT_EQ(movie_.Width(), 1024);
  EXPECT_EQ(movie_.Height(), 768);
}

TEST_F(SimMovieTest, HasNoSizeWithNothingOpen) {
  for (const bool full_screen : {false, true}) {
    if (full_screen) movie_.SetFullScreen();
    EXPECT_EQ(movie_.Width(), 0) << "full screen " << full_screen;
    EXPECT_EQ(movie_.Height(), 0) << "full screen " << full_screen;
  }
}

TEST_F(SimMovieTest, RefusesSizeCodesOutside0To4) {
  movie_.SetWindowSize(3);
  for (const int code : {-1, 5, 38}) {
    EXPECT_THROW(movie_.SetWindowSize(code), Failure) << "code " << code;
    EXPECT_EQ(movie_.WindowSizeCode(), 3) << "expected code 3 kept after code " << code;
  }
}

TEST_F(SimMovieTest, RecordsPlaceAndVisibility) {
  EXPECT_FALSE(movie_.Visible()) << "expected the control created invisible";
  movie_.Place(432.5, 324);
  movie_.SetVisible(true);
  EXPECT_EQ(movie_.Left(), 432.5);
  EXPECT_EQ(movie_.Top(), 324);
  EXPECT_TRUE(movie_.Visible());
  movie_.SetVisible(false);
  EXPECT_FALSE(movie_.Visible());
}

}  // namespace
}  // namespace velmo::sim
