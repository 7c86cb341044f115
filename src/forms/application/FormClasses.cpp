/*
 * Registers the component classes a form description can name, each with a function that creates
 * it for a given owner.
 */
#include "FormClasses.h"

#include "ComponentClasses.h"
#include "TButton.h"
#include "TImage.h"
#include "TLabel.h"
#include "TTimer.h"
#include "TTrackBar.h"

namespace {

template <class T> TComponent* Create(TComponent* Owner)
{
    return new T(Owner);
}

} // namespace

void RegisterFormClasses()
{
    // The static's initializer runs once, so later calls register nothing again.
    static const bool registered = [] {
        RegisterComponentClass("TButton", Create<TButton>);
        RegisterComponentClass("TLabel", Create<TLabel>);
        RegisterComponentClass("TTrackBar", Create<TTrackBar>);
        RegisterComponentClass("TImage", Create<TImage>);
        RegisterComponentClass("TTimer", Create<TTimer>);
        return true;
    }();
    static_cast<void>(registered);
}
