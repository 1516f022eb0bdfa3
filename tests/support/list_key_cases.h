// Characters typed into the settings dialog's folder list and drive list, one after another in one
// dialog: the dialog's key handler acts on the item that was current when the key came, and only
// then does the list move to the next item starting with the character, wrapping at its end, as
// Windows' lists do. Both platforms run these steps on the same folders and must end each in the
// same place.
#pragma once

namespace velmo::testing {

// The folders below the one the dialog starts in.
inline constexpr const char* kListKeyFolders[] = {
    "apple",       "avocado", "banana",          "banana\\alpha", "banana\\alpha\\ant", "banana\\alpha\\art",
    "banana\\beta", "cherry",  "cherry\\Pictures",
};

struct ListKeyStep {
  const char* what;
  const char* list;           // "lstDir" or "Drive1"
  const char* choose;         // the item chosen before the key, or nullptr to leave the list as it is
  char character;
  const char* folder_after;   // the folder text: below the starting folder, or a drive's root ("C:\")
  bool from_root;             // whether folder_after is a drive's root
  const char* current_after;  // the list's current item after the key; nullptr for none
};

inline constexpr ListKeyStep kListKeySteps[] = {
    {"a letter enters the folder chosen before it, then moves to the first folder of that letter there", "lstDir",
     "banana", 'a', "banana\\", false, "alpha"},
    {"the folder the letter moved to is the one the next letter enters", "lstDir", nullptr, 'a', "banana\\alpha\\",
     false, "ant"},
    {"a letter that starts no folder leaves the list without a current item", "lstDir", "..", 'q', "banana\\", false,
     nullptr},
    {"a full stop enters the parent, then moves on from the first item to ..", "lstDir", "..", '.', "", false, ".."},
    {"a small letter finds a folder whose name starts with the capital", "lstDir", "cherry", 'p', "cherry\\", false,
     "Pictures"},
    {"a capital finds a folder whose name starts with the small letter", "lstDir", "..", 'B', "", false, "banana"},
    {"a letter in the drive list enters the drive shown's root, then moves to the drive of that letter", "Drive1",
     nullptr, 'z', "Z:\\", true, "z:"},
    {"the drive list wraps to its top for a letter before the drive shown", "Drive1", nullptr, 'c', "C:\\", true, "c:"},
    {"a letter that starts no drive leaves the drive shown", "Drive1", nullptr, 'q', "C:\\", true, "c:"},
    {"a capital finds the drive of that letter", "Drive1", nullptr, 'Z', "Z:\\", true, "z:"},
};

}  // namespace velmo::testing
