#pragma once

#include "Events.h"
#include "TEvent.h"
#include "TWinControl.h"

#include <utility>

// Where a slider draws its tick marks.
enum class TTickMark
{
    tmBottomRight,
    tmTopLeft,
    tmBoth
};

// Whether a slider draws tick marks: none, one every Frequency positions (tsAuto), or only
// at the ends (tsManual).
enum class TTickStyle
{
    tsNone,
    tsAuto,
    tsManual
};

// Which way a slider runs.
enum class TTrackBarOrientation
{
    trHorizontal,
    trVertical
};

// A slider over Min..Max. OnChange fires after each move of the thumb, by the user or by
// setting Position, with Position already holding the new value.
class TTrackBar : public TWinControl
{
  public:
    // Min, Max and Position lie within ±MaxValue, so that Max - Min fits an int; the steps
    // and the tick frequency within 0..MaxValue. The setters clamp to that.
    static constexpr int MaxValue = 1073741823;

    explicit TTrackBar(TComponent* Owner);

    const char* ClassName() const override { return "TTrackBar"; }

    int Min() const;
    void SetMin(int Value);
    int Max() const;
    void SetMax(int Value);
    int Position() const;
    void SetPosition(int Value); // clamped to Min..Max
    int Frequency() const { return m_frequency; }
    void SetFrequency(int Value);
    int LineSize() const;
    void SetLineSize(int Value);
    int PageSize() const;
    void SetPageSize(int Value);
    TTrackBarOrientation Orientation() const { return m_orientation; }
    void SetOrientation(TTrackBarOrientation Value);
    TTickMark TickMarks() const { return m_tickMarks; }
    void SetTickMarks(TTickMark Value);
    TTickStyle TickStyle() const { return m_tickStyle; }
    void SetTickStyle(TTickStyle Value);

    const TNotifyEvent& OnChange() const { return m_onChange.Handler(); }
    void SetOnChange(TNotifyEvent Value) { m_onChange = std::move(Value); }

    void DefineProperties(TPropertyList& List) override;

  private:
    void UpdateTicks();

    int m_frequency = 1;
    TTrackBarOrientation m_orientation = TTrackBarOrientation::trHorizontal;
    TTickMark m_tickMarks = TTickMark::tmBottomRight;
    TTickStyle m_tickStyle = TTickStyle::tsAuto;
    TEvent<TNotifyEvent> m_onChange;
};
