#include "X11ClipboardReader.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

namespace {

using Clock = std::chrono::steady_clock;

struct FreeReply
{
    void operator()(void* Reply) const { std::free(Reply); }
};
template <class T> using Reply = std::unique_ptr<T, FreeReply>;

// The event's kind, without the bit that marks one sent by another client.
int Kind(const xcb_generic_event_t& Event)
{
    return Event.response_type & 0x7f;
}

// The text targets in the order they are taken: UTF-8 first, Latin-1, then those whose
// encoding the owner picks.
constexpr const char* TextTargetNames[] = {"UTF8_STRING", "text/plain;charset=utf-8", "STRING",
                                           "TEXT", "text/plain"};

// As many atoms as a list of targets is read for.
constexpr std::uint32_t MaxTargets = 1024;

// How often the owner is looked at while its answer is waited for.
constexpr std::chrono::milliseconds LookEvery{250};

// Units of four bytes to ask for so that Bytes + 1 bytes come, however large Bytes is.
std::uint32_t UnitsFor(std::size_t Bytes)
{
    return static_cast<std::uint32_t>(
        std::min<std::size_t>(Bytes / 4 + 1, std::numeric_limits<std::uint32_t>::max()));
}

void AppendLatin1AsUtf8(std::string& Out, unsigned char Byte)
{
    if (Byte < 0x80) {
        Out += static_cast<char>(Byte);
        return;
    }
    Out += static_cast<char>(0xC0 | (Byte >> 6));
    Out += static_cast<char>(0x80 | (Byte & 0x3F));
}

} // namespace

void X11ClipboardReader::TDisconnect::operator()(xcb_connection_t* Connection) const
{
    xcb_disconnect(Connection);
}

X11ClipboardReader::X11ClipboardReader(std::size_t MaxBytes, std::chrono::milliseconds Patience)
    : m_maxBytes(MaxBytes), m_patience(Patience)
{
}

X11ClipboardReader::~X11ClipboardReader() = default;

const std::string& X11ClipboardReader::OwnTarget()
{
    // Drawn once per run: another copy of the program, here or on another host, has its own.
    static const std::string name = [] {
        std::random_device random;
        char digits[17];
        std::snprintf(digits, sizeof digits, "%08x%08x", random(), random());
        return std::string("application/x-raifu-copy-") + digits;
    }();
    return name;
}

X11ClipboardReader::TStart X11ClipboardReader::Start(std::uint32_t Time)
{
    m_time = Time;
    m_connection.reset(xcb_connect(nullptr, nullptr));
    xcb_connection_t* c = m_connection.get();
    if (xcb_connection_has_error(c))
        return TStart::NoServer;

    // The atoms asked for together, then their answers taken: one round trip.
    const char* fixedNames[] = {"CLIPBOARD", "TARGETS", "INCR", "RAIFU_CLIPBOARD",
                                OwnTarget().c_str()};
    std::vector<xcb_intern_atom_cookie_t> cookies;
    for (const char* name : fixedNames)
        cookies.push_back(
            xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name));
    for (const char* name : TextTargetNames)
        cookies.push_back(
            xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name));
    std::vector<xcb_atom_t> atoms;
    for (const xcb_intern_atom_cookie_t cookie : cookies) {
        const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookie, nullptr));
        atoms.push_back(reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE});
    }
    if (std::find(atoms.begin(), atoms.end(), xcb_atom_t{XCB_ATOM_NONE}) != atoms.end())
        return TStart::NoServer;
    m_clipboard = atoms[0];
    m_targetsAtom = atoms[1];
    m_incremental = atoms[2];
    m_property = atoms[3];
    m_ownAtom = atoms[4];
    m_textTargets.assign(atoms.begin() + 5, atoms.end());
    m_latin1 = m_textTargets[2];

    const Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, m_clipboard), nullptr));
    if (!owner)
        return TStart::NoServer;
    if (owner->owner == XCB_WINDOW_NONE) {
        Finish(TClipboardRead::NoText);
        return TStart::Done;
    }
    // The owner's window is watched: its end, or an error for a window already gone, ends
    // the read at once.
    m_owner = owner->owner;
    const std::uint32_t ownerEvents = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, m_owner, XCB_CW_EVENT_MASK, &ownerEvents);

    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    m_window = xcb_generate_id(c);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    m_started = Clock::now();
    m_nextLook = m_started + LookEvery;
    m_state = TState::Targets;
    Ask(m_targetsAtom);
    return TStart::Asked;
}

int X11ClipboardReader::Descriptor() const
{
    return xcb_get_file_descriptor(m_connection.get());
}

