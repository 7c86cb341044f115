#pragma once

#include "TComponent.h"

// What only the library does to a component: the form reader marks what it reads as loading,
// until the component's Loaded.
struct TComponentPrivate
{
    static void SetLoading(TComponent& Component) { Component.m_state |= csLoading; }
};
