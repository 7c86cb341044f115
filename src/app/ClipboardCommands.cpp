// Patterns as text: through the clipboard, both ways, and dropped on the window.
#include "FieldCommands.h"

#include "FieldLayout.h"
#include "FieldPattern.h"
#include "Pattern.h"
#include "TClipboard.h"
#include "TImage.h"

// A pattern dragged over the window is taken only while stopped, so that the cursor tells.
bool FieldCommands::MayDrop() const
{
    return m_host.Stopped();
}

void FieldCommands::DropText(const std::string& Text)
{
    if (m_host.Stopped())
        PasteText(Text);
}

// The pattern replaces the field, its box centred; a pattern that cannot be read changes
// nothing and its reason is shown.
void FieldCommands::PasteText(const std::string& Text)
{
    PasteRead([&] { return FieldPattern::Read(Text); });
}

// The clipboard is asked once, and the window goes on while its owner answers: the text
// lands if the field is still stopped and as it was, and is dropped unsaid otherwise. An owner
// that does not answer costs one wait, and is told apart from a clipboard without text, which
// takes no paste and says nothing. A paste asked for while one is on its way waits for that.
void FieldCommands::PasteClipboard(TKeyChord)
{
    if (m_paste.Waiting())
        return;
    m_pasteAt.reset();
    m_pasteOnto = m_host.Life.Snapshot();
    m_paste.Start(patterns::MaxTextBytes,
                  [this](TClipboardRead Read, std::string& Text, std::size_t Size) {
                      PasteClipboardText(Read, Text, Size);
                  });
}

void FieldCommands::PasteClipboardText(TClipboardRead Read, const std::string& Text,
                                       std::size_t Size)
{
    switch (Read) {
    case TClipboardRead::NoText:
        return;
    case TClipboardRead::NoAnswer:
        ShowRefusal("クリップボードを持つプログラムが応答しません");
        return;
    case TClipboardRead::Broken:
        ShowRefusal("クリップボードを持つプログラムがテキストを最後まで送りませんでした");
        return;
    case TClipboardRead::TooLong:
        try {
            patterns::CheckTextSize(Size);
            // Its owner sent it in parts, and no more was asked for once the bound was passed.
            ShowRefusal("クリップボードのテキストが長すぎます (" +
                        std::to_string(patterns::MaxTextBytes / (1 << 20)) + " MiB まで)");
        } catch (const patterns::PatternError& error) {
            ShowRefusal(error.what());
        }
        return;
    case TClipboardRead::Text:
        if (!m_host.Stopped() || m_host.Life.Snapshot() != m_pasteOnto)
            return;
        if (!m_pasteAt) {
            PasteText(Text);
            return;
        }
        try {
            const patterns::Pattern pattern = FieldPattern::Read(Text);
            Change([&] { FieldPattern::Merge(pattern, m_host.Life, m_pasteAt->X, m_pasteAt->Y); });
        } catch (const patterns::PatternError& error) {
            ShowRefusal(error.what());
        }
        return;
    }
}

// As Ctrl+V, but the pattern is added to the field, centred on the cell where the pointer is
// when the key is pressed (the cursor's cell while it shows; the field's centre when the
// pointer is off the field).
void FieldCommands::PasteAtPointer(TKeyChord)
{
    if (m_paste.Waiting())
        return;
    TPoint at{TLifeEngine::Size / 2, TLifeEngine::Size / 2};
    if (m_cursor.Shown()) {
        at = {m_cursor.X(), m_cursor.Y()};
    } else if (const auto pointer = m_host.Image->PointerPosition()) {
        const int x = FieldLayout::CellAt(pointer->X), y = FieldLayout::CellAt(pointer->Y);
        if (TLifeEngine::Contains(x, y))
            at = {x, y};
    }
    m_pasteOnto = m_host.Life.Snapshot();
    m_pasteAt = at;
    m_paste.Start(patterns::MaxTextBytes,
                  [this](TClipboardRead Read, std::string& Text, std::size_t Size) {
                      PasteClipboardText(Read, Text, Size);
                  });
}

void FieldCommands::CopyField(TKeyChord)
{
    Clipboard().SetAsText(FieldPattern::AsRle(m_host.Life));
}
