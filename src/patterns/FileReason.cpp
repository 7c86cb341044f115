/*
 * Turns an errno value into the short reason that a file refusal puts in brackets after the file
 * name; it keeps no state.
 */
#include "FileReason.h"

#include <cerrno>
#include <cstring>

namespace patterns {

std::string FileReason(int Error)
{
    switch (Error) {
    case EACCES:
    case EPERM:
        return "許可がありません";
    case EROFS:
        return "読み取り専用のファイルシステムです";
    case ENOSPC:
        return "ディスクに空きがありません";
    case EDQUOT:
        return "ディスクの割り当てを超えます";
    case ENOENT:
        return "ファイルまたはフォルダがありません";
    case ENOTDIR:
        return "途中にフォルダでないものがあります";
    case ENAMETOOLONG:
        return "名前が長すぎます";
    case EISDIR:
        return "フォルダです";
    case ELOOP:
        return "リンクが循環しています";
    case ENXIO: // a socket, say
        return NotARegularFile;
    default:
        // The text is copied into the returned string at once, as a later strerror call may
        // overwrite its buffer.
        return std::strerror(Error);
    }
}

} // namespace patterns
