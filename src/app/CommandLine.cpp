#include "CommandLine.h"

#include <cstdlib>
#include <optional>
#include <string_view>

namespace {

bool Japanese(TLineLanguage Language)
{
    return Language == TLineLanguage::Japanese;
}

// A decimal number of at most nine digits, nothing else.
std::optional<int> WholeNumber(const std::string& Text)
{
    if (Text.empty() || Text.size() > 9 ||
        Text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(Text);
}

} // namespace

TLineLanguage MessageLanguage(const char* LcAll, const char* LcMessages, const char* Lang)
{
    for (const char* value : {LcAll, LcMessages, Lang})
        if (value && *value)
            return std::string_view(value).starts_with("ja") ? TLineLanguage::Japanese
                                                             : TLineLanguage::English;
    return TLineLanguage::English;
}

TLineLanguage MessageLanguage()
{
    return MessageLanguage(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

CommandLine ReadCommandLine(const std::vector<std::string>& Arguments, TLineLanguage Language)
{
    CommandLine line;
    bool options = true; // until "--"
    for (std::size_t i = 0; i < Arguments.size(); ++i) {
        const std::string& argument = Arguments[i];
        if (options && argument == "--thumbnail") {
            // Its three arguments as they are: the file manager's names may begin with "-".
            if (Arguments.size() - i < 4) {
                line.Error = Japanese(Language) ? "--thumbnail には 入力 出力 大きさ が要ります"
                                                : "--thumbnail needs IN OUT SIZE";
                return line;
            }
            const std::optional<int> size = WholeNumber(Arguments[i + 3]);
            if (!size || *size < 1 || *size > MaxThumbnailSize) {
                line.Error = Japanese(Language)
                                 ? "大きさは 1 から " + std::to_string(MaxThumbnailSize) +
                                       " までの整数です: '" + Arguments[i + 3] + "'"
                                 : "the size is a whole number from 1 to " +
                                       std::to_string(MaxThumbnailSize) + ": '" + Arguments[i + 3] +
                                       "'";
                return line;
            }
            line.Thumbnail = ThumbnailRequest{Arguments[i + 1], Arguments[i + 2], *size};
            i += 3;
        } else if (options && argument == "--") {
            options = false;
        } else if (options && (argument == "--help" || argument == "-h")) {
            line.Help = true;
        } else if (options && argument == "--version") {
            line.Version = true;
        } else if (options && argument.size() > 1 && argument[0] == '-') {
            line.Error = Japanese(Language) ? "不明なオプション '" + argument + "' です"
                                            : "unknown option '" + argument + "'";
            return line;
        } else if (line.FileName) {
            line.Error = Japanese(Language) ? "開けるファイルは 1 つだけです"
                                            : "only one file can be opened";
            return line;
        } else {
            line.FileName = argument;
        }
    }
    if (line.Thumbnail && line.FileName) {
        line.Error = Japanese(Language) ? "--thumbnail とファイルは一緒に使えません"
                                        : "--thumbnail takes no other file";
    }
    return line;
}

std::string UsageText(const std::string& Name, TLineLanguage Language)
{
    if (Japanese(Language))
        return "使い方: " + Name +
               " [ファイル]\n"
               "60 × 60 の盤面のライフゲームです。ファイル (RLE、プレーンテキスト、Life 1.05、\n"
               "Life 1.06 のいずれかで 1 MiB までのパターン) "
               "は、起動時に盤面の中央に読み込みます。\n"
               "\n"
               "  -h, --help  この説明を表示して終了する\n"
               "  --version   バージョンを表示して終了する\n"
               "  --thumbnail 入力 出力 大きさ\n"
               "              パターンのファイル 入力 の絵を、縦横とも 大きさ ピクセル以内の PNG\n"
               "              として 出力 に書いて終了する (ファイルマネージャーのサムネイル)\n"
               "\n"
               "ウィンドウでは、F1 でキー操作の一覧を表示します。\n";
    return "Usage: " + Name +
           " [FILE]\n"
           "A Game of Life on a 60 x 60 field. FILE, a pattern in RLE, plaintext, Life 1.05 or\n"
           "Life 1.06 of at most 1 MiB, is read onto the field at start, centred.\n"
           "\n"
           "  -h, --help  show this text and exit\n"
           "  --version   show the version and exit\n"
           "  --thumbnail IN OUT SIZE\n"
           "              write a picture of pattern file IN to OUT as a PNG of at most SIZE\n"
           "              pixels each way, and exit (a file manager's thumbnail)\n"
           "\n"
           "In the window, F1 lists the keys.\n";
}

std::string MoreHelpText(const std::string& Name, TLineLanguage Language)
{
    return Japanese(Language) ? "詳しくは '" + Name + " --help' を実行してください。\n"
                              : "Try '" + Name + " --help' for more.\n";
}

std::string WriteFailedText(TLineLanguage Language)
{
    return Japanese(Language) ? "標準出力に書き込めません" : "cannot write to standard output";
}
