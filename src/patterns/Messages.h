#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The wording of the reader's refusals, in one place so that they read alike.
namespace patterns {

struct BoundedPlane;

// Throws PatternError with "行 N: " before What, or What alone when Line is 0 (the whole text).
[[noreturn]] void Refuse(int Line, const std::string& What);

// A box larger than the field: "パターンが大きすぎます: 幅 W、高さ H (盤面は 60 × 60)".
[[noreturn]] void RefuseTooLarge(int Line, std::int64_t Width, std::int64_t Height,
                                 const BoundedPlane& Plane);

// The character at Pos as a message shows it: quoted, a control character or a byte that is no
// UTF-8 as its code, so that a message is always valid UTF-8.
std::string Shown(std::string_view Text, std::size_t Pos);

// A whole text as a message quotes it, a file name say: each byte that is no UTF-8, and each
// control character, as U+FFFD.
std::string Printable(std::string_view Text);

// The start of a text as a message quotes it: at most 24 characters, each valid UTF-8.
std::string Excerpt(std::string_view Text);

} // namespace patterns
