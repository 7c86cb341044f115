#pragma once

#include "TFormNode.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

// Reads the text of a form description (its shape is described at TFormReader) into the tree
// of its objects. The first error raises Exception naming the source and the line; objects
// nested more than MaxDepth deep, the root counted, are one.
class TFormParser
{
  public:
    static constexpr int MaxDepth = 256;

    // The text and the name must outlive the parser.
    TFormParser(std::string_view Text, const std::string& SourceName)
        : m_text(Text), m_source(SourceName)
    {
    }

    // The one object the whole text describes.
    std::unique_ptr<TFormNode> Parse();

  private:
    [[noreturn]] void Fail(const std::string& What) const;

    void NextLine();
    std::unique_ptr<TFormNode> ParseObject(int Depth);
    TValue Value(const std::string& Property);
    std::string Identifier(const char* What);
    std::string Word();
    void EndOfLine();

    void Skip();
    char Peek() const { return m_col < m_line.size() ? m_line[m_col] : '\0'; }
    bool Take(char C);

    std::string_view m_text;
    const std::string& m_source;
    std::size_t m_pos = 0; // where the next line starts in the text
    int m_lineNumber = 0;
    std::string_view m_line; // the current line without its indentation
    std::size_t m_col = 0;   // the position in it
    bool m_atEnd = false;
};
