/*
 * Finds members and handlers by linear search in registration order, so of two entries with one
 * name the later is never reached.
 */
#include "TPublishedList.h"

#include "Exception.h"

void TPublishedList::Bind(const std::string& Name, TComponent* Component)
{
    for (TMember& member : m_members)
        if (member.Name == Name) {
            // Store writes the member before it reports, so a component of the wrong class leaves
            // it null.
            if (!member.Store(Component))
                throw Exception("the member " + Name + " cannot hold a " + Component->ClassName());
            member.Bound = true;
            return;
        }
    throw Exception("there is no member named " + Name);
}

const TPublishedList::THandler* TPublishedList::FindHandler(const std::string& Name) const
{
    for (const TNamedHandler& handler : m_handlers)
        if (handler.Name == Name)
            return &handler.Handler;
    return nullptr;
}

std::vector<std::string> TPublishedList::Unbound() const
{
    std::vector<std::string> names;
    for (const TMember& member : m_members)
        if (!member.Bound)
            names.push_back(member.Name);
    return names;
}
