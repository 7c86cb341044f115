/*
 * Cuts a text into lines as views into the caller's buffer, copying nothing, so that buffer must
 * outlive each line taken from it.
 */
#include "LineReader.h"

namespace patterns {

bool LineReader::Next(TextLine& Line)
{
    if (m_pos >= m_text.size())
        return false;
    // A plain loop: find_first_of calls memchr on its set for each character.
    std::size_t end = m_pos;
    while (end < m_text.size() && m_text[end] != '\n' && m_text[end] != '\r')
        ++end;
    Line.Text = m_text.substr(m_pos, end - m_pos);
    Line.Number = ++m_number;
    m_pos = end + 1;
    // CRLF counts as one end: for "a\r\nb" end is 1, m_pos goes to 2 and then to 3, so the next
    // line is "b" and not an empty one.
    if (end + 1 < m_text.size() && m_text[end] == '\r' && m_text[end + 1] == '\n')
        ++m_pos;
    return true;
}

namespace {

bool IsSpace(char C)
{
    return C == ' ' || C == '\t';
}

} // namespace

std::string_view TrimmedRight(std::string_view Text)
{
    while (!Text.empty() && IsSpace(Text.back()))
        Text.remove_suffix(1);
    return Text;
}

std::string_view Trimmed(std::string_view Text)
{
    while (!Text.empty() && IsSpace(Text.front()))
        Text.remove_prefix(1);
    return TrimmedRight(Text);
}

} // namespace patterns
