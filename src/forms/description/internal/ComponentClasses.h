#pragma once

#include <string>

class TComponent;

// The component classes a form description may name, each with what creates one. The areas
// that define the classes register them; the builder creates them by name.
using TComponentFactory = TComponent* (*)(TComponent* Owner);

// A class registered again keeps its first factory.
void RegisterComponentClass(const std::string& ClassName, TComponentFactory Create);
// A new component of that class owned by Owner, or null for a class never registered.
TComponent* CreateComponentOf(const std::string& ClassName, TComponent* Owner);
