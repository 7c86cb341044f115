/*
 * Turns a parsed tree of nodes into live components on an existing form. Build walks the tree
 * depth first: BuildChild creates a component, binds it to its published member and hands its
 * properties to Apply before descending to its children. Loaded runs only once the whole tree has
 * been accepted; until then the components are marked as loading. Errors from binding or assigning
 * are raised again through Fail, with the source and line.
 */
#include "TFormBuilder.h"

#include "Exception.h"
#include "FormError.h"
#include "TButton.h"
#include "TComponent_p.h"
#include "TForm.h"
#include "TImage.h"
#include "TLabel.h"
#include "TPropertyList.h"
#include "TPublishedList.h"
#include "TTimer.h"
#include "TTrackBar.h"

namespace {

// A new component of a class a form description may name, owned by Owner; null for another.
TDescribedComponent* CreateComponentOf(const std::string& ClassName, TComponent* Owner)
{
    if (ClassName == "TButton")
        return new TButton(Owner);
    if (ClassName == "TLabel")
        return new TLabel(Owner);
    if (ClassName == "TTrackBar")
        return new TTrackBar(Owner);
    if (ClassName == "TImage")
        return new TImage(Owner);
    if (ClassName == "TTimer")
        return new TTimer(Owner);
    return nullptr;
}

} // namespace

void TFormBuilder::Build(const TFormNode& Root)
{
    if (Root.ClassName != m_form.ClassName())
        Fail("the description is of " + Root.ClassName + ", not of " + m_form.ClassName(),
             Root.Line);
    TComponentPrivate::SetLoading(m_form);
    m_form.SetName(Root.Name);
    Apply(m_form, Root);
    for (const auto& child : Root.Children)
        BuildChild(*child, m_form);
    // Checked before the first Loaded call, so a description that leaves a member without its
    // component starts no timer.
    for (const std::string& name : m_published.Unbound())
        Fail("no component for the member " + name, Root.Line);
    // Runs in creation order, a parent before its children, with the form last, when everything on
    // it has been loaded.
    for (TDescribedComponent* component : m_created)
        component->Loaded();
    m_form.Loaded();
}

void TFormBuilder::Fail(const std::string& What, int Line) const
{
    RaiseFormError(m_source, Line, What);
}

void TFormBuilder::BuildChild(const TFormNode& Node, TDescribedComponent& Parent)
{
    TDescribedComponent* component = CreateComponentOf(Node.ClassName, &m_form);
    if (!component)
        Fail("unknown class " + Node.ClassName, Node.Line);
    m_created.push_back(component);
    // Must come before Apply: a TTimer whose OnTimer is already assigned would otherwise start its
    // system timer at a following Interval = 500, halfway through the description.
    TComponentPrivate::SetLoading(*component);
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

void TFormBuilder::Apply(TDescribedComponent& Component, const TFormNode& Node)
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
