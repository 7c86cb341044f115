/*
 * Maps class names to factories, so that a component can be created from the name in a form
 * description. An unregistered name yields null, which the caller must check.
 */
#include "ComponentClasses.h"

#include <utility>
#include <vector>

namespace {

std::vector<std::pair<std::string, TComponentFactory>>& Classes()
{
    static std::vector<std::pair<std::string, TComponentFactory>> classes;
    return classes;
}

} // namespace

void RegisterComponentClass(const std::string& ClassName, TComponentFactory Create)
{
    // The first registration of a name stays; later ones are ignored.
    for (const auto& [name, create] : Classes())
        if (name == ClassName)
            return;
    Classes().emplace_back(ClassName, Create);
}

TComponent* CreateComponentOf(const std::string& ClassName, TComponent* Owner)
{
    for (const auto& [name, create] : Classes())
        if (name == ClassName)
            return create(Owner);
    return nullptr;
}
