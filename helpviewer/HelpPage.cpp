#include "helpviewer/HelpPage.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QScrollBar>
#include <QStringDecoder>
#include <optional>

#include "helpviewer/PageBounds.h"
#include "helpviewer/WholeFile.h"

namespace {

// The folder of a full path ("" for the root).
std::string FolderOf(const std::string& path) {
    return path.substr(0, path.rfind('/'));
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

// A link to a place within the page itself: nothing but a fragment.
bool IsWithinThePage(const QUrl& link) {
    return link.scheme().isEmpty() && link.authority().isEmpty() && link.path().isEmpty() &&
           link.hasFragment();
}

}  // namespace

HelpPage::HelpPage(QWidget* parent) : QTextBrowser(parent) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HelpPage::FollowLink);
}

bool HelpPage::Load(const std::string& path) {
    const auto page = WholeFile::Read(path, PageBounds::kLargestPage, WholeFile::Links::Follow);
    if (!page || !PageBounds::LaysOutQuickly(*page)) {
        return false;
    }
    path_ = path;
    folder_ = FolderOf(path);
    setHtml(TextOf(*page));
    history_.Clear();
    if (moved_) {
        moved_();
    }
    return true;
}

void HelpPage::FollowLink(const QUrl& link) {
    if (!IsWithinThePage(link)) {
        return;
    }
    history_.Follow(verticalScrollBar()->value());
    scrollToAnchor(link.fragment());
    if (moved_) {
        moved_();
    }
}

void HelpPage::Back() {
    GoTo(history_.Back(verticalScrollBar()->value()));
}

void HelpPage::Forward() {
    GoTo(history_.Forward(verticalScrollBar()->value()));
}

void HelpPage::GoTo(std::optional<int> place) {
    if (!place) {
        return;
    }
    verticalScrollBar()->setValue(*place);
    if (moved_) {
        moved_();
    }
}

// Every request gets an answer here, refused ones an empty one, and every
// picture is decoded here: the document would otherwise read a file of any
// kind, anywhere, by itself. A style sheet file is refused: the page's
// bounds are checked on the page alone.
QVariant HelpPage::loadResource(int type, const QUrl& name) {
    if (type != QTextDocument::ImageResource) {
        return QByteArray();
    }
    std::optional<std::string> bytes;
    if (NamesAFileBeside(name)) {
        const auto file = folder_ + "/" + QFile::encodeName(name.path()).toStdString();
        bytes = WholeFile::Read(file, PageBounds::kLargestPicture, WholeFile::Links::Refuse);
    }
    return PictureOf(bytes);
}
