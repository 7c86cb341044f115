// The main form in a real window, run at the speed slider's left and right ends: generations
// a second, paints of the field a second and per generation, the CPU time per generation of
// the program and of the display server (the X server, or the Wayland compositor on Qt's
// Wayland platform), how soon a press on the stopped field, an undo, a redo and a step are
// painted, and how long a save and an open of a whole field take through the real file
// dialogs. Needs a local display (scripts/bench starts one with Xvfb). With the argument
// "partly" the window is made smaller than its controls first, so that scroll bars appear
// and most of the field lies out of view, and the press is on a cell in view; with "panel"
// the information panel is shown (I) before the runs.
#include "CpuTime.h"
#include "DisplayServer.h"
#include "FieldGeometry.h"
#include "PaintCounter.h"
#include "TApplication.h"
#include "TControl_p.h"
#include "Unit1.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QObject>
#include <QRect>
#include <QRegion>
#include <QScreen>
#include <QSize>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Run
{
    int Position;
    double Seconds;
    int Ticks = 0;
    int Paints = 0;
    double Cpu = 0;
    double ServerCpu = 0;
};

void PressImage(QWidget* Image, QPoint At)
{
    QMouseEvent press(QEvent::MouseButtonPress, At, Image->mapToGlobal(At), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Image, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, At, Image->mapToGlobal(At), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Image, &release);
}

} // namespace

