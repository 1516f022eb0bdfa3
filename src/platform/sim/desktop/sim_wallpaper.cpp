// The simulated registry, wallpaper and open-file dialog.
#include "platform/sim/desktop/sim_wallpaper.h"

#include <algorithm>

#include "core/failure.h"
#include "core/text.h"

namespace velmo::sim {
namespace {

constexpr const char* kDesktopKey = "Control Panel\\Desktop";
// OFN_NOCHANGEDIR: the dialog puts the current folder back where it was.
constexpr unsigned kKeepCurrentFolder = 0x8;

// The key of that root and path in the list, const or not as the list is.
template <typename Keys>
auto FindKeyIn(Keys& keys, RegistryRoot root, const std::string& key_path) -> decltype(&keys.front()) {
  for (auto& key : keys) {
    if (key.root == root && EqualsIgnoringCase(key.path, key_path)) return &key;
  }
  return nullptr;
}

}  // namespace

SimRegistry::SimRegistry(SimDesktop& desktop) {
  if (!desktop.Options().registry_without_desktop_key) {
    keys_.push_back(Key{RegistryRoot::kCurrentUser, kDesktopKey, {}});
  }
}

std::optional<int> SimRegistry::WriteStringValue(RegistryRoot root, const std::string& key_path,
                                                 const std::string& name, const std::string& text) {
  Key* key = FindKeyIn(keys_, root, key_path);
  if (key == nullptr) return std::nullopt;
  RegistryValue value{kRegistryStringType, codec_.ToCp932(text) + '\0'};
  const auto count = static_cast<int>(value.bytes.size());
  const auto held = std::find_if(key->values.begin(), key->values.end(),
                                 [&](const NamedValue& named) { return EqualsIgnoringCase(named.name, name); });
  if (held == key->values.end()) {
    key->values.push_back(NamedValue{name, std::move(value)});
  } else {
    held->value = std::move(value);
  }
  return count;
}

std::optional<RegistryValue> SimRegistry::Value(RegistryRoot root, const std::string& key_path,
                                                const std::string& name) const {
  const Key* key = FindKeyIn(keys_, root, key_path);
  if (key == nullptr) return std::nullopt;
  for (const NamedValue& named : key->values) {
    if (EqualsIgnoringCase(named.name, name)) return named.value;
  }
  return std::nullopt;
}

std::string SimOpenFileDialog::ShowOpenDialog(const OpenFileRequest& request) {
  requests_.push_back(request);
  const std::optional<std::string> answer = TakeLatestAnswer();
  if (!answer) return "";
  if ((request.flags & kKeepCurrentFolder) == 0) EnterFolderOf(*answer);
  return *answer;
}

std::optional<std::string> SimOpenFileDialog::TakeLatestAnswer() {
  // An answer superseded by a later one before any dialog asked for it is dropped with it.
  std::optional<std::string> answer;
  if (!desktop_.open_file_answers.empty()) answer = desktop_.open_file_answers.back().text;
  desktop_.open_file_answers.clear();
  // Answers whose time has come but that the event pump has not reached yet: it is still
  // dispatching the action that opened this dialog, one that came before them.
  std::deque<ScriptAction>& script = desktop_.script;
  for (auto action = script.begin(); action != script.end() && action->at_ms <= desktop_.Now();) {
    if (action->verb == ScriptVerb::kAnswerOpen) {
      answer = action->text;
      action = script.erase(action);
    } else {
      ++action;
    }
  }
  return answer;
}

void SimOpenFileDialog::EnterFolderOf(const std::string& file_path) {
  const std::size_t cut = file_path.find_last_of("\\/");
  BrowsingPort* browsing = desktop_.browsing;
  if (browsing == nullptr || cut == std::string::npos || file_path.size() < 2 || file_path[1] != ':') return;
  try {
    browsing->ChangeFolder(file_path.substr(0, cut + 1));
    browsing->ChangeDrive(file_path[0]);
  } catch (const Failure&) {
    // A scripted answer may name a folder that does not exist; the system's dialog only ever
    // changes to a folder it has shown, so the current folder stays where it was.
  }
}

}  // namespace velmo::sim
