/*
 * Exercises the undo and redo history on whole field snapshots. A test records changes as pairs of
 * before and after, then hands the current field to Undo or Redo, which overwrites it with the
 * neighbouring state, or returns false and leaves it as it was when no step remains. The field
 * passed in has to be the state the history last reached, so each test carries it along from call
 * to call.
 */
#include "FieldHistory.h"
#include "FieldHelpers.h"

#include <gtest/gtest.h>

namespace {

TLifeEngine::TSnapshot FieldOf(const CellList& Cells)
{
    TLifeEngine engine;
    SetCells(engine, Cells);
    return engine.Snapshot();
}

// A field told apart from the others by its one live cell, (i mod 60, i div 60).
TLifeEngine::TSnapshot Numbered(int I)
{
    // 61 gives cell (1, 1). Numbers repeat no cell as long as they stay below 3600, where y would
    // leave the field.
    return FieldOf({{I % TLifeEngine::Size, I / TLifeEngine::Size}});
}

TEST(FieldHistoryTest, UndoAndRedoWalkTheChangesBothWays)
{
    const auto a = FieldOf({});
    const auto b = FieldOf({{0, 0}});
    const auto c = FieldOf({{0, 0}, {59, 59}});
    FieldHistory history;
    history.Changed(a, b);
    history.Changed(b, c);

    auto field = c;
    ASSERT_TRUE(history.Undo(field));
    EXPECT_EQ(field, b);
    ASSERT_TRUE(history.Undo(field));
    EXPECT_EQ(field, a);
    EXPECT_FALSE(history.Undo(field));
    EXPECT_EQ(field, a);

    ASSERT_TRUE(history.Redo(field));
    EXPECT_EQ(field, b);
    ASSERT_TRUE(history.Redo(field));
    EXPECT_EQ(field, c);
    EXPECT_FALSE(history.Redo(field));
    EXPECT_EQ(field, c);
}

TEST(FieldHistoryTest, AChangeThatLeavesTheFieldAsItWasAddsNothing)
{
    FieldHistory history;
    history.Changed(Numbered(1), Numbered(1));
    EXPECT_EQ(history.UndoCount(), 0u);

    // Not even after an undo: what redo holds stays.
    history.Changed(Numbered(1), Numbered(2));
    auto field = Numbered(2);
    history.Undo(field);
    history.Changed(field, field);
    EXPECT_EQ(history.RedoCount(), 1u);
}

TEST(FieldHistoryTest, ANewChangeAfterAnUndoDropsTheRedoSteps)
{
    FieldHistory history;
    history.Changed(Numbered(1), Numbered(2));
    history.Changed(Numbered(2), Numbered(3));
    auto field = Numbered(3);
    history.Undo(field);
    // The undo has put the field back to number 2, so this records 2 to 4 and the step to 3 is
    // gone.
    history.Changed(field, Numbered(4));
    field = Numbered(4);
    EXPECT_FALSE(history.Redo(field));
    ASSERT_TRUE(history.Undo(field));
    EXPECT_EQ(field, Numbered(2));
}

TEST(FieldHistoryTest, KeepsTheLatestChangesUpToItsDepth)
{
    FieldHistory history;
    const int changes = static_cast<int>(FieldHistory::Depth) + 500;
    for (int i = 0; i < changes; ++i)
        history.Changed(Numbered(i), Numbered(i + 1));
    EXPECT_EQ(history.UndoCount(), FieldHistory::Depth);

    auto field = Numbered(changes);
    int undone = 0;
    while (history.Undo(field))
        ++undone;
    EXPECT_EQ(undone, static_cast<int>(FieldHistory::Depth));
    // With 500 changes more than the depth, the oldest 500 are dropped and undoing ends at number
    // 500, not at 0.
    EXPECT_EQ(field, Numbered(changes - undone));
    EXPECT_EQ(history.RedoCount(), FieldHistory::Depth);
}

TEST(FieldHistoryTest, AnyLiveValueComesBackAsOneAndTheBorderStaysClear)
{
    TLifeEngine engine;
    engine.SetCell(3, 4, 7);
    FieldHistory history;
    // The cell was set to 7 but comes back as 1: a trip through the history keeps live or dead,
    // not the number.
    history.Changed(engine.Snapshot(), FieldOf({}));
    engine.ClearField();
    auto field = engine.Snapshot();
    ASSERT_TRUE(history.Undo(field));
    engine.Restore(field);
    EXPECT_EQ(engine.Cell(3, 4), 1);
    EXPECT_EQ(LiveCells(engine), (CellList{{3, 4}}));
    EXPECT_TRUE(BorderIsClear(engine));
}

} // namespace
