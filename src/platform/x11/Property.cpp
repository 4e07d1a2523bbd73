/*
 * Wraps xcb property reads so callers get 32-bit values without checking the reply themselves:
 * askProperty sends the request, and once its reply is fetched, values32 and value32 turn it into
 * a vector or one value, empty when the reply is null or of another type or format.
 */
#include "platform/x11/Property.h"

#include <cstring>

namespace kuzo {

xcb_get_property_cookie_t askProperty(xcb_connection_t* conn, xcb_window_t window, xcb_atom_t property,
                                      xcb_atom_t type, std::uint32_t count) {
    // Offset 0, and a length counted in 32-bit units, so up to count values come back; delete is
    // 0, so the read leaves the property in place.
    return xcb_get_property(conn, 0, window, property, type, 0, count);
}

bool hasValues32(const xcb_get_property_reply_t* reply, xcb_atom_t type) {
    return reply && reply->type == type && reply->format == 32;
}

std::vector<std::uint32_t> values32(const xcb_get_property_reply_t* reply, xcb_atom_t type) {
    if (!hasValues32(reply, type)) return {};
    // The byte length bounds the copy even if value_len disagreed with it.
    auto bytes = static_cast<std::size_t>(xcb_get_property_value_length(reply));
    // A trailing part of a word is dropped: 10 bytes give two values.
    std::vector<std::uint32_t> values(bytes / sizeof(std::uint32_t));
    if (!values.empty()) {
        std::memcpy(values.data(), xcb_get_property_value(reply), values.size() * sizeof(std::uint32_t));
    }
    return values;
}

std::optional<std::uint32_t> value32(const xcb_get_property_reply_t* reply, xcb_atom_t type) {
    auto values = values32(reply, type);
    if (values.empty()) return std::nullopt;
    return values.front();
}

}  // namespace kuzo
