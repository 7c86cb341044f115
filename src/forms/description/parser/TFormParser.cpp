/*
 * Recursive descent over text taken line by line: NextLine makes a trimmed line current, and the
 * small readers move m_col along it, never past its end. ParseObject takes a block from its
 * "object" line to its "end" and calls itself for inner blocks, while Value picks the kind of a
 * value by its first character. Whatever does not fit goes to Fail, which throws, so no half-built
 * tree is returned.
 */
#include "TFormParser.h"

#include "FormError.h"

#include <cctype>
#include <charconv>
#include <system_error>

std::unique_ptr<TFormNode> TFormParser::Parse()
{
    NextLine();
    if (m_atEnd)
        Fail("the description is empty");
    auto root = ParseObject(1);
    NextLine();
    if (!m_atEnd)
        Fail("text after the final end");
    return root;
}

void TFormParser::Fail(const std::string& What) const
{
    RaiseFormError(m_source, m_lineNumber, What);
}

// Moves to the next line that is not blank, without its indentation.
void TFormParser::NextLine()
{
    while (m_pos <= m_text.size()) {
        std::size_t end = m_text.find('\n', m_pos);
        if (end == std::string_view::npos)
            end = m_text.size();
        std::string_view line = m_text.substr(m_pos, end - m_pos);
        m_pos = end + 1;
        ++m_lineNumber;
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front())))
            line.remove_prefix(1);
        // This also drops the '\r' of a CRLF ending, so a line holding nothing else counts as
        // blank.
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
            line.remove_suffix(1);
        if (!line.empty()) {
            m_line = line;
            m_col = 0;
            return;
        }
    }
    m_atEnd = true;
}

// Entered with the "object" line current and m_col at its start; returns with the matching "end"
// line current.
std::unique_ptr<TFormNode> TFormParser::ParseObject(int Depth)
{
    // Checked before going deeper, which bounds the recursion: the root has depth 1, so 256 levels
    // pass and the 257th fails.
    if (Depth > MaxDepth)
        Fail("objects nested more than " + std::to_string(MaxDepth) + " deep");
    auto node = std::make_unique<TFormNode>();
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
        // Word stops at the first non-letter, so "Font.Height = -12" gave only "Font"; going back
        // lets Identifier read the whole name, or ParseObject its own keyword.
        m_col = col;
        if (word == "object") {
            node->Children.push_back(ParseObject(Depth + 1));
            continue;
        }
        TFormProperty property;
        property.Line = m_lineNumber;
        property.Name = Identifier("a property name");
        Skip();
        if (!Take('='))
            Fail("expected '=' after " + property.Name);
        property.Value = Value(property.Name);
        EndOfLine();
        node->Properties.push_back(std::move(property));
    }
}

TValue TFormParser::Value(const std::string& Property)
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
                // A doubled quote stands for one, so 'it''s' gives it's; a single quote ends the
                // text.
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
    if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) {
        const char* const start = m_line.data() + m_col;
        Take('-');
        // from_chars reads the minus itself from start, so once a digit is sure here, only the
        // range can make it fail.
        if (!std::isdigit(static_cast<unsigned char>(Peek())))
            Fail("expected a number");
        // Any number a long long holds; the property then checks its own range.
        const auto [end, error] =
            std::from_chars(start, m_line.data() + m_line.size(), value.Integer);
        if (error == std::errc::result_out_of_range)
            Fail("property " + Property + ": number too large");
        // Parsing stops at the first non-digit: "12ab" gives 12 and leaves "ab" for EndOfLine to
        // reject.
        m_col = static_cast<std::size_t>(end - m_line.data());
        return value;
    }
    if (Take('[')) {
        value.Kind = TValue::TKind::Set;
        Skip();
        // Only here may a set be empty; after a comma Identifier insists on another name.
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
    value.Kind = TValue::TKind::Identifier;
    value.Text = Identifier("a value");
    return value;
}

std::string TFormParser::Identifier(const char* What)
{
    Skip();
    const std::size_t start = m_col;
    // A dot may not come first; a leading digit is let through here and refused below.
    while (m_col < m_line.size() &&
           (std::isalnum(static_cast<unsigned char>(m_line[m_col])) || m_line[m_col] == '_' ||
            (m_col > start && m_line[m_col] == '.')))
        ++m_col;
    if (m_col == start || std::isdigit(static_cast<unsigned char>(m_line[start])))
        Fail(std::string("expected ") + What);
    return std::string(m_line.substr(start, m_col - start));
}

std::string TFormParser::Word()
{
    Skip();
    const std::size_t start = m_col;
    while (m_col < m_line.size() && std::isalpha(static_cast<unsigned char>(m_line[m_col])))
        ++m_col;
    return std::string(m_line.substr(start, m_col - start));
}

void TFormParser::EndOfLine()
{
    Skip();
    if (m_col != m_line.size())
        Fail("unexpected '" + std::string(m_line.substr(m_col)) + "'");
}

void TFormParser::Skip()
{
    while (m_col < m_line.size() && std::isspace(static_cast<unsigned char>(m_line[m_col])))
        ++m_col;
}

// Skips no blanks itself, so callers that allow them call Skip first.
bool TFormParser::Take(char C)
{
    if (Peek() != C)
        return false;
    ++m_col;
    return true;
}
