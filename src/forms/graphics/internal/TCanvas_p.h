#pragma once

#include "DrawingRecord.h"
#include "TCanvas.h"

#include <functional>
#include <utility>

// What only the library tells a canvas: who shows its pixels, and when they may be shared.
struct TCanvasPrivate
{
    // OnChange runs after a drawing operation that finds everything drawn before it shown:
    // once for any number of operations, until Shown is called again. A redraw of thousands
    // of operations so notifies once, not on each of them.
    static void SetOnChange(TCanvas& Canvas, std::function<void()> OnChange)
    {
        Canvas.m_onChange = std::move(OnChange);
    }
    static const std::function<void()>& OnChange(const TCanvas& Canvas)
    {
        return Canvas.m_onChange;
    }
    // Everything drawn so far is on the screen; the next drawing operation notifies again.
    static void Shown(TCanvas& Canvas) { Canvas.m_unshown = false; }
    // A copy of the image may now share its pixels: the next drawing operation makes sure it
    // draws into pixels of the image's own. Whoever hands out copies says so.
    static void MayBeShared(TCanvas& Canvas) { Canvas.m_record->MayBeShared(); }

    // Brings the pixels up to date with every call made: for whoever reads or shows them.
    static void Flush(TCanvas& Canvas) { Canvas.m_record->Flush(); }
    // The pixels drawn since the last call, as a rectangle in each band of rows, empty where
    // none. Calls not yet drawn are not among them: Flush first.
    static DrawingRecord::TChanged TakeChanged(TCanvas& Canvas)
    {
        return Canvas.m_record->TakeChanged();
    }
    // Every call from now on draws at once, as a canvas did before it recorded.
    static void DrawAtOnce(TCanvas& Canvas) { Canvas.m_record->DrawAtOnce(); }
};
