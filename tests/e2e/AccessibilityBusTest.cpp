// What a screen reader is told, through the accessibility bus as a desktop runs it: a session
// bus, the accessibility bus its launcher starts, and the real program on an X server of its
// own, driven with real keys.
#include "ChildProcess.h"
#include "RunningApp.h"

#include <X11/keysym.h>
#include <atspi/atspi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include <unistd.h>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

struct Node
{
    std::string Role, Name, Description;
    bool Focused = false;
};

// Takes over a string that libatspi allocated: it is copied, then freed here. A null, which a
// failed query gives, becomes an empty string.
std::string Taken(gchar* Text)
{
    std::string text = Text ? Text : "";
    g_free(Text);
    return text;
}

void Collect(AtspiAccessible* Accessible, std::vector<Node>& Nodes, int Depth)
{
    AtspiStateSet* states = atspi_accessible_get_state_set(Accessible);
    const bool focused = states && atspi_state_set_contains(states, ATSPI_STATE_FOCUSED);
    if (states)
        g_object_unref(states);
    Nodes.push_back({Taken(atspi_accessible_get_role_name(Accessible, nullptr)),
                     Taken(atspi_accessible_get_name(Accessible, nullptr)),
                     Taken(atspi_accessible_get_description(Accessible, nullptr)), focused});
    const int children = atspi_accessible_get_child_count(Accessible, nullptr);
    for (int i = 0; i < children && Depth < 8; ++i)
        if (AtspiAccessible* child = atspi_accessible_get_child_at_index(Accessible, i, nullptr)) {
            Collect(child, Nodes, Depth + 1);
            g_object_unref(child);
        }
}

class AccessibilityBusTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() / ("raifu-bus-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directory(m_folder);
        const std::string address = "unix:path=" + (m_folder / "bus").string();
        ASSERT_TRUE(
            m_bus.start(DBUS_DAEMON, {"--session", "--nofork", "--address=" + address}, {}));
        for (int i = 0; i < 100 && !fs::exists(m_folder / "bus"); ++i)
            std::this_thread::sleep_for(20ms);
        ASSERT_TRUE(fs::exists(m_folder / "bus")) << m_bus.stderrText();
        ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
        // The bus's socket goes into the test's folder, not the user's cache; the launcher and
        // the bus it starts end with the test (a process group of their own).
        ASSERT_TRUE(m_launcher.start(
            AT_SPI_BUS_LAUNCHER, {"--launch-immediately"},
            {"DBUS_SESSION_BUS_ADDRESS=" + address, "XDG_RUNTIME_DIR=" + m_folder.string()}));
        e2e::StartOptions options;
        options.environment = {"DBUS_SESSION_BUS_ADDRESS=" + address,
                               "QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"};
        ASSERT_TRUE(m_app.start(options)) << m_app.error();
        ASSERT_EQ(atspi_init(), 0);
    }
    void TearDown() override
    {
        atspi_exit();
        fs::remove_all(m_folder);
    }

    // Everything the program's window tells the bus, once Accept holds for it; empty when
    // it never does.
    std::vector<Node> WaitFor(const std::function<bool(const std::vector<Node>&)>& Accept)
    {
        std::vector<Node> nodes;
        for (int i = 0; i < 100; ++i) {
            nodes.clear();
            AtspiAccessible* desktop = atspi_get_desktop(0);
            const int apps = atspi_accessible_get_child_count(desktop, nullptr);
            for (int a = 0; a < apps; ++a)
                if (AtspiAccessible* app =
                        atspi_accessible_get_child_at_index(desktop, a, nullptr)) {
                    Collect(app, nodes, 0);
                    g_object_unref(app);
                }
            g_object_unref(desktop);
            if (Accept(nodes))
                return nodes;
            std::this_thread::sleep_for(50ms);
        }
        return {};
    }
    // The one element that holds the focus, as "role name"; empty for none, "?" for several.
    static std::string FocusOf(const std::vector<Node>& Nodes)
    {
        std::string focus;
        for (const Node& node : Nodes)
            if (node.Focused)
                focus = focus.empty() ? node.Role + " " + node.Name : "?";
        return focus;
    }
    static bool Has(const std::vector<Node>& Nodes, const std::string& Role,
                    const std::string& Name, const std::string& Description = "")
    {
        for (const Node& node : Nodes)
            if (node.Role == Role && node.Name == Name &&
                (Description.empty() || node.Description == Description))
                return true;
        return false;
    }
    void Type(unsigned long Key) { e2e::TypeChord(m_app.display(), {Key}); }

    // Members are destroyed in reverse order: the program first, then the launcher, and last the
    // bus they both use.
    fs::path m_folder;
    e2e::ChildProcess m_bus, m_launcher;
    e2e::RunningApp m_app;
};

// After I, labels hold the generation, the population and the period with their numbers;
// after E and the arrows, the field's description names the cursor's cell.
TEST_F(AccessibilityBusTest, TellsThePanelAndTheCursorsCell)
{
    const auto window = WaitFor([](const std::vector<Node>& Nodes) {
        return Has(Nodes, "frame", "ライフ") && Has(Nodes, "image", "フィールド");
    });
    ASSERT_FALSE(window.empty()) << "the window never reached the bus";
    EXPECT_FALSE(Has(window, "label", "世代: 0")) << "the panel shows at start";
    for (const Node& node : window) {
        if (node.Role == "frame" && node.Name == "ライフ") {
            EXPECT_NE(node.Description.find("F1"), std::string::npos) << node.Description;
        }
    }

    m_app.clickCell(5, 5); // a lone cell: it dies, and the empty field stays
    Type(XK_i);
    EXPECT_FALSE(WaitFor([](const std::vector<Node>& Nodes) {
                     return Has(Nodes, "label", "世代: 0") && Has(Nodes, "label", "個体数: 1") &&
                            Has(Nodes, "label", "周期: —");
                 }).empty());
    Type(XK_n);
    Type(XK_n);
    EXPECT_FALSE(WaitFor([](const std::vector<Node>& Nodes) {
                     return Has(Nodes, "label", "世代: 2") && Has(Nodes, "label", "個体数: 0") &&
                            Has(Nodes, "label", "周期: 1");
                 }).empty());

    // The cursor takes the focus for the field, whose description follows it; Escape gives the
    // focus back to the button that had it.
    const std::string before =
        FocusOf(WaitFor([](const std::vector<Node>& Nodes) { return !FocusOf(Nodes).empty(); }));
    EXPECT_EQ(before, "push button 開始");
    Type(XK_e);
    EXPECT_FALSE(WaitFor([](const std::vector<Node>& Nodes) {
                     return FocusOf(Nodes) == "image フィールド";
                 }).empty())
        << "the field never held the focus";
    Type(XK_Right);
    Type(XK_Right);
    Type(XK_Up);
    EXPECT_FALSE(WaitFor([](const std::vector<Node>& Nodes) {
                     return Has(Nodes, "image", "フィールド", "カーソル: 列 33、行 30、死") &&
                            FocusOf(Nodes) == "image フィールド";
                 }).empty());
    Type(XK_Escape);
    EXPECT_FALSE(
        WaitFor([&](const std::vector<Node>& Nodes) { return FocusOf(Nodes) == before; }).empty())
        << "the focus did not come back to " << before;
}

} // namespace
