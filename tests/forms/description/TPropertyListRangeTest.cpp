/*
 * Checks that numbers stay inside the range their property allows, whether they come from form
 * text or from code. A table drives the text half: each case puts properties of one object into a
 * fixed form text, has a fresh form read it, then compares either the value the form holds or the
 * message of the exception. The expected line number is worked out from that same text, so the
 * text and its helpers must change together. A second test calls the setters directly, where a
 * number beyond the range becomes the nearest limit instead of an error.
 */
#include "Exception.h"
#include "FormsTestSupport.h"
#include "TButton.h"
#include "TLabel.h"
#include "TTimer.h"
#include "TTrackBar.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

// The form the cases are read into. The names given to List are the object names in Template, and
// the pointers start null: a case that reads a value goes through them after Read, so an object
// added to the text needs both a member and an entry here.
class TRangeForm : public TReadableForm
{
  public:
    const char* ClassName() const override { return "TRangeForm"; }

    TButton* Button1 = nullptr;
    TLabel* Label1 = nullptr;
    TTrackBar* TrackBar1 = nullptr;
    TTimer* Timer1 = nullptr;

  protected:
    void DefinePublished(TPublishedList& List) override
    {
        List.Component("Button1", Button1);
        List.Component("Label1", Label1);
        List.Component("TrackBar1", TrackBar1);
        List.Component("Timer1", Timer1);
    }
};

// Each object's properties go on its own line of this text, the one after its header; a
// case fills one of them, and the line number in the error is known from that.
const char* const Template = R"(object RangeForm: TRangeForm
  {RangeForm}
  object Button1: TButton
    {Button1}
  end
  object Label1: TLabel
    {Label1}
  end
  object TrackBar1: TTrackBar
    {TrackBar1}
  end
  object Timer1: TTimer
    {Timer1}
  end
end
)";

int LineOf(const std::string& Object)
{
    const std::string text = Template;
    const auto at = text.find("{" + Object + "}");
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
}

// Fills the slot of Object and empties the others. An emptied slot leaves its line in place,
// holding just the indentation, so the line numbers stay those of Template. Properties with line
// breaks push the later lines down; the cases that use them expect no error, so LineOf is not
// asked about such a text.
std::string TextWith(const std::string& Object, const std::string& Properties)
{
    std::string text = Template;
    for (const char* object : {"RangeForm", "Button1", "Label1", "TrackBar1", "Timer1"}) {
        const std::string slot = "{" + std::string(object) + "}";
        text.replace(text.find(slot), slot.size(), object == Object ? Properties : "");
    }
    return text;
}

// One row of the table. An empty Error selects the reading half of the test, which calls Actual
// without looking whether it is set, so a row for a value in range has to supply it. Expected is a
// long long because some results, such as 4294967295, do not fit an int.
struct TRangeCase
{
    const char* Name;
    std::string Object;
    std::string Properties;
    // A part of the error; empty when the values are in range.
    std::string Error;
    // For a value in range: what the form then reads, and what it must be.
    std::function<long long(const TRangeForm&)> Actual = {};
    long long Expected = 0;
};

