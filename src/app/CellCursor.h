#pragma once

#include "TLifeEngine.h"

#include <string>

class TControl;
class TImage;

// A cursor of one cell, for editing the field from the keyboard: an outline around the cell,
// shown over the image and never drawn into it, in a colour the field does not use. While it
// shows, the image holds the keyboard focus and its accessible description names the cell
// and whether it is alive, so that a screen reader tells it as it moves; hidden, the focus
// goes back to the control that had it.
class CellCursor
{
  public:
    CellCursor(TImage* const& Image, const TLifeEngine& Life) : m_image(Image), m_life(Life) {}

    bool Shown() const { return m_shown; }
    void Show();
    void Hide();
    // Moves it by (Dx, Dy) cells, stopping at the field's edges; MoveTo puts it on a cell.
    void Move(int Dx, int Dy);
    void MoveTo(int X, int Y) { Move(X - m_x, Y - m_y); }
    int X() const { return m_x; }
    int Y() const { return m_y; }
    // The cell under it may have changed.
    void Update();

  private:
    TImage* const& m_image;
    const TLifeEngine& m_life;
    bool m_shown = false;
    int m_x = TLifeEngine::Size / 2; // where it starts, and where it was last
    int m_y = TLifeEngine::Size / 2;
    std::string m_description; // the image's own, while the cursor speaks for it
    TControl* m_focusBefore = nullptr;
};
