// The simulated desktop's code page 932 codec, opened once for the whole fuzzing run.
#pragma once

#include "platform/sim/files/sim_cp932_codec.h"

namespace velmo::fuzz {

inline Cp932Codec& Codec() {
  static sim::IconvCp932Codec codec;
  return codec;
}

}  // namespace velmo::fuzz