int main(int argc, char** argv)
{
    const bool partly = argc > 1 && std::strcmp(argv[1], "partly") == 0;
    const bool panel = argc > 1 && std::strcmp(argv[1], "panel") == 0;
    Application->Initialize();
    const bool wayland = QGuiApplication::platformName() == "wayland";
    const char* serverName = wayland ? "compositor" : "X server";
    const pid_t server = DisplayServerProcess(wayland);
    if (server == 0)
        std::fprintf(stderr, "run_speed: no local %s found; its CPU time is left out\n",
                     serverName);

    Application->CreateForm(Form1);
    TForm1& form = *Form1;
    QWidget* image = WidgetOf(form.Image1);
    // The client area 400 x 300: of the field, cells up to about (34, 30) are in view.
    constexpr int PartlyWidth = 400;
    constexpr int PartlyHeight = 300;
    const int pressedCell = partly ? 20 : field::kCells - 1;

    PaintCounter paints;
    image->installEventFilter(&paints);
    int ticks = 0;
    const TNotifyEvent step = form.Timer1->OnTimer();
    form.Timer1->SetOnTimer([&](TObject* Sender) {
        ++ticks;
        step(Sender);
    });

    Run runs[] = {{0, 5.0}, {10, 5.0}};
    int current = -1;
    Clock::time_point started;
    double cpuAtStart = 0;
    double serverCpuAtStart = 0;
    constexpr int Presses = 20; // of each kind measured

    // Stopped, with nothing changing: what the program and the server use over two seconds.
    constexpr double IdleSeconds = 2.0;
    double idleCpu = 0;
    double idleServerCpu = 0;
    int idlePaints = 0;
    const auto idle = [&] {
        const double cpu = CpuSeconds();
        const double serverCpu = server ? ProcessCpuSeconds(server) : 0.0;
        paints.Paints = 0;
        QTimer::singleShot(static_cast<int>(IdleSeconds * 1000), [&, cpu, serverCpu] {
            idleCpu = CpuSeconds() - cpu;
            idleServerCpu = server ? ProcessCpuSeconds(server) - serverCpu : 0.0;
            idlePaints = paints.Paints;
            Application->Terminate();
        });
    };

    // Presses on a far cell, each after a quiet tenth of a second, twice each so that the
    // field ends as it was; then as many undos of them and redos, typed into the window, and as
    // many steps; then the saves and opens; then the idle measurement.
    const auto typeKey = [&](Qt::Key Key, Qt::KeyboardModifiers Modifiers) {
        QKeyEvent key(QEvent::KeyPress, Key, Modifiers);
        QCoreApplication::sendEvent(WidgetOf(form)->windowHandle(), &key);
    };
    if (panel) // the information panel shown once the window is, and with it the search for
               // a period
        QTimer::singleShot(0, [&] { typeKey(Qt::Key_I, Qt::NoModifier); });
    const auto pressCell = [&] {
        PressImage(image,
                   QPoint(field::CellPixel(pressedCell, 4), field::CellPixel(pressedCell, 4)));
    };
    const auto undo = [&] { typeKey(Qt::Key_Z, Qt::ControlModifier); };
    const auto redo = [&] { typeKey(Qt::Key_Y, Qt::ControlModifier); };
    const auto stepKey = [&] { typeKey(Qt::Key_N, Qt::NoModifier); };
    struct Measured
    {
        const char* What;
        std::function<void()> Action;
        std::vector<double> Delays; // ms from the action to its paint
    };
    Measured measured[] = {{"a press on the stopped field", pressCell, {}},
                           {"an undo", undo, {}},
                           {"a redo", redo, {}},
                           {"a step (N)", stepKey, {}}};
    // Saves and opens of a field with every cell alive, through the real dialogs: a name set
    // in the dialog's name field and Return typed into it, timed from the Return to the
    // handler's end, when the file is on disk, and for an open to the field's last paint.
    QTemporaryDir folder;
    const QString path = folder.filePath("field.rle");
    Clock::time_point entered;
    const auto enterInDialog = [&] {
        QTimer::singleShot(200, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            auto* name = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
            if (!name) {
                std::fprintf(stderr, "run_speed: no file dialog to type into\n");
                std::exit(1);
            }
            name->setText(path);
            entered = Clock::now();
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(name, &enter);
        });
    };
    constexpr int FileRounds = 10;
    std::vector<double> saved, opened, openPainted;
    const auto since = [](Clock::time_point From, Clock::time_point To) {
        return std::chrono::duration<double, std::milli>(To - From).count();
    };
    std::function<void()> files = [&] {
        if (static_cast<int>(opened.size()) == FileRounds) {
            QTimer::singleShot(500, idle);
            return;
        }
        form.TrackBar1->SetPosition(9); // every cell
        form.Button4->Click();
        QFile::remove(path); // no question whether to replace it
        enterInDialog();
        typeKey(Qt::Key_S, Qt::ControlModifier); // returns once the file is written
        saved.push_back(since(entered, Clock::now()));
        if (QFileInfo(path).size() == 0) {
            std::fprintf(stderr, "run_speed: the save wrote nothing\n");
            std::exit(1);
        }
        form.Button3->Click();
        QTimer::singleShot(100, [&] {
            paints.LastPaint = {};
            enterInDialog();
            typeKey(Qt::Key_O, Qt::ControlModifier); // returns once the field is drawn
            opened.push_back(since(entered, Clock::now()));
            QTimer::singleShot(100, [&] {
                openPainted.push_back(paints.LastPaint >= entered ? since(entered, paints.LastPaint)
                                                                  : 100.0);
                if (Form1->Engine().CountPopulation() != field::kCells * field::kCells) {
                    std::fprintf(stderr, "run_speed: the open did not give the field back\n");
                    std::exit(1);
                }
                files();
            });
        });
    };

    std::size_t measuring = 0;
    std::function<void()> press = [&] {
        if (measuring < std::size(measured) &&
            static_cast<int>(measured[measuring].Delays.size()) == Presses)
            ++measuring;
        if (measuring == std::size(measured)) {
            QTimer::singleShot(500, files);
            return;
        }
        const Clock::time_point pressed = Clock::now();
        paints.LastPaint = {};
        measured[measuring].Action();
        QTimer::singleShot(100, [&, pressed] {
            std::vector<double>& delays = measured[measuring].Delays;
            if (paints.LastPaint >= pressed)
                delays.push_back(
                    std::chrono::duration<double, std::milli>(paints.LastPaint - pressed).count());
            else
                delays.push_back(100); // not painted within the wait
            press();
        });
    };

    // One run after the other: random field, speed, start; stop after the run's time.
    std::function<void()> next = [&] {
        if (current >= 0) {
            Run& run = runs[current];
            run.Ticks = ticks;
            run.Paints = paints.Paints;
            run.Cpu = CpuSeconds() - cpuAtStart;
            if (server)
                run.ServerCpu = ProcessCpuSeconds(server) - serverCpuAtStart;
            run.Seconds = std::chrono::duration<double>(Clock::now() - started).count();
            form.Button2->Click();
        }
        if (++current == static_cast<int>(std::size(runs))) {
            QTimer::singleShot(100, press);
            return;
        }
        form.Button4->Click(); // a random field, which never dies out
        form.TrackBar2->SetPosition(runs[current].Position);
        QTimer::singleShot(300, [&] {
            ticks = 0;
            paints.Paints = 0;
            cpuAtStart = CpuSeconds();
            if (server)
                serverCpuAtStart = ProcessCpuSeconds(server);
            started = Clock::now();
            form.Button1->Click();
            QTimer::singleShot(static_cast<int>(runs[current].Seconds * 1000), next);
        });
    };
    // Asked while the window stands: it goes with the form when the application ends.
    QSize inView;
    QSize imageSize;
    QTimer::singleShot(500, [&] { // the window is up and painted by then
        if (partly)
            WidgetOf(form)->resize(PartlyWidth, PartlyHeight);
        QTimer::singleShot(200, [&] {
            inView = image->visibleRegion().boundingRect().size();
            imageSize = image->size();
            next();
        });
    });
    Application->Run();

    const QScreen* screen = QGuiApplication::primaryScreen();
    std::printf("screen refresh rate as Qt reports it: %.1f Hz\n",
                screen ? screen->refreshRate() : 0.0);
    std::printf("window %s: %d x %d of the field's %d x %d pixels in view\n",
                partly ? "partly out of view" : "whole", inView.width(), inView.height(),
                imageSize.width(), imageSize.height());
    for (const Run& run : runs) {
        const double interval = run.Position * 100 + 1;
        const double perTick = run.Ticks ? 1e6 / run.Ticks : 0.0;
        std::printf("interval %4.0f ms: %7.1f generations/s over %.1f s, %6.1f paints/s, "
                    "%.3f paints/generation, %6.1f us CPU/generation, %s %6.1f us "
                    "CPU/generation\n",
                    interval, run.Ticks / run.Seconds, run.Seconds, run.Paints / run.Seconds,
                    run.Ticks ? static_cast<double>(run.Paints) / run.Ticks : 0.0,
                    run.Cpu * perTick, serverName, server ? run.ServerCpu * perTick : 0.0);
    }
    for (Measured& m : measured) {
        std::sort(m.Delays.begin(), m.Delays.end());
        if (!m.Delays.empty())
            std::printf("%s painted after %.2f ms (median of %zu), %.2f ms at most\n", m.What,
                        m.Delays[m.Delays.size() / 2], m.Delays.size(), m.Delays.back());
    }
    const auto medianAndWorst = [](const char* What, std::vector<double>& Ms) {
        std::sort(Ms.begin(), Ms.end());
        if (!Ms.empty())
            std::printf("%s: %.2f ms (median of %zu), %.2f ms at most\n", What, Ms[Ms.size() / 2],
                        Ms.size(), Ms.back());
    };
    medianAndWorst("a whole field saved, Return in the dialog to the file on disk", saved);
    medianAndWorst("a whole field opened, Return in the dialog to the field drawn", opened);
    medianAndWorst("a whole field opened, Return in the dialog to the field painted", openPainted);
    std::printf("stopped for %.0f s: %d paints, %.1f ms CPU, %s %.1f ms CPU\n", IdleSeconds,
                idlePaints, idleCpu * 1e3, serverName, idleServerCpu * 1e3);
    return 0;
}
