// The package's types as a file manager reads them: in a data folder of their own with the
// system's types beside them, each kind of pattern file is told by its name and its first
// lines, and an image that shares an extension with one stays an image.
#include "RunProgram.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class MimeTypeTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        const fs::path packages = Folder / "share/mime/packages";
        fs::create_directories(packages);
        const fs::path system = "/usr/share/mime/packages/freedesktop.org.xml";
        ASSERT_TRUE(fs::exists(system)) << "no shared MIME database here (shared-mime-info)";
        fs::copy_file(system, packages / system.filename());
        fs::copy_file(RAIFU_MIME_PACKAGE, packages / "raifu.xml");
        std::string said;
        ASSERT_TRUE(
            RunProgram({"update-mime-database", (Folder / "share/mime").string()}, {}, &said))
            << said;
        fs::create_directory(Folder / "files");
    }
    // The content type a file manager gives a file of that name and content.
    std::string TypeOf(const std::string& Name, const std::string& Content)
    {
        const fs::path path = Folder / "files" / Name;
        std::ofstream(path, std::ios::binary) << Content;
        std::string said;
        const bool ran = RunProgram({"gio", "info", "-a", "standard::content-type", path.string()},
                                    {"XDG_DATA_DIRS=" + (Folder / "share").string(),
                                     "XDG_DATA_HOME=" + (Folder / "home").string()},
                                    &said);
        fs::remove(path);
        const std::string key = "standard::content-type: ";
        const std::size_t at = said.find(key);
        if (!ran || at == std::string::npos)
            return "(gio said: " + said + ")";
        return said.substr(at + key.size(), said.find('\n', at) - at - key.size());
    }

    ScratchFolder Scratch{"raifu-mime"};
    const fs::path& Folder = Scratch.Path();
};

TEST_F(MimeTypeTest, EachPatternFileIsToldByItsNameAndFirstLines)
{
    const std::string body = "bo$2bo$3o!\n";
    const struct
    {
        const char* Name;
        std::string Content;
        const char* Type;
    } cases[] = {
        {"glider.rle", "#N Glider\n#C A comment\nx = 3, y = 3, rule = B3/S23\n" + body,
         "application/x-life-rle"},
        {"glider.rle", "x = 3, y = 3\n" + body, "application/x-life-rle"},
        {"glider.rle", "x=3,y=3\n" + body, "application/x-life-rle"},
        {"glider.rle", body, "application/x-life-rle"}, // no header: text by that name
        {"GLIDER.RLE", "x = 3, y = 3\n" + body, "application/x-life-rle"},
        // A run-length encoded bitmap: its magic number, then binary header fields.
        {"picture.rle", std::string("\x52\xcc\0\0\0\0\x10\0\x10\0\x02\x01\x08\0\0\0", 16),
         "image/rle"},
        {"glider.cells", "!Name: Glider\n.O\n..O\nOOO\n", "application/x-life-plaintext"},
        {"glider.cells", ".O\n..O\nOOO\n", "application/x-life-plaintext"},
        {"glider.lif", "#Life 1.06\n1 0\n2 1\n0 2\n1 2\n2 2\n", "application/x-life-lif"},
        {"glider.lif", "#Life 1.05\n#P 0 0\n.*\n..*\n***\n", "application/x-life-lif"},
        {"glider.life", "#Life 1.06\n1 0\n", "application/x-life-lif"},
        // Without a name that says it, by the first lines alone.
        {"glider", "#C A glider\nx = 3, y = 3\n" + body, "application/x-life-rle"},
        {"glider-105", "#Life 1.05\n.*\n", "application/x-life-lif"},
        {"glider-cells", "!Name: Glider\n.O\n", "application/x-life-plaintext"},
        // Other texts that begin alike are not patterns.
        {"notes", "x = 1\ny = 2\n", "text/plain"},
        {"program.py", "x = 3, y = 3\n", "text/x-python"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TypeOf(c.Name, c.Content), c.Type) << c.Name << ": " << c.Content.substr(0, 20);
}

} // namespace