// GoogleTest finds this by its name and parameter types and prints the case's name in its
// messages; without it the case would be shown as raw bytes.
void PrintTo(const TRangeCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class PropertyRangeTest : public ::testing::TestWithParam<TRangeCase>
{
};

TEST_P(PropertyRangeTest, TakesValuesInRangeAndNamesOthersWithTheLine)
{
    const TRangeCase& c = GetParam();
    TRangeForm form;
    // A value in range needs no try block: an exception thrown by Read here leaves the test body,
    // and GoogleTest reports it as a failure.
    if (c.Error.empty()) {
        form.Read(TextWith(c.Object, c.Properties));
        EXPECT_EQ(c.Actual(form), c.Expected);
        return;
    }
    try {
        form.Read(TextWith(c.Object, c.Properties));
        // Reached when Read accepts a value it should refuse; without this line such a case would
        // pass silently.
        FAIL() << "no exception";
    } catch (const Exception& e) {
        const std::string line = "TEST line " + std::to_string(LineOf(c.Object)) + ": ";
        EXPECT_EQ(e.Message().rfind(line, 0), 0u) << e.Message();
        // The property and the number may stand anywhere after the prefix. A row can therefore
        // give a shortened Error, which leaves the limits in the message unchecked for that row.
        EXPECT_NE(e.Message().find(c.Error), std::string::npos) << e.Message();
    }
}

// Kept as long long so that sums such as 2 * IntMax + 1 are computed without overflow; the setter
// calls cast them back to int.
constexpr long long IntMin = -2147483648LL;
constexpr long long IntMax = 2147483647LL;

// Many rows sit on either side of a limit: Font.Height 4096 is read and 4097 is refused, TabOrder
// 32767 is read and 32768 is refused. The long long rows separate two errors: 9223372036854775807
// still parses and fails on the range of Left, while one more is already too large as a number.
// The last argument turns Name into part of the test's name, so names must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, PropertyRangeTest,
    ::testing::Values(
        // The reader's own numbers: none can overflow before the range is checked.
        TRangeCase{"HugeNumber", "Button1", "Left = 99999999999999999999",
                   "property Left: number too large"},
        TRangeCase{"HugeNegativeNumber", "Button1", "Left = -99999999999999999999",
                   "property Left: number too large"},
        TRangeCase{"JustBeyondLongLong", "Button1", "Left = 9223372036854775808",
                   "property Left: number too large"},
        TRangeCase{"LargestLongLong", "Button1", "Left = 9223372036854775807",
                   "property Left: 9223372036854775807 is outside -16777215..16777215"},
        TRangeCase{"BelowInt", "Button1", "Top = -2147483649",
                   "property Top: -2147483649 is outside -16777215..16777215"},
        // Places and sizes: what Qt takes, and Left + Width fits an int.
        TRangeCase{"FormLeftIntMax", "RangeForm", "Left = 2147483647",
                   "property Left: 2147483647 is outside -16777215..16777215"},
        TRangeCase{"LeftJustBelow", "Button1", "Left = -16777216", "property Left: -16777216"},
        TRangeCase{"WidthNegative", "Button1", "Width = -1",
                   "property Width: -1 is outside 0..16777215"},
        TRangeCase{"HeightJustAbove", "Label1", "Height = 16777216", "property Height: 16777216"},
        TRangeCase{"FormLeftLowest", "RangeForm", "Left = -16777215", "",
                   [](const TRangeForm& f) { return f.Left(); }, -16777215},
        TRangeCase{"FormFarCorner", "RangeForm", "Left = 16777215\n  Width = 16777215", "",
                   [](const TRangeForm& f) { return 0LL + f.Left() + f.Width(); }, 33554430},
        TRangeCase{"WidestButton", "Button1", "Width = 16777215", "",
                   [](const TRangeForm& f) { return f.Button1->Width(); }, 16777215},
        // A font's height: its size and five sixths of it stay far from the int limits.
        TRangeCase{"FontHeightIntMin", "Label1", "Font.Height = -2147483648",
                   "property Font.Height: -2147483648 is outside -4096..4096"},
        TRangeCase{"FontHeightBillion", "RangeForm", "Font.Height = 1000000000",
                   "property Font.Height: 1000000000"},
        TRangeCase{"FontHeightJustAbove", "Button1", "Font.Height = 4097", "Font.Height: 4097"},
        TRangeCase{"FontHeightLowest", "Label1", "Font.Height = -4096", "",
                   [](const TRangeForm& f) { return f.Label1->Font().Height(); }, -4096},
        TRangeCase{"FontHeightHighest", "Label1", "Font.Height = 4096", "",
                   [](const TRangeForm& f) { return f.Label1->Font().Height(); }, 4096},
        // A slider's range: Max - Min fits an int.
        TRangeCase{"TrackBarMinIntMin", "TrackBar1", "Min = -2147483648",
                   "property Min: -2147483648 is outside -1073741823..1073741823"},
        TRangeCase{"TrackBarMaxIntMax", "TrackBar1", "Max = 2147483647",
                   "property Max: 2147483647 is outside -1073741823..1073741823"},
        TRangeCase{"TrackBarPositionJustAbove", "TrackBar1", "Position = 1073741824",
                   "property Position: 1073741824"},
        TRangeCase{"TrackBarFrequencyNegative", "TrackBar1", "Frequency = -1",
                   "property Frequency: -1 is outside 0..1073741823"},
        TRangeCase{"TrackBarPageSizeIntMin", "TrackBar1", "PageSize = -2147483648",
                   "property PageSize: -2147483648"},
        TRangeCase{"TrackBarSelEndIntMax", "TrackBar1", "SelEnd = 2147483647",
                   "property SelEnd: 2147483647"},
        TRangeCase{"TrackBarWidestRange", "TrackBar1",
                   "Min = -1073741823\n    Max = 1073741823\n    Position = 1073741823\n"
                   "    TickStyle = tsManual",
                   "",
                   [](const TRangeForm& f) {
                       // The leading 0LL makes the whole sum run in long long from left to right.
                       // Max - Min is 2147483646, one below the largest int, and adding Position
                       // gives 3221225469, which an int could not hold.
                       return 0LL + f.TrackBar1->Max() - f.TrackBar1->Min() +
                              f.TrackBar1->Position();
                   },
                   2147483646LL + 1073741823},
        // Tab order, timer and the designer's measures.
        TRangeCase{"TabOrderBelow", "Button1", "TabOrder = -2",
                   "property TabOrder: -2 is outside -1..32767"},
        TRangeCase{"TabOrderAbove", "Button1", "TabOrder = 32768", "property TabOrder: 32768"},
        TRangeCase{"TabOrderHighest", "Button1", "TabOrder = 32767", "",
                   [](const TRangeForm& f) { return f.Button1->TabOrder(); }, 32767},
        TRangeCase{"IntervalNegative", "Timer1", "Interval = -1",
                   "property Interval: -1 is outside 0..2147483647"},
        TRangeCase{"IntervalLongest", "Timer1", "Interval = 2147483647", "",
                   [](const TRangeForm& f) { return f.Timer1->Interval(); }, IntMax},
        TRangeCase{"TimerPlaceAbove", "Timer1", "Left = 32768",
                   "property Left: 32768 is outside -32768..32767"},
        TRangeCase{"PixelsPerInchZero", "RangeForm", "PixelsPerInch = 0",
                   "property PixelsPerInch: 0 is outside 1..10000"},
        TRangeCase{"TextHeightIntMin", "RangeForm", "TextHeight = -2147483648",
                   "property TextHeight: -2147483648"},
        // A colour by number: the 32 bits of a colour, nothing wider.
        TRangeCase{"ColorNegative", "RangeForm", "Color = -1",
                   "property Color: -1 is outside 0..4294967295"},
        TRangeCase{"ColorWider", "RangeForm", "Color = 4294967296", "property Color: 4294967296"},
        TRangeCase{"ColorHighest", "RangeForm", "Color = 4294967295", "",
                   [](const TRangeForm& f) { return f.Color(); }, 2 * IntMax + 1}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// A caller in code cannot reach the overflowing arithmetic either: the setters clamp.
TEST(PropertyRange, SettersClampToTheRanges)
{
    TRangeForm form;
    TTrackBar trackBar(&form);
    trackBar.SetTickStyle(TTickStyle::tsManual); // its ticks use Max - Min
    // Both ends are pushed out as far as an int goes. Left unclamped, their difference would be
    // 4294967295, about twice what an int holds.
    trackBar.SetMin(static_cast<int>(IntMin));
    trackBar.SetMax(static_cast<int>(IntMax));
    // The expected limits come from the classes' own constants here, while the table above spells
    // its numbers out, so changing a limit means changing the table as well.
    EXPECT_EQ(trackBar.Min(), -TTrackBar::MaxValue);
    EXPECT_EQ(trackBar.Max(), TTrackBar::MaxValue);
    TButton button(&form);
    button.SetParent(&form);
    // Left and Width are both the largest int, so their sum would overflow if either were kept as
    // given. Top goes the other way, to show that the lower limit holds too.
    button.SetBounds(static_cast<int>(IntMax), static_cast<int>(IntMin), static_cast<int>(IntMax),
                     static_cast<int>(IntMax));
    EXPECT_EQ(button.Left(), TControl::MaxExtent);
    EXPECT_EQ(button.Top(), -TControl::MaxExtent);
    EXPECT_EQ(button.Width(), TControl::MaxExtent);
    // The smallest int has no positive counterpart in an int, so negating it would overflow. The
    // clamped height keeps its minus sign.
    button.Font().SetHeight(static_cast<int>(IntMin));
    EXPECT_EQ(button.Font().Height(), -TFont::MaxHeight);
}

} // namespace
