#include "opener/ShellMessage.h"

#include <string_view>

#include "win32/DisplayText.h"
#include "win32/ErrorCodes.h"
#include "win32/MessageBox.h"

namespace ShellMessage {
namespace {

// Why the file could not be opened, in the shell's words.
const char* Reason(HINSTANCE reason) {
    switch (reason) {
        case ERROR_FILE_NOT_FOUND:
            return "ﾌｧｲﾙが見つかりません。名前を確認してから、もう一度実行してください。";
        case ERROR_ACCESS_DENIED:
            return "ﾌｧｲﾙへのｱｸｾｽが拒否されました。";
        case SE_ERR_DDETIMEOUT:
            return "ﾌｧｲﾙが時間内に応答しませんでした。ﾈｯﾄﾜｰｸの接続を確認してから、もう一度実行して"
                   "ください。";
        case SE_ERR_NOASSOC:
            return "この種類のﾌｧｲﾙを開くｱﾌﾟﾘｹｰｼｮﾝが関連付けられていません。";
        default:
            return "ﾌｧｲﾙを開くｱﾌﾟﾘｹｰｼｮﾝを起動できません。";
    }
}

// The path with each of its names shown as the window shows names: each on
// its own, as the folder pane shows the folders of a path one by one.
std::string ShownPath(const std::string& path) {
    std::string shown;
    std::size_t start = 0;
    while (true) {
        const auto slash = path.find('/', start);
        shown += DisplayText(std::string_view(path).substr(start, slash - start)).toStdString();
        if (slash == std::string::npos) {
            return shown;
        }
        shown += '/';
        start = slash + 1;
    }
}

// The path as the window shows names, then why.
std::string Text(const std::string& path, HINSTANCE reason) {
    return ShownPath(path) + "\n\n" + Reason(reason);
}

// The file's name without its folder, shown as the window shows names.
std::string Caption(const std::string& path) {
    const auto slash = path.rfind('/');
    return DisplayText(slash == std::string::npos ? path : path.substr(slash + 1)).toStdString();
}

}  // namespace

void Show(const std::string& path, HINSTANCE reason) {
    MessageBoxA(nullptr, Text(path, reason).c_str(), Caption(path).c_str(), MB_ICONERROR);
}

}  // namespace ShellMessage
