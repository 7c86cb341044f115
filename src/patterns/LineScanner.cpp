/*
 * Parses one line by moving a position forward over it. Each test first skips blanks, and an item
 * that does not match leaves the position in front of it, so that a caller can try another. A
 * number that is too long does not return at all: Refuse throws with the line number given at
 * construction.
 */
#include "LineScanner.h"

#include "LineReader.h"
#include "Messages.h"

#include <charconv>

namespace patterns {

namespace {

bool IsDigit(char C)
{
    return C >= '0' && C <= '9';
}

} // namespace

std::size_t ReadDigits(std::string_view Text, std::int64_t& Value, int Line)
{
    std::size_t count = 0;
    while (count < Text.size() && IsDigit(Text[count]))
        ++count;
    // Leading zeros count towards the limit, since the run's length is tested and not its value.
    if (count > LineScanner::MaxDigits)
        Refuse(Line, "数が大きすぎます: " + Excerpt(Text.substr(0, count)));
    if (count == 0)
        return 0;
    std::from_chars(Text.data(), Text.data() + count, Value); // MaxDigits digits always fit
    return count;
}

void LineScanner::SkipSpace()
{
    while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t'))
        ++m_pos;
}

bool LineScanner::AtEnd()
{
    SkipSpace();
    return m_pos == m_text.size();
}

bool LineScanner::Take(std::string_view Word)
{
    SkipSpace();
    // substr stops at the end of the line, so a rest shorter than Word just compares unequal.
    if (m_text.substr(m_pos, Word.size()) != Word)
        return false;
    m_pos += Word.size();
    return true;
}

bool LineScanner::TakeAnyCase(std::string_view Word)
{
    SkipSpace();
    if (m_text.size() - m_pos < Word.size())
        return false;
    for (std::size_t i = 0; i < Word.size(); ++i) {
        char c = m_text[m_pos + i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != Word[i])
            return false;
    }
    m_pos += Word.size();
    return true;
}

bool LineScanner::Number(std::int64_t& Value, bool Signed)
{
    SkipSpace();
    bool negative = false;
    std::size_t start = m_pos;
    if (Signed && start < m_text.size() && (m_text[start] == '-' || m_text[start] == '+')) {
        negative = m_text[start] == '-';
        ++start;
    }
    const std::size_t digits = ReadDigits(m_text.substr(start), Value, m_line);
    if (digits == 0)
        return false;
    if (negative)
        Value = -Value;
    // The position moves only now, so a sign without digits is not taken: "-x" returns false with
    // m_pos still at the "-".
    m_pos = start + digits;
    return true;
}

std::string_view LineScanner::Rest()
{
    return Trimmed(m_text.substr(m_pos));
}

} // namespace patterns
