#include "TPropertyList.h"

#include "Exception.h"
#include "TColor_p.h"
#include "TFont.h"
#include "TPublishedList.h"

#include <limits>

namespace {

using TKind = TValue::TKind;

void Expect(const TValue& Value, TKind Kind, const char* What)
{
    if (Value.Kind != Kind)
        throw Exception(std::string("expected ") + What);
}

long long InRange(const TValue& Value, long long Min, long long Max)
{
    // The kind is checked first because Value.Integer is read as the number below. Both bounds are
    // allowed.
    Expect(Value, TKind::Integer, "a number");
    if (Value.Integer < Min || Value.Integer > Max)
        throw Exception(std::to_string(Value.Integer) + " is outside " + std::to_string(Min) +
                        ".." + std::to_string(Max));
    return Value.Integer;
}

// A colour by number takes all 32 bits of a colour and no more.
constexpr long long AnyColor = std::numeric_limits<TColor>::max();

// The position in Names is the result, so callers must list names in the order of the numbers they
// stand for. The comparison is case-sensitive, and with duplicates the first counts.
int IndexOf(const std::vector<std::string>& Names, const std::string& Name)
{
    for (std::size_t i = 0; i < Names.size(); ++i)
        if (Names[i] == Name)
            return static_cast<int>(i);
    throw Exception("unknown value " + Name);
}

} // namespace

void TPropertyList::Integer(const std::string& Name, int Min, int Max, std::function<void(int)> Set)
{
    // The bounds are captured by value because the check runs later, in Assign. It is made on the
    // long long, before the cast to int could cut the number: for -1..32767, 40000 is refused with
    // "40000 is outside -1..32767".
    m_entries.push_back(
        {Name, [Min, Max, Set](const TValue& v) { Set(static_cast<int>(InRange(v, Min, Max))); }});
}

void TPropertyList::Boolean(const std::string& Name, std::function<void(bool)> Set)
{
    m_entries.push_back({Name, [Set](const TValue& v) {
                             Expect(v, TKind::Identifier, "True or False");
                             // False is at index 0 and True at 1; any other word raises an error
                             // instead of counting as false.
                             Set(IndexOf({"False", "True"}, v.Text) == 1);
                         }});
}

void TPropertyList::String(const std::string& Name, std::function<void(const std::string&)> Set)
{
    m_entries.push_back({Name, [Set](const TValue& v) {
                             Expect(v, TKind::String, "a quoted text");
                             Set(v.Text);
                         }});
}

void TPropertyList::Color(const std::string& Name, std::function<void(TColor)> Set)
{
    m_entries.push_back({Name, [Set](const TValue& v) {
                             // A colour comes either as a number or as a name, so the integer case
                             // must be handled before Expect insists on an identifier.
                             if (v.Kind == TKind::Integer) {
                                 Set(static_cast<TColor>(InRange(v, 0, AnyColor)));
                                 return;
                             }
                             Expect(v, TKind::Identifier, "a colour");
                             const auto color = ColorFromName(v.Text);
                             if (!color)
                                 throw Exception("unknown colour " + v.Text);
                             Set(*color);
                         }});
}

void TPropertyList::Identifier(const std::string& Name, std::function<void(const std::string&)> Set)
{
    m_entries.push_back({Name, [Set](const TValue& v) {
                             Expect(v, TKind::Identifier, "a name");
                             Set(v.Text);
                         }});
}

void TPropertyList::Choice(const std::string& Name, std::vector<std::string> Choices,
                           std::function<void(int)> Set)
{
    // The setter receives the index of the word in Choices: the second name gives 1. Callers that
    // cast it to an enum need the same order there, starting at 0.
    m_entries.push_back({Name, [Choices, Set](const TValue& v) {
                             Expect(v, TKind::Identifier, "a name");
                             Set(IndexOf(Choices, v.Text));
                         }});
}

