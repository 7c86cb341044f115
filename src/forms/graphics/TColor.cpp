/*
 * Resolves colour values against the current palette and names against a fixed table; no palette
 * result is cached, so one a caller keeps goes stale when the palette changes.
 */
#include "TColor_p.h"

#include <QGuiApplication>
#include <QPalette>
#include <array>
#include <utility>

QColor ToQColor(TColor Color)
{
    if (Color & clSystemColor) {
        const QPalette palette = QGuiApplication::palette();
        switch (Color) {
        case clBtnFace:
            return palette.color(QPalette::Button);
        case clWindowText:
            return palette.color(QPalette::WindowText);
        case clWindow:
            return palette.color(QPalette::Base);
        default:
            return palette.color(QPalette::Window);
        }
    }
    // Only plain colours may get here: ToRgb hands a system colour back to this function through
    // SystemColorRgb, without end. clBlue, 0xFF0000, gives red 0, green 0, blue 255.
    return QColor(ToRgb(Color));
}

QRgb SystemColorRgb(TColor Color)
{
    return ToQColor(Color).rgb();
}

std::optional<TColor> ColorFromName(std::string_view Name)
{
    static constexpr std::array<std::pair<std::string_view, TColor>, 8> names{{
        {"clBlack", clBlack},
        {"clWhite", clWhite},
        {"clBlue", clBlue},
        {"clRed", clRed},
        {"clLime", clLime},
        {"clBtnFace", clBtnFace},
        {"clWindowText", clWindowText},
        {"clWindow", clWindow},
    }};
    // The match is exact, case included: "clblue" finds nothing.
    for (const auto& [name, color] : names)
        if (name == Name)
            return color;
    return std::nullopt;
}
