#pragma once

#include "CanvasDamage.h"
#include "DrawingRecord.h"
#include "TCanvas.h"

#include <functional>
#include <utility>

// What only the library tells a canvas: who shows its pixels, and when they may be shared.
struct TCanvasPrivate
{
    // OnChange runs after a drawing operation that finds everything drawn before it taken:
    // once for any number of operations, until TakeDamage is called again. A redraw of
    // thousands of operations so notifies once, not on each of them.
    static void SetOnChange(TCanvas& Canvas, std::function<void()> OnChange)
    {
        Canvas.m_onChange = std::move(OnChange);
    }
    static const std::function<void()>& OnChange(const TCanvas& Canvas)
    {
        return Canvas.m_onChange;
    }
    // A copy of the image may now share its pixels: the next drawing operation makes sure it
    // draws into pixels of the image's own. Whoever hands out copies says so.
    static void MayBeShared(TCanvas& Canvas) { Canvas.m_record->MayBeShared(); }

    // Brings the pixels up to date with every call made: for whoever reads or shows them.
    static void Flush(TCanvas& Canvas) { Canvas.m_record->Flush(); }
    // Brings the pixels up to date and hands over what changed since the last time, for
    // whoever shows them: the next drawing operation notifies again.
    static CanvasDamage::TTaken TakeDamage(TCanvas& Canvas)
    {
        Canvas.m_record->Flush();
        return Canvas.m_record->Damage().Take();
    }
    // Something is drawn (perhaps only recorded) since the damage was last taken.
    static bool HasDamage(const TCanvas& Canvas) { return Canvas.m_record->Damage().Drawn(); }
    // The next drawing operation notifies again, though the damage stays where it is: for a
    // test that counts the operations.
    static void NotifyAgain(TCanvas& Canvas) { Canvas.m_record->Damage().NotifyAgain(); }
    // Every call from now on draws at once, as a canvas did before it recorded.
    static void DrawAtOnce(TCanvas& Canvas) { Canvas.m_record->DrawAtOnce(); }
};
