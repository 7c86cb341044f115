/*
 * Turns a parsed form description into live components on an existing form. Build sets the form's
 * own properties, then BuildChild walks the tree depth first, creating, naming, placing and
 * binding each component before Apply sets its properties. Loaded is called when the whole tree
 * stands. Errors go through Fail, which must not return, as the code after it relies on the check
 * having passed.
 */
#include "TFormBuilder.h"

#include "ComponentClasses.h"
#include "Exception.h"
#include "FormError.h"
#include "TComponent.h"
#include "TPropertyList.h"
#include "TPublishedList.h"

void TFormBuilder::Build(const TFormNode& Root)
{
    if (Root.ClassName != m_form.ClassName())
        Fail("the description is of " + Root.ClassName + ", not of " + m_form.ClassName(),
             Root.Line);
    m_form.m_state |= csLoading;
    m_form.SetName(Root.Name);
    Apply(m_form, Root);
    for (const auto& child : Root.Children)
        BuildChild(*child, m_form);
    // Checked after the whole tree is built, since a member may be bound by a component at any
    // depth.
    for (const std::string& name : m_published.Unbound())
        Fail("no component for the member " + name, Root.Line);
    // Creation order puts a parent before its children; the form comes last, when all its
    // components are loaded.
    for (TComponent* component : m_created)
        component->Loaded();
    m_form.Loaded();
}

void TFormBuilder::Fail(const std::string& What, int Line) const
{
    RaiseFormError(m_source, Line, What);
}

void TFormBuilder::BuildChild(const TFormNode& Node, TComponent& Parent)
{
    // The form owns every component, however deeply nested; Parent decides placement alone.
    TComponent* component = CreateComponentOf(Node.ClassName, &m_form);
    if (!component)
        Fail("unknown class " + Node.ClassName, Node.Line);
    m_created.push_back(component);
    component->m_state |= csLoading;
    component->SetName(Node.Name);
    component->SetParentComponent(&Parent);
    try {
        m_published.Bind(Node.Name, component);
    } catch (const Exception& e) {
        Fail(e.Message(), Node.Line);
    }
    Apply(*component, Node);
    for (const auto& child : Node.Children) {
        if (!component->CanHoldChildren())
            Fail(Node.Name + " cannot hold other components", child->Line);
        BuildChild(*child, *component);
    }
}

void TFormBuilder::Apply(TComponent& Component, const TFormNode& Node)
{
    TPropertyList properties(&m_published);
    Component.DefineProperties(properties);
    for (const TFormProperty& property : Node.Properties) {
        try {
            properties.Assign(property.Name, property.Value);
        } catch (const Exception& e) {
            Fail(Node.Name + " (" + Node.ClassName + "): " + e.Message(), property.Line);
        }
    }
}
