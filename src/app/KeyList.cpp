// F1's list of everything a person can do, and the names of the keys in it.
#include "FieldCommands.h"

#include "FieldPattern.h"
#include "Keys.h"
#include "Rule.h"
#include "TApplication.h"
#include "TForm.h"

#include <string>

namespace {

using TCommand = FieldCommands::TCommand;

// Before the keys: the mouse, the buttons and the sliders.
constexpr const char* MouseAndControls =
    "マウス: 停止中に盤面のセルをクリックすると、そのセルの生死が切り替わります。"
    "ボタンを押したまま動かすと、通ったセルをすべて最初のセルと同じ状態にします。\n"
    "開始: 世代を進め始めます。進めている間は盤面の編集、クリア、ランダム、ランダム発生率は"
    "使えません。\n"
    "終了: 止めます。盤面は最後の世代のままです。\n"
    "クリア: 盤面を空にします。\n"
    "ランダム: ランダム発生率に従って盤面を埋めます。\n"
    "ランダム発生率: 左 (小) で 10 %、右 (大) ですべてのセルが生きます。\n"
    "進化速度: 世代の間隔です。左端で 1 ms、右端で 1 秒。\n";

// The keys of the buttons and sliders themselves, before the commands in the key list.
constexpr const char* ControlKeys = "Tab / Shift+Tab: ボタンとスライダーの間でフォーカスを移す\n"
                                    "Space / Enter: フォーカスのあるボタンを押す\n"
                                    "← → ↑ ↓ / PageUp / PageDown / Home / End: "
                                    "フォーカスのあるスライダーを動かす\n";

// After the commands: the drop, then the formats.
constexpr const char* Drop =
    "停止中にパターンのテキストまたはファイル (1 MiB まで) をウィンドウにドロップすると、"
    "貼り付けと同じように盤面に読み込みます。\n";

// "形式: RLE (.rle)、プレーンテキスト (.cells)、… (60 × 60 まで、B3/S23)。"
std::string FormatsRead(std::span<const patterns::FileFormat> Formats)
{
    std::string text = "形式: ";
    for (std::size_t i = 0; i < Formats.size(); ++i) {
        if (i > 0)
            text += "、";
        text += std::string(Formats[i].Name) + " (" +
                patterns::JoinedExtensions(Formats[i], ".", "、") + ")";
    }
    const patterns::BoundedPlane& plane = FieldPattern::Plane;
    return text + " (" + std::to_string(plane.Width) + " × " + std::to_string(plane.Height) +
           " まで、" + patterns::RuleName(plane.Rule) + ")。";
}

std::string KeyCapName(std::uint16_t Key)
{
    switch (Key) {
    case VK_INSERT:
        return "Insert";
    case VK_F1:
        return "F1";
    case VK_LEFT:
        return "←";
    case VK_RIGHT:
        return "→";
    case VK_UP:
        return "↑";
    case VK_DOWN:
        return "↓";
    case VK_SPACE:
        return "Space";
    case VK_RETURN:
        return "Enter";
    case VK_ESCAPE:
        return "Escape";
    default:
        return std::string(1, static_cast<char>(Key));
    }
}

} // namespace

std::string FieldCommands::NameOf(TKeyChord Chord)
{
    std::string name;
    if (Chord.Shift & ssCtrl)
        name += "Ctrl+";
    if (Chord.Shift & ssAlt)
        name += "Alt+";
    if (Chord.Shift & ssShift)
        name += "Shift+";
    return name + KeyCapName(Chord.Key);
}

std::string FieldCommands::SavedFormats(std::span<const patterns::FileFormat> Formats)
{
    // "は" is spaced from a name in Latin letters only.
    const auto is = [](std::string_view Name) {
        return static_cast<unsigned char>(Name.front()) < 0x80 ? "は " : "は";
    };
    std::string text;
    for (const patterns::FileFormat& format : Formats.subspan(1))
        text += patterns::JoinedExtensions(format, ".", " と ") + " " + is(format.WrittenAs) +
                std::string(format.WrittenAs) + "、";
    return text + "ほか" + is(Formats.front().WrittenAs) + std::string(Formats.front().WrittenAs);
}

std::string FieldCommands::KeyList(std::span<const patterns::FileFormat> Formats)
{
    std::string text = "操作の一覧\n\n";
    text += MouseAndControls;
    text += "\nキー操作\n\n";
    text += ControlKeys;
    for (const TCommand& command : Table()) {
        for (std::size_t i = 0; i < command.KeyCount(); ++i)
            text += (i > 0 ? " / " : "") + NameOf(command.Keys[i]);
        text += std::string(": ") + command.Does;
        if (command.DoesWith)
            text += " (" + command.DoesWith(Formats) + ")";
        text += "\n";
    }
    return text + "\n" + Drop + FormatsRead(Formats);
}

void FieldCommands::ShowKeys(TKeyChord)
{
    Application->MessageBox(KeyList(), m_host.Window.Caption(), MB_OK | MB_ICONINFORMATION);
}
