#include "win32/HelpWindow.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QKeyEvent>
#include <QPointer>
#include <QStringDecoder>
#include <QTextDocument>
#include <memory>
#include <optional>

#include "win32/PageBounds.h"
#include "win32/WholeFile.h"

namespace {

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

// The picture that bytes hold, when they hold one of at most the pixels
// allowed; otherwise an empty picture of one clear pixel. Never a null
// image: the document would then try to read the picture's name itself, as
// a path from the working directory.
QImage PictureOf(const std::optional<std::string>& bytes) {
    QImage picture;
    if (bytes) {
        QByteArray data = QByteArray::fromStdString(*bytes);
        QBuffer buffer(&data);
        QImageReader reader(&buffer);
        const QSize size = reader.size();
        if (size.isValid() &&
            static_cast<long long>(size.width()) * size.height() <= PageBounds::kMostPixels) {
            picture = reader.read();
        }
    }
    if (picture.isNull()) {
        picture = QImage(1, 1, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
    }
    return picture;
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
    const auto page = WholeFile::Read(path, PageBounds::kLargestPage, WholeFile::Links::Follow);
    if (!page || !PageBounds::LaysOutQuickly(*page)) {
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

void HelpWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QTextBrowser::keyPressEvent(event);
}

// Every request gets an answer here, refused ones an empty one, and every
// picture is decoded here: the document would otherwise read a file of any
// kind, anywhere, by itself.
QVariant HelpWindow::loadResource(int type, const QUrl& name) {
    std::optional<std::string> bytes;
    if (NamesAFileBeside(name)) {
        const auto file = folder_ + "/" + QFile::encodeName(name.path()).toStdString();
        bytes = WholeFile::Read(file, PageBounds::kLargestPicture, WholeFile::Links::Refuse);
    }
    if (type == QTextDocument::ImageResource) {
        return PictureOf(bytes);
    }
    return bytes ? QByteArray::fromStdString(*bytes) : QByteArray();
}
