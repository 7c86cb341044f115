// Patterns through the system clipboard: another program's text pasted with real keys, the
// field copied out and read by another program, and pasted back.
#include "AppFixture.h"
#include "FieldGeometry.h"
#include "PaddedPattern.h"
#include "X11Window.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include <poll.h>

namespace {

using namespace std::chrono_literals;
using e2e::CellList;

std::string ClipboardText(const std::string& display);

// xclip is the other program: it owns the clipboard with the text given, or prints the
// clipboard's text. The copy that keeps owning the clipboard is silenced: it complains when
// the X server goes at the end of the test. xclip takes the clipboard only after it has
// forked into the background, when the xclip started here may already have ended: the text
// is on the clipboard once another program reads it back.
bool PutOnClipboard(const std::string& display, const std::string& text)
{
    const std::string command = "DISPLAY=" + display + " xclip -selection clipboard -i 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "w");
    if (!pipe)
        return false;
    std::fwrite(text.data(), 1, text.size(), pipe);
    if (::pclose(pipe) != 0)
        return false;
    for (int i = 0; i < 100; ++i) {
        if (ClipboardText(display) == text)
            return true;
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

std::string ClipboardText(const std::string& display)
{
    // An owner that does not answer would keep xclip waiting for ever.
    const std::string command = "DISPLAY=" + display + " timeout 2 xclip -selection clipboard -o";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return {};
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        text.append(buffer, n);
    ::pclose(pipe);
    return text;
}

class ClipboardTest : public AppFixture
{
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The pointer over the image's margin, where a click changes nothing, gives the window
        // the keyboard.
        m_app.clickClient(field::kLeft + 3, field::kTop + 3);
    }

    void Type(const std::vector<unsigned long>& keys) { e2e::TypeChord(m_app.display(), keys); }
    bool Shows(const CellList& cells)
    {
        return m_app.waitForCells([&](const CellList& shown) { return shown == cells; }, 10s)
            .has_value();
    }
};

TEST_F(ClipboardTest, PasteCopyAndPasteBackWithRealKeys)
{
    // A glider's 3 x 3 box lands centred, its top left at (28, 28).
    const CellList glider{{28, 30}, {29, 28}, {29, 30}, {30, 29}, {30, 30}};
    ASSERT_TRUE(PutOnClipboard(m_app.displayName(),
                               "#N Glider\r\nx = 3, y = 3, rule = B3/S23\r\nbo$2bo$3o!\r\n"));
    Type({XK_Control_L, XK_v});
    ASSERT_TRUE(Shows(glider)) << "the pasted glider is not shown";

    Type({XK_Control_L, XK_c});
    std::string copied;
    for (int i = 0; i < 100 && copied.rfind("#C ライフ\n", 0) != 0; ++i) {
        std::this_thread::sleep_for(50ms);
        copied = ClipboardText(m_app.displayName());
    }
    EXPECT_EQ(copied, "#C ライフ\n#CXRLE Pos=-30,-30\nx = 60, y = 60, rule = B3/S23:P60,60\n"
                      "28$29bo$30bo$28b3o!\n");

    m_app.clickClient(e2e::kButtonX, e2e::kClearY);
    ASSERT_TRUE(Shows({})) << "clear did not empty the field";
    ASSERT_TRUE(PutOnClipboard(m_app.displayName(), copied));
    Type({XK_Shift_L, XK_Insert});
    EXPECT_TRUE(Shows(glider)) << "the copy pasted back is not the glider";

    Type({XK_Control_L, XK_z}); // the paste undone: the cleared field
    EXPECT_TRUE(Shows({}));
    Type({XK_Control_L, XK_z}); // the clear undone
    EXPECT_TRUE(Shows(glider));
}

// The message box on the screen, as it copies itself to the clipboard with Ctrl+C: its title
// and its text, or nullopt when none came up in time. Ctrl+C is typed until it does; any press
// before that copies the field instead. The box is closed with Enter afterwards.
struct ShownBox
{
    std::string Title;
    std::string Text;
};

std::optional<ShownBox> ReadMessageBox(e2e::RunningApp& app, std::chrono::seconds timeout)
{
    const std::string line = "---------------------------\n";
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // A paste goes on while its text is on the way, so that Ctrl+C typed before the box is up
    // would copy the field onto the clipboard the paste is reading.
    const auto box = app.waitForDialog("ライフ", timeout);
    if (!box || !e2e::waitForKeyboard(app.display(), *box, timeout))
        return std::nullopt;
    while (std::chrono::steady_clock::now() < deadline) {
        e2e::TypeChord(app.display(), {XK_Control_L, XK_c});
        std::this_thread::sleep_for(100ms);
        const std::string copied = ClipboardText(app.displayName());
        if (!copied.starts_with(line))
            continue;
        const std::size_t title = line.size();
        const std::size_t text = copied.find("\n" + line, title);
        const std::size_t end = copied.find("\n" + line, text + 1);
        if (text == std::string::npos || end == std::string::npos)
            continue;
        e2e::TypeChord(app.display(), {XK_Return});
        return ShownBox{copied.substr(title, text - title),
                        copied.substr(text + 1 + line.size(), end - text - 1 - line.size())};
    }
    return std::nullopt;
}

struct WildPaste
{
    const char* Name;
    std::string Text;
    const char* Refusal; // the box's text, or null when the glider is pasted
};

// Texts as they are met in the wild, through the real clipboard: a refusal is the program's
// own warning, titled as the window, ending in its own full stop, its numbers held together by
// no-break spaces; a text that reads is pasted.
TEST_F(ClipboardTest, WildTextsArePastedOrRefusedInTheProgramsOwnWarning)
{
    const CellList glider{{28, 30}, {29, 28}, {29, 30}, {30, 29}, {30, 30}};
    const WildPaste pastes[] = {
        {"smaller plane", "x = 3, y = 3, rule = B3/S23:P40,40\nbo$2bo$3o!\n",
         "行\u00A01: このパターンは\u00A040\u00A0×\u00A040\u00A0の有界な盤面 (P40,40) のものです"
         " (この盤面は\u00A060\u00A0×\u00A060\u00A0です)。"},
        {"old rule line", "#r 23/36\nx = 3, y = 3\nbo$2bo$3o!\n",
         "行\u00A01: 対応していない規則です:\u00A023/36\u00A0(B3/S23\u00A0だけです)。"},
        {"no header", "bob$2bo$3o!", nullptr},
        // The owner's bytes as they are, shown as the same file's would be.
        {"a byte that is no UTF-8", "x = 3, y = 3\nbo\xFF!\n",
         "行\u00A02: 知らない記号です:\u00A00xFF (b、o、.、A、$、! だけです)。"},
        // Handed over in parts, and not asked for further once past the bound.
        {"two mebibytes", "x = 60, y = 60\n" + std::string(2 << 20, 'b'),
         "クリップボードのテキストが長すぎます (1\u00A0MiB まで)。"},
        {"nineteen digits", "x = 60, y = 60\n9999999999999999999o!\n",
         "行\u00A02: 数が大きすぎます:\u00A09999999999999999999。"},
    };
    for (const WildPaste& paste : pastes) {
        SCOPED_TRACE(paste.Name);
        m_app.clickClient(e2e::kButtonX, e2e::kClearY);
        ASSERT_TRUE(Shows({}));
        ASSERT_TRUE(PutOnClipboard(m_app.displayName(), paste.Text));
        Type({XK_Control_L, XK_v});
        if (!paste.Refusal) {
            EXPECT_TRUE(Shows(glider));
            continue;
        }
        const std::optional<ShownBox> box = ReadMessageBox(m_app, 10s);
        ASSERT_TRUE(box) << "no message box came up";
        EXPECT_EQ(box->Title, "ライフ");
        EXPECT_EQ(box->Text, paste.Refusal);
        EXPECT_TRUE(Shows({})) << "the refused text changed the field";
    }
}

// An owner of the clipboard that never answers: one wait, then a message that says so.
TEST_F(ClipboardTest, AnOwnerThatDoesNotAnswerIsNamedInTheWarning)
{
    Display* silent = XOpenDisplay(m_app.displayName().c_str());
    ASSERT_NE(silent, nullptr);
    const Window window =
        XCreateSimpleWindow(silent, DefaultRootWindow(silent), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(silent, XInternAtom(silent, "CLIPBOARD", False), window, CurrentTime);
    XSync(silent, False);
    const auto pressed = std::chrono::steady_clock::now();
    Type({XK_Control_L, XK_v});
    const std::optional<ShownBox> box = ReadMessageBox(m_app, 20s);
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - pressed);
    RecordProperty("WaitedMs", static_cast<int>(waited.count()));
    XCloseDisplay(silent);
    ASSERT_TRUE(box) << "no message box came up";
    EXPECT_EQ(box->Title, "ライフ");
    EXPECT_EQ(box->Text, "クリップボードを持つプログラムが応答しません。");
}

// The types and formats an owner's answers are given as: the target's own and bytes, and a
// list of atoms, unless told otherwise.
struct OwnerTypes
{
    std::string Text; // empty: the target's
    int TextFormat = 8;
    std::string Targets = "ATOM";
    int TargetsFormat = 32;
};

// An owner of the clipboard as other programs are: it offers its text as one target only and
// refuses every other, and says what it offers when asked for TARGETS, or, if SaysTargets is
// false, refuses that too, as some old programs do. Silent, it answers nothing at all; each
// request it is sent is counted.
class TextOwner
{
  public:
    enum class TAnswer
    {
        Whole,         // the text in one property
        Silent,        // nothing
        Trickle,       // in parts, a byte a second, never ending
        Stream,        // in parts, a byte as soon as the last one is taken, never ending
        Stops,         // "in parts", then nothing
        DiesAtTargets, // asked what it offers, it ends, its window with it
        DiesInParts,   // "in parts", then it ends
        GivesUp,       // asked what it offers, it gives the clipboard up and says nothing
        InParts,       // the whole text in parts of 7 bytes, each once the last is taken
        Late,          // the text in one property, a second after it is asked
        StaleFirst,    // before the text, a refusal of TARGETS, as if held up on the way
    };
    TextOwner(const std::string& DisplayName, std::string Target, std::string Text,
              bool SaysTargets = true, TAnswer Answer = TAnswer::Whole, OwnerTypes Types = {})
        : m_target(std::move(Target)), m_text(std::move(Text)), m_saysTargets(SaysTargets),
          m_answer(Answer), m_types(std::move(Types))
    {
        m_thread = std::thread([this, DisplayName] { Serve(DisplayName); });
        for (int i = 0; i < 100 && !m_owning; ++i)
            std::this_thread::sleep_for(20ms);
    }
    ~TextOwner()
    {
        m_done = true;
        m_thread.join();
    }
    bool Owning() const { return m_owning; }
    int Requests() const { return m_requests; }
    // The time the last request was stamped with: CurrentTime (0) or a server time.
    unsigned long LastRequestTime() const { return m_lastTime; }

  private:
    void Serve(const std::string& DisplayName)
    {
        // A requestor's window may be gone by the time it is answered: that is the requestor's
        // business, and must not end the tests as Xlib's own handler would.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        Display* x = XOpenDisplay(DisplayName.c_str());
        if (!x)
            return;
        const Window window = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 1, 1, 0, 0, 0);
        XSetSelectionOwner(x, XInternAtom(x, "CLIPBOARD", False), window, CurrentTime);
        XSync(x, False);
        const Atom targets = XInternAtom(x, "TARGETS", False);
        const Atom offered = XInternAtom(x, m_target.c_str(), False);
        m_owning = true;
        Window trickleTo = None;
        Window streamTo = None;
        Atom trickleInto = None;
        std::size_t sent = 0;
        auto nextByte = std::chrono::steady_clock::now();
        while (!m_done) {
            if (trickleTo != None && std::chrono::steady_clock::now() >= nextByte) {
                XChangeProperty(x, trickleTo, trickleInto, offered, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>("b"), 1);
                XFlush(x);
                nextByte += 1s;
            }
            if (XPending(x) == 0) {
                // Up to 5 ms for the server to say something, answered as soon as it does.
                pollfd server{ConnectionNumber(x), POLLIN, 0};
                poll(&server, 1, 5);
                continue;
            }
            XEvent event;
            XNextEvent(x, &event);
            // Streaming: the next part as soon as the requestor has taken the last one; the
            // text's parts end with an empty one.
            if (event.type == PropertyNotify &&
                (m_answer == TAnswer::Stream || m_answer == TAnswer::InParts) &&
                event.xproperty.window == streamTo && event.xproperty.atom == trickleInto &&
                event.xproperty.state == PropertyDelete) {
                std::string part = "b";
                if (m_answer == TAnswer::InParts) {
                    part = m_text.substr(std::min(sent, m_text.size()), 7);
                    sent += 7;
                    if (part.empty())
                        streamTo = None;
                }
                XChangeProperty(x, event.xproperty.window, trickleInto, offered, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(part.data()),
                                static_cast<int>(part.size()));
                XFlush(x);
                continue;
            }
            if (event.type != SelectionRequest)
                continue;
            ++m_requests;
            const XSelectionRequestEvent& request = event.xselectionrequest;
            m_lastTime = request.time;
            if (m_answer == TAnswer::Silent)
                continue;
            if (request.target == targets && m_answer == TAnswer::DiesAtTargets)
                break;
            if (request.target == targets && m_answer == TAnswer::GivesUp) {
                XSetSelectionOwner(x, XInternAtom(x, "CLIPBOARD", False), None, CurrentTime);
                XFlush(x);
                continue;
            }
            if (request.target == offered && m_answer == TAnswer::Late)
                std::this_thread::sleep_for(1s);
            XEvent notify{};
            notify.xselection.type = SelectionNotify;
            notify.xselection.requestor = request.requestor;
            notify.xselection.selection = request.selection;
            notify.xselection.target = request.target;
            notify.xselection.property = None;
            notify.xselection.time = request.time;
            if (request.target == targets && m_saysTargets) {
                const Atom list[] = {targets, offered};
                const Atom listType = XInternAtom(x, m_types.Targets.c_str(), False);
                if (m_types.TargetsFormat == 32)
                    XChangeProperty(x, request.requestor, request.property, listType, 32,
                                    PropModeReplace, reinterpret_cast<const unsigned char*>(list),
                                    2);
                else // the atoms' numbers as bytes
                    XChangeProperty(x, request.requestor, request.property, listType, 8,
                                    PropModeReplace, reinterpret_cast<const unsigned char*>(list),
                                    static_cast<int>(sizeof list));
                notify.xselection.property = request.property;
            } else if (request.target == offered &&
                       (m_answer == TAnswer::Trickle || m_answer == TAnswer::Stream ||
                        m_answer == TAnswer::Stops || m_answer == TAnswer::DiesInParts ||
                        m_answer == TAnswer::InParts)) {
                const long size = 1 << 20;
                XChangeProperty(x, request.requestor, request.property,
                                XInternAtom(x, "INCR", False), 32, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(&size), 1);
                notify.xselection.property = request.property;
                if (m_answer == TAnswer::Trickle)
                    trickleTo = request.requestor;
                if (m_answer == TAnswer::Stream || m_answer == TAnswer::InParts) {
                    streamTo = request.requestor;
                    XSelectInput(x, streamTo, PropertyChangeMask);
                }
                trickleInto = request.property;
                nextByte = std::chrono::steady_clock::now() + 1s;
            } else if (request.target == offered) {
                if (m_answer == TAnswer::StaleFirst) {
                    XEvent stale = notify;
                    stale.xselection.target = targets;
                    XSendEvent(x, request.requestor, False, 0, &stale);
                }
                const Atom type =
                    m_types.Text.empty() ? offered : XInternAtom(x, m_types.Text.c_str(), False);
                const int format = m_types.TextFormat;
                XChangeProperty(
                    x, request.requestor, request.property, type, format, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(m_text.data()),
                    static_cast<int>(m_text.size() / static_cast<std::size_t>(format / 8)));
                notify.xselection.property = request.property;
            }
            XSendEvent(x, request.requestor, False, 0, &notify);
            XFlush(x);
            if (m_answer == TAnswer::DiesInParts &&
                notify.xselection.property == request.property && request.target == offered)
                break;
        }
        XCloseDisplay(x);
    }

    std::string m_target;
    std::string m_text;
    bool m_saysTargets;
    TAnswer m_answer;
    OwnerTypes m_types;
    std::atomic<bool> m_owning = false;
    std::atomic<bool> m_done = false;
    std::atomic<int> m_requests = 0;
    std::atomic<unsigned long> m_lastTime = 0;
    std::thread m_thread;
};

// An owner that begins to hand its text over in parts and then sends none: a message that it
// stopped, not that the text is no pattern.
TEST_F(ClipboardTest, AnOwnerThatStopsHalfWayIsNamedInTheWarning)
{
    auto owner = std::make_unique<TextOwner>(m_app.displayName(), "UTF8_STRING", "", true,
                                             TextOwner::TAnswer::Stops);
    ASSERT_TRUE(owner->Owning());
    Type({XK_Control_L, XK_v});
    ASSERT_TRUE(m_app.waitForDialog("ライフ", 20s)) << "no message box came up";
    // The owner ends while the box is up: the news of it reaches a read given up already.
    owner.reset();
    std::this_thread::sleep_for(300ms);
    const std::optional<ShownBox> box = ReadMessageBox(m_app, 20s);
    ASSERT_TRUE(box) << "the message box went";
    EXPECT_EQ(box->Title, "ライフ");
    EXPECT_EQ(box->Text, "クリップボードを持つプログラムがテキストを最後まで送りませんでした。");
    m_app.clickCell(2, 2);
    EXPECT_TRUE(Shows({{2, 2}})) << "the window no longer answers";
}

// A text handed over in parts is pasted whole; one held up on the way by an out-of-date
// notice is still the text asked for.
TEST_F(ClipboardTest, AnOwnersTextInPartsOrAfterAStaleNoticeIsPastedWhole)
{
    const CellList glider{{28, 30}, {29, 28}, {29, 30}, {30, 29}, {30, 30}};
    for (const auto answer : {TextOwner::TAnswer::InParts, TextOwner::TAnswer::StaleFirst}) {
        SCOPED_TRACE(answer == TextOwner::TAnswer::InParts ? "in parts" : "stale notice first");
        m_app.clickClient(e2e::kButtonX, e2e::kClearY);
        ASSERT_TRUE(Shows({}));
        const TextOwner owner(m_app.displayName(), "UTF8_STRING",
                              "#C a comment longer than a part\nx = 3, y = 3\nbo$2bo$3o!\n", true,
                              answer);
        ASSERT_TRUE(owner.Owning());
        Type({XK_Control_L, XK_v});
        EXPECT_TRUE(Shows(glider));
    }
}

// A text that comes after the field was changed by hand is dropped unsaid; with the field as
// it was when the key was pressed, it lands.
TEST_F(ClipboardTest, ALateAnswerLandsOnlyOnTheFieldItWasAskedFor)
{
    const TextOwner owner(m_app.displayName(), "UTF8_STRING", "x = 1, y = 1\no!\n", true,
                          TextOwner::TAnswer::Late);
    ASSERT_TRUE(owner.Owning());
    Type({XK_Control_L, XK_v});
    m_app.clickCell(5, 5);
    ASSERT_TRUE(Shows({{5, 5}}));
    std::this_thread::sleep_for(2s);
    EXPECT_TRUE(Shows({{5, 5}})) << "the answer landed on a field changed since";
    EXPECT_FALSE(ReadMessageBox(m_app, 1s)) << "a dropped paste said something";
    Type({XK_Control_L, XK_v});
    EXPECT_TRUE(Shows({{29, 29}}));
}

// An owner that goes while it is asked is named at once, not after the wait for an answer:
// one that ends when asked what it offers, or halfway through its text, and one that gives
// the clipboard up without a word.
TEST_F(ClipboardTest, AnOwnerThatGoesIsNamedAtOnce)
{
    const struct
    {
        TextOwner::TAnswer Answer;
        const char* Name;
        const char* Box;
    } cases[] = {
        {TextOwner::TAnswer::DiesAtTargets, "dies-at-targets",
         "クリップボードを持つプログラムが応答しません。"},
        {TextOwner::TAnswer::DiesInParts, "dies-in-parts",
         "クリップボードを持つプログラムがテキストを最後まで送りませんでした。"},
        {TextOwner::TAnswer::GivesUp, "gives-up", "クリップボードを持つプログラムが応答しません。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TextOwner owner(m_app.displayName(), "UTF8_STRING", "x = 1, y = 1\no!\n", true,
                              c.Answer);
        ASSERT_TRUE(owner.Owning());
        const auto pressed = std::chrono::steady_clock::now();
        Type({XK_Control_L, XK_v});
        const auto box = m_app.waitForDialog("ライフ", 20s);
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - pressed);
        RecordProperty(std::string(c.Name) + "-ms", static_cast<int>(waited.count()));
        ASSERT_TRUE(box) << "no message box came up";
        // Well before the five seconds an owner is given to answer.
        EXPECT_LT(waited, 3s);
        const std::optional<ShownBox> shown = ReadMessageBox(m_app, 10s);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->Text, c.Box);
    }
}

