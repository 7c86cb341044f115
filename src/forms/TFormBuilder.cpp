/*
 * Turns a parsed tree of form nodes into live components on an existing form. Build checks the
 * root's class, then walks the tree depth first: each node is created, named, parented, bound to
 * its published member and given its properties before its children are built. Loaded runs only
 * once the whole tree stands and no published member is left unbound. Errors go through Fail,
 * which adds the source name and line.
 */
#include "TFormBuilder.h"

#include "Exception.h"
#include "FormError.h"
#include "TButton.h"
#include "TForm.h"
#include "TImage.h"
#include "TLabel.h"
#include "TPropertyList.h"
#include "TPublishedList.h"
#include "TTimer.h"
#include "TTrackBar.h"

#include <utility>

namespace {

// The component classes a form description may name.
TComponent* CreateComponent(const std::string& ClassName, TComponent* Owner)
{
    using TFactory = TComponent* (*)(TComponent*);
    static const std::pair<const char*, TFactory> classes[] = {
        {"TButton", [](TComponent* o) -> TComponent* { return new TButton(o); }},
        {"TLabel", [](TComponent* o) -> TComponent* { return new TLabel(o); }},
        {"TTrackBar", [](TComponent* o) -> TComponent* { return new TTrackBar(o); }},
        {"TImage", [](TComponent* o) -> TComponent* { return new TImage(o); }},
        {"TTimer", [](TComponent* o) -> TComponent* { return new TTimer(o); }},
    };
    for (const auto& [name, create] : classes)
        if (ClassName == name)
            return create(Owner);
    // Null, not an exception, so that BuildChild can report the unknown class with the line of its
    // node.
    return nullptr;
}

} // namespace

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
    for (const std::string& name : m_published.Unbound())
        Fail("no component for the member " + name, Root.Line);
    // Parents come before their children here, as BuildChild adds a component before it goes down
    // the tree; the form itself follows last.
    for (TComponent* component : m_created)
        component->Loaded();
    m_form.Loaded();
}

// Callers count on this not returning: after its null check BuildChild uses the component at once.
void TFormBuilder::Fail(const std::string& What, int Line) const
{
    RaiseFormError(m_source, Line, What);
}

void TFormBuilder::BuildChild(const TFormNode& Node, TWinControl& Parent)
{
    TComponent* component = CreateComponent(Node.ClassName, &m_form);
    if (!component)
        Fail("unknown class " + Node.ClassName, Node.Line);
    m_created.push_back(component);
    component->m_state |= csLoading;
    component->SetName(Node.Name);
    auto* control = dynamic_cast<TControl*>(component);
    if (control)
        control->SetParent(&Parent);
    try {
        m_published.Bind(Node.Name, component);
    } catch (const Exception& e) {
        Fail(e.Message(), Node.Line);
    }
    Apply(*component, Node);
    for (const auto& child : Node.Children) {
        auto* container = dynamic_cast<TWinControl*>(component);
        // Tested per child, so a TTimer without children passes, while one with a child fails at
        // that child's line.
        if (!container)
            Fail(Node.Name + " cannot hold other components", child->Line);
        BuildChild(*child, *container);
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
