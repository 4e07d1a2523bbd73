#pragma once
// Reading 32-bit window properties from xcb replies that may be null or carry
// a type or format other than the one asked for.
#include <xcb/xcb.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace kuzo {

// Asks for up to `count` 32-bit values of `property` on `window`.
xcb_get_property_cookie_t askProperty(xcb_connection_t* conn, xcb_window_t window, xcb_atom_t property,
                                      xcb_atom_t type, std::uint32_t count);

// True when the property is there as 32-bit data of `type`, even with no
// values (an empty window list is still a list).
bool hasValues32(const xcb_get_property_reply_t* reply, xcb_atom_t type);

// The values, or empty when the property is missing or is not 32-bit data
// of `type`.
std::vector<std::uint32_t> values32(const xcb_get_property_reply_t* reply, xcb_atom_t type);

// The first value, under the same conditions.
std::optional<std::uint32_t> value32(const xcb_get_property_reply_t* reply, xcb_atom_t type);

}  // namespace kuzo
