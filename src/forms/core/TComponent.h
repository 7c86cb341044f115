#pragma once

#include "TObject.h"

#include <string>
#include <vector>

// What a component is going through. While csLoading is set, a form description is being
// read into it: its setters take effect but fire no event, and nothing starts by itself.
enum TComponentStateFlag : unsigned
{
    csLoading = 1u << 0
};
using TComponentState = unsigned;

// A named object that owns the components created with it as their owner and destroys them,
// last created first, when it is destroyed.
class TComponent : public TObject
{
  public:
    explicit TComponent(TComponent* Owner);
    ~TComponent() override;

    const char* ClassName() const override { return "TComponent"; }

    TComponent* Owner() const { return m_owner; }
    const std::string& Name() const { return m_name; }
    void SetName(const std::string& Value) { m_name = Value; }

    TComponentState ComponentState() const { return m_state; }

    int ComponentCount() const { return static_cast<int>(m_components.size()); }
    TComponent* Components(int Index) const { return m_components.at(Index); }

    // Called once everything that was loading into it is set; ends csLoading.
    // An override calls this first.
    virtual void Loaded();

    // Links this component and Component so that each is told, by its Notification, when the
    // other is destroyed: a reference to a component that another owner may free.
    void FreeNotification(TComponent* Component);
    // Undoes the link, when there is one.
    void RemoveFreeNotification(TComponent* Component);

  protected:
    // Frees the owned components now, last created first.
    void DestroyComponents();
    // Forgets the owned components without destroying them.
    void ReleaseComponents() { m_components.clear(); }
    // An owned component is going away.
    virtual void ComponentRemoved(TComponent* Component);
    // A component linked by FreeNotification is being destroyed: only what it is as a
    // TComponent still stands, so it serves to be compared and forgotten.
    virtual void Notification(TComponent* Component);

  private:
    friend struct TComponentPrivate; // marks what the form reader reads as loading

    TComponent* m_owner = nullptr;
    TComponentState m_state = 0;
    std::string m_name;
    std::vector<TComponent*> m_components;
    std::vector<TComponent*> m_freeNotifies; // the components linked by FreeNotification
};
