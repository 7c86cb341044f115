#include "TComponent.h"

#include <algorithm>

TComponent::TComponent(TComponent* Owner) : m_owner(Owner)
{
    if (m_owner)
        m_owner->m_components.push_back(this);
}

TComponent::~TComponent()
{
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

void TComponent::DefineProperties(TPropertyList&) {}

void TComponent::Loaded()
{
    m_state &= ~csLoading;
}
