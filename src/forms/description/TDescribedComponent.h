#pragma once

#include "TComponent.h"

class TPropertyList;

// A component that a form description may create and set: it names the properties the
// description may give it, and takes the components written inside it.
class TDescribedComponent : public TComponent
{
  public:
    using TComponent::TComponent;

    // The properties a form description may set on this component, by name.
    virtual void DefineProperties(TPropertyList&) {}
    // A form description places a component written inside another one on it: a control
    // takes a windowed control as its parent; other components have no place.
    virtual void SetParentComponent(TDescribedComponent*) {}
    // Whether a form description may write other components inside this one.
    virtual bool CanHoldChildren() const { return false; }
};
