// The two ways start-up hands a run over: to the slideshow once the saver window is shown, or to
// the settings dialog. Start-up calls them; the saver and the dialog realise them.
#pragma once

namespace velmo {

// The slideshow engine, entered once the saver window is shown.
class SlideshowEntry {
 public:
  virtual ~SlideshowEntry() = default;
  virtual void SlideshowLoop() = 0;
};

// Opens the settings dialog without waiting for it to close.
class SettingsDialogEntry {
 public:
  virtual ~SettingsDialogEntry() = default;
  virtual void OpenSettingsDialog() = 0;
};

}  // namespace velmo
