// Patterns as files: opened, saved, dropped, and named on the command line; the folder the
// dialogs open in.
#include "FieldCommands.h"

#include "FieldPattern.h"
#include "Formats.h"
#include "Pattern.h"
#include "PatternFile.h"
#include "TForm.h"
#include "TOpenDialog.h"
#include "TSaveDialog.h"

#include <filesystem>

std::string FieldCommands::SaveFilter(std::span<const patterns::FileFormat> Formats)
{
    std::string filter;
    for (const patterns::FileFormat& format : Formats)
        filter += patterns::DialogFilterOf(format) + "|";
    return filter + "すべてのファイル|*";
}

// Any pattern by the extensions patterns have, text files too, first.
std::string FieldCommands::OpenFilter(std::span<const patterns::FileFormat> Formats)
{
    std::string any;
    for (const patterns::FileFormat& format : Formats)
        any += patterns::JoinedExtensions(format, "*.", ";") + ";";
    return "パターン|" + any + "*.txt|" + SaveFilter(Formats);
}

void FieldCommands::DropFile(const std::string& FileName)
{
    if (m_host.Stopped())
        PasteFile(FileName);
}

void FieldCommands::OpenAtStart(const std::string& FileName)
{
    m_host.Window.Post([this, FileName] { PasteFile(FileName); });
}

// A file that cannot be read is refused as a pattern that cannot be.
void FieldCommands::PasteFile(const std::string& FileName)
{
    PasteRead([&] { return FieldPattern::Read(patterns::ReadPatternFile(FileName)); });
}

// The chosen file is read as a dropped one is; a cancelled dialog changes nothing.
void FieldCommands::OpenPattern(TKeyChord)
{
    TOpenDialog dialog(nullptr);
    dialog.SetTitle("パターンを開く");
    dialog.SetFilter(OpenFilter());
    dialog.SetInitialDir(DialogFolder());
    if (!dialog.Execute())
        return;
    RememberFolder(dialog.FileName());
    DropFile(dialog.FileName());
}

// The field as it was when the key was pressed, in the format the file's name calls for (RLE
// as copy gives it for a name of no other); while running it goes on behind the dialog. A file
// that cannot be written is told in a warning box.
void FieldCommands::SaveField(TKeyChord)
{
    const TLifeEngine field = m_host.Life;
    TSaveDialog dialog(nullptr);
    dialog.SetTitle("盤面を保存");
    dialog.SetFilter(SaveFilter());
    dialog.SetDefaultExt("rle");
    dialog.SetInitialDir(DialogFolder());
    dialog.SetFileName("ライフ.rle");
    if (!dialog.Execute())
        return;
    RememberFolder(dialog.FileName());
    try {
        patterns::WritePatternFile(dialog.FileName(),
                                   FieldPattern::AsFileText(field, dialog.FileName()));
    } catch (const patterns::PatternError& error) {
        ShowRefusal(error.what());
    }
}

// The folder the next dialog opens in: the last one used, unless it has gone since, when the
// home folder.
std::string FieldCommands::DialogFolder()
{
    std::error_code error;
    if (!m_lastFolder.empty() && !std::filesystem::is_directory(m_lastFolder, error))
        m_lastFolder.clear();
    return m_lastFolder;
}

void FieldCommands::RememberFolder(const std::string& FileName)
{
    const std::filesystem::path folder = std::filesystem::path(FileName).parent_path();
    std::error_code error;
    if (std::filesystem::is_directory(folder, error))
        m_lastFolder = folder.string();
}
