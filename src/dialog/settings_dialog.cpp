// The settings dialog's life and the dispatch of what the user does to its handlers.
#include "dialog/settings_dialog.h"

#include "core/failure.h"

namespace velmo {

void SettingsDialog::OpenSettingsDialog() {
  form_ = DialogForm();
  file_list_folder_.clear();
  file_list_patterns_ = "*.*";
  platform_.window.Create(form_, *this);
  created_ = true;
  try {
    FormLoad();
  } catch (const Failure&) {
    platform_.window.Unload();
    created_ = false;
    throw;
  }
  platform_.window.Show();
  open_ = true;
}

void SettingsDialog::Clicked(const std::string& control) {
  if (!form_.Has(control)) return;
  if (form_[control].kind == ControlKind::kOption) {
    ClickOption(control);
  } else if (control == "cmdSAVE") {
    SaveClick();
  } else if (control == "cmdRESET") {
    ResetClick();
  } else if (control == "cmdJOHO") {
    AboutClick();
  } else if (control == "cmdOK") {
    OkClick();
  } else if (control == "cmdToroku") {
    RegisterWallpaperClick();
  } else if (control == "cmdSakujo") {
    DeleteWallpaperClick();
  }
}

void SettingsDialog::TextChanged(const std::string& control, const std::string& text) {
  if (!form_.Has(control) || form_[control].kind != ControlKind::kTextBox) return;
  form_[control].text = text;
}

void SettingsDialog::ItemSelected(const std::string& control, int index) {
  if (!form_.Has(control)) return;
  DialogControl& list = form_[control];
  if (index < 0 || index >= static_cast<int>(list.items.size())) return;
  list.index = index;
  if (list.multiple_selection) {
    list.selected.resize(list.items.size(), false);
    list.selected[static_cast<std::size_t>(index)] = !list.selected[static_cast<std::size_t>(index)];
  }
  if (list.kind == ControlKind::kDropDownList) list.text = list.items[static_cast<std::size_t>(index)];
  Refresh(control);
  if (control == "Drive1") Drive1Change();
}

void SettingsDialog::DoubleClicked(const std::string& control, int index) {
  if (control != "lstDir") return;
  DialogControl& list = form_[control];
  if (index >= 0 && index < static_cast<int>(list.items.size())) list.index = index;
  DirectoryChosen();
}

void SettingsDialog::KeyPressed(const std::string& control, int char_code) {
  if (control == "Drive1") {
    Drive1Change();
  } else if (control == "lstDir") {
    DirectoryChosen();
  } else if (control == "lstKabe" && char_code == 46) {
    DeleteWallpaperClick();
  }
}

void SettingsDialog::CloseBox() {
  // The close box unloads the dialog without OK's steps; with no window of its own left, the
  // program ends.
  platform_.window.Unload();
  created_ = false;
  open_ = false;
}

void SettingsDialog::Refresh(const std::string& control) {
  if (created_) platform_.window.Refresh(form_[control]);
}

void SettingsDialog::SetText(const std::string& control, const std::string& text) {
  form_[control].text = text;
  Refresh(control);
}

void SettingsDialog::SetVisible(const std::string& control, bool visible) {
  form_[control].visible = visible;
  Refresh(control);
}

void SettingsDialog::SetItems(const std::string& control, std::vector<std::string> items, int index) {
  DialogControl& list = form_[control];
  list.items = std::move(items);
  list.index = index;
  list.selected.assign(list.items.size(), false);
  Refresh(control);
}

void SettingsDialog::SelectOption(const std::string& option) {
  if (Selected(option)) return;
  ClickOption(option);
}

void SettingsDialog::ClickOption(const std::string& option) {
  const std::string& frame = form_[option].frame;
  for (const DialogControl& control : form_.Controls()) {
    if (control.kind == ControlKind::kOption && control.frame == frame && control.value &&
        control.name != option) {
      form_[control.name].value = false;
      Refresh(control.name);
    }
  }
  form_[option].value = true;
  Refresh(option);
  RunOptionHandler(option);
}

void SettingsDialog::RunOptionHandler(const std::string& option) {
  if (option == "Option1") {
    Option1Click();
  } else if (option == "Option2") {
    Option2Click();
  } else if (option == "Option3" || option == "Option4" || option == "Option5" || option == "Option6" ||
             option == "optMov") {
    CheckDir();
  } else if (option == "OptKabeOn") {
    SetVisible("lstKabe", true);
  } else if (option == "OptKabeOff") {
    SetVisible("lstKabe", false);
  }
}

void SettingsDialog::ShowMessage(const std::string& text) {
  program_.Platform().system.ShowMessage(text, MessageIcon::kNone);
}

}  // namespace velmo
