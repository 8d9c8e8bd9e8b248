/*
 * Builds the messages of EInOutError: known I/O error codes map to fixed texts, any other code to
 * a generic text carrying its number, and errno values are first translated to those codes.
 */
#include "vcl/Exception.h"

#include <string>

#include "win32/ErrorCodes.h"

namespace {

std::string GenericMessage(int code) {
    return "I/O ｴﾗｰ (" + std::to_string(code) + ")";
}

std::string MessageFor(int code) {
    switch (code) {
        case 2:
            return "ﾌｧｲﾙが見つかりません";
        case 3:
            return "不正なﾌｧｲﾙ名です";
        case 4:
            return "ｵｰﾌﾟﾝしたﾌｧｲﾙが多すぎます";
        case 5:
            return "ﾌｧｲﾙへのｱｸｾｽが拒否されました";
        case 100:
            return "ﾌｧｲﾙの末尾以降を読み込みました";
        case 101:
            return "ﾃﾞｨｽｸがいっぱいです";
        case 106:
            return "入力値が数値ではありません";
        default:
            return GenericMessage(code);
    }
}

}  // namespace

EInOutError::EInOutError(int errorCode) : EInOutError(errorCode, MessageFor(errorCode)) {}

EInOutError EInOutError::FromErrno(int errnum) {
    const DWORD code = ErrorCodeFromErrno(errnum);
    // A result of 0 counts as no mapping, so the errno itself is kept with the generic message.
    if (code == 0) {
        return EInOutError(errnum, GenericMessage(errnum));
    }
    return EInOutError(static_cast<int>(code));
}
