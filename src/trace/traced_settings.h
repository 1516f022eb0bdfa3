// Trace decorator of the settings: every write with its result. Writes inside a group are
// traced when the group is committed, each with the commit's result, since only then does the
// program know whether they reached the disk.
#pragma once

#include <memory>
#include <vector>

#include "settings/settings.h"
#include "trace/tracer.h"

namespace velmo {

class TracedSettings : public Settings {
 public:
  TracedSettings(std::unique_ptr<Settings> inner, Tracer& tracer)
      : inner_(std::move(inner)), tracer_(tracer) {}
  std::string ReadSetting(std::string_view section, std::string_view key,
                          std::string_view default_value) override {
    return inner_->ReadSetting(section, key, default_value);
  }
  bool WriteSetting(std::string_view section, std::string_view key, std::string_view text) override;
  void BeginWriteGroup() override;
  bool CommitWriteGroup() override;
  bool HoldsExactly(std::string_view text) override { return inner_->HoldsExactly(text); }

 private:
  TraceLine WriteLine(std::string_view section, std::string_view key, std::string_view text);

  std::unique_ptr<Settings> inner_;
  Tracer& tracer_;
  bool in_group_ = false;
  std::vector<TraceLine> pending_;
};

class TracedSettingsOpener : public SettingsOpener {
 public:
  TracedSettingsOpener(SettingsOpener& inner, Tracer& tracer) : inner_(inner), tracer_(tracer) {}
  std::unique_ptr<Settings> Open(const std::string& file_path) override {
    return std::make_unique<TracedSettings>(inner_.Open(file_path), tracer_);
  }

 private:
  SettingsOpener& inner_;
  Tracer& tracer_;
};

}  // namespace velmo
