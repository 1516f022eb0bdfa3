// Picture runs of velmo.scr: the first picture centred, a key ending the run, the line sweep's
// stripes, a broken picture skipped, and so pictures of formats other than BMP, JPEG and GIF.
#include <wincodec.h>

#include <cstdio>

#include "e2e/saver_run.h"
#include "platform/win32/system/handles.h"
#include "platform/win32/system/wide_text.h"

namespace velmo::e2e {
namespace {

// Red and kGreen differ from black by at least 32 in each channel and from each other by more, so
// with the 8 given to the pixel checks neither can pass for the other or for the black around
// them.
constexpr Rgb kRed{0xE0, 0x20, 0x20};
constexpr Rgb kGreen{0x30, 0xC0, 0x60};

// Three pictures of three kinds and sizes; the first, an odd-sized BMP, is the one looked at.
std::vector<std::string> ThreePictures(const Environment& environment, const AppFolder& folder) {
  // Odd sides put the centred corner on half pixels, (1024 - 301) / 2 = 361.5 and (768 - 201) / 2
  // = 283.5, so the picture's edges show how halves are rounded.
  folder.WriteBmp(L"first.bmp", 301, 201, kRed);
  folder.CopyFixture(environment, L"second.gif");
  folder.CopyFixture(environment, L"third.jpg");
  // first.bmp has to stay at the head of the list: the centring test waits for its colour and
  // checks its size.
  return {folder.InZzz(L"first.bmp"), folder.InZzz(L"second.gif"), folder.InZzz(L"third.jpg")};
}

// Checks the position twice, by pixels on the screen and by the coordinates in the trace. The
// still time of 60 s keeps the first picture up while both are read.
void PictureZeroIsCentredDuringItsStillTime(const Environment& environment) {
  AppFolder folder(environment, "picture_zero_is_centred_during_its_still_time");
  folder.WriteSettings(SaverSettings("bjg", "0", 60000, "", ThreePictures(environment, folder)));
  SaverProcess saver(folder, L"/S");
  WaitForSaverWindow(saver);
  // 1024 x 768: left 512 - 150.5 = 361.5, drawn at 362 (a half to even); top 384 - 100.5 = 283.5,
  // rounded to 284. The picture covers 362..662 and 284..484.
  const ScreenCapture screen = WaitForPixel(512, 384, kRed, 8, kStartTimeoutMs, "the first picture");
  // The time counts from the process's start to the capture that showed the colour, so it includes
  // the wait's own polling.
  if (environment.measure) {
    std::printf("measure: first picture on screen %llu ms after the start\n", GetTickCount64() - saver.StartedAt());
  }
  // The last covered pixel is the first one plus the size less one: 362 + 301 - 1 = 662 and 284 +
  // 201 - 1 = 484. A picture shifted or shrunk by one pixel misses one of these corners.
  CheckPixel(screen, 362, 284, kRed, 8, "top-left corner inside the picture");
  CheckPixel(screen, 662, 284, kRed, 8, "top-right corner inside the picture");
  CheckPixel(screen, 362, 484, kRed, 8, "bottom-left corner inside the picture");
  CheckPixel(screen, 662, 484, kRed, 8, "bottom-right corner inside the picture");
  // One pixel outside each side has to be black. Together with the corners this fixes each edge to
  // the exact pixel, so a picture drawn too large fails as well.
  CheckPixel(screen, 361, 384, kBlack, 8, "just left of the picture");
  CheckPixel(screen, 663, 384, kBlack, 8, "just right of the picture");
  CheckPixel(screen, 512, 283, kBlack, 8, "just above the picture");
  CheckPixel(screen, 512, 485, kBlack, 8, "just below the picture");
  CheckPixel(screen, 5, 5, kBlack, 8, "the screen's corner");

  // The trace is read after the pixels, when the draw has surely happened.
  const std::vector<TraceEntry> trace = saver.Trace();
  int draws = 0;
  for (const TraceEntry& entry : trace) {
    if (entry.Op() != "DrawPicture") continue;
    ++draws;
    // The fields are compared as text. The trace holds x unrounded, 361.5, but y already as the
    // whole number 284, so the two are not expected in the same form.
    Check(entry.Field("x") == "361.5" && entry.Field("y") == "284",
          Expected("DrawPicture", "x 361.5, y 284", "x " + entry.Field("x") + ", y " + entry.Field("y")));
  }
  // Exactly one draw: none would let the loop above pass without checking anything, and a second
  // would mean the picture was drawn again while it stood still.
  Check(draws == 1, Expected("DrawPicture lines during the first still time", "1", std::to_string(draws)));

  // The 10 s sample lies within the 60 s still time, so no change of picture adds to it.
  if (environment.measure) {
    const double before = saver.ProcessorMilliseconds();
    Sleep(10000);
    const double used = saver.ProcessorMilliseconds() - before;
    // 10 s are 10000 ms of one core, so dividing by 100 gives percent: 250 ms used is 2.50%.
    std::printf("measure: still wait, %.0f ms of processor time in 10 s (%.2f%% of one core)\n", used, used / 100.0);
  }
}

void AKeyEndsTheRunAndGivesTheSystemBack(const Environment& environment) {
  AppFolder folder(environment, "a_key_ends_the_run_and_gives_the_system_back");
  folder.WriteSettings(SaverSettings("bjg", "0", 1000, "", ThreePictures(environment, folder)));
  SaverProcess saver(folder, L"/S");
  const HWND window = WaitForSaverWindow(saver);
  // The key waits for the first draw, so that it ends a run that is under way and not one still
  // starting.
  WaitForTraceOp(saver, "DrawPicture", 1, kStartTimeoutMs);
  PressKey(window);
  // The exit code, the window count and the trace's end mean something only once the process is
  // gone, so this check comes first.
  Check(saver.Ended(30000), "the saver still runs 30 s after the key");
  Check(saver.ExitCode() == 0, Expected("exit code", "0", std::to_string(saver.ExitCode())));
  Check(CountWindowsTitled(L"on") == 0,
        Expected("windows titled \"on\" after the run", "0", std::to_string(CountWindowsTitled(L"on"))));

  const std::vector<TraceEntry> trace = saver.Trace();
  // The indices below reach back to n - 5, which would wrap round in an unsigned type if the trace
  // were shorter.
  Check(trace.size() >= 5, Expected("trace lines", "at least 5", std::to_string(trace.size())));
  // The counter logged with the first hiding of the cursor is the base for the check at the end.
  // Without such an entry it stays 0.
  int hidden_counter = 0;
  for (const TraceEntry& entry : trace) {
    if (entry.Op() == "SetCursorShown" && entry.Field("show") == "false") {
      hidden_counter = std::stoi(entry.Field("counter"));
      break;
    }
  }
  const std::size_t n = trace.size();
  const std::string ending = trace[n - 5].Op() + " " + trace[n - 4].Op() + " " + trace[n - 3].Op() + " " +
                             trace[n - 2].Op() + " " + trace[n - 1].Op();
  // This order also vouches for the indices below: once it holds, trace[n - 5] is a Title entry,
  // trace[n - 3] a SetCursorShown entry, and so on, and their fields can be read.
  Check(ending == "Title SetSaverRunning SetCursorShown Unload Exit",
        Expected("the trace's last five ops", "Title SetSaverRunning SetCursorShown Unload Exit", ending));
  Check(trace[n - 5].Field("title") == "xyz", Expected("last title", "xyz", trace[n - 5].Field("title")));
  Check(trace[n - 4].Field("running") == "false", Expected("SetSaverRunning", "false", trace[n - 4].Field("running")));
  // One showing has to undo one hiding: a counter of -1 after the hiding has to end at 0.
  Check(trace[n - 3].Field("counter") == std::to_string(hidden_counter + 1),
        Expected("cursor counter after the run", std::to_string(hidden_counter + 1), trace[n - 3].Field("counter")));
  Check(trace[n - 1].Field("code") == "0", Expected("Exit code", "0", trace[n - 1].Field("code")));
}

void LineSweepLeavesBlackStripesAtThePassSpacing(const Environment& environment) {
  AppFolder folder(environment, "line_sweep_leaves_black_stripes_at_the_pass_spacing");
  // The picture fills the whole 1024 x 768 screen, so black inside it can come only from the
  // sweep's lines.
  folder.WriteBmp(L"full.bmp", 1024, 768, kGreen);
  // A step interval of 60 s holds the screen between the first pass and the second.
  folder.WriteSettings(SaverSettings("bjg", "1", 500, "時間間隔=60000\n線の太さ=6\n線引き回数=7\n停止時間=1000\n",
                                     {folder.InZzz(L"full.bmp")}));
  SaverProcess saver(folder, L"/S");
  WaitForSaverWindow(saver);
  // The first pass is drawn once a Sleep follows its lines.
  std::vector<TraceEntry> trace;
  // The lambda stores each snapshot in the outer trace, so the one that met the condition is still
  // there afterwards. It holds at least one DrawLine, which is why first_line below cannot stay
  // null.
  WaitUntil(
      [&] {
        trace = saver.Trace();
        return !trace.empty() && CountOp(trace, "DrawLine") > 0 && trace.back().Op() == "Sleep";
      },
      kStartTimeoutMs, "the first pass of lines and the step's wait after it");
  const TraceEntry* first_line = nullptr;
  for (const TraceEntry& entry : trace) {
    if (entry.Op() == "DrawLine") {
      first_line = &entry;
      break;
    }
  }
  // The sweep may run either way, so the direction is taken from the trace: equal y at both ends
  // means a horizontal line.
  const bool horizontal = first_line->Field("y1") == first_line->Field("y2");
  // The first pass lies 2^7 = 128 pixels apart, from 0; the lines are 6 pixels wide.
  const auto at = [horizontal](int along, int across) {
    // "along" runs with the line and "across" over the stripes: at(500, 128) is (500, 128) for
    // horizontal lines and (128, 500) for vertical ones.
    return horizontal ? std::pair<int, int>{along, across} : std::pair<int, int>{across, along};
  };
  const auto [wx, wy] = at(500, 128);
  // The trace can be ahead of the screen, so the first stripe is waited for. The limit of 30 s
  // ends well before the second pass, due after 60 s.
  const ScreenCapture screen = WaitForPixel(wx, wy, kBlack, 8, 30000, "the first pass's line at 128");
  // The stripe at 0 is left out because 6 pixels before it is off the screen. The farthest point
  // looked at is 640 + 64 = 704, inside both the width and the height of 768.
  for (int line = 128; line <= 640; line += 128) {
    const auto [x, y] = at(500, line);
    CheckPixel(screen, x, y, kBlack, 8, "on the stripe at " + std::to_string(line));
    // A stripe 6 pixels wide that touches 128 lies within 123 to 133, so 122 and 134 are clear of
    // it however it is aligned.
    const auto [bx, by] = at(500, line - 6);
    CheckPixel(screen, bx, by, kGreen, 8, "6 pixels before the stripe at " + std::to_string(line));
    const auto [ax, ay] = at(500, line + 6);
    CheckPixel(screen, ax, ay, kGreen, 8, "6 pixels after the stripe at " + std::to_string(line));
    const auto [mx, my] = at(500, line + 64);
    CheckPixel(screen, mx, my, kGreen, 8, "halfway to the next stripe after " + std::to_string(line));
  }
}

void APictureThatCannotBeDecodedIsSkipped(const Environment& environment) {
  AppFolder folder(environment, "a_picture_that_cannot_be_decoded_is_skipped");
  // Only the name says JPEG; the content is plain text, so the failure comes from decoding and not
  // from a missing file.
  WriteWholeFile(folder.Zzz() + L"\\broken.jpg", "this is no picture\r\n");
  folder.WriteBmp(L"good.bmp", 200, 100, kGreen);
  folder.WriteSettings(SaverSettings("bjg", "0", 60000, "", {folder.InZzz(L"broken.jpg"), folder.InZzz(L"good.bmp")}));
  SaverProcess saver(folder, L"/S");
  WaitForSaverWindow(saver);
  WaitForPixel(512, 384, kGreen, 8, kStartTimeoutMs, "the picture after the broken one");
  std::string reads;
  for (const TraceEntry& entry : saver.Trace()) {
    // Keeps the file name only, since the folder differs from machine to machine. A path without a
    // backslash stays whole, as npos + 1 is 0.
    if (entry.Op() == "ReadPicture") reads += entry.Field("path").substr(entry.Field("path").rfind('\\') + 1) + ":" + entry.Field("ok") + " ";
  }
  // The whole text has to match, so a second try at the broken file, or a further read during
  // good.bmp's 60 s, fails too.
  Check(reads == "broken.jpg:false good.bmp:true ", Expected("pictures read", "broken.jpg:false good.bmp:true ", reads));
  Check(!saver.Ended(), "the saver ended after the broken picture, exit code " + std::to_string(saver.ExitCode()));
}

// Whether Windows' imaging component itself decodes the file, whatever the saver then makes of it.
bool ImagingComponentDecodes(const std::wstring& path) {
  // Declared before the COM pointers, so it is destroyed after them and they are released while
  // the apartment still exists.
  const win32::ComApartment com;
  win32::ComPtr<IWICImagingFactory> factory;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                              IID_PPV_ARGS(factory.GetAddressOf())))) {
    return false;
  }
  win32::ComPtr<IWICBitmapDecoder> decoder;
  win32::ComPtr<IWICBitmapFrameDecode> frame;
  // The second call runs only if the first succeeded, so decoder is not used while null. Asking
  // for frame 0 shows that the file holds an image, not just a known header.
  return SUCCEEDED(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ,
                                                      WICDecodeMetadataCacheOnDemand, decoder.GetAddressOf())) &&
         SUCCEEDED(decoder->GetFrame(0, frame.GetAddressOf()));
}

