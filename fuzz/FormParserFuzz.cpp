#include "Exception.h"
#include "TFormParser.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

// Any text either parses into a tree no deeper than the limit, with every part on a line of the
// text, which written out again parses into the same tree, or is refused with an Exception
// that names the source and a line of the text. Anything else aborts.
namespace {

const std::string Source = "FUZZ";

[[noreturn]] void Fault(const char* What)
{
    std::fprintf(stderr, "form parser: %s\n", What);
    std::abort();
}

std::string Quoted(const std::string& Text)
{
    std::string quoted = "'";
    for (const char c : Text)
        quoted += c == '\'' ? std::string("''") : std::string(1, c);
    return quoted + "'";
}

std::string Written(const TValue& Value)
{
    switch (Value.Kind) {
    case TValue::TKind::Integer:
        return std::to_string(Value.Integer);
    case TValue::TKind::String:
        return Quoted(Value.Text);
    case TValue::TKind::Identifier:
        return Value.Text;
    case TValue::TKind::Set: {
        std::string set = "[";
        for (std::size_t i = 0; i < Value.Items.size(); ++i)
            set += (i ? ", " : "") + Value.Items[i];
        return set + "]";
    }
    }
    Fault("a value of no kind");
}

// The tree as a description, one line for each object, property and end.
void Write(const TFormNode& Node, std::string& Text)
{
    Text += "object " + Node.Name + ": " + Node.ClassName + "\n";
    for (const TFormProperty& property : Node.Properties)
        Text += property.Name + " = " + Written(property.Value) + "\n";
    for (const auto& child : Node.Children)
        Write(*child, Text);
    Text += "end\n";
}

bool Same(const TValue& A, const TValue& B)
{
    return A.Kind == B.Kind && A.Integer == B.Integer && A.Text == B.Text && A.Items == B.Items;
}

bool Same(const TFormNode& A, const TFormNode& B)
{
    if (A.Name != B.Name || A.ClassName != B.ClassName ||
        A.Properties.size() != B.Properties.size() || A.Children.size() != B.Children.size())
        return false;
    for (std::size_t i = 0; i < A.Properties.size(); ++i)
        if (A.Properties[i].Name != B.Properties[i].Name ||
            !Same(A.Properties[i].Value, B.Properties[i].Value))
            return false;
    for (std::size_t i = 0; i < A.Children.size(); ++i)
        if (!Same(*A.Children[i], *B.Children[i]))
            return false;
    return true;
}

// Every node and property on a line of the text, each after its object's, within the depth.
void Check(const TFormNode& Node, int Depth, int Lines)
{
    if (Depth > TFormParser::MaxDepth)
        Fault("a tree deeper than the limit");
    if (Node.Line < 1 || Node.Line > Lines)
        Fault("an object on no line of the text");
    for (const TFormProperty& property : Node.Properties) {
        if (property.Line <= Node.Line || property.Line > Lines)
            Fault("a property on the wrong line");
    }
    for (const auto& child : Node.Children) {
        if (child->Line <= Node.Line)
            Fault("an inner object before its outer one");
        Check(*child, Depth + 1, Lines);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const std::string_view text(reinterpret_cast<const char*>(Data), Size);
    int lines = 1;
    for (const char c : text)
        lines += c == '\n';
    std::unique_ptr<TFormNode> root;
    try {
        root = TFormParser(text, Source).Parse();
    } catch (const Exception& error) {
        const std::string& message = error.Message();
        const std::string prefix = Source + " line ";
        if (message.rfind(prefix, 0) != 0)
            Fault("a refusal that does not name the source");
        const int line = std::atoi(message.c_str() + prefix.size());
        if (line < 1 || line > lines)
            Fault("a refusal that names no line of the text");
        return 0;
    }
    Check(*root, 1, lines);
    std::string again;
    Write(*root, again);
    try {
        if (!Same(*root, *TFormParser(again, Source).Parse()))
            Fault("the written tree parses otherwise");
    } catch (const Exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        Fault("the written tree is refused");
    }
    return 0;
}
