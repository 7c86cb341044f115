#include "FieldInfo.h"

#include "TForm.h"
#include "TLabel.h"
#include "TTimer.h"

#include <cmath>

namespace {

// Below the speed slider, in the window's empty left column.
constexpr int PanelLeft = 8;
constexpr int PanelTop = 248;
constexpr int LineHeight = 16;
constexpr int PanelWidth = 78;
constexpr int LineCount = 5;

// About a frame of a 60 Hz screen.
constexpr std::uint32_t FrameMs = 16;
// How long a note stays, in the pace's line.
constexpr std::uint32_t NoteMs = 1500;

} // namespace

FieldInfo::FieldInfo(TForm& Window, const TLifeEngine& Life, TTimer* const& Ticks)
    : m_window(Window), m_life(Life), m_ticks(Ticks)
{
}

void FieldInfo::Create()
{
    for (int i = 0; i < LineCount; ++i) {
        auto* label = new TLabel(&m_window);
        label->SetAutoSize(false);
        label->SetBounds(PanelLeft, PanelTop + i * LineHeight, PanelWidth, 12);
        label->SetVisible(false);
        label->SetParent(&m_window);
        m_labels.push_back(label);
    }
    m_frames = new TTimer(&m_window);
    m_frames->SetEnabled(false);
    m_frames->SetInterval(FrameMs);
    m_frames->SetOnTimer([this](TObject*) { Frame(); });
    m_noteTime = new TTimer(&m_window);
    m_noteTime->SetEnabled(false);
    m_noteTime->SetInterval(NoteMs);
    m_noteTime->SetOnTimer([this](TObject*) {
        m_noteTime->SetEnabled(false);
        m_note.clear();
        Refresh();
    });
}

void FieldInfo::Tell(const std::string& Note)
{
    if (!m_shown)
        return;
    m_note = Note;
    m_noteTime->SetEnabled(false); // the moment starts again
    m_noteTime->SetEnabled(true);
    Refresh();
}

void FieldInfo::Toggle()
{
    if (m_labels.empty())
        Create();
    m_shown = !m_shown;
    if (m_shown) {
        m_periods.Reset(m_life);
        if (m_ticks->Enabled())
            RunStarted();
        Refresh();
    } else {
        PaceFrames(m_ticks->Enabled());
        m_noteTime->SetEnabled(false);
        m_note.clear();
        for (TLabel* label : m_labels)
            label->SetVisible(false);
    }
}

void FieldInfo::SetByHand()
{
    Restored(0);
}

// Hidden, the panel looks for no period; it starts again from the field shown once it shows.
void FieldInfo::Restored(std::uint64_t Generation)
{
    m_generation = Generation;
    if (m_shown)
        m_periods.Reset(m_life);
    Refresh();
}

void FieldInfo::Stepped()
{
    // Ticked leaves the captions alone while m_frames is on, so Refresh follows to show the step
    // at once.
    Ticked();
    Refresh();
}

void FieldInfo::RunStarted()
{
    m_running = true;
    m_since = std::chrono::steady_clock::now();
    m_sinceGeneration = m_generation;
    m_pace = 0;
    PaceFrames(true); // before the run's timer starts
}

// Told while the run's timer may still be on: the pace goes with the run all the same.
void FieldInfo::RunEnded()
{
    m_running = false;
    PaceFrames(false);
    Refresh();
}

void FieldInfo::IntervalChanged()
{
    PaceFrames(m_ticks->Enabled());
    Refresh();
}

void FieldInfo::PaceFrames(bool Running)
{
    // At 1 ms between generations the frame timer runs; at 101 ms it stays off and Ticked
    // refreshes instead.
    if (m_frames)
        m_frames->SetEnabled(m_shown && Running && m_ticks->Interval() < FrameMs);
}

// Once a frame while the field runs fast; once more when it has stopped, to show where it
// ended.
void FieldInfo::Frame()
{
    PaceFrames(m_ticks->Enabled());
    Refresh();
}

std::vector<std::string> FieldInfo::Lines() const
{
    std::vector<std::string> lines;
    lines.push_back("世代: " + std::to_string(m_generation));
    lines.push_back("個体数: " + std::to_string(m_life.CountPopulation()));
    lines.push_back("間隔: " + std::to_string(m_ticks->Interval()) + " ms");
    const bool running = m_running && m_ticks->Enabled();
    lines.push_back(!m_note.empty()         ? m_note
                    : running && m_pace > 0 ? std::to_string(std::lround(m_pace)) + " 世代/秒"
                                            : std::string());
    const std::size_t period = Period();
    lines.push_back("周期: " + (period ? std::to_string(period) : std::string("—")));
    return lines;
}

void FieldInfo::Refresh()
{
    if (!m_shown)
        return;
    const auto now = std::chrono::steady_clock::now();
    const std::chrono::duration<double> passed = now - m_since;
    if (m_running && m_ticks->Enabled() && passed.count() >= 1) {
        m_pace = static_cast<double>(m_generation - m_sinceGeneration) / passed.count();
        m_since = now;
        m_sinceGeneration = m_generation;
    }
    const std::vector<std::string> lines = Lines();
    // A line with nothing to say (the pace while stopped) is not there for a screen reader.
    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        m_labels[i]->SetCaption(lines[i]);
        m_labels[i]->SetVisible(!lines[i].empty());
    }
}