// Whatever text target the owner offers, and whether or not it says what it offers, its text
// is pasted.
TEST_F(ClipboardTest, EachTextTargetAnOwnerMayOfferIsPasted)
{
    const CellList glider{{28, 30}, {29, 28}, {29, 30}, {30, 29}, {30, 30}};
    const char* targets[] = {"UTF8_STRING", "text/plain;charset=utf-8", "STRING", "TEXT",
                             "text/plain"};
    for (std::size_t rank = 0; rank < std::size(targets); ++rank) {
        const char* target = targets[rank];
        for (const bool saysTargets : {true, false}) {
            SCOPED_TRACE(std::string(target) + (saysTargets ? "" : ", TARGETS refused"));
            m_app.clickClient(e2e::kButtonX, e2e::kClearY);
            ASSERT_TRUE(Shows({}));
            const TextOwner owner(m_app.displayName(), target, "x = 3, y = 3\nbo$2bo$3o!\n",
                                  saysTargets);
            ASSERT_TRUE(owner.Owning());
            const auto pressed = std::chrono::steady_clock::now();
            Type({XK_Control_L, XK_v});
            EXPECT_TRUE(Shows(glider));
            // At once, not at the end of a wait.
            EXPECT_LT(std::chrono::steady_clock::now() - pressed, 3s);
            // What it offers, then its text; or, refusing to say, each target once, UTF-8
            // first, up to its own.
            EXPECT_EQ(owner.Requests(), saysTargets ? 2 : 2 + static_cast<int>(rank));
            // Stamped with the key press, not "whenever the owner reads it".
            EXPECT_NE(owner.LastRequestTime(), static_cast<unsigned long>(CurrentTime));
            // Ctrl+V to the field seen on the screen, for the figures.
            RecordProperty(std::string(target) + (saysTargets ? "" : "-no-targets") + "-ms",
                           static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                std::chrono::steady_clock::now() - pressed)
                                                .count()));
        }
    }
}