void TPropertyList::Flags(const std::string& Name, std::vector<std::string> Flags,
                          std::function<void(unsigned)> Set)
{
    m_entries.push_back({Name, [Flags, Set](const TValue& v) {
                             Expect(v, TKind::Set, "a set in brackets");
                             unsigned bits = 0;
                             // Each name sets the bit of its position: with the font styles below,
                             // fsBold and fsUnderline give 1 | 4 = 5. An empty set gives 0, which
                             // clears all flags, and a repeated name changes nothing. Flags must
                             // hold no more names than unsigned has bits.
                             for (const std::string& item : v.Items)
                                 bits |= 1u << IndexOf(Flags, item);
                             Set(bits);
                         }});
}

void TPropertyList::Font(const std::string& Prefix, TFont& Font, std::function<void()> Touched)
{
    // The closures keep this pointer, so the font must outlive the list. Each one runs Touched
    // after its setter, so the callback sees the font already changed.
    TFont* font = &Font;
    Integer(Prefix + ".Height", -TFont::MaxHeight, TFont::MaxHeight,
            [font, Touched](int v) { font->SetHeight(v), Touched(); });
    String(Prefix + ".Name",
           [font, Touched](const std::string& v) { font->SetName(v), Touched(); });
    Color(Prefix + ".Color", [font, Touched](TColor v) { font->SetColor(v), Touched(); });
    Flags(Prefix + ".Style", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"},
          [font, Touched](unsigned v) { font->SetStyle(static_cast<TFontStyles>(v)), Touched(); });
    // A character set is checked but kept nowhere: text is always Unicode here, and a face
    // that is not installed already gives way to a Japanese one. Like any font property it
    // still makes the font the control's own.
    Choice(Prefix + ".Charset",
           {"ANSI_CHARSET", "DEFAULT_CHARSET", "SYMBOL_CHARSET", "SHIFTJIS_CHARSET"},
           [Touched](int) { Touched(); });
}

template <class E> void TPropertyList::Event(const std::string& Name, TEvent<E>& Target)
{
    TEvent<E>* target = &Target;
    // The pointer is copied out so that the closure does not depend on this list object. It may be
    // null, in which case every handler name is reported as missing.
    const TPublishedList* handlers = m_handlers;
    m_entries.push_back(
        {Name, [target, handlers](const TValue& v) {
             Expect(v, TKind::Identifier, "a handler name");
             const auto* handler = handlers ? handlers->FindHandler(v.Text) : nullptr;
             if (!handler)
                 throw Exception("there is no handler named " + v.Text);
             // The handler is held as one of several function types; get_if gives null unless it
             // is exactly the event's type, so a key handler cannot land on a mouse event.
             const E* typed = std::get_if<E>(handler);
             if (!typed)
                 throw Exception("the handler " + v.Text + " does not fit this event");
             *target = *typed;
         }});
}

template void TPropertyList::Event(const std::string&, TEvent<TNotifyEvent>&);
template void TPropertyList::Event(const std::string&, TEvent<TMouseEvent>&);
template void TPropertyList::Event(const std::string&, TEvent<TMouseMoveEvent>&);
template void TPropertyList::Event(const std::string&, TEvent<TKeyEvent>&);
template void TPropertyList::Event(const std::string&, TEvent<TTextEvent>&);
template void TPropertyList::Event(const std::string&, TEvent<TDragOverEvent>&);

void TPropertyList::Assign(const std::string& Name, const TValue& Value) const
{
    // The first entry of a name wins, so a class that defines a name its base has already listed
    // does not replace the base's entry.
    for (const TEntry& entry : m_entries)
        if (entry.Name == Name) {
            try {
                entry.Set(Value);
            } catch (const Exception& e) {
                // The property name is put in front here, and TFormBuilder adds the component and
                // line.
                throw Exception("property " + Name + ": " + e.Message());
            }
            return;
        }
    throw Exception("unknown property " + Name);
}
