#include "TransferFixture.h"

#include "FieldGeometry.h"
#include "Random.h"

namespace {

using field::CellPixel;

using UndoRedo = TransferFixture;

// Every kind of change is undone back to the field before it, and redone, each drawn.
TEST_F(UndoRedo, EveryChangeIsUndoneAndRedoneAndDrawn)
{
    std::vector<TLifeEngine::TCells> fields{Life().Field};
    const auto changed = [&] { fields.push_back(Life().Field); };

    Click(Form().Button4); // random
    changed();
    Press(CellPixel(3, 4), CellPixel(4, 4)); // a toggle
    changed();
    SetClipboardText("OOO\n"); // a blinker
    Paste();
    changed();
    Click(Form().Button1); // a run is one change
    Tick();
    Click(Form().Button2);
    changed();
    Click(Form().Button3); // clear
    changed();
    ASSERT_EQ(fields.size(), 6u);

    CountRedraws();
    for (std::size_t i = fields.size() - 1; i > 0; --i) {
        Undo();
        EXPECT_TRUE(Life().Field == fields[i - 1]) << "undo to " << i - 1;
        EXPECT_TRUE(SameImage(Image(), ExpectedFieldImage(Life())));
    }
    Undo(); // nothing left to undo: nothing drawn
    EXPECT_EQ(Redraws(), 5);
    for (std::size_t i = 1; i < fields.size(); ++i) {
        TypeKey(i % 2 ? Qt::Key_Y : Qt::Key_Z,
                i % 2 ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_TRUE(Life().Field == fields[i]) << "redo to " << i;
    }
    Redo();
    EXPECT_EQ(Redraws(), 10);
    EXPECT_EQ(Values(), ValuesOf(WindowState::Stopped));
}

// A run that died out is one change with the run: undo after stop gives its start back.
TEST_F(UndoRedo, ARunThatDiedOutIsUndoneToItsStart)
{
    Life().SetCell(20, 20, 1);
    const TLifeEngine::TCells start = Life().Field;
    Click(Form().Button1);
    Tick();
    ASSERT_EQ(Values(), ValuesOf(WindowState::DiedOut));
    Click(Form().Button2);
    Undo();
    EXPECT_TRUE(Life().Field == start);
}

// Changes that change nothing add no step: a clear of an empty field, a press on the margin.
TEST_F(UndoRedo, ChangesThatChangeNothingAddNoStep)
{
    Life().SetCell(1, 1, 1);
    Press(CellPixel(1, 4), CellPixel(1, 4));         // (1, 1) dies: one step
    Click(Form().Button3);                           // the field was empty already
    Press(field::kGridEnd + 5, field::kGridEnd + 5); // outside the field
    Click(Form().Button1);                           // a still empty field, run and stopped
    Click(Form().Button2);
    Undo();
    EXPECT_EQ(Life().Cell(1, 1), 1);
    Click(Form().Button3);
    Undo();
    EXPECT_EQ(Life().Cell(1, 1), 1);
}

// While running or died out undo and redo do nothing; the run then counts as one change.
TEST_F(UndoRedo, RunningOrDiedOutTakesNoUndo)
{
    Life().SetCell(1, 1, 1);
    Press(CellPixel(2, 4), CellPixel(1, 4));
    Press(CellPixel(3, 4), CellPixel(1, 4));
    Undo(); // something to redo as well
    const TLifeEngine::TCells before = Life().Field;
    Click(Form().Button1);
    Tick(); // the two cells die
    ASSERT_EQ(Values(), ValuesOf(WindowState::DiedOut));
    CountRedraws();
    Undo();
    Redo();
    EXPECT_EQ(Redraws(), 0);
    EXPECT_EQ(Values(), ValuesOf(WindowState::DiedOut));
    Click(Form().Button2);
    Redo(); // the run dropped what there was to redo
    EXPECT_TRUE(Life().Field == TLifeEngine::TCells{});
    Undo();
    EXPECT_TRUE(Life().Field == before);
}

// Undo touches neither the sliders nor the random sequence: the fill after an undo is the
// next of the sequence.
TEST_F(UndoRedo, TheRandomSequenceGoesOnAfterAnUndo)
{
    SeedRandom(1);
    Key(Form().TrackBar1, Qt::Key_Right);
    Key(Form().TrackBar2, Qt::Key_Right);
    Click(Form().Button4);
    const TLifeEngine::TCells first = Life().Field;
    Undo();
    Click(Form().Button4);
    EXPECT_TRUE(Life().Field != first);

    SeedRandom(1);
    TLifeEngine reference;
    reference.FillRandom(3);
    EXPECT_TRUE(reference.Field == first);
    reference.FillRandom(3);
    EXPECT_TRUE(Life().Field == reference.Field);
    EXPECT_EQ(Form().TrackBar1->Position(), 3);
    EXPECT_EQ(Form().TrackBar2->Position(), 1);
    EXPECT_EQ(Form().Timer1->Interval(), 101u);
}

// Ctrl+R puts back the field as it was last set by hand, as one change, its count 0 again:
// after steps, after a run, after a paste, and after undoing back past a change by hand; undo
// takes it back. Where the field is at its start already, it does nothing.
TEST_F(UndoRedo, BackToTheStartIsTheFieldLastSetByHand)
{
    const auto backToStart = [this] { TypeKey(Qt::Key_R, Qt::ControlModifier); };
    const auto count = [this] { return TForm1Access::Commands(Form()).Info().Generation(); };
    Click(Form().Button4); // random
    const TLifeEngine::TCells random = Life().Field;
    TypeKey(Qt::Key_N, Qt::NoModifier);
    TypeKey(Qt::Key_N, Qt::NoModifier);
    const TLifeEngine::TCells stepped = Life().Field;
    backToStart();
    EXPECT_EQ(Life().Field, random) << "after steps";
    EXPECT_EQ(count(), 0u);
    EXPECT_TRUE(SameImage(Image(), ExpectedFieldImage(Life())));
    Undo();
    EXPECT_EQ(Life().Field, stepped) << "the undo of it";
    EXPECT_EQ(count(), 2u);

    Click(Form().Button1); // a run of three ticks
    for (int i = 0; i < 3; ++i)
        Tick();
    Click(Form().Button2);
    backToStart();
    EXPECT_EQ(Life().Field, random) << "after a run";

    SetClipboardText("OOO\n"); // a blinker
    Paste();
    const TLifeEngine::TCells pasted = Life().Field;
    TypeKey(Qt::Key_N, Qt::NoModifier);
    backToStart();
    EXPECT_EQ(Life().Field, pasted) << "after a paste";
    backToStart();
    EXPECT_EQ(Life().Field, pasted) << "at the start already";

    // Undone back to the end of the run, past the paste: its start is the random field again.
    Undo(); // Ctrl+R
    Undo(); // N
    Undo(); // the paste
    Undo(); // Ctrl+R after the run
    ASSERT_EQ(count(), 5u);
    backToStart();
    EXPECT_EQ(Life().Field, random) << "after undoing back past a change by hand";
}

} // namespace
