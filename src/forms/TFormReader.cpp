/*
 * Reads a form description as text and builds the components it describes on a form. Parser first
 * turns the whole text into a tree of TObjectNode, then Builder walks that tree, so a syntax error
 * is raised before the form is touched. Each node and property keeps its line number, because by
 * the time Builder runs the parser stands at the end of the text. Builder uses the parser only to
 * raise errors under the same source name. ReadResource fetches the text from the program's Qt
 * resources and hands it to ReadText.
 */
#include "TFormReader.h"

#include "Exception.h"
#include "TButton.h"
#include "TForm.h"
#include "TImage.h"
#include "TLabel.h"
#include "TPropertyList.h"
#include "TPublishedList.h"
#include "TTimer.h"
#include "TTrackBar.h"

#include <QFile>
#include <cctype>
#include <functional>
#include <memory>
#include <vector>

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
    return nullptr;
}

struct TProperty
{
    int Line = 0;
    std::string Name;
    TValue Value;
};

// One object block. It owns its children, and its strings are copies, so the tree does not depend
// on the text it was parsed from.
struct TObjectNode
{
    int Line = 0;
    std::string Name;
    std::string ClassName;
    std::vector<TProperty> Properties;
    std::vector<std::unique_ptr<TObjectNode>> Children;
};

class Parser
{
  public:
    Parser(std::string_view Text, const std::string& Source) : m_text(Text), m_source(Source) {}

    std::unique_ptr<TObjectNode> ParseRoot()
    {
        NextLine();
        if (m_atEnd)
            Fail("the description is empty");
        auto root = ParseObject();
        NextLine();
        if (!m_atEnd)
            Fail("text after the final end");
        return root;
    }

    // A Line of 0 stands for the line being parsed; real lines count from 1, so the two cannot
    // clash.
    [[noreturn]] void Fail(const std::string& What, int Line = 0) const
    {
        throw Exception(m_source + " line " + std::to_string(Line ? Line : m_lineNumber) + ": " +
                        What);
    }

  private:
    // Moves to the next line that is not blank, without its indentation.
    void NextLine()
    {
        // With <= rather than <, the empty rest after a final newline still counts as a line;
        // m_pos then becomes size + 1 and the loop ends. For "a\n" (size 2) m_pos goes 0, 2, 3.
        while (m_pos <= m_text.size()) {
            std::size_t end = m_text.find('\n', m_pos);
            if (end == std::string_view::npos)
                end = m_text.size();
            std::string_view line = m_text.substr(m_pos, end - m_pos);
            m_pos = end + 1;
            ++m_lineNumber;
            while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front())))
                line.remove_prefix(1);
            while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
                line.remove_suffix(1);
            if (!line.empty()) {
                m_line = line;
                m_col = 0;
                return;
            }
        }
        // m_line keeps the last line here, so callers must look at m_atEnd before they parse on.
        m_atEnd = true;
    }

    // Expects the current line to be the object line and returns with its end line as the current
    // one, so the caller's next NextLine moves past the block. Nested blocks recurse, and
    // properties and children may be mixed in any order.
    std::unique_ptr<TObjectNode> ParseObject()
    {
        auto node = std::make_unique<TObjectNode>();
        node->Line = m_lineNumber;
        if (Word() != "object")
            Fail("expected 'object'");
        node->Name = Identifier("a component name");
        Skip();
        if (!Take(':'))
            Fail("expected ':' after " + node->Name);
        node->ClassName = Identifier("a class name");
        EndOfLine();
        for (;;) {
            NextLine();
            if (m_atEnd)
                Fail("missing 'end' of " + node->Name);
            const std::size_t col = m_col;
            const std::string word = Word();
            if (word == "end") {
                EndOfLine();
                return node;
            }
            // Word was only a look at the line's first letters. Going back lets ParseObject read
            // "object" again, and lets Identifier read a whole property name such as Font.Size, of
            // which Word gives just Font.
            m_col = col;
            if (word == "object") {
                node->Children.push_back(ParseObject());
                continue;
            }
            TProperty property;
            property.Line = m_lineNumber;
            property.Name = Identifier("a property name");
            Skip();
            if (!Take('='))
                Fail("expected '=' after " + property.Name);
            property.Value = Value();
            EndOfLine();
            node->Properties.push_back(std::move(property));
        }
    }

    TValue Value()
    {
        Skip();
        TValue value;
        const char c = Peek();
        if (c == '\'') {
            value.Kind = TValue::TKind::String;
            ++m_col;
            for (;;) {
                if (m_col >= m_line.size())
                    Fail("unterminated text");
                if (m_line[m_col] == '\'') {
                    // A doubled quote is one quote of the text: 'It''s' gives It's. A single one
                    // closes it.
                    if (m_col + 1 < m_line.size() && m_line[m_col + 1] == '\'') {
                        value.Text += '\'';
                        m_col += 2;
                        continue;
                    }
                    ++m_col;
                    return value;
                }
                value.Text += m_line[m_col++];
            }
        }
        // A number leaves Kind at its default. The minus must touch the first digit, so "- 5"
        // fails.
        if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) {
            const bool negative = Take('-');
            if (!std::isdigit(static_cast<unsigned char>(Peek())))
                Fail("expected a number");
            long long number = 0;
            while (std::isdigit(static_cast<unsigned char>(Peek()))) {
                number = number * 10 + (m_line[m_col++] - '0');
                // Checked after each digit, so number is at most 2^40 before the next step, and 10
                // times that plus 9 still fits in a long long.
                if (number > (1LL << 40))
                    Fail("number too large");
            }
            value.Integer = negative ? -number : number;
            return value;
        }
        if (Take('[')) {
            value.Kind = TValue::TKind::Set;
            Skip();
            if (Take(']'))
                return value;
            for (;;) {
                value.Items.push_back(Identifier("a name in the set"));
                Skip();
                if (Take(']'))
                    return value;
                if (!Take(','))
                    Fail("expected ',' or ']'");
            }
        }
        // Whatever is left must be a bare name, such as True. At the end of the line Identifier
        // finds none and raises.
        value.Kind = TValue::TKind::Identifier;
        value.Text = Identifier("a value");
        return value;
    }

    std::string Identifier(const char* What)
    {
        Skip();
        const std::size_t start = m_col;
        while (m_col < m_line.size() &&
               (std::isalnum(static_cast<unsigned char>(m_line[m_col])) || m_line[m_col] == '_' ||
                (m_col > start && m_line[m_col] == '.')))
            ++m_col;
        // The loop accepts digits anywhere, so a leading one is turned down here: Label1 passes,
        // 1Label does not.
        if (m_col == start || std::isdigit(static_cast<unsigned char>(m_line[start])))
            Fail(std::string("expected ") + What);
        return std::string(m_line.substr(start, m_col - start));
    }

    std::string Word()
    {
        Skip();
        const std::size_t start = m_col;
        while (m_col < m_line.size() && std::isalpha(static_cast<unsigned char>(m_line[m_col])))
            ++m_col;
        return std::string(m_line.substr(start, m_col - start));
    }

    void EndOfLine()
    {
        Skip();
        if (m_col != m_line.size())
            Fail("unexpected '" + std::string(m_line.substr(m_col)) + "'");
    }

    void Skip()
    {
        while (m_col < m_line.size() && std::isspace(static_cast<unsigned char>(m_line[m_col])))
            ++m_col;
    }
    // Gives '\0' past the end of the line, so callers can test a character without checking the
    // length.
    char Peek() const { return m_col < m_line.size() ? m_line[m_col] : '\0'; }
    bool Take(char C)
    {
        if (Peek() != C)
            return false;
        ++m_col;
        return true;
    }

    // This and m_source refer to the caller's strings, and m_line is a view into m_text, so those
    // strings must outlive the parser.
    std::string_view m_text;
    const std::string& m_source;
    std::size_t m_pos = 0;
    int m_lineNumber = 0;
    std::string_view m_line;
    std::size_t m_col = 0;
    bool m_atEnd = false;
};