Clock::time_point X11ClipboardReader::Deadline() const
{
    return std::min(m_deadline, m_nextLook);
}

Clock::time_point X11ClipboardReader::NextDeadline() const
{
    return std::min(Clock::now() + m_patience, m_started + 2 * m_patience);
}

void X11ClipboardReader::Ask(std::uint32_t Target)
{
    m_asked = Target;
    xcb_convert_selection(m_connection.get(), m_window, m_clipboard, Target, m_property,
                          m_time ? m_time : XCB_CURRENT_TIME);
    xcb_flush(m_connection.get());
    m_deadline = NextDeadline();
}

void X11ClipboardReader::AskNextTarget()
{
    m_state = TState::Text;
    if (m_toAsk.empty()) {
        Finish(TClipboardRead::NoText);
        return;
    }
    const std::uint32_t next = m_toAsk.back();
    m_toAsk.pop_back();
    Ask(next);
}

void X11ClipboardReader::Finish(TClipboardRead Result)
{
    m_result = Result;
    if (Result != TClipboardRead::Text) {
        m_text.clear();
        if (Result != TClipboardRead::TooLong)
            m_size = 0;
    }
    m_state = TState::Done;
    if (m_window && m_connection && !xcb_connection_has_error(m_connection.get())) {
        xcb_destroy_window(m_connection.get(), m_window);
        xcb_flush(m_connection.get());
    }
    m_window = 0;
}

bool X11ClipboardReader::Advance()
{
    xcb_connection_t* c = m_connection.get();
    while (m_state != TState::Done) {
        const Reply<xcb_generic_event_t> event(xcb_poll_for_event(c));
        if (!event)
            break;
        if (Kind(*event) == XCB_DESTROY_NOTIFY) {
            if (reinterpret_cast<const xcb_destroy_notify_event_t&>(*event).window == m_owner)
                GiveUp();
        } else if (event->response_type == 0) {
            const auto& error = reinterpret_cast<const xcb_generic_error_t&>(*event);
            if (error.error_code == XCB_WINDOW && error.resource_id == m_owner)
                GiveUp();
        } else if (Kind(*event) == XCB_SELECTION_NOTIFY && m_state != TState::Parts) {
            const auto& notify = reinterpret_cast<const xcb_selection_notify_event_t&>(*event);
            if (notify.requestor == m_window && notify.target == m_asked)
                Answered(notify.property);
        } else if (Kind(*event) == XCB_PROPERTY_NOTIFY && m_state == TState::Parts) {
            const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(*event);
            if (notify.window == m_window && notify.atom == m_property &&
                notify.state == XCB_PROPERTY_NEW_VALUE)
                PartCame();
        }
    }
    if (m_state != TState::Done && xcb_connection_has_error(c))
        Finish(TClipboardRead::Broken);
    return m_state == TState::Done;
}

bool X11ClipboardReader::Wake()
{
    if (m_state == TState::Done)
        return true;
    const Clock::time_point now = Clock::now();
    if (now >= m_deadline) {
        GiveUp();
        return true;
    }
    if (now >= m_nextLook) {
        xcb_connection_t* c = m_connection.get();
        const Reply<xcb_get_selection_owner_reply_t> owner(
            xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, m_clipboard), nullptr));
        if (!owner) {
            Finish(TClipboardRead::Broken);
            return true;
        }
        if (owner->owner != m_owner) {
            GiveUp();
            return true;
        }
        m_nextLook = now + LookEvery;
    }
    // The round trip may have queued what came meanwhile, which the socket no longer shows.
    return Advance();
}

// Nothing more is waited for from the owner, gone or out of time: as silent as one that never
// answered, or one that stopped halfway.
void X11ClipboardReader::GiveUp()
{
    Finish(m_state == TState::Parts ? TClipboardRead::Broken : TClipboardRead::NoAnswer);
}

