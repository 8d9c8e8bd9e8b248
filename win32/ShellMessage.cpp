/*
 * Builds the error box for a file ShellExecuteA could not open. The text is the displayed path
 * plus a reason chosen by the returned code, and the caption is the file's last path component.
 */
#include "win32/ShellMessage.h"

#include "win32/DisplayText.h"
#include "win32/ErrorCodes.h"
#include "win32/MessageBox.h"

namespace ShellMessage {
namespace {

const char* Reason(HINSTANCE reason) {
    switch (reason) {
        case ERROR_FILE_NOT_FOUND:
            return "ﾌｧｲﾙが見つかりません。名前を確認してから、もう一度実行してください。";
        case ERROR_ACCESS_DENIED:
            return "ﾌｧｲﾙへのｱｸｾｽが拒否されました。";
        case SE_ERR_NOASSOC:
            return "この種類のﾌｧｲﾙを開くｱﾌﾟﾘｹｰｼｮﾝが関連付けられていません。";
        // Any code without its own case, including unknown ones, gets this general message.
        default:
            return "ﾌｧｲﾙを開くｱﾌﾟﾘｹｰｼｮﾝを起動できません。";
    }
}

}  // namespace

std::string Text(const std::string& path, HINSTANCE reason) {
    return DisplayText(path).toStdString() + "\n\n" + Reason(reason);
}

std::string Caption(const std::string& path) {
    // For "/home/a/doc.txt" the caption is "doc.txt"; a path without a slash is shown whole.
    const auto slash = path.rfind('/');
    return DisplayText(slash == std::string::npos ? path : path.substr(slash + 1)).toStdString();
}

void Show(const std::string& path, HINSTANCE reason) {
    MessageBoxA(nullptr, Text(path, reason).c_str(), Caption(path).c_str(), MB_ICONERROR);
}

}  // namespace ShellMessage
