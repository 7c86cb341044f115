#include "CellCursor.h"

#include "FieldLayout.h"
#include "TImage.h"

#include <algorithm>

using namespace FieldLayout;

void CellCursor::Show()
{
    if (m_shown)
        return;
    m_shown = true;
    m_description = m_image->AccessibleDescription();
    Update();
    m_focusBefore = m_image->SetFocus();
}

void CellCursor::Hide()
{
    if (!m_shown)
        return;
    m_shown = false;
    m_image->SetOutline({}, clRed);
    m_image->SetAccessibleDescription(m_description);
    // Unless the focus has moved on meanwhile (a click on a button that starts a run).
    if (m_image->Focused() && m_focusBefore && m_focusBefore->Enabled())
        m_focusBefore->SetFocus();
    m_focusBefore = nullptr;
}

void CellCursor::Move(int Dx, int Dy)
{
    // On the 60-cell field, a step of 10 from index 55 stops at 59.
    m_x = std::clamp(m_x + Dx, 0, TLifeEngine::Size - 1);
    m_y = std::clamp(m_y + Dy, 0, TLifeEngine::Size - 1);
    Update();
}

// The outline lies on the grid lines around the cell, so that the cell's own pixels show
// inside it.
void CellCursor::Update()
{
    if (!m_shown)
        return;
    const int left = Origin + Pitch * m_x;
    const int top = Origin + Pitch * m_y;
    m_image->SetOutline({left, top, left + Pitch + 1, top + Pitch + 1}, clRed);
    m_image->SetAccessibleDescription("カーソル: 列 " + std::to_string(m_x + 1) + "、行 " +
                                      std::to_string(m_y + 1) + "、" +
                                      (m_life.Cell(m_x, m_y) ? "生" : "死"));
}