// The owner answered the target asked: in the property, or, with none, that it has no such.
void X11ClipboardReader::Answered(std::uint32_t Property)
{
    const bool targets = m_state == TState::Targets;
    if (Property == XCB_ATOM_NONE) {
        Unanswered(targets);
        return;
    }
    xcb_connection_t* c = m_connection.get();
    const std::uint32_t units = targets ? MaxTargets : UnitsFor(m_maxBytes);
    const Reply<xcb_get_property_reply_t> value(xcb_get_property_reply(
        c, xcb_get_property(c, 0, m_window, m_property, XCB_GET_PROPERTY_TYPE_ANY, 0, units),
        nullptr));
    if (!value) {
        Finish(TClipboardRead::Broken);
        return;
    }
    const auto length = static_cast<std::size_t>(xcb_get_property_value_length(value.get()));
    const char* bytes = static_cast<const char*>(xcb_get_property_value(value.get()));
    const std::uint32_t type = value->type;
    const std::uint8_t format = value->format;
    const std::size_t size = length + value->bytes_after;
    xcb_delete_property(c, m_window, m_property);
    xcb_flush(c);
    if (type == m_incremental) {
        // In parts: each is put in the property once the last has been deleted, up to an
        // empty one.
        m_text.clear();
        m_partsType = XCB_ATOM_NONE;
        m_partsFormat = 0;
        m_state = TState::Parts;
        m_deadline = NextDeadline();
        return;
    }
    m_text.assign(bytes, length);
    if (!targets && size > m_maxBytes) {
        m_size = size;
        Finish(TClipboardRead::TooLong);
        return;
    }
    Take(type, format);
}

void X11ClipboardReader::PartCame()
{
    xcb_connection_t* c = m_connection.get();
    const bool targets = m_asked == m_targetsAtom;
    const std::size_t bound = targets ? std::size_t{MaxTargets} * 4 : m_maxBytes;
    const Reply<xcb_get_property_reply_t> chunk(xcb_get_property_reply(
        c,
        xcb_get_property(c, 1, m_window, m_property, XCB_GET_PROPERTY_TYPE_ANY, 0,
                         UnitsFor(bound - std::min(bound, m_text.size()))),
        nullptr));
    if (!chunk) {
        Finish(TClipboardRead::Broken);
        return;
    }
    const auto length = static_cast<std::size_t>(xcb_get_property_value_length(chunk.get()));
    if (length == 0 && chunk->bytes_after == 0) {
        Take(m_partsType, m_partsFormat);
        return;
    }
    if (m_partsType == XCB_ATOM_NONE) {
        m_partsType = chunk->type;
        m_partsFormat = chunk->format;
    }
    m_text.append(static_cast<const char*>(xcb_get_property_value(chunk.get())), length);
    if (m_text.size() > bound || chunk->bytes_after > 0) {
        // Longer than may be kept: the rest is not asked for, and its size stays unknown.
        m_size = 0;
        Finish(targets ? TClipboardRead::Broken : TClipboardRead::TooLong);
        return;
    }
    xcb_flush(c);
    m_deadline = NextDeadline();
}

// No answer that can be used: for the list of targets, the owner cannot say what it offers,
// and every text target is asked in turn; for a text, the next one.
void X11ClipboardReader::Unanswered(bool Targets)
{
    if (Targets)
        m_toAsk.assign(m_textTargets.rbegin(), m_textTargets.rend());
    AskNextTarget();
}

// The whole answer has come, of the given type and format. Only a list of atoms is a list of
// targets, and only bytes of a text type are text: any other answer is none, as an owner's
// that has no such target.
void X11ClipboardReader::Take(std::uint32_t Type, std::uint8_t Format)
{
    const bool targets = m_asked == m_targetsAtom;
    const bool fits = targets ? Type == XCB_ATOM_ATOM && Format == 32
                              : Format == 8 && std::find(m_textTargets.begin(), m_textTargets.end(),
                                                         Type) != m_textTargets.end();
    if (!fits) {
        m_text.clear();
        Unanswered(targets);
        return;
    }
    if (targets) {
        // The text targets offered, best last, for AskNextTarget.
        std::vector<std::uint32_t> offered(m_text.size() / 4);
        std::memcpy(offered.data(), m_text.data(), offered.size() * 4);
        if (std::find(offered.begin(), offered.end(), m_ownAtom) != offered.end()) {
            m_ownCopy = true;
            Finish(TClipboardRead::NoText);
            return;
        }
        m_toAsk.clear();
        for (auto target = m_textTargets.rbegin(); target != m_textTargets.rend(); ++target)
            if (std::find(offered.begin(), offered.end(), *target) != offered.end())
                m_toAsk.push_back(*target);
        m_text.clear();
        AskNextTarget();
        return;
    }
    if (Type == m_latin1 || Type == XCB_ATOM_STRING) {
        std::string converted;
        converted.reserve(m_text.size());
        for (const char byte : m_text)
            AppendLatin1AsUtf8(converted, static_cast<unsigned char>(byte));
        m_text = std::move(converted);
    }
    m_size = m_text.size();
    Finish(m_size > m_maxBytes ? TClipboardRead::TooLong : TClipboardRead::Text);
}
