// The cell cursor and the information panel.
#include "FieldCommands.h"

#include "Keys.h"

void FieldCommands::ToggleInfo(TKeyChord)
{
    m_info.Toggle();
}

void FieldCommands::ToggleCursor(TKeyChord)
{
    if (m_cursor.Shown())
        m_cursor.Hide();
    else
        m_cursor.Show();
}

void FieldCommands::MoveCursor(TKeyChord Chord)
{
    const int step = Chord.Shift & ssShift ? 10 : 1;
    switch (Chord.Key) {
    case VK_LEFT:
        m_cursor.Move(-step, 0);
        break;
    case VK_RIGHT:
        m_cursor.Move(step, 0);
        break;
    case VK_UP:
        m_cursor.Move(0, -step);
        break;
    case VK_DOWN:
        m_cursor.Move(0, step);
        break;
    default:
        break;
    }
}

// As a press on the cell does: one change for undo.
void FieldCommands::ToggleCursorCell(TKeyChord)
{
    Change([this] { m_host.Life.ToggleCell(m_cursor.X(), m_cursor.Y()); });
}

void FieldCommands::HideCursor(TKeyChord)
{
    m_cursor.Hide();
}
