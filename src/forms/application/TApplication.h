#pragma once

#include "Exception.h"
#include "TComponent.h"

#include <memory>
#include <new>
#include <string>

class TForm;

// Flags of TApplication::MessageBox: one button set and one icon, or'ed together.
inline constexpr int MB_OK = 0x00;
inline constexpr int MB_ICONWARNING = 0x30;
inline constexpr int MB_ICONINFORMATION = 0x40;

// What TApplication::MessageBox returns.
inline constexpr int IDOK = 1;

// The application object: it owns the forms, runs the message loop and reports errors.
class TApplication : public TComponent
{
  public:
    TApplication();
    ~TApplication() override;

    const char* ClassName() const override { return "TApplication"; }

    // Connects to the window system. Without a display it prints one line to standard error
    // and ends the program with exit code 1.
    void Initialize();

    // Creates a form of class T owned by the application and stores it in Reference before
    // its constructor runs; Reference is null again if construction fails. OnCreate fires
    // once the constructor has finished; Reference is null again if it frees the form. The
    // first form created becomes the main form.
    template <class T> void CreateForm(T*& Reference)
    {
        Initialize();
        void* memory = ::operator new(sizeof(T));
        Reference = static_cast<T*>(memory);
        try {
            ::new (memory) T(this);
        } catch (...) {
            Reference = nullptr;
            ::operator delete(memory);
            throw;
        }
        if (!FormCreated(*Reference))
            Reference = nullptr;
    }

    // Shows the main form and handles events until Terminate; then destroys the forms.
    void Run();
    void Terminate();

    TForm* MainForm() const { return m_mainForm; }
    // The program file's name up to its first ".", all but the first character lowered.
    const std::string& Title() const { return m_title; }

    // An error box owned by the main window, with the message (what()) and the title.
    void ShowException(const std::exception& E);
    // The same for an error that escaped an event handler; it never throws, so that the event
    // loop goes on. Message is UTF-8.
    void ShowEventError(const char* Message) noexcept;
    // The same for the exception being handled, whatever was thrown: a std::exception shows
    // its what(), any other value a text for an unknown error. Only inside a catch block.
    void ShowCurrentException() noexcept;

    // A modal box owned by the main window with Text (UTF-8) as it stands, nothing appended,
    // titled Caption, with the icon that Flags name and an OK button that Enter and Escape
    // press, and Ctrl+C copies the caption, the text and the button between lines of dashes.
    // The text is plain, in the main form's font, and no line breaks at a space beside
    // a number or a "×" (see WithUnbreakableNumbers). Without a window system the text goes to
    // standard error. Returns the button pressed.
    int MessageBox(const std::string& Text, const std::string& Caption, int Flags = MB_OK);

    // Rings the desktop's bell, as a program says that a key does nothing now.
    void Beep();

  protected:
    void ComponentRemoved(TComponent* Component) override;

  private:
    // Whether the form still stands after its OnCreate.
    bool FormCreated(TForm& Form);
    void Finalize();

    // Qt keeps the argument vector for the life of the application object.
    std::string m_programPath;
    int m_argc = 1;
    char* m_argv[2] = {nullptr, nullptr};
    struct TQt; // Qt's application object
    std::unique_ptr<TQt> m_qt;
    TForm* m_mainForm = nullptr;
    std::string m_title;
};

extern TApplication* Application;
