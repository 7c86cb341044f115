#pragma once

#include "PeriodFinder.h"
#include "TLifeEngine.h"
#include "TTimer.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

class TForm;
class TLabel;

// The information panel that I shows below the speed slider: the generations since the field
// was last set by hand, the live cells, the time between generations and the pace reached, and
// the period once the field repeats. Made the first time it is shown; while it is hidden it
// costs a tick one increment. While the field runs faster than a screen's frames it is
// brought up to date once a frame, by a timer of its own; slower, with each generation.
class FieldInfo
{
  public:
    FieldInfo(TForm& Window, const TLifeEngine& Life, TTimer* const& Ticks);

    void Toggle();
    bool Shown() const { return m_shown; }

    // The field was set by hand: the count starts again at 0, and so does the search for a
    // period.
    void SetByHand();
    // The field was put back to a state whose count was Generation (undo, redo).
    void Restored(std::uint64_t Generation);
    // One generation on: a step while stopped, or a tick of a run.
    void Stepped();
    void Ticked()
    {
        ++m_generation;
        if (!m_shown)
            return;
        m_periods.Add(m_life);
        if (!m_frames->Enabled())
            Refresh();
    }
    std::uint64_t Generation() const { return m_generation; }
    // The period found, 0 for none yet.
    std::size_t Period() const { return m_shown ? m_periods.Period() : 0; }

    // A run started or ended, or the time between generations changed.
    void RunStarted();
    void RunEnded();
    void IntervalChanged();
    // Shows what is now, unless hidden.
    void Refresh();
    // While shown, Note in the pace's line for a moment (why a key did nothing).
    void Tell(const std::string& Note);

    // The panel's lines, as they read now.
    std::vector<std::string> Lines() const;

  private:
    void Create();
    void Frame();
    // The frame timer runs while the field runs faster than the frames.
    void PaceFrames(bool Running);

    TForm& m_window;
    const TLifeEngine& m_life;
    TTimer* const& m_ticks; // the run's timer
    bool m_shown = false;
    bool m_running = false; // from a start to its stop
    std::uint64_t m_generation = 0;
    PeriodFinder m_periods;
    std::vector<TLabel*> m_labels; // owned by the window
    TTimer* m_frames = nullptr;    // owned by the window; runs while the field does
    TTimer* m_noteTime = nullptr;  // owned by the window; runs while a note shows
    std::string m_note;
    // The pace: generations over the last second or more of the run.
    std::chrono::steady_clock::time_point m_since;
    std::uint64_t m_sinceGeneration = 0;
    double m_pace = 0;
};