// A Latin-1 text is read as Latin-1: its letters are named as themselves, not as bytes that
// are no UTF-8.
TEST_F(ClipboardTest, ALatin1TextIsReadAsLatin1)
{
    // The first byte past ASCII is a character too, not a stray byte.
    const struct
    {
        const char* Byte;
        const char* Shown;
    } cases[] = {{"\xE9", "'\u00E9' ("}, {"\x80", "U+0080\u00A0("}}; // a number kept with "("
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Shown);
        const TextOwner owner(m_app.displayName(), "STRING",
                              std::string("#C Caf\xE9\nx = 3, y = 3\nbo$2bo$") + c.Byte + "!\n");
        ASSERT_TRUE(owner.Owning());
        Type({XK_Control_L, XK_v});
        const std::optional<ShownBox> box = ReadMessageBox(m_app, 10s);
        ASSERT_TRUE(box) << "no message box came up";
        EXPECT_EQ(box->Text, std::string("行\u00A03: 知らない記号です: ") + c.Shown +
                                 "b、o、.、A、$、! だけです)。");
    }
}

// While an owner keeps the paste waiting, the window goes on: a click on the field and a press
// of start are handled at once. The silent owner is asked once and named after the one wait.
TEST_F(ClipboardTest, TheWindowAnswersWhileAPasteWaits)
{
    const TextOwner owner(m_app.displayName(), "UTF8_STRING", "", true, TextOwner::TAnswer::Silent);
    ASSERT_TRUE(owner.Owning());
    const auto pressed = std::chrono::steady_clock::now();
    Type({XK_Control_L, XK_v});
    std::this_thread::sleep_for(300ms);
    Type({XK_Control_L, XK_v}); // waits for the paste on its way
    m_app.clickCell(5, 5);
    EXPECT_TRUE(Shows({{5, 5}})) << "the click waited for the paste";
    // Start: the lone cell dies at the first tick, and the notice says so.
    m_app.clickClient(e2e::kButtonX, e2e::kStartY);
    EXPECT_TRUE(m_app.waitForNotice(3s)) << "the run waited for the paste";
    EXPECT_LT(std::chrono::steady_clock::now() - pressed, 4s);
    const std::optional<ShownBox> box = ReadMessageBox(m_app, 20s);
    ASSERT_TRUE(box) << "no message box came up";
    EXPECT_EQ(box->Text, "クリップボードを持つプログラムが応答しません。");
    EXPECT_EQ(owner.Requests(), 1);
    EXPECT_TRUE(m_app.noticeShown());
}