void PicturesOfOtherFormatsAreSkippedWhateverTheirNames(const Environment& environment) {
  AppFolder folder(environment, "pictures_of_other_formats_are_skipped_whatever_their_names");
  folder.CopyFixture(environment, L"png-inside.jpg");
  folder.CopyFixture(environment, L"tiff-inside.bmp");
  folder.WriteBmp(L"good.bmp", 200, 100, kGreen);
  // Without this the test could pass for the wrong reason: a file that nothing on the system can
  // decode would be skipped as well.
  for (const wchar_t* name : {L"png-inside.jpg", L"tiff-inside.bmp"}) {
    Check(ImagingComponentDecodes(folder.Zzz() + L"\\" + name),
          "the imaging component cannot decode " + win32::Narrow(name) + ", so the test shows nothing");
  }
  folder.WriteSettings(SaverSettings(
      "bjg", "0", 200, "", {folder.InZzz(L"png-inside.jpg"), folder.InZzz(L"tiff-inside.bmp"), folder.InZzz(L"good.bmp")}));
  SaverProcess saver(folder, L"/S");
  WaitForSaverWindow(saver);
  WaitForTraceOp(saver, "ReadPicture", 3, kStartTimeoutMs);
  std::string reads;
  int counted = 0;
  for (const TraceEntry& entry : saver.Trace()) {
    // With a still time of 200 ms further reads may be logged before the trace is fetched, so only
    // the first three count.
    if (entry.Op() != "ReadPicture" || counted == 3) continue;
    ++counted;
    reads += entry.Field("path").substr(entry.Field("path").rfind('\\') + 1) + ":" + entry.Field("ok") + " ";
  }
  const std::string expected = "png-inside.jpg:false tiff-inside.bmp:false good.bmp:true ";
  Check(reads == expected, Expected("the first three pictures read", expected, reads));
}

// Nothing else here refers to the test functions: a new test needs a constant like these to be
// handed to Registration.
const Registration kPictureZero("picture_zero_is_centred_during_its_still_time", PictureZeroIsCentredDuringItsStillTime);
const Registration kKeyEnds("a_key_ends_the_run_and_gives_the_system_back", AKeyEndsTheRunAndGivesTheSystemBack);
const Registration kLineSweep("line_sweep_leaves_black_stripes_at_the_pass_spacing", LineSweepLeavesBlackStripesAtThePassSpacing);
const Registration kBroken("a_picture_that_cannot_be_decoded_is_skipped", APictureThatCannotBeDecodedIsSkipped);
const Registration kOtherFormats("pictures_of_other_formats_are_skipped_whatever_their_names",
                                 PicturesOfOtherFormatsAreSkippedWhateverTheirNames);

}  // namespace
}  // namespace velmo::e2e
