#pragma once

#include <utility>

// What Object is, or what it points to through a pointer of any kind, so that the library's
// internal accessors take an object by reference or through whatever points to it.
template <class T> decltype(auto) Referred(T&& Object)
{
    if constexpr (requires { *Object; })
        return *Object;
    else
        return std::forward<T>(Object);
}
