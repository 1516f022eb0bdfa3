// What a failure's message needs to know of the session on Windows: whether the system secures
// the screen saver, the lock itself, and whether the program runs on the user's desktop.
#pragma once

namespace velmo::win32 {

// SPI_GETSCREENSAVESECURE, else the string value ScreenSaverIsSecure of the group policy, then
// of the user's "Control Panel\Desktop".
bool ReadSaverIsSecure();
// LockWorkStation. Its failure is not reported: the message that follows is what the user must
// still see, and the program ends after it, when Windows locks a secured session itself.
void LockSession();
// Whether the thread's desktop is the signed-in user's "Default" one.
bool OnUsersDesktop();

}  // namespace velmo::win32
