#pragma once

#include "Events.h"
#include "TColor.h"
#include "TControl.h"
#include "TEvent.h"
#include "TPicture.h"
#include "TPoint.h"
#include "TRect.h"

#include <optional>
#include <utility>

// Shows its picture unscaled at its top-left corner; on a high-density screen each pixel is
// enlarged by whole screen pixels, never smoothed. The first access to Canvas gives the
// picture a white bitmap of the control's size, and every drawing schedules a repaint.
class TImage : public TControl
{
  public:
    explicit TImage(TComponent* Owner);

    const char* ClassName() const override { return "TImage"; }

    TPicture& Picture() { return m_picture; }
    TCanvas& Canvas();

    // Every press of a mouse button, X and Y in the control's pixels. While a button is held
    // the image keeps the mouse, so a further press may lie outside it.
    const TMouseEvent& OnMouseDown() const { return m_onMouseDown.Handler(); }
    void SetOnMouseDown(TMouseEvent Value) { m_onMouseDown = std::move(Value); }
    // Fires OnMouseDown, as a press of a mouse button on the image does.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    // Every move of the mouse while a button is held after a press on the image, wherever it
    // goes, and the release of that button; X and Y as for OnMouseDown.
    const TMouseMoveEvent& OnMouseMove() const { return m_onMouseMove.Handler(); }
    void SetOnMouseMove(TMouseMoveEvent Value) { m_onMouseMove = std::move(Value); }
    void MouseMove(TShiftState Shift, int X, int Y);
    const TMouseEvent& OnMouseUp() const { return m_onMouseUp.Handler(); }
    void SetOnMouseUp(TMouseEvent Value) { m_onMouseUp = std::move(Value); }
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);

    // Where the mouse pointer is over the image now, in the picture's pixels; none when it is
    // elsewhere.
    std::optional<TPoint> PointerPosition() const;

    // An outline shown over the picture, never drawn into it: the edge pixels of Rect, in the
    // picture's pixels, in Color. An empty rectangle shows none.
    void SetOutline(const TRect& Rect, TColor Color);
    const TRect& Outline() const { return m_outline; }
    TColor OutlineColor() const { return m_outlineColor; }

    void DefineProperties(TPropertyList& List) override;

  private:
    TPicture m_picture;
    TRect m_outline;
    TColor m_outlineColor = clBlack;
    TEvent<TMouseEvent> m_onMouseDown;
    TEvent<TMouseMoveEvent> m_onMouseMove;
    TEvent<TMouseEvent> m_onMouseUp;
};
