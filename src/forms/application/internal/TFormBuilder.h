#pragma once

#include "TFormNode.h"

#include <string>
#include <vector>

class TDescribedComponent;
class TForm;
class TPublishedList;

// Builds a form from the tree of its description: each inner object becomes a component of
// its class (TButton, TLabel, TTrackBar, TImage or TTimer), owned by the form, placed on its parent
// object and stored into the published member of its name; then its properties are set. The form
// and each new component are loading (csLoading) from then on, so that no event fires while the
// description is read; once all stand, each new component and then the form are told they are
// loaded, which ends that. Anything unknown raises Exception naming the source and the line.
class TFormBuilder
{
  public:
    // The name must outlive the builder.
    TFormBuilder(TForm& Form, TPublishedList& Published, const std::string& SourceName)
        : m_form(Form), m_published(Published), m_source(SourceName)
    {
    }

    void Build(const TFormNode& Root);

  private:
    [[noreturn]] void Fail(const std::string& What, int Line) const;

    void BuildChild(const TFormNode& Node, TDescribedComponent& Parent);
    void Apply(TDescribedComponent& Component, const TFormNode& Node);

    TForm& m_form;
    TPublishedList& m_published;
    const std::string& m_source;
    std::vector<TDescribedComponent*> m_created;
};
