#pragma once

#include "Events.h"
#include "TComponent.h"

#include <functional>
#include <string>
#include <variant>
#include <vector>

// A form's published members and event handlers by name: what its form description may
// fill in and bind to.
class TPublishedList
{
  public:
    using THandler = std::variant<TNotifyEvent, TMouseEvent, TMouseMoveEvent, TKeyEvent, TTextEvent,
                                  TDragOverEvent>;

    template <class T> void Component(const std::string& Name, T*& Member)
    {
        m_members.push_back({Name, [&Member](TComponent* c) {
                                 Member = dynamic_cast<T*>(c);
                                 return Member != nullptr;
                             }});
    }

    // A handler method of Form, bound as the event type of its signature; a signature that is
    // no event type of THandler does not compile.
    template <class F, class... Args>
    void Handler(const std::string& Name, F* Form, void (F::*Method)(TObject*, Args...))
    {
        using TEventOf = std::function<void(TObject*, Args...)>;
        m_handlers.push_back(
            {Name, TEventOf([Form, Method](TObject* s, Args... a) { (Form->*Method)(s, a...); })});
    }

    // Stores Component into the member of that name; raises Exception when there is no such
    // member or the component is of another class.
    void Bind(const std::string& Name, TComponent* Component);
    // The handler of that name, or null.
    const THandler* FindHandler(const std::string& Name) const;
    // Names of the members that no Bind has filled.
    std::vector<std::string> Unbound() const;

  private:
    struct TMember
    {
        std::string Name;
        std::function<bool(TComponent*)> Store;
        bool Bound = false;
    };
    struct TNamedHandler
    {
        std::string Name;
        THandler Handler;
    };
    std::vector<TMember> m_members;
    std::vector<TNamedHandler> m_handlers;
};
