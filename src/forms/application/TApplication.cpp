#include "TApplication.h"

#include "Dispatch.h"
#include "TApplication_p.h"
#include "TControl_p.h"
#include "TFont.h"
#include "TFont_p.h"
#include "TForm.h"
#include "TProgramIcon_p.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTranslator>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace {

TApplication TheApplication;

std::string ProgramPath()
{
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string("raifu") : path.string();
}

std::string EnvironmentOr(const char* Name, const char* Fallback)
{
    const char* value = std::getenv(Name);
    return value && *value ? value : Fallback;
}

// Whether Qt said, while the window system was being reached, that the platform's plugin is
// not there.
bool PlatformPluginMissing = false;

// While the window system is being reached, Qt's own messages are held back and a fatal
// one ends the program with one line of ours instead of an abort, naming the platform that
// failed: the Wayland compositor, the X display or another platform chosen.
void StartUpMessages(QtMsgType Type, const QMessageLogContext&, const QString& Message)
{
    if (Message.contains(QLatin1String("Could not find the Qt platform plugin")))
        PlatformPluginMissing = true;
    if (Type != QtFatalMsg)
        return;
    const std::string platform = EnvironmentOr("QT_QPA_PLATFORM", "");
    std::string what;
    if (PlatformPluginMissing)
        what = "start: the platform plugin " + platform + " is not installed";
    else if (platform.starts_with("wayland"))
        what = "open the Wayland display " + EnvironmentOr("WAYLAND_DISPLAY", "wayland-0");
    else if (platform.empty() || platform.starts_with("xcb"))
        what = "open the display " + EnvironmentOr("DISPLAY", "");
    else
        what = "start on the platform " + platform;
    while (what.ends_with(' '))
        what.pop_back();
    std::fprintf(stderr, "%s: cannot %s\n", Application->Title().c_str(), what.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

// The program file's name without its directory, up to its first ".": the name its desktop
// entry is installed under.
QString ProgramName(const std::string& Path)
{
    return QFileInfo(QString::fromStdString(Path)).baseName();
}

bool HasDisplay()
{
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value)
            return true;
    return false;
}

// Whether a Wayland compositor could be found at all. libwayland looks for a socket by a
// relative name only under an absolute XDG_RUNTIME_DIR; without one it says so on stderr, and
// Qt, which tries Wayland first in a Wayland session, then falls back to X11 with that line
// printed, or fails with it beside ours.
bool WaylandCanBeFound()
{
    if (const char* socket = std::getenv("WAYLAND_SOCKET"); socket && *socket)
        return true;
    if (const char* name = std::getenv("WAYLAND_DISPLAY"); name && name[0] == '/')
        return true;
    const char* directory = std::getenv("XDG_RUNTIME_DIR");
    return directory && directory[0] == '/';
}

// Shows a box until it is answered, then deletes it, unless it went while it was open: it is
// a child of the window it stands over, which goes if a handler frees that window's form.
// A box taller than the screen it stands on would put its button off the screen: its text
// then scrolls, in a part as tall as the screen leaves room for. The box sizes itself from its
// parts' least sizes when it is shown, and wraps a text wider than half a small screen, which
// then grows taller; the scrolling part is given its least size here.
void FitToScreen(QMessageBox& Box)
{
    auto* label = Box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(Box.layout());
    const QWidget* owner = Box.parentWidget();
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!label || !grid || !screen)
        return;
    // Room for the window manager's frame and title, as the desktops draw them.
    constexpr int FrameAllowance = 48;
    const QRect available = screen->availableGeometry();
    const int room = available.height() - FrameAllowance;
    const QSize text = label->sizeHint();
    const bool wraps = label->wordWrap();
    label->setWordWrap(true);
    const int wrapped = label->heightForWidth(std::min(available.width() / 2, 500));
    label->setWordWrap(wraps);
    const int rest = Box.sizeHint().height() - text.height();
    if (rest + std::max(text.height(), wrapped) <= room)
        return;
    const int index = grid->indexOf(label);
    if (index < 0)
        return;
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(index, &row, &column, &rows, &columns);
    grid->removeWidget(label);
    auto* scroll = new QScrollArea(&Box);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setWidget(label);
    scroll->setMinimumSize(text.width() + scroll->verticalScrollBar()->sizeHint().width(),
                           std::max(room - rest, 4 * label->fontMetrics().height()));
    grid->addWidget(scroll, row, column, rows, columns);
}

