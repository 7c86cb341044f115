#include "FileReason.h"

#include <cerrno>
#include <cstring>
#include <string>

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
    case EIO:
        return "読み書きのエラーが起きました";
    case EOVERFLOW:
    case EFBIG:
        return "ファイルが大きすぎます";
    case ETXTBSY:
        return "実行中のプログラムのファイルです";
    case EBUSY:
        return "使用中です";
    case EMFILE:
    case ENFILE:
        return "開いているファイルが多すぎます";
    case ENOMEM:
        return "メモリが足りません";
    case EEXIST:
        return "同じ名前のものがすでにあります";
    case EXDEV:
        return "別のファイルシステムをまたげません";
    case EMLINK:
        return "リンクが多すぎます";
    case EINVAL:
        return "このファイルシステムでは扱えない名前か操作です";
    case EOPNOTSUPP:
        return "このファイルシステムでは扱えない操作です";
    case ENODEV:
        return "装置がありません";
    case EAGAIN:
        return "いまは使えません";
    case EINTR:
        return "中断されました";
    case ESTALE:
        return "ネットワーク上のファイルが古くなっています";
    case ENOTCONN:
    case ECONNABORTED:
    case ETIMEDOUT:
        return "ネットワーク上のファイルに届きません";
    default: {
        // Never the C library's English: the error's symbolic name, for a search.
        const char* name = ::strerrorname_np(Error);
        return "エラーが起きました (" +
               (name ? std::string(name) : "番号 " + std::to_string(Error)) + ")";
    }
    }
}

} // namespace patterns
