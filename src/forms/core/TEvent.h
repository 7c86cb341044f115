#pragma once

#include <memory>
#include <utility>

// An event as a component holds it: a handler of type F (a std::function), or none.
// The handler is shared with each call in progress, so that a handler may replace or clear
// its own event, or free its component, while it runs; the call keeps the handler alive
// without copying it.
template <class F> class TEvent
{
  public:
    const F& Handler() const { return m_handler ? *m_handler : None(); }
    // An empty F clears the event.
    TEvent& operator=(F Value)
    {
        m_handler = Value ? std::make_shared<const F>(std::move(Value)) : nullptr;
        return *this;
    }
    explicit operator bool() const { return m_handler != nullptr; }

    // The handler for one call; null when there is none.
    std::shared_ptr<const F> Share() const { return m_handler; }

  private:
    static const F& None()
    {
        static const F none;
        return none;
    }

    std::shared_ptr<const F> m_handler;
};
