#include "win32/HelpWindow.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QStringDecoder>
#include <memory>

#include "win32/WholeFile.h"

namespace {

// Far above any help page or picture; a larger file is not read at all.
constexpr std::size_t kLargestFile = 8 << 20;
constexpr QSize kFirstSize(600, 480);

// The folder of a full path ("" for the root).
std::string FolderOf(const std::string& path) {
    return path.substr(0, path.rfind('/'));
}

QString NameOf(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.substr(path.rfind('/') + 1)));
}

// The page's text, in the encoding its own header names (UTF-8 when it names none).
QString TextOf(const std::string& page) {
    const QByteArrayView bytes(page.data(), static_cast<qsizetype>(page.size()));
    auto decoder = QStringDecoder::decoderForHtml(bytes);
    if (!decoder.isValid()) {
        decoder = QStringDecoder(QStringConverter::Utf8);
    }
    return decoder.decode(bytes);
}

// A file named beside the page: a relative name of one part, no folder in it.
bool NamesAFileBeside(const QUrl& name) {
    const QString path = name.path();
    return name.isRelative() && name.authority().isEmpty() && !path.isEmpty() &&
           !path.contains(u'/') && path != u"." && path != u"..";
}

}  // namespace

HelpWindow::HelpWindow(const QWidget* owner) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::NonModal);
    setOpenLinks(false);
    setOpenExternalLinks(false);
    if (owner != nullptr) {
        QFont pageFont = QApplication::font();
        pageFont.setFamilies(owner->font().families());
        setFont(pageFont);
    }
    resize(kFirstSize);
    connect(this, &QTextBrowser::anchorClicked, this, &HelpWindow::FollowLink);
}

bool HelpWindow::Show(QWidget* owner, const std::string& path) {
    static QPointer<HelpWindow> window;
    if (window && window->path_ != path && !window->Load(path)) {
        return false;
    }
    if (!window) {
        auto made = std::unique_ptr<HelpWindow>(new HelpWindow(owner));
        if (!made->Load(path)) {
            return false;
        }
        window = made.release();
    }
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

bool HelpWindow::Load(const std::string& path) {
    const auto page = WholeFile::Read(path, kLargestFile, WholeFile::Links::Follow);
    if (!page) {
        return false;
    }
    path_ = path;
    folder_ = FolderOf(path);
    setHtml(TextOf(*page));
    const QString title = document()->metaInformation(QTextDocument::DocumentTitle);
    setWindowTitle(title.isEmpty() ? NameOf(path) : title);
    return true;
}

void HelpWindow::FollowLink(const QUrl& link) {
    if (link.scheme().isEmpty() && link.authority().isEmpty() && link.path().isEmpty() &&
        link.hasFragment()) {
        scrollToAnchor(link.fragment());
    }
}

// Every request gets an answer here, refused ones an empty one: the document
// would otherwise read a file of any kind, anywhere, by itself.
QVariant HelpWindow::loadResource(int, const QUrl& name) {
    if (NamesAFileBeside(name)) {
        const auto file = folder_ + "/" + QFile::encodeName(name.path()).toStdString();
        if (auto bytes = WholeFile::Read(file, kLargestFile, WholeFile::Links::Refuse)) {
            return QByteArray::fromStdString(*bytes);
        }
    }
    return QByteArray();
}
