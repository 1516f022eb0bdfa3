// The contact address the about box shows, set when the program is built.
#pragma once

#ifndef VELMO_CONTACT_ADDRESS
#error "the build sets VELMO_CONTACT_ADDRESS"
#endif

namespace velmo {

inline constexpr const char* kContactAddress = VELMO_CONTACT_ADDRESS;

}  // namespace velmo
