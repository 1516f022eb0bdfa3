// Movie runs of velmo.scr: each movie centred at its own size, the next one following.
#include <algorithm>
#include <cstdio>
#include <optional>

#include "e2e/saver_run.h"
#include "e2e/wine_relay.h"
#include "platform/win32/system/wide_text.h"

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

// The names the media engine's SetSource got, in order, as Wine's +mfplat channel logs them, in
// its own spelling (a backslash doubled, a character beyond ASCII as \xxxx).
std::vector<std::string> NamesGivenToTheEngine(const std::wstring& log, long long offset) {
  const std::string text = ReadWholeFile(log);
  std::vector<std::string> names;
  constexpr char kSetSource[] = "media_engine_SetSource ";
  for (std::size_t at = text.find(kSetSource, static_cast<std::size_t>(offset)); at != std::string::npos;
       at = text.find(kSetSource, at + 1)) {
    const std::size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    const std::size_t open = line.find("L\"");
    const std::size_t close = line.rfind('"');
    if (open != std::string::npos && close > open + 1) names.push_back(line.substr(open + 2, close - open - 2));
  }
  return names;
}

// Names that a file: URL must escape, or that a careless one reads as something else ('#' starts
// a fragment, "%20" is a blank once unescaped), and a Japanese one: through the media engine each
// opens, plays to its end (the next file opens only then) and the list goes round to the first.
// The engine is given each file's file: URL first, escaped as a file URL is ('#' %23, '%' %25, a
// blank %20; other characters as they are), and the plain path only after Wine's engine has
// refused the URL.
void MoviesWithUrlLikeNamesOpenAndEndThroughTheMediaEngine(const Environment& environment) {
  Check(!environment.wine_log.empty(), "no --wine-log: Wine's log is where the names given to the engine show");
  AppFolder folder(environment, "movies_with_url_like_names_open_and_end_through_the_media_engine");
  const std::wstring names[] = {L"a#1.avi", L"100%.avi", L"a%20b.avi", L"two words.avi", L"夏の動画.avi"};
  const std::string as_urls[] = {"a%231.avi", "100%25.avi", "a%2520b.avi", "two%20words.avi",
                                 "\\590f\\306e\\52d5\\753b.avi"};
  const std::string as_paths[] = {"a#1.avi", "100%.avi", "a%20b.avi", "two words.avi",
                                  "\\590f\\306e\\52d5\\753b.avi"};
  std::vector<std::string> listed;
  for (const std::wstring& name : names) {
    folder.CopyFixture(environment, L"short-red.avi");
    Check(MoveFileW((folder.Zzz() + L"\\short-red.avi").c_str(), (folder.Zzz() + L"\\" + name).c_str()) != 0,
          "cannot name a movie " + win32::Narrow(name));
    listed.push_back(folder.InZzz(name));
  }
  folder.WriteSettings(SaverSettings("mov", "0", 1000, "", listed));
  const long long log_offset = FileSize(environment.wine_log);
  std::optional<SaverProcess> started;
  {
    const MediaFoundationForced forced(L"1");
    const ScopedVariable channel(L"WINEDEBUG", L"+mfplat");
    started.emplace(folder, L"/S");
  }
  SaverProcess& saver = *started;
  const HWND window = WaitForSaverWindow(saver);
  WaitForTraceOp(saver, "MovieFileName", 6, 60000);
  std::string opened;
  std::string expected;
  int count = 0;
  for (const TraceEntry& entry : saver.Trace()) {
    if (entry.Op() != "MovieFileName" || count == 6) continue;
    ++count;
    opened += entry.Field("path").substr(entry.Field("path").rfind('\\') + 1) + ":" + entry.Field("ok") + " ";
  }
  for (int i = 0; i < 6; ++i) expected += win32::Narrow(names[i % 5]) + ":true ";
  Check(opened == expected, Expected("movies opened", expected, opened));
  PressKey(window);
  Check(saver.Ended(30000), "the saver still runs 30 s after a key");
  Check(saver.ExitCode() == 0, Expected("exit code", "0", std::to_string(saver.ExitCode())));

  std::string zzz_url = "file:///" + win32::Narrow(folder.Zzz()) + "/";
  std::replace(zzz_url.begin(), zzz_url.end(), '\\', '/');
  std::string zzz_path = win32::Narrow(folder.Zzz()) + "\\";
  for (std::size_t at = zzz_path.find('\\'); at != std::string::npos; at = zzz_path.find('\\', at + 2)) {
    zzz_path.insert(at, 1, '\\');
  }
  std::string given;
  const std::vector<std::string> logged = NamesGivenToTheEngine(environment.wine_log, log_offset);
  for (std::size_t i = 0; i < logged.size() && i < 10; ++i) given += logged[i] + " | ";
  std::string wanted;
  for (int i = 0; i < 5; ++i) wanted += zzz_url + as_urls[i] + " | " + zzz_path + as_paths[i] + " | ";
  Check(given == wanted, Expected("the names given to the engine", wanted, given));
  // Each movie is placed twice, hidden at its opening and centred when it is shown; the engine is
  // told the picture's new place each time.
  const std::string text = ReadWholeFile(environment.wine_log).substr(static_cast<std::size_t>(log_offset));
  int updates = 0;
  for (std::size_t at = text.find("media_engine_UpdateVideoStream"); at != std::string::npos;
       at = text.find("media_engine_UpdateVideoStream", at + 1)) {
    ++updates;
  }
  Check(updates >= 10, Expected("UpdateVideoStream calls for the five movies", "10 or more", std::to_string(updates)));
}

const Registration kMovies("movies_play_centred_one_after_another", MoviesPlayCentredOneAfterAnother);
const Registration kUnrenderedMovie("a_movie_no_decoder_renders_leaves_no_window_of_its_own",
                                    AMovieNoDecoderRendersLeavesNoWindowOfItsOwn);
const Registration kMediaFoundation("a_movie_forced_through_media_foundation_opens_plays_and_ends",
                                    AMovieForcedThroughMediaFoundationOpensPlaysAndEnds);
const Registration kUrlLikeNames("movies_with_url_like_names_open_and_end_through_the_media_engine",
                                 MoviesWithUrlLikeNamesOpenAndEndThroughTheMediaEngine);
// Run only when named: in a whole suite on two busy cores, Wine's MFPlay once never reported the
// first movie's end (the next file's open did not come in 30 s), though the test passes alone.
const LongRunRegistration kMfPlay("a_movie_forced_through_mfplay_opens_plays_and_ends",
                                  AMovieForcedThroughMfPlayOpensPlaysAndEnds);

}  // namespace
}  // namespace velmo::e2e
