#pragma once

#include "Events.h"
#include "TColor.h"
#include "TEvent.h"
#include "TValue.h"

#include <functional>
#include <string>
#include <vector>

class TFont;
class TPublishedList;

// The properties of one component that a form description may set, each by name with the
// kind of value it takes. Assign raises Exception for an unknown name, a value of the wrong
// kind or a number outside its property's range, naming what it could not take.
class TPropertyList
{
  public:
    explicit TPropertyList(const TPublishedList* Handlers) : m_handlers(Handlers) {}

    // A whole number within Min..Max, so that no setter does arithmetic that can overflow.
    void Integer(const std::string& Name, int Min, int Max, std::function<void(int)> Set);
    void Boolean(const std::string& Name, std::function<void(bool)> Set);
    void String(const std::string& Name, std::function<void(const std::string&)> Set);
    void Color(const std::string& Name, std::function<void(TColor)> Set);
    // Any identifier, such as the name of another component.
    void Identifier(const std::string& Name, std::function<void(const std::string&)> Set);
    // An identifier out of Choices; Set receives its index.
    void Choice(const std::string& Name, std::vector<std::string> Choices,
                std::function<void(int)> Set);
    // A set of identifiers out of Flags; Set receives bit i for Flags[i].
    void Flags(const std::string& Name, std::vector<std::string> Flags,
               std::function<void(unsigned)> Set);
    // Font.Name, Font.Height, ... ; Touched runs after each of them.
    void Font(const std::string& Prefix, TFont& Font, std::function<void()> Touched);
    // A handler of the form, named by an identifier, of the event's kind.
    // Made for each event type a published handler may have (TPublishedList::THandler).
    template <class E> void Event(const std::string& Name, TEvent<E>& Target);

    void Assign(const std::string& Name, const TValue& Value) const;

  private:
    struct TEntry
    {
        std::string Name;
        std::function<void(const TValue&)> Set;
    };

    const TPublishedList* m_handlers;
    std::vector<TEntry> m_entries;
};
