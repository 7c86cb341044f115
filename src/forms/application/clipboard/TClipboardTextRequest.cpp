#include "TClipboardTextRequest.h"

#include "FormKeyPreview.h"
#include "X11ClipboardReader.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>
#include <QSocketNotifier>
#include <QTimer>

namespace {

// As long as the toolkit waits for an owner's answer, and as long as one part of an owner's
// answer is waited for.
constexpr std::chrono::milliseconds Patience{5000};

// Through the toolkit, where the platform is not X or this program owns the clipboard: an
// empty list of formats after a long wait is an owner that did not answer.
TClipboardRead ReadFromToolkit(std::string& Text, std::size_t MaxBytes, std::size_t& Size)
{
    QElapsedTimer waited;
    waited.start();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const QStringList formats = data ? data->formats() : QStringList();
    // A format with a charset is handed over as the owner's bytes; plain text is converted.
    const QString format = formats.contains("text/plain;charset=utf-8")
                               ? QStringLiteral("text/plain;charset=utf-8")
                               : QStringLiteral("text/plain");
    if (!formats.contains(format))
        return formats.isEmpty() && waited.elapsed() >= Patience.count() / 2
                   ? TClipboardRead::NoAnswer
                   : TClipboardRead::NoText;
    const QByteArray bytes = data->data(format);
    Size = static_cast<std::size_t>(bytes.size());
    if (Size > MaxBytes)
        return TClipboardRead::TooLong;
    Text.assign(bytes.constData(), Size);
    return TClipboardRead::Text;
}

} // namespace

// The Qt objects of a wait may be in the middle of their own signal when it ends: they are
// cut off from it at once and deleted by the event loop.
struct DeleteLater
{
    void operator()(QObject* Object) const
    {
        Object->disconnect();
        Object->deleteLater();
    }
};

struct TClipboardTextRequest::TWait
{
    TWait(std::size_t MaxBytes, TDone Done)
        : Reader(MaxBytes, Patience), Done(std::move(Done)), Deadline(new QTimer)
    {
    }
    ~TWait() { Stop(); }
    // Nothing of the wait is heard any longer: the owner's socket may still bring what was
    // on its way, and the deadline was perhaps set again by it.
    void Stop()
    {
        if (Readable)
            Readable->setEnabled(false);
        Deadline->stop();
    }

    X11ClipboardReader Reader;
    TDone Done;
    std::unique_ptr<QSocketNotifier, DeleteLater> Readable;
    std::unique_ptr<QTimer, DeleteLater> Deadline;
};

TClipboardTextRequest::TClipboardTextRequest() = default;
TClipboardTextRequest::~TClipboardTextRequest() = default;

bool TClipboardTextRequest::Waiting() const
{
    return m_wait != nullptr;
}

void TClipboardTextRequest::Start(std::size_t MaxBytes, TDone Done)
{
    m_wait.reset();
    // Done is called last, with the wait gone, so that it may start another request or
    // destroy this one.
    if (QGuiApplication::platformName() == "xcb") {
        auto wait = std::make_unique<TWait>(MaxBytes, std::move(Done));
        switch (wait->Reader.Start(FormKeyPreview::LastKeyTime())) {
        case X11ClipboardReader::TStart::Done:
            wait->Done(wait->Reader.Result(), wait->Reader.Text(), wait->Reader.Size());
            return;
        case X11ClipboardReader::TStart::NoServer:
            Done = std::move(wait->Done);
            break;
        case X11ClipboardReader::TStart::Asked: {
            TWait& w = *wait;
            // The wait is stopped before Done: a box it shows runs an event loop, in which
            // neither the socket nor the deadline may end the wait a second time.
            const auto settle = [this] {
                const std::unique_ptr<TWait> done = std::move(m_wait);
                done->Stop();
                if (done->Reader.OwnCopy()) {
                    // This program's own copy, which its toolkit holds.
                    std::string text;
                    std::size_t size = 0;
                    const TClipboardRead read =
                        ReadFromToolkit(text, done->Reader.MaxBytes(), size);
                    done->Done(read, text, size);
                    return;
                }
                done->Done(done->Reader.Result(), done->Reader.Text(), done->Reader.Size());
            };
            const auto rearm = [&w] {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    w.Reader.Deadline() - std::chrono::steady_clock::now());
                w.Deadline->start(std::max<int>(0, static_cast<int>(left.count()) + 1));
            };
            w.Readable.reset(new QSocketNotifier(w.Reader.Descriptor(), QSocketNotifier::Read));
            // Done is called from the timer, never from within the socket's notification: a
            // box it shows runs an event loop in which no socket would be heard.
            QObject::connect(w.Readable.get(), &QSocketNotifier::activated, [&w, rearm] {
                if (!w.Reader.Advance()) {
                    rearm();
                    return;
                }
                w.Readable->setEnabled(false);
                w.Deadline->start(0);
            });
            w.Deadline->setSingleShot(true);
            QObject::connect(w.Deadline.get(), &QTimer::timeout, [&w, settle, rearm] {
                // The answer may have come just now; only a wait that is over ends it.
                if (w.Reader.Advance() || w.Reader.Wake()) {
                    settle();
                    return;
                }
                rearm();
            });
            m_wait = std::move(wait);
            // What came with the connection's first answers may be read from its socket
            // already: the timer looks at once.
            w.Deadline->start(0);
            return;
        }
        }
    }
    std::string text;
    std::size_t size = 0;
    const TClipboardRead read = ReadFromToolkit(text, MaxBytes, size);
    Done(read, text, size);
}
