// Settings writes, traced with their results.
#include "trace/traced_settings.h"

namespace velmo {

TraceLine TracedSettings::WriteLine(std::string_view section, std::string_view key,
                                    std::string_view text) {
  TraceLine line = tracer_.Line("WriteSetting");
  line.Field("section", section).Field("key", key).Field("value", text);
  return line;
}

bool TracedSettings::WriteSetting(std::string_view section, std::string_view key,
                                  std::string_view text) {
  const bool ok = inner_->WriteSetting(section, key, text);
  if (in_group_) {
    pending_.push_back(WriteLine(section, key, text));
  } else {
    tracer_.Emit(WriteLine(section, key, text).Field("ok", ok));
  }
  return ok;
}

void TracedSettings::BeginWriteGroup() {
  in_group_ = true;
  inner_->BeginWriteGroup();
}

bool TracedSettings::CommitWriteGroup() {
  const bool ok = inner_->CommitWriteGroup();
  for (TraceLine& line : pending_) tracer_.Emit(line.Field("ok", ok));
  pending_.clear();
  in_group_ = false;
  return ok;
}

}  // namespace velmo