// The window's own copy is pasted back, but not once another program has cleared the
// clipboard: then there is nothing to paste.
TEST_F(ClipboardTest, ACopyFromHereIsNotPastedOnceTheClipboardIsCleared)
{
    m_app.clickCell(1, 1);
    ASSERT_TRUE(Shows({{1, 1}}));
    Type({XK_Control_L, XK_c});
    m_app.clickClient(e2e::kButtonX, e2e::kClearY);
    ASSERT_TRUE(Shows({}));
    Type({XK_Control_L, XK_v});
    ASSERT_TRUE(Shows({{1, 1}})) << "the copy was not pasted back";

    m_app.clickClient(e2e::kButtonX, e2e::kClearY);
    ASSERT_TRUE(Shows({}));
    Display* other = XOpenDisplay(m_app.displayName().c_str());
    ASSERT_NE(other, nullptr);
    XSetSelectionOwner(other, XInternAtom(other, "CLIPBOARD", False), None, CurrentTime);
    XSync(other, False);
    XCloseDisplay(other);
    Type({XK_Control_L, XK_v});
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(Shows({})) << "the cleared clipboard was pasted";
    EXPECT_FALSE(ReadMessageBox(m_app, 1s)) << "a box came up for an empty clipboard";
}

// The 1 MiB bound in one property: a text of exactly that is pasted, one byte more is refused
// with its length; an owner that offers no text gives no paste and no box.
TEST_F(ClipboardTest, OneMebibyteInOnePropertyIsPastedAndNoMore)
{
    const CellList glider{{28, 30}, {29, 28}, {29, 30}, {30, 29}, {30, 30}};
    {
        const TextOwner owner(m_app.displayName(), "UTF8_STRING", PaddedGlider(1 << 20));
        ASSERT_TRUE(owner.Owning());
        Type({XK_Control_L, XK_v});
        EXPECT_TRUE(Shows(glider));
    }
    m_app.clickClient(e2e::kButtonX, e2e::kClearY);
    ASSERT_TRUE(Shows({}));
    {
        const TextOwner owner(m_app.displayName(), "UTF8_STRING", PaddedGlider((1 << 20) + 1));
        ASSERT_TRUE(owner.Owning());
        Type({XK_Control_L, XK_v});
        const std::optional<ShownBox> box = ReadMessageBox(m_app, 10s);
        ASSERT_TRUE(box) << "no message box came up";
        EXPECT_NE(box->Text.find("1048577"), std::string::npos) << box->Text;
    }
    {
        const TextOwner owner(m_app.displayName(), "image/png", "\x89PNG");
        ASSERT_TRUE(owner.Owning());
        Type({XK_Control_L, XK_v});
        EXPECT_FALSE(ReadMessageBox(m_app, 2s)) << "a box came up for a clipboard without text";
        EXPECT_TRUE(Shows({}));
    }
}

