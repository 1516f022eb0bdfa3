// The system services that start-up, the saver and the dialog share: screen size, cursor
// display counter, the screen-saver-running flag, message boxes, and what a failure's message
// needs to know of the session it shows on.
#pragma once

#include <string>

namespace velmo {

struct TwipsSize {
  int width = 0;
  int height = 0;
};

enum class MessageIcon { kNone, kError };

class SystemServices {
 public:
  virtual ~SystemServices() = default;
  // The primary screen's size in twips.
  virtual TwipsSize ScreenTwips() = 0;
  // Raises (true) or lowers (false) the cursor display counter by one; gives the counter after it.
  virtual int SetCursorShown(bool show) = 0;
  // Tells the system that a screen saver starts or stops running; the result is ignored.
  virtual void SetSaverRunning(bool running) = 0;
  // A modal box with one OK button; lines of text are joined by CR LF. Returns when closed.
  virtual void ShowMessage(const std::string& text, MessageIcon icon) = 0;
  // Whether the system locks the session when a screen saver ends (the screen saver's "On
  // resume, display logon screen").
  virtual bool SaverIsSecure() = 0;
  // Locks the session now; a lock that fails changes nothing else.
  virtual void LockSession() = 0;
  // False on a desktop other than the signed-in user's own (the logon screen's), where no box
  // or window of the program reaches a user.
  virtual bool OnUsersDesktop() = 0;
};

}  // namespace velmo
