#pragma once

#include <type_traits>

// What a property setter does: unless Field already holds Value, stores it there and then
// calls Apply to bring what shows the property up to date. Setting a property to the value
// it has changes nothing.
template <class T, class TApply>
void SetIfChanged(T& Field, const std::type_identity_t<T>& Value, TApply&& Apply)
{
    if (Field == Value)
        return;
    Field = Value;
    Apply();
}
