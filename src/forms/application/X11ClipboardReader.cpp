#include "X11ClipboardReader.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

// xcb hands over replies and events as malloc'ed memory that the caller must free, so Reply holds
// both.
struct FreeReply
{
    void operator()(void* Reply) const { std::free(Reply); }
};
template <class T> using Reply = std::unique_ptr<T, FreeReply>;

struct Disconnect
{
    void operator()(xcb_connection_t* Connection) const { xcb_disconnect(Connection); }
};

xcb_atom_t Atom(xcb_connection_t* Connection, const char* Name)
{
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        Connection,
        xcb_intern_atom(Connection, 0, static_cast<std::uint16_t>(std::strlen(Name)), Name),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The next event that Wanted takes, or none once Deadline has passed or the connection broke;
// the events before it are dropped.
template <class Wanted>
Reply<xcb_generic_event_t> WaitFor(xcb_connection_t* Connection, Clock::time_point Deadline,
                                   Wanted&& IsWanted)
{
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(Connection)) {
            Reply<xcb_generic_event_t> owned(event);
            if (IsWanted(*event))
                return owned;
        }
        if (xcb_connection_has_error(Connection))
            return nullptr;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - Clock::now());
        if (left.count() <= 0)
            return nullptr;
        pollfd socket{xcb_get_file_descriptor(Connection), POLLIN, 0};
        ::poll(&socket, 1, static_cast<int>(left.count()) + 1);
    }
}

// The event's kind, without the bit that marks one sent by another client.
int Kind(const xcb_generic_event_t& Event)
{
    // The owner delivers SelectionNotify through SendEvent, which sets the top bit: 31 arrives as
    // 159, and unmasked it would match nothing in Advance.
    return Event.response_type & 0x7f;
}

} // namespace

std::optional<TClipboardRead> X11ClipboardReader::Read(std::string& Text, std::size_t& Size)
{
    Text.clear();
    Size = 0;
    const std::unique_ptr<xcb_connection_t, Disconnect> connection(xcb_connect(nullptr, nullptr));
    xcb_connection_t* c = connection.get();
    if (xcb_connection_has_error(c))
        return std::nullopt;
    const xcb_atom_t clipboard = Atom(c, "CLIPBOARD");
    const xcb_atom_t utf8 = Atom(c, "UTF8_STRING");
    const xcb_atom_t incremental = Atom(c, "INCR");
    const xcb_atom_t property = Atom(c, "RAIFU_CLIPBOARD");
    if (!clipboard || !utf8 || !incremental || !property)
        return std::nullopt;
    const Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, clipboard), nullptr));
    if (!owner)
        return std::nullopt;
    if (owner->owner == XCB_WINDOW_NONE)
        return TClipboardRead::NoText;

    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    xcb_convert_selection(c, window, clipboard, utf8, property, XCB_CURRENT_TIME);
    xcb_flush(c);

    // Each part of the answer may take the patience, the whole answer twice that: an owner
    // that trickles its text out costs no more.
    const Clock::time_point asked = Clock::now();
    const auto nextDeadline = [&] {
        return std::min(Clock::now() + m_patience, asked + 2 * m_patience);
    };
    const Reply<xcb_generic_event_t> answer =
        WaitFor(c, nextDeadline(), [window](const xcb_generic_event_t& Event) {
            return Kind(Event) == XCB_SELECTION_NOTIFY &&
                   reinterpret_cast<const xcb_selection_notify_event_t&>(Event).requestor == window;
        });
    if (!answer)
        return TClipboardRead::NoAnswer;
    if (reinterpret_cast<const xcb_selection_notify_event_t&>(*answer).property == XCB_ATOM_NONE)
        return TClipboardRead::NoText; // the owner has no text to give

    // Room for one byte more than may be kept, to tell a text at the bound from a longer one.
    const auto units = static_cast<std::uint32_t>((m_maxBytes + 1 + 3) / 4);
    Reply<xcb_get_property_reply_t> value(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, units), nullptr));
    if (!value)
        return TClipboardRead::Broken;
    if (value->type != incremental) {
        const auto length = static_cast<std::size_t>(xcb_get_property_value_length(value.get()));
        Size = length + value->bytes_after;
        if (Size > m_maxBytes)
            return TClipboardRead::TooLong;
        Text.assign(static_cast<const char*>(xcb_get_property_value(value.get())), length);
        xcb_delete_property(c, window, property);
        xcb_flush(c);
        return TClipboardRead::Text;
    }

    // In parts: each is put in the property once the last has been deleted, up to an empty one.
    value.reset();
    xcb_delete_property(c, window, property);
    xcb_flush(c);
    for (;;) {
        const Reply<xcb_generic_event_t> part =
            WaitFor(c, nextDeadline(), [window, property](const xcb_generic_event_t& Event) {
                if (Kind(Event) != XCB_PROPERTY_NOTIFY)
                    return false;
                const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(Event);
                return notify.window == window && notify.atom == property &&
                       notify.state == XCB_PROPERTY_NEW_VALUE;
            });
        if (!part)
            return TClipboardRead::Broken; // the owner stopped, or went, before the end
        const auto room = static_cast<std::uint32_t>((m_maxBytes + 1 - Text.size() + 3) / 4);
        const Reply<xcb_get_property_reply_t> chunk(xcb_get_property_reply(
            c, xcb_get_property(c, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, room),
            nullptr));
        if (!chunk)
            return TClipboardRead::Broken;
        const auto length = static_cast<std::size_t>(xcb_get_property_value_length(chunk.get()));
        if (length == 0 && chunk->bytes_after == 0) {
            Size = Text.size();
            return TClipboardRead::Text;
        }
        Text.append(static_cast<const char*>(xcb_get_property_value(chunk.get())), length);
        if (Text.size() > m_maxBytes || chunk->bytes_after > 0) {
            // Longer than may be kept: the rest is not asked for, and its size stays unknown.
            Text.clear();
            Size = 0;
            return TClipboardRead::TooLong;
        }
        xcb_flush(c);
    }
}