// An owner that trickles its text out a byte a second is given up after twice the patience for
// one part, and named in the warning.
TEST_F(ClipboardTest, AnOwnerThatTricklesIsGivenUpAfterOneOverallWait)
{
    const TextOwner owner(m_app.displayName(), "UTF8_STRING", "", true,
                          TextOwner::TAnswer::Trickle);
    ASSERT_TRUE(owner.Owning());
    const auto pressed = std::chrono::steady_clock::now();
    Type({XK_Control_L, XK_v});
    const std::optional<ShownBox> box = ReadMessageBox(m_app, 20s);
    const auto waited = std::chrono::steady_clock::now() - pressed;
    ASSERT_TRUE(box) << "no message box came up";
    EXPECT_EQ(box->Text, "クリップボードを持つプログラムがテキストを最後まで送りませんでした。");
    EXPECT_GT(waited, 9s);
    EXPECT_LT(waited, 14s);
}

// An owner that streams parts without end is given up after the same overall wait. Parts are
// still on their way when the program gives up; their arrival, while the warning is up, is
// nothing to it: it stays and closes cleanly.
TEST_F(ClipboardTest, AnOwnerThatStreamsWithoutEndIsGivenUpAndWhatFollowsIsNothing)
{
    const TextOwner owner(m_app.displayName(), "UTF8_STRING", "", true, TextOwner::TAnswer::Stream);
    ASSERT_TRUE(owner.Owning());
    Type({XK_Control_L, XK_v});
    const std::optional<ShownBox> box = ReadMessageBox(m_app, 20s);
    ASSERT_TRUE(box) << "no message box came up";
    EXPECT_EQ(box->Text, "クリップボードを持つプログラムがテキストを最後まで送りませんでした。");
    std::this_thread::sleep_for(500ms);
}

