#include "TTrackBar.h"

#include "Dispatch.h"
#include "SetIfChanged.h"
#include "TControl_p.h"
#include "TPropertyList.h"

#include <QSlider>
#include <algorithm>

namespace {

QSlider* SliderOf(const TTrackBar& TrackBar)
{
    return static_cast<QSlider*>(WidgetOf(TrackBar));
}

} // namespace

TTrackBar::TTrackBar(TComponent* Owner) : TWinControl(Owner, Own(new QSlider(Qt::Horizontal)))
{
    QSlider* slider = SliderOf(*this);
    slider->setRange(0, 10);
    slider->setSingleStep(1);
    slider->setPageStep(2);
    SetBounds(0, 0, 150, 45);
    UpdateTicks();
    // A click on the track pages rather than jumps because of the style TApplication sets.
    // valueChanged comes after each move by keys, clicks and every step of a drag (tracking
    // is on), with the value already set.
    QObject::connect(slider, &QSlider::valueChanged, [this] { FireEvent(this, m_onChange); });
}

int TTrackBar::Min() const
{
    return SliderOf(*this)->minimum();
}
int TTrackBar::Max() const
{
    return SliderOf(*this)->maximum();
}
int TTrackBar::Position() const
{
    return SliderOf(*this)->value();
}
int TTrackBar::LineSize() const
{
    return SliderOf(*this)->singleStep();
}
int TTrackBar::PageSize() const
{
    return SliderOf(*this)->pageStep();
}

// QSlider itself does nothing when a value does not change, and clamps the position. Manual
// ticks stand at the ends of the range, so a new end moves them.
void TTrackBar::SetMin(int Value)
{
    SliderOf(*this)->setMinimum(std::clamp(Value, -MaxValue, MaxValue));
    UpdateTicks();
}
void TTrackBar::SetMax(int Value)
{
    SliderOf(*this)->setMaximum(std::clamp(Value, -MaxValue, MaxValue));
    UpdateTicks();
}
void TTrackBar::SetPosition(int Value)
{
    SliderOf(*this)->setValue(std::clamp(Value, -MaxValue, MaxValue));
}
void TTrackBar::SetLineSize(int Value)
{
    SliderOf(*this)->setSingleStep(std::clamp(Value, 0, MaxValue));
}
void TTrackBar::SetPageSize(int Value)
{
    SliderOf(*this)->setPageStep(std::clamp(Value, 0, MaxValue));
}

void TTrackBar::SetFrequency(int Value)
{
    Value = std::clamp(Value, 0, MaxValue);
    SetIfChanged(m_frequency, Value, [this] { UpdateTicks(); });
}

void TTrackBar::SetOrientation(TTrackBarOrientation Value)
{
    SetIfChanged(m_orientation, Value, [&] {
        SliderOf(*this)->setOrientation(Value == TTrackBarOrientation::trHorizontal ? Qt::Horizontal
                                                                                    : Qt::Vertical);
    });
}

void TTrackBar::SetTickMarks(TTickMark Value)
{
    SetIfChanged(m_tickMarks, Value, [this] { UpdateTicks(); });
}

void TTrackBar::SetTickStyle(TTickStyle Value)
{
    SetIfChanged(m_tickStyle, Value, [this] { UpdateTicks(); });
}

void TTrackBar::UpdateTicks()
{
    QSlider* slider = SliderOf(*this);
    if (m_tickStyle == TTickStyle::tsNone) {
        slider->setTickPosition(QSlider::NoTicks);
        return;
    }
    switch (m_tickMarks) {
    case TTickMark::tmBottomRight:
        slider->setTickPosition(QSlider::TicksBelow);
        break;
    case TTickMark::tmTopLeft:
        slider->setTickPosition(QSlider::TicksAbove);
        break;
    case TTickMark::tmBoth:
        slider->setTickPosition(QSlider::TicksBothSides);
        break;
    }
    // Manual ticks stand only at the ends.
    slider->setTickInterval(m_tickStyle == TTickStyle::tsAuto ? m_frequency : Max() - Min());
}

void TTrackBar::DefineProperties(TPropertyList& List)
{
    TWinControl::DefineProperties(List);
    List.Integer("Min", -MaxValue, MaxValue, [this](int v) { SetMin(v); });
    List.Integer("Max", -MaxValue, MaxValue, [this](int v) { SetMax(v); });
    List.Integer("Position", -MaxValue, MaxValue, [this](int v) { SetPosition(v); });
    List.Integer("Frequency", 0, MaxValue, [this](int v) { SetFrequency(v); });
    List.Integer("LineSize", 0, MaxValue, [this](int v) { SetLineSize(v); });
    List.Integer("PageSize", 0, MaxValue, [this](int v) { SetPageSize(v); });
    // A selection range is neither drawn nor read; a description may still give an empty one.
    List.Integer("SelStart", -MaxValue, MaxValue, [](int) {});
    List.Integer("SelEnd", -MaxValue, MaxValue, [](int) {});
    List.Choice("Orientation", {"trHorizontal", "trVertical"},
                [this](int v) { SetOrientation(static_cast<TTrackBarOrientation>(v)); });
    List.Choice("TickMarks", {"tmBottomRight", "tmTopLeft", "tmBoth"},
                [this](int v) { SetTickMarks(static_cast<TTickMark>(v)); });
    List.Choice("TickStyle", {"tsNone", "tsAuto", "tsManual"},
                [this](int v) { SetTickStyle(static_cast<TTickStyle>(v)); });
    List.Event("OnChange", m_onChange);
}
