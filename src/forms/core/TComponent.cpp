/*
 * Keeps ownership and the mutual free-notification links between components consistent as they
 * come and go. A constructor enters the component in its owner's list; the destructor first tells
 * linked components, then frees what it owns, and last leaves the owner's list.
 */
#include "TComponent.h"

#include <algorithm>

TComponent::TComponent(TComponent* Owner) : m_owner(Owner)
{
    if (m_owner)
        m_owner->m_components.push_back(this);
}

TComponent::~TComponent()
{
    // Both ends of the link are cut before Notification runs, so a callback that itself calls
    // RemoveFreeNotification finds nothing left to undo and the loop still ends.
    while (!m_freeNotifies.empty()) {
        TComponent* linked = m_freeNotifies.back();
        m_freeNotifies.pop_back();
        std::erase(linked->m_freeNotifies, this);
        linked->Notification(this);
    }
    DestroyComponents();
    if (m_owner) {
        auto& siblings = m_owner->m_components;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        m_owner->ComponentRemoved(this);
    }
}

void TComponent::DestroyComponents()
{
    while (!m_components.empty())
        m_components.back()->Free(); // its destructor takes it off the list
}

void TComponent::ComponentRemoved(TComponent*) {}

void TComponent::FreeNotification(TComponent* Component)
{
    // A link is stored on both sides, so finding it on this one is enough to refuse a duplicate.
    if (!Component || Component == this ||
        std::find(m_freeNotifies.begin(), m_freeNotifies.end(), Component) != m_freeNotifies.end())
        return;
    m_freeNotifies.push_back(Component);
    Component->m_freeNotifies.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* Component)
{
    if (!Component)
        return;
    std::erase(m_freeNotifies, Component);
    std::erase(Component->m_freeNotifies, this);
}

void TComponent::Notification(TComponent*) {}

void TComponent::Loaded()
{
    m_state &= ~csLoading;
}