class Builder
{
  public:
    Builder(const Parser& Errors, TForm& Form, TPublishedList& Published)
        : m_errors(Errors), m_form(Form), m_published(Published)
    {
    }

    void Build(const TObjectNode& Root)
    {
        if (Root.ClassName != m_form.ClassName())
            m_errors.Fail("the description is of " + Root.ClassName + ", not of " +
                              m_form.ClassName(),
                          Root.Line);
        m_form.SetName(Root.Name);
        Apply(m_form, Root);
        for (const auto& child : Root.Children)
            BuildChild(*child, m_form);
        for (const std::string& name : m_published.Unbound())
            m_errors.Fail("no component for the member " + name, Root.Line);
        // Kept for last so that each Loaded runs with the properties of the whole tree applied, as
        // TLabel needs in order to measure its final caption and font.
        for (TComponent* component : m_created)
            component->Loaded();
        m_form.Loaded();
    }

  private:
    // The form owns the component however deep it is nested; Parent is just the control it is
    // placed in. Name and binding come before the properties, and children after them.
    void BuildChild(const TObjectNode& Node, TWinControl& Parent)
    {
        TComponent* component = CreateComponent(Node.ClassName, &m_form);
        if (!component)
            m_errors.Fail("unknown class " + Node.ClassName, Node.Line);
        m_created.push_back(component);
        component->SetName(Node.Name);
        auto* control = dynamic_cast<TControl*>(component);
        if (control)
            control->SetParent(&Parent);
        try {
            m_published.Bind(Node.Name, component);
        } catch (const Exception& e) {
            m_errors.Fail(e.Message(), Node.Line);
        }
        Apply(*component, Node);
        for (const auto& child : Node.Children) {
            auto* container = dynamic_cast<TWinControl*>(component);
            if (!container)
                m_errors.Fail(Node.Name + " cannot hold other components", child->Line);
            BuildChild(*child, *container);
        }
    }

    // DefineProperties registers the component's setters under their names, and Assign then
    // applies the values in the order of the description. An Exception on the way, such as the one
    // for a negative timer interval, is raised again with the component's name and the property's
    // line.
    void Apply(TComponent& Component, const TObjectNode& Node)
    {
        TPropertyList properties(&m_published);
        Component.DefineProperties(properties);
        for (const TProperty& property : Node.Properties) {
            try {
                properties.Assign(property.Name, property.Value);
            } catch (const Exception& e) {
                m_errors.Fail(Node.Name + " (" + Node.ClassName + "): " + e.Message(),
                              property.Line);
            }
        }
    }

    const Parser& m_errors;
    TForm& m_form;
    TPublishedList& m_published;
    std::vector<TComponent*> m_created;
};

} // namespace

void TFormReader::ReadText(std::string_view Text, const std::string& SourceName)
{
    Parser parser(Text, SourceName);
    const auto root = parser.ParseRoot();
    Builder(parser, m_form, m_published).Build(*root);
}

void TFormReader::ReadResource(const std::string& ResourceName)
{
    QFile file(QString(":/forms/") + QString::fromStdString(ResourceName));
    if (!file.open(QIODevice::ReadOnly))
        throw Exception("the form description " + ResourceName + " is missing");
    // The bytes must live until ReadText returns, as the parser works on a view of them.
    const QByteArray text = file.readAll();
    ReadText(std::string_view(text.constData(), text.size()), ResourceName);
}