void ExecAndDelete(const QPointer<QMessageBox>& Box)
{
    Box->exec();
    delete Box.data();
}

} // namespace

TApplication* Application = &TheApplication;

struct TApplication::TQt
{
    TQt(int& Argc, char** Argv) : App(Argc, Argv)
    {
        // Qt's own texts (the file dialogs', the standard buttons') in the desktop's
        // language, where their translation is installed; the program's own texts are
        // Japanese whatever it is.
        if (Translator.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(&Translator);
    }
    QApplication App;
    QTranslator Translator;
};

TApplication::TApplication() : TComponent(nullptr), m_title(TitleFromProgramPath(ProgramPath()))
{
    // What a handler lets out is shown by the application, whose box needs no more than a
    // running event loop.
    SetHandlerExceptionDisplay([]() noexcept { Application->ShowCurrentException(); });
}

TApplication::~TApplication()
{
    // This runs among the static destructors, when Qt's own statics may be gone already;
    // what Run has not finalized is left to the operating system.
    if (m_qt) {
        ReleaseComponents();
        static_cast<void>(m_qt.release());
    }
}

void TApplication::Finalize()
{
    DestroyComponents(); // the forms' widgets need Qt still
    m_qt.reset();
}

void TApplication::Initialize()
{
    if (m_qt)
        return;
    if (!HasDisplay()) {
        std::fprintf(stderr, "%s: cannot open a display: DISPLAY is not set\n", m_title.c_str());
        std::exit(1);
    }
    // Where no compositor can be found, X11 straight away, unless the user chose a platform.
    if (const char* platform = std::getenv("QT_QPA_PLATFORM");
        (!platform || !*platform) && !WaylandCanBeFound())
        setenv("QT_QPA_PLATFORM", "xcb", 1);
    // Qt sees only the program's path: no argument of the user changes what it does.
    m_programPath = ProgramPath();
    m_argv[0] = m_programPath.data();

    // One style whatever the desktop, so that controls act alike everywhere. Sliders depend
    // on it: in Fusion a left click on the track beside the thumb moves it by one PageSize
    // towards the click (SH_Slider_PageSetButtons is the left button), and only the middle
    // button puts the thumb under the pointer (SH_Slider_AbsoluteSetButtons). A style that a
    // desktop's platform theme picks may map these buttons otherwise.
    QApplication::setStyle("Fusion");
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    const QtMessageHandler previous = qInstallMessageHandler(StartUpMessages);
    m_qt = std::make_unique<TQt>(m_argc, m_argv);
    qInstallMessageHandler(previous);

    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationName(QString::fromStdString(m_title));
    // Wayland compositors match the window to its desktop entry, and so to its icon, by this.
    QGuiApplication::setDesktopFileName(ProgramName(m_programPath));
    GiveWindowsTheIconAfterTheFirstFrame();
}

bool TApplication::FormCreated(TForm& Form)
{
    if (!Form.DoCreate())
        return false;
    if (!m_mainForm)
        m_mainForm = &Form;
    return true;
}

void TApplication::Run()
{
    if (!m_mainForm)
        return;
    m_mainForm->Show();
    if (m_mainForm->Visible())
        m_qt->App.exec();
    // The program ends now: the forms, their timers with them, and Qt go while Qt is whole.
    Finalize();
}

void TApplication::Terminate()
{
    QCoreApplication::quit();
}

void TApplication::ComponentRemoved(TComponent* Component)
{
    if (Component == m_mainForm)
        m_mainForm = nullptr;
}

void TApplication::ShowException(const std::exception& E)
{
    const std::string text = MessageWithFullStop(E.what());
    if (!m_qt) {
        std::fprintf(stderr, "%s: %s\n", m_title.c_str(), text.c_str());
        return;
    }
    const QPointer<QMessageBox> box =
        new QMessageBox(QMessageBox::Critical, QString::fromStdString(m_title),
                        QString::fromStdString(text), QMessageBox::Ok, DialogOwner());
    ExecAndDelete(box);
}

int TApplication::MessageBox(const std::string& Text, const std::string& Caption, int Flags)
{
    if (!m_qt) {
        std::fprintf(stderr, "%s: %s\n", Caption.c_str(), Text.c_str());
        return IDOK;
    }
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    if ((Flags & 0xF0) == MB_ICONWARNING)
        icon = QMessageBox::Warning;
    else if ((Flags & 0xF0) == MB_ICONINFORMATION)
        icon = QMessageBox::Information;
    const QPointer<QMessageBox> box = new QMessageBox(
        icon, QString::fromStdString(Caption), QString::fromStdString(WithUnbreakableNumbers(Text)),
        QMessageBox::Ok, DialogOwner());
    // Plain text, so that a "<" quoted from a file is not taken for markup; the main window's
    // font, so that Japanese and digits come from one face.
    box->setTextFormat(Qt::PlainText);
    if (m_mainForm)
        box->setFont(ToQFont(m_mainForm->Font()));
    box->setEscapeButton(QMessageBox::Ok);
    FitToScreen(*box);
    // Ctrl+C copies the box as the system's message boxes do: the caption, the text and the
    // buttons between lines of dashes.
    auto* copy = new QShortcut(QKeySequence::Copy, box);
    QObject::connect(copy, &QShortcut::activated, box, [box = box.data()] {
        const QString line = QStringLiteral("---------------------------\n");
        QString text = line + box->windowTitle() + "\n" + line + box->text() + "\n" + line;
        for (const QAbstractButton* button : box->buttons())
            text += button->text().remove('&') + "   ";
        QGuiApplication::clipboard()->setText(text + "\n" + line);
    });
    ExecAndDelete(box);
    return IDOK;
}

void TApplication::Beep()
{
    if (m_qt)
        QApplication::beep();
}

void TApplication::ShowEventError(const char* Message) noexcept
{
    try {
        ShowException(Exception(Message));
    } catch (...) {
        // No box could be shown (out of memory, say); the message still goes somewhere.
        std::fprintf(stderr, "%s: %s\n", m_title.c_str(), Message);
    }
}

void TApplication::ShowCurrentException() noexcept
{
    try {
        throw;
    } catch (const std::exception& e) {
        ShowEventError(e.what());
    } catch (...) {
        ShowEventError(UnknownErrorMessage);
    }
}

QWidget* DialogOwner()
{
    const TForm* main = Application->MainForm();
    return main && main->Visible() ? WidgetOf(main) : nullptr;
}

std::string MessageWithFullStop(const std::string& Message)
{
    // The last byte of a UTF-8 sequence of several bytes is above 0x7F, so comparing the
    // last byte compares the last character.
    if (!Message.empty() && static_cast<unsigned char>(Message.back()) > '.')
        return Message + ".";
    return Message;
}

std::string WithUnbreakableNumbers(const std::string& Text)
{
    // U+00A0 and U+00D7 in UTF-8.
    constexpr std::string_view NoBreakSpace = "\xC2\xA0";
    constexpr std::string_view Times = "\xC3\x97";
    const auto isDigit = [](char C) { return C >= '0' && C <= '9'; };
    const std::string_view text = Text;
    std::string result;
    result.reserve(text.size() + 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ') {
            const bool afterNumber =
                i > 0 && (isDigit(text[i - 1]) || text.substr(0, i).ends_with(Times));
            const bool beforeNumber =
                i + 1 < text.size() &&
                (isDigit(text[i + 1]) || text.substr(i + 1).starts_with(Times));
            if (afterNumber || beforeNumber) {
                result += NoBreakSpace;
                continue;
            }
        }
        result += text[i];
    }
    return result;
}

std::string TitleFromProgramPath(const std::string& Path)
{
    const QString name = ProgramName(Path);
    if (name.isEmpty())
        return {};
    const int first = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return (name.left(first) + name.mid(first).toLower()).toStdString();
}
