#pragma once

// Flags of TApplication::MessageBox: one button set and one icon, or'ed together.
inline constexpr int MB_OK = 0x00;
inline constexpr int MB_ICONWARNING = 0x30;
inline constexpr int MB_ICONINFORMATION = 0x40;

// What TApplication::MessageBox returns.
inline constexpr int IDOK = 1;
