// Trace decorators of the settings dialog's window and of the wallpaper changer's system calls.
#pragma once

#include "dialog/dialog_window_port.h"
#include "trace/tracer.h"
#include "wallpaper/wallpaper_ports.h"

namespace velmo {

class TracedDialogWindowPort : public DialogWindowPort {
 public:
  TracedDialogWindowPort(DialogWindowPort& inner, Tracer& tracer) : inner_(inner), tracer_(tracer) {}
  void Create(const DialogForm& form, DialogEvents& events) override;
  void Refresh(const DialogControl& control) override { inner_.Refresh(control); }
  void SetCaption(const std::string& caption) override;
  void Place(int left_twips, int top_twips) override { inner_.Place(left_twips, top_twips); }
  void Show() override;
  void Unload() override;
  int TextWidthTwips(const std::string& text) override { return inner_.TextWidthTwips(text); }
  int TwipsPerPixelX() override { return inner_.TwipsPerPixelX(); }
  void SetHorizontalExtent(const std::string& list, int pixels) override;

 private:
  DialogWindowPort& inner_;
  Tracer& tracer_;
  std::string caption_;
};

class TracedRegistryPort : public RegistryPort {
 public:
  TracedRegistryPort(RegistryPort& inner, Tracer& tracer) : inner_(inner), tracer_(tracer) {}
  std::optional<int> WriteStringValue(RegistryRoot root, const std::string& key_path, const std::string& name,
                                      const std::string& text) override;

 private:
  RegistryPort& inner_;
  Tracer& tracer_;
};

class TracedDesktopPort : public DesktopPort {
 public:
  TracedDesktopPort(DesktopPort& inner, Tracer& tracer) : inner_(inner), tracer_(tracer) {}
  void SetDesktopWallpaper(const std::string& path) override;

 private:
  DesktopPort& inner_;
  Tracer& tracer_;
};

}  // namespace velmo
