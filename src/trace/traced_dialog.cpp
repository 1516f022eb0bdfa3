// The settings dialog's window and the wallpaper calls, traced as they are made.
#include "trace/traced_dialog.h"

namespace velmo {
namespace {

const char* RootName(RegistryRoot root) {
  switch (root) {
    case RegistryRoot::kCurrentUser:
      return "HKEY_CURRENT_USER";
  }
  return "";
}

}  // namespace

void TracedDialogWindowPort::Create(const DialogForm& form, DialogEvents& events) {
  caption_ = form.caption;
  inner_.Create(form, events);
}

void TracedDialogWindowPort::SetCaption(const std::string& caption) {
  tracer_.Emit(tracer_.Line("Title").Field("window", "frmSet").Field("title", caption));
  caption_ = caption;
  inner_.SetCaption(caption);
}

void TracedDialogWindowPort::Show() {
  tracer_.Emit(tracer_.Line("Show").Field("window", "frmSet").Field("title", caption_));
  inner_.Show();
}

void TracedDialogWindowPort::Unload() {
  tracer_.Emit(tracer_.Line("Unload").Field("window", "frmSet"));
  inner_.Unload();
}

void TracedDialogWindowPort::SetHorizontalExtent(const std::string& list, int pixels) {
  tracer_.Emit(tracer_.Line("HorizontalExtent").Field("pixels", pixels));
  inner_.SetHorizontalExtent(list, pixels);
}

std::optional<int> TracedRegistryPort::WriteStringValue(RegistryRoot root, const std::string& key_path,
                                                        const std::string& name, const std::string& text) {
  const std::optional<int> bytes = inner_.WriteStringValue(root, key_path, name, text);
  TraceLine line = tracer_.Line("WriteRegValue");
  line.Field("root", RootName(root))
      .Field("key", key_path)
      .Field("name", name)
      .Field("value", text);
  // A key that could not be opened wrote nothing.
  if (bytes) {
    line.Field("bytes", *bytes);
  } else {
    line.RawField("bytes", "null");
  }
  tracer_.Emit(line);
  return bytes;
}

void TracedDesktopPort::SetDesktopWallpaper(const std::string& path) {
  tracer_.Emit(tracer_.Line("SetWallpaper").Field("path", path));
  inner_.SetDesktopWallpaper(path);
}

}  // namespace velmo
