// The field edited by hand beyond a click: undo and redo, back to the start, one step, and
// strokes drawn by dragging.
#include "FieldCommands.h"

#include "FieldLayout.h"
#include "TImage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

void FieldCommands::UndoChange(TKeyChord)
{
    TakeFromHistory(&FieldHistory::Undo);
}

void FieldCommands::RedoChange(TKeyChord)
{
    TakeFromHistory(&FieldHistory::Redo);
}

void FieldCommands::TakeFromHistory(bool (FieldHistory::*Take)(TLifeEngine::TSnapshot&,
                                                               std::uint64_t&))
{
    TLifeEngine::TSnapshot field = m_host.Life.Snapshot();
    std::uint64_t generation = m_info.Generation();
    if ((m_history.*Take)(field, generation))
        Restore(field, generation);
}

// The field as it was last set by hand, as one change, its count at 0 again; nothing where it
// is there already.
void FieldCommands::BackToStart(TKeyChord)
{
    const std::uint64_t generation = m_info.Generation();
    if (generation == 0)
        return;
    m_history.Record(m_host.Life.Snapshot(), generation);
    Restore(m_start, 0);
}

namespace {

// The cells at the ends of the part of the line from cell (X0, Y0) to (X1, Y1) that lies over
// the field, by Liang and Barsky's clipping of the line between the cells' centres; none where
// it misses the field.
std::optional<std::array<int, 4>> ClippedToField(int X0, int Y0, int X1, int Y1)
{
    const double low = -0.5, high = TLifeEngine::Size - 0.5;
    const double dx = X1 - X0, dy = Y1 - Y0;
    double from = 0, to = 1;
    const auto clip = [&](double Towards, double Room) {
        if (Towards == 0)
            return Room >= 0;
        const double t = Room / Towards;
        if (Towards < 0)
            from = std::max(from, t);
        else
            to = std::min(to, t);
        return from <= to;
    };
    if (!clip(-dx, X0 - low) || !clip(dx, high - X0) || !clip(-dy, Y0 - low) ||
        !clip(dy, high - Y0))
        return std::nullopt;
    const auto cell = [](double V) {
        return std::clamp(static_cast<int>(std::lround(V)), 0, TLifeEngine::Size - 1);
    };
    return std::array{cell(X0 + from * dx), cell(Y0 + from * dy), cell(X0 + to * dx),
                      cell(Y0 + to * dy)};
}

} // namespace

void FieldCommands::StrokeFrom(int X, int Y, TMouseButton Button)
{
    m_stroke = {Button == TMouseButton::mbLeft && TLifeEngine::Contains(X, Y) && m_host.Stopped(),
                TLifeEngine::Contains(X, Y) && m_host.Life.Cell(X, Y) != 0, X, Y};
}

// The cells from the last one crossed to the one under (X, Y), one by one along the line
// between them (the pointer's moves come far apart when it is fast), each set as the press
// set its cell; those off the field are passed over. The field's pixels: a grid line takes the
// cell after it, as a press does.
void FieldCommands::StrokeTo(TShiftState Shift, int X, int Y)
{
    if (!m_stroke.Drawing || !(Shift & ssLeft) || !m_host.Stopped())
        return;
    const int toX = FieldLayout::CellAt(X), toY = FieldLayout::CellAt(Y);
    if (toX == m_stroke.X && toY == m_stroke.Y)
        return;
    // Only the part of the line over the field is walked, however far off the pointer went.
    const auto clipped = ClippedToField(m_stroke.X, m_stroke.Y, toX, toY);
    m_stroke.X = toX;
    m_stroke.Y = toY;
    if (!clipped) // the line passes the field by
        return;
    auto [x, y, endX, endY] = *clipped;
    const int dx = std::abs(endX - x), dy = -std::abs(endY - y);
    const int sx = x < endX ? 1 : -1, sy = y < endY ? 1 : -1;
    std::optional<TPoint> painted; // the last cell the stroke changed
    for (int error = dx + dy;;) {
        if ((m_host.Life.Cell(x, y) != 0) != m_stroke.Alive) {
            m_host.Life.SetCell(x, y, m_stroke.Alive ? 1 : 0);
            painted = TPoint{x, y};
        }
        if (x == endX && y == endY)
            break;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
    if (!painted)
        return;
    m_start = m_host.Life.Snapshot();
    m_info.SetByHand();
    m_cursor.MoveTo(painted->X, painted->Y);
    m_host.Redraw();
}

// One generation as a tick computes and draws it, while stopped; the window stays stopped,
// even when no cell is left.
void FieldCommands::StepGeneration(TKeyChord)
{
    Change([this] { m_host.Life.NextGeneration(); }, TChange::Step);
}
