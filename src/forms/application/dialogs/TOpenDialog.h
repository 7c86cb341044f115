#pragma once

#include "TComponent.h"

#include <string>

// The desktop's dialog for choosing a file to open; TSaveDialog chooses one to write. File
// names are in the file system's own bytes, as the dropped files' are.
class TOpenDialog : public TComponent
{
  public:
    explicit TOpenDialog(TComponent* Owner) : TComponent(Owner) {}

    const char* ClassName() const override { return "TOpenDialog"; }

    // Shows the dialog, modal over the main window, and waits. True when a file was chosen:
    // FileName then holds it; false when the dialog was cancelled, with FileName unchanged.
    bool Execute();

    // The file chosen, or, before Execute, the one proposed.
    const std::string& FileName() const { return m_fileName; }
    void SetFileName(const std::string& Value) { m_fileName = Value; }
    // Pairs of a description and its patterns, each part ended by "|", the patterns of one
    // pair separated by ";": "パターン|*.rle;*.cells|すべてのファイル|*".
    const std::string& Filter() const { return m_filter; }
    void SetFilter(const std::string& Value) { m_filter = Value; }
    // The folder the dialog opens in; empty for the home folder.
    const std::string& InitialDir() const { return m_initialDir; }
    void SetInitialDir(const std::string& Value) { m_initialDir = Value; }
    // Added, without its dot, to a name typed without an extension.
    const std::string& DefaultExt() const { return m_defaultExt; }
    void SetDefaultExt(const std::string& Value) { m_defaultExt = Value; }
    // The dialog's title; empty for the desktop's own.
    const std::string& Title() const { return m_title; }
    void SetTitle(const std::string& Value) { m_title = Value; }

  protected:
    // For TSaveDialog: the dialog chooses a name to write, that may not exist yet.
    TOpenDialog(TComponent* Owner, bool Saving) : TComponent(Owner), m_saving(Saving) {}

  private:
    bool m_saving = false;
    std::string m_fileName;
    std::string m_filter;
    std::string m_initialDir;
    std::string m_defaultExt;
    std::string m_title;
};