// Only text is read as text: an answer of another type or format is no text, and the paste
// does what it does for an owner without text (nothing, and no box); a list of targets that is
// no list of atoms is no list, and each text target is asked in turn.
TEST_F(ClipboardTest, OnlyAnswersOfATextTypeAreText)
{
    const std::string glider = "x = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n";
    const struct
    {
        const char* Name;
        OwnerTypes Types;
        bool Pasted;
    } cases[] = {
        {"an INTEGER", {"INTEGER", 16}, false},
        {"an image", {"image/png", 8}, false},
        {"text in 16-bit units", {"", 16}, false},
        {"targets as a STRING", {"", 8, "STRING", 8}, true},
        {"targets of bytes", {"", 8, "ATOM", 8}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TextOwner owner(m_app.displayName(), "UTF8_STRING", glider, true,
                              TextOwner::TAnswer::Whole, c.Types);
        ASSERT_TRUE(owner.Owning());
        Type({XK_Control_L, XK_v});
        if (c.Pasted) {
            EXPECT_TRUE(Shows({{28, 30}, {29, 28}, {29, 30}, {30, 29}, {30, 30}}));
            Type({XK_Control_L, XK_z});
        } else {
            EXPECT_FALSE(ReadMessageBox(m_app, 1s)) << "a box came up";
        }
        EXPECT_TRUE(Shows({}));
    }
}

} // namespace
