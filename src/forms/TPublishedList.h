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
    using THandler = std::variant<TNotifyEvent, TMouseEvent, TKeyEvent, TTextEvent, TDragOverEvent>;

    template <class T> void Component(const std::string& Name, T*& Member)
    {
        m_members.push_back({Name, [&Member](TComponent* c) {
                                 Member = dynamic_cast<T*>(c);
                                 return Member != nullptr;
                             }});
    }

    template <class F> void Handler(const std::string& Name, F* Form, void (F::*Method)(TObject*))
    {
        m_handlers.push_back(
            {Name, TNotifyEvent([Form, Method](TObject* s) { (Form->*Method)(s); })});
    }

    template <class F>
    void Handler(const std::string& Name, F* Form,
                 void (F::*Method)(TObject*, TMouseButton, TShiftState, int, int))
    {
        m_handlers.push_back(
            {Name, TMouseEvent([Form, Method](TObject* s, TMouseButton b, TShiftState sh, int x,
                                              int y) { (Form->*Method)(s, b, sh, x, y); })});
    }

    template <class F>
    void Handler(const std::string& Name, F* Form,
                 void (F::*Method)(TObject*, std::uint16_t&, TShiftState))
    {
        m_handlers.push_back(
            {Name, TKeyEvent([Form, Method](TObject* s, std::uint16_t& k, TShiftState sh) {
                 (Form->*Method)(s, k, sh);
             })});
    }

    template <class F>
    void Handler(const std::string& Name, F* Form, void (F::*Method)(TObject*, const std::string&))
    {
        m_handlers.push_back({Name, TTextEvent([Form, Method](TObject* s, const std::string& t) {
                                  (Form->*Method)(s, t);
                              })});
    }

    template <class F>
    void Handler(const std::string& Name, F* Form, void (F::*Method)(TObject*, bool&))
    {
        m_handlers.push_back(
            {Name, TDragOverEvent([Form, Method](TObject* s, bool& a) { (Form->*Method)(s, a); })});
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
