// The Windows platform's own parts, run in the driver's process: code page 932 conversion as
// the simulated desktop does it, the settings file's atomic replacement (also while another
// program holds the file), and the program's folder and arguments from its path.
#include <windows.h>

#include "e2e/app_folder.h"
#include "e2e/file_hold.h"
#include "platform/win32/files/cp932_codec.h"
#include "platform/win32/files/settings_file_access.h"
#include "platform/win32/system/startup_environment.h"
#include "platform/win32/system/wide_text.h"
#include "support/cp932_name_cases.h"

namespace velmo::e2e {
namespace {

// Writes each byte as two hex digits and a blank: 0x95 gives 9 and 5, so "95 ". The loop variable
// has to be unsigned, as a signed char above 0x7F would give a negative index.
std::string Hex(const std::string& bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (const unsigned char c : bytes) {
    text += kDigits[c >> 4];
    text += kDigits[c & 15];
    text += ' ';
  }
  return text;
}

// The texts are std::string and not const char*, so that a case can hold a NUL byte. "what" names
// the case in the failure message.
struct ConversionCase {
  const char* what;
  std::string from;
  std::string expected;
};

void CodePage932ConvertsAsTheSimulatedDesktop(const Environment&) {
  win32::Win32Cp932Codec codec;
  // What cannot be converted becomes one question mark per character: a character outside the
  // 16-bit range gives one and not two, and so does a UTF-8 sequence cut short after two bytes.
  // The letter é must not turn into a plain e. The second byte of ソ is 0x5C, the backslash, and
  // has to stay part of the character. Literals such as "a\xFF" "b" are split because the hex
  // escape would take in the b.
  const ConversionCase to_cp932[] = {
      {"section name", "壁紙", "\x95\xC7\x8E\x86"},
      {"trail byte 0x5C", "C:\\ソ\\", "C:\\\x83\\\\"},
      {"half-width katakana", "ｱ", "\xB1"},
      {"character without a form", "a😀b", "a?b"},
      {"two characters without a form", "😀𠮷", "??"},
      {"no best fit", "é", "?"},
      {"invalid utf-8 byte", "a\xFF" "b", "a?b"},
      {"utf-8 character cut short", "a\xE3\x81" "b", "a?b"},
      {"NUL kept", std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const ConversionCase& c : to_cp932) {
    const std::string got = codec.ToCp932(c.from);
    Check(got == c.expected, Expected(std::string("to code page 932, ") + c.what, Hex(c.expected), Hex(got)));
  }
  for (const testing::Cp932NameCase& c : testing::kCp932NameCases) {
    // The character stands inside a file name, so a conversion that swallows or changes its
    // neighbours fails as well.
    const std::string got = codec.ToCp932(std::string("n") + c.character + ".bmp");
    const std::string expected = std::string("n") + c.bytes + ".bmp";
    Check(got == expected, Expected(std::string("to code page 932, ") + c.what, Hex(expected), Hex(got)));
  }
  // This way round an invalid byte ends the text instead of becoming a question mark: what came
  // before it is kept and the rest dropped, so "ab", 0x80, "cd" gives "ab", and an invalid first
  // byte gives an empty string.
  const ConversionCase from_cp932[] = {
      {"section name", "\x95\xC7\x8E\x86", "壁紙"},
      {"trail byte 0x5C", "C:\\\x83\\\\", "C:\\ソ\\"},
      {"half-width katakana", "\xB1", "ｱ"},
      {"invalid single byte", "ab\x80" "cd", "ab"},
      {"invalid trail byte", "ab\x95\x20" "cd", "ab"},
      {"lone lead byte at the end", "ab\x95", "ab"},
      {"invalid first byte", "\xFF" "abc", ""},
  };
  for (const ConversionCase& c : from_cp932) {
    const std::string got = codec.FromCp932(c.from);
    // The result is UTF-8 here, so the message shows it as it is and not in hex.
    Check(got == c.expected, Expected(std::string("from code page 932, ") + c.what, c.expected, got));
  }
}

// The steps build on one another: the file made first is replaced, then made read-only, and its
// content from the second step is what the refused replacement must leave.
void SettingsReplacementKeepsReadOnlyFilesAndMissingFolders(const Environment& environment) {
  AppFolder folder(environment, "settings_replacement_keeps_read_only_files_and_missing_folders");
  win32::Win32FileAccess files;
  const std::wstring file = folder.Zzz() + L"\\Velmo5.ini";
  // Win32FileAccess takes narrow paths, the helpers and Windows calls here wide ones, so both
  // forms of the same path are kept.
  const std::string path = win32::Narrow(file);

  Check(files.ReplaceAtomically(path, "[a]\r\nb=1\r\n"), "a new file in an existing folder was not written");
  Check(ReadWholeFile(file) == "[a]\r\nb=1\r\n", Expected("the new file", "[a] b=1", ReadWholeFile(file)));
  const std::optional<FileStamp> first = files.Stamp(path);
  Check(first.has_value(), "no stamp of a file that exists");

  // The new text is one byte longer than the old, so the file changes in size and not only in
  // time, which may be too coarse for two writes this close.
  Check(files.ReplaceAtomically(path, "[a]\r\nb=22\r\n"), "an existing file was not replaced");
  const std::optional<FileContent> read = files.Read(path);
  Check(read.has_value() && read->bytes == "[a]\r\nb=22\r\n", "the replaced file does not hold the new bytes");
  Check(!(read->stamp == *first), "the stamp did not change when the file did");

  SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY);
  const bool replaced_read_only = files.ReplaceAtomically(path, "lost");
  // The attribute is taken off before the result is checked, so a failure does not leave a
  // read-only file in the test's folder.
  SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
  Check(!replaced_read_only, "a read-only file was replaced");
  Check(ReadWholeFile(file) == "[a]\r\nb=22\r\n", "a refused replacement changed the file");

  const std::string in_missing_folder = win32::Narrow(folder.Path() + L"\\nowhere\\Velmo5.ini");
  Check(!files.ReplaceAtomically(in_missing_folder, "x"), "a file in a missing folder was written");
  // The replacement must fail without creating the folder on the way; INVALID_FILE_ATTRIBUTES
  // means that nothing exists at that path.
  Check(GetFileAttributesW((folder.Path() + L"\\nowhere").c_str()) == INVALID_FILE_ATTRIBUTES,
        "the missing folder was made");
  Check(!files.Read(in_missing_folder).has_value() && !files.Stamp(in_missing_folder).has_value(),
        "a file in a missing folder reads as present");

  // Looked for last, so it covers the successful replacements and the one refused for the
  // read-only file.
  Check(!TemporaryFileIn(folder.Zzz()), "a temporary file was left in the folder");
}

void TheProgramFolderIsItsLongFormOrThePathAsGiven(const Environment& environment) {
  // The folder's name has blanks and is far longer than 8.3 allows, so its short form, where there
  // is one, differs from the path expected back.
  AppFolder folder(environment, "the program folder is its long form or the path as given");
  wchar_t short_program[MAX_PATH] = {};
  const DWORD length = GetShortPathNameW(folder.Program().c_str(), short_program, MAX_PATH);
  // GetShortPathNameW returns 0 on failure and the size it needs when the buffer is too small, so
  // only a length between 0 and MAX_PATH means that short_program was filled.
  Check(length > 0 && length < MAX_PATH, "no short form of " + win32::Narrow(folder.Program()));
  const std::wstring from_short = win32::ApplicationFolderOf(short_program);
  Check(from_short == folder.Path(), Expected("the folder of " + win32::Narrow(short_program),
                                              win32::Narrow(folder.Path()), win32::Narrow(from_short)));

  // GetLongPathNameW and GetShortPathNameW fail on a path they cannot follow; the path then
  // stands as given, as it does for a folder the user may not list.
  const std::wstring unknown = folder.Path() + L"\\not there\\VELMO~1.SCR";
  // Only the last part is cut off; "not there" does not exist, so no long form can be found for
  // the rest.
  const std::wstring from_unknown = win32::ApplicationFolderOf(unknown);
  Check(from_unknown == folder.Path() + L"\\not there",
        Expected("the folder of " + win32::Narrow(unknown), win32::Narrow(folder.Path()) + "\\not there",
                 win32::Narrow(from_unknown)));
  // The path is unquoted and has blanks, so cutting at a blank would leave part of it among the
  // arguments. Passing the path itself tells where they begin.
  const std::wstring arguments = win32::ArgumentsAfterProgramPath(unknown + L" /S", unknown);
  Check(arguments == L"/S", Expected("the arguments after " + win32::Narrow(unknown), "/S", win32::Narrow(arguments)));
}

// The attempts write different values, b=2 and b=3 over b=1, so the content read afterwards tells
// which of them got through.
void SettingsReplacementWaitsForAFileHeldForAMoment(const Environment& environment) {
  AppFolder folder(environment, "settings_replacement_waits_for_a_file_held_for_a_moment");
  win32::Win32FileAccess files;
  const std::wstring file = folder.Zzz() + L"\\Velmo5.ini";
  const std::string path = win32::Narrow(file);
  WriteWholeFile(file, "[a]\r\nb=1\r\n");

  // Held for the whole replacement: it fails, and the file stays as it was.
  {
    // The block limits the hold to this one attempt, so it does not reach into the timed hold
    // below.
    const FileHold hold(file);
    Check(!files.ReplaceAtomically(path, "[a]\r\nb=2\r\n"),
          "the file was replaced while another program held it without sharing its deletion");
  }
  Check(ReadWholeFile(file) == "[a]\r\nb=1\r\n", Expected("the held file", "[a] b=1", ReadWholeFile(file)));
  Check(!TemporaryFileIn(folder.Zzz()), "a temporary file was left after the failed replacement");

  // Held for 100 ms from the start: the replacement waits and then succeeds.
  {
    FileHold hold(file);
    // Called right before the replacement, so that the first try still meets the held file. A
    // longer delay tests how long ReplaceAtomically goes on waiting.
    hold.LetGoAfter(100);
    Check(files.ReplaceAtomically(path, "[a]\r\nb=3\r\n"), "the file held for 100 ms was not replaced");
  }
  Check(ReadWholeFile(file) == "[a]\r\nb=3\r\n", Expected("the file held for 100 ms", "[a] b=3", ReadWholeFile(file)));
  // A replacement that had to wait must clean up just as the failed one did.
  Check(!TemporaryFileIn(folder.Zzz()), "a temporary file was left after the replacement");
}

// The names repeat the functions' names in lower case; a test is handed over only through its
// constant here.
const Registration kCodec("code_page_932_converts_as_the_simulated_desktop", CodePage932ConvertsAsTheSimulatedDesktop);
const Registration kReplace("settings_replacement_keeps_read_only_files_and_missing_folders",
                            SettingsReplacementKeepsReadOnlyFilesAndMissingFolders);
const Registration kHeld("settings_replacement_waits_for_a_file_held_for_a_moment",
                         SettingsReplacementWaitsForAFileHeldForAMoment);
const Registration kProgramFolder("the_program_folder_is_its_long_form_or_the_path_as_given",
                                  TheProgramFolderIsItsLongFormOrThePathAsGiven);

}  // namespace
}  // namespace velmo::e2e
