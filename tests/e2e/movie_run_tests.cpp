// Movie runs of velmo.scr: each movie centred at its own size, the next one following.
#include <cstdio>
#include <optional>

#include "e2e/saver_run.h"

namespace velmo::e2e {
namespace {

// videotestsrc's solid red and blue, through MJPEG: the colours come back close, not exact.
constexpr Rgb kMovieRed{0xFF, 0x00, 0x00};
constexpr Rgb kMovieBlue{0x00, 0x00, 0xFF};
constexpr int kMovieTolerance = 64;

void CheckMovieFrame(const ScreenCapture& screen, int width, int height, Rgb colour, const std::string& which) {
  const int left = 512 - width / 2;
  const int top = 384 - height / 2;
  const int right = left + width - 1;
  const int bottom = top + height - 1;
  // A few pixels in from each edge: the scaler may soften the outermost row.
  CheckPixel(screen, left + 3, top + 3, colour, kMovieTolerance, which + ", inside its top-left corner");
  CheckPixel(screen, right - 3, bottom - 3, colour, kMovieTolerance, which + ", inside its bottom-right corner");
  CheckPixel(screen, left - 4, 384, kBlack, 16, which + ", left of it");
  CheckPixel(screen, right + 4, 384, kBlack, 16, which + ", right of it");
  CheckPixel(screen, 512, top - 4, kBlack, 16, which + ", above it");
  CheckPixel(screen, 512, bottom + 4, kBlack, 16, which + ", below it");
}

void MoviesPlayCentredOneAfterAnother(const Environment& environment) {
  AppFolder folder(environment, "movies_play_centred_one_after_another");
  folder.CopyFixture(environment, L"red.avi");
  folder.CopyFixture(environment, L"blue.avi");
  folder.WriteSettings(SaverSettings("mov", "0", 1000, "", {folder.InZzz(L"red.avi"), folder.InZzz(L"blue.avi")}));
  SaverProcess saver(folder, L"/S");
  WaitForSaverWindow(saver);
  WaitForTraceOp(saver, "MovieRun", 1, kStartTimeoutMs);
  const ScreenCapture first = WaitForPixel(512, 384, kMovieRed, kMovieTolerance, 30000, "the first movie");
  CheckMovieFrame(first, 160, 120, kMovieRed, "the first movie (160 x 120)");

  if (environment.measure) {
    const double before = saver.ProcessorMilliseconds();
    Sleep(10000);
    const double used = saver.ProcessorMilliseconds() - before;
    std::printf("measure: movies playing, %.0f ms of processor time in 10 s (%.2f%% of one core)\n", used,
                used / 100.0);
  }

  const ScreenCapture second = WaitForPixel(512, 384, kMovieBlue, kMovieTolerance, 60000, "the second movie");
  CheckMovieFrame(second, 200, 150, kMovieBlue, "the second movie (200 x 150)");

  std::string opened;
  std::string placed;
  for (const TraceEntry& entry : saver.Trace()) {
    if (entry.Op() == "MovieFileName" && opened.size() < 40) {
      opened += entry.Field("path").substr(entry.Field("path").rfind('\\') + 1) + " ";
    }
    if (entry.Op() == "MoviePlace" && placed.size() < 40) placed += entry.Field("left") + "," + entry.Field("top") + " ";
  }
  Check(opened.rfind("red.avi blue.avi ", 0) == 0, Expected("movies opened, in order", "red.avi blue.avi ...", opened));
  Check(placed.rfind("512,384 432,324 412,309 ", 0) == 0,
        Expected("places of the control", "512,384 432,324 412,309 ...", placed));
}

// A second movie that no decoder can render: the first plays, the control refuses the second's
// file name, the saver shows no further movie until a key, and no video window of its own is left
// on the desktop beside the saver's.
void AMovieNoDecoderRendersLeavesNoWindowOfItsOwn(const Environment& environment) {
  AppFolder folder(environment, "a_movie_no_decoder_renders_leaves_no_window_of_its_own");
  folder.CopyFixture(environment, L"red.avi");
  WriteWholeFile(folder.Zzz() + L"\\notes.avi", "these are notes, not a movie\r\n");
  folder.WriteSettings(SaverSettings("mov", "0", 1000, "", {folder.InZzz(L"red.avi"), folder.InZzz(L"notes.avi")}));
  SaverProcess saver(folder, L"/S");
  const HWND window = WaitForSaverWindow(saver);
  WaitForTraceOp(saver, "MovieFileName", 2, 60000);
  std::string second_opened;
  for (const TraceEntry& entry : saver.Trace()) {
    if (entry.Op() == "MovieFileName") second_opened = entry.Field("path") + " " + entry.Field("ok");
  }
  const std::string expected = folder.InZzz(L"notes.avi") + " false";
  Check(second_opened == expected, Expected("the second movie's file name", expected, second_opened));
  Sleep(1000);
  Check(!saver.Ended(), "the saver ended after the movie it could not open");
  const std::vector<HWND> shown = saver.VisibleWindows();
  Check(shown.size() == 1 && shown.front() == window,
        Expected("visible windows of the program", "the saver window alone", std::to_string(shown.size()) + " windows"));
  PressKey(window);
  Check(saver.Ended(30000), "the saver still runs 30 s after a key");
  Check(saver.ExitCode() == 0, Expected("exit code", "0", std::to_string(saver.ExitCode())));
}

// The tests' switch that makes velmo.scr open every movie in one of Media Foundation's players
// ("1" the media engine, "player" MFPlay's), for the lifetime of the object; velmo.scr inherits it.
class MediaFoundationForced {
 public:
  explicit MediaFoundationForced(const wchar_t* player) {
    SetEnvironmentVariableW(L"VELMO_TEST_MEDIA_FOUNDATION", player);
  }
  ~MediaFoundationForced() { SetEnvironmentVariableW(L"VELMO_TEST_MEDIA_FOUNDATION", nullptr); }
  MediaFoundationForced(const MediaFoundationForced&) = delete;
  MediaFoundationForced& operator=(const MediaFoundationForced&) = delete;
};

// A movie DirectShow plays, forced through one of Media Foundation's players: the player reports
// it open with its size (the control is centred for 160 x 120), plays it and reports its end (the
// next file is opened), and refuses a file that is no movie, as DirectShow does. Neither Wine 8's
// media engine nor its MFPlay draws into the window it is given, so the screen stays black where
// DirectShow shows the movie; that tells the routes apart here (on Windows the player shows it).
void AMovieForcedThroughAPlayerOpensPlaysAndEnds(const Environment& environment, const char* name,
                                                 const wchar_t* player) {
  AppFolder folder(environment, name);
  folder.CopyFixture(environment, L"red.avi");
  WriteWholeFile(folder.Zzz() + L"\\notes.avi", "these are notes, not a movie\r\n");
  folder.WriteSettings(SaverSettings("mov", "0", 1000, "", {folder.InZzz(L"red.avi"), folder.InZzz(L"notes.avi")}));
  std::optional<SaverProcess> started;
  {
    const MediaFoundationForced forced(player);
    started.emplace(folder, L"/S");
  }
  SaverProcess& saver = *started;
  const HWND window = WaitForSaverWindow(saver);
  WaitForTraceOp(saver, "MovieRun", 1, kStartTimeoutMs);
  Sleep(1000);
  const ScreenCapture playing;
  CheckPixel(playing, 512, 384, kBlack, 16, "the movie's middle, drawn by Wine's Media Foundation player (nothing)");

  WaitForTraceOp(saver, "MovieFileName", 2, 30000);
  std::string opened;
  std::string placed;
  for (const TraceEntry& entry : saver.Trace()) {
    if (entry.Op() == "MovieFileName") {
      opened += entry.Field("path").substr(entry.Field("path").rfind('\\') + 1) + ":" + entry.Field("ok") + " ";
    }
    if (entry.Op() == "MoviePlace") placed += entry.Field("left") + "," + entry.Field("top") + " ";
  }
  Check(opened == "red.avi:true notes.avi:false ", Expected("movies opened", "red.avi:true notes.avi:false ", opened));
  Check(placed == "512,384 432,324 ", Expected("places of the control", "512,384 432,324 ", placed));
  Check(!saver.Ended(), "the saver ended after the movie it could not open");
  PressKey(window);
  Check(saver.Ended(30000), "the saver still runs 30 s after a key");
  Check(saver.ExitCode() == 0, Expected("exit code", "0", std::to_string(saver.ExitCode())));
}

void AMovieForcedThroughMediaFoundationOpensPlaysAndEnds(const Environment& environment) {
  AMovieForcedThroughAPlayerOpensPlaysAndEnds(
      environment, "a_movie_forced_through_media_foundation_opens_plays_and_ends", L"1");
}

// Windows 7's route, tried here where the media engine is there too.
void AMovieForcedThroughMfPlayOpensPlaysAndEnds(const Environment& environment) {
  AMovieForcedThroughAPlayerOpensPlaysAndEnds(environment, "a_movie_forced_through_mfplay_opens_plays_and_ends",
                                              L"player");
}

const Registration kMovies("movies_play_centred_one_after_another", MoviesPlayCentredOneAfterAnother);
const Registration kUnrenderedMovie("a_movie_no_decoder_renders_leaves_no_window_of_its_own",
                                    AMovieNoDecoderRendersLeavesNoWindowOfItsOwn);
const Registration kMediaFoundation("a_movie_forced_through_media_foundation_opens_plays_and_ends",
                                    AMovieForcedThroughMediaFoundationOpensPlaysAndEnds);
// Run only when named: in a whole suite on two busy cores, Wine's MFPlay once never reported the
// first movie's end (the next file's open did not come in 30 s), though the test passes alone.
const LongRunRegistration kMfPlay("a_movie_forced_through_mfplay_opens_plays_and_ends",
                                  AMovieForcedThroughMfPlayOpensPlaysAndEnds);

}  // namespace
}  // namespace velmo::e2e
