#include "vcl/FileCtrls.h"

#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <QTimer>
#include <cerrno>
#include <functional>
#include <vector>

#include "posix/MountTable.h"
#include "posix/PathJoin.h"
#include "vcl/Exception.h"
#include "vcl/FolderNames.h"
#include "vcl/FormLoader.h"
#include "win32/DisplayText.h"
#include "win32/Volumes.h"
#include "win32/WorkingDirectory.h"

namespace {

constexpr int kItemHeight = 16;
constexpr int kIndent = 10;
constexpr int kPathRole = Qt::UserRole;
constexpr int kLevelRole = Qt::UserRole + 1;

// How long a pane waits for the names of a folder that may not answer
// before the window may show without them: a folder that answers at all
// answers well within it.
constexpr auto kFirstLookElsewhere = std::chrono::milliseconds(250);

// How long a pane waits for folder's names before the window may show
// without them. The kernel answers a folder on a local disk or in memory
// itself, so its names are waited for and are in the first frame however
// busy the machine is; any other folder has a quarter of a second.
std::chrono::steady_clock::duration FirstLook(const std::string& folder) {
    const std::vector<Mount> mounts = MountTable();
    const Mount* mount = MountOf(mounts, folder);
    if (mount != nullptr && IsLocalType(mount->type)) {
        return kAnswerTime;
    }
    return kFirstLookElsewhere;
}

// Draws each entry indented by its level, at the panes' fixed item height.
class PaneDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem indented(option);
        indented.rect.adjust(index.data(kLevelRole).toInt() * kIndent, 0, 0, 0);
        QStyledItemDelegate::paint(painter, indented, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QSize natural = QStyledItemDelegate::sizeHint(option, index);
        return {natural.width() + index.data(kLevelRole).toInt() * kIndent, kItemHeight};
    }
};

void SetUpPane(QListWidget& pane) {
    pane.setItemDelegate(new PaneDelegate(&pane));
    pane.setUniformItemSizes(true);
    pane.setSelectionMode(QAbstractItemView::SingleSelection);
    pane.setEditTriggers(QAbstractItemView::NoEditTriggers);
}

// The last line of a pane whose folder did not answer in time, after the
// names found by then; it cannot be selected or entered.
void AddUnansweredNote(QListWidget& pane, int level) {
    auto* note = new QListWidgetItem(QStringLiteral("(did not answer)"), &pane);
    note->setFlags(Qt::NoItemFlags);
    note->setData(kLevelRole, level);
}

using ShowNamesFunction = std::function<void(const FolderNames& names)>;

// Shows the names of a folder reading just started in pane: at once when
// they come within the folder's first look, else from the event loop, once
// the window can show itself, which then draws itself while the pane waits
// for them. current is the pane's reading under way; a later reading
// replaces it, and the names of the one replaced are dropped.
void ShowWhenRead(QListWidget& pane, std::shared_ptr<FolderReading>& current,
                  const std::string& folder, std::unique_ptr<FolderReading> started,
                  const ShowNamesFunction& show) {
    if (const std::optional<FolderNames> names = started->Look(FirstLook(folder))) {
        current.reset();
        show(*names);
        return;
    }
    current = std::move(started);
    QTimer::singleShot(0, &pane, [&current, awaited = std::weak_ptr(current), show] {
        const std::shared_ptr<FolderReading> reading = awaited.lock();
        if (reading == nullptr || reading != current) {
            return;
        }
        const FolderNames names = reading->Wait();
        if (reading == current) {
            current.reset();
            show(names);
        }
    });
}

void Enter(const std::string& path) {
    if (SetCurrentDirectoryA(path.c_str()) == 0) {
        throw EInOutError::FromErrno(errno);
    }
}

void ReadPaneProperty(TComponent& pane, QWidget& widget, const std::string& name,
                      const StoredValue& value, TFormLoader& loader) {
    if (name == "ItemHeight") {
        if (value.Integer() != kItemHeight) {
            LayoutError("the panes' items are 16 pixels high");
        }
    } else if (!ReadControlProperty(widget, name, value, loader)) {
        UnknownProperty(pane, name);
    }
}

}  // namespace

TDriveComboBox::TDriveComboBox() {
    for (const Volume& volume : GetVolumes()) {
        EntryOf(volume.root);
        setItemText(EntryOf(volume.root), DisplayText(volume.root) + QStringLiteral("  [") +
                                              DisplayText(volume.label) + QStringLiteral("]"));
    }
    drive_ = VolumeOfPath(WorkingDirectoryPath());
    setCurrentIndex(EntryOf(drive_));
    connect(this, &QComboBox::activated, this, [this](int index) {
        const std::string root = itemData(index).toByteArray().toStdString();
        RunEvent([this, root] { setDrive(root); });
    });
}

int TDriveComboBox::EntryOf(const std::string& root) {
    const QByteArray key = QByteArray::fromStdString(root);
    const int found = findData(key);
    if (found >= 0) {
        return found;
    }
    addItem(DisplayText(root), key);
    return count() - 1;
}

void TDriveComboBox::setDrive(const std::string& root) {
    if (root == drive_) {
        return;
    }
    drive_ = root;
    setCurrentIndex(EntryOf(root));
    if (onChange_) {
        onChange_(this);
    }
}

void TDriveComboBox::ReadProperty(const std::string& name, const StoredValue& value,
                                  TFormLoader& loader) {
    if (name == "OnChange") {
        setOnChange(loader.NotifyHandler(value));
    } else if (!ReadControlProperty(*this, name, value, loader)) {
        UnknownProperty(*this, name);
    }
}

void TDriveComboBox::showEvent(QShowEvent* event) {
    QComboBox::showEvent(event);
    if (!shown_) {
        shown_ = true;
        RunEvent([this] {
            if (onChange_) {
                onChange_(this);
            }
        });
    }
}

TDirectoryListBox::TDirectoryListBox() {
    SetUpPane(*this);
    directory_ = WorkingDirectoryPath();
    Rebuild();
    connect(this, &QListWidget::itemDoubleClicked, this,
            [this](const QListWidgetItem* item) { EnterEntry(item); });
}

void TDirectoryListBox::setDirectory(const std::string& path) {
    if (path == directory_) {
        return;
    }
    Enter(path);
    const std::string entered = WorkingDirectoryPath();
    directory_ = entered.empty() ? path : entered;
    Rebuild();
    if (onChange_) {
        onChange_(this);
    }
}

std::string TDirectoryListBox::Drive() const {
    return VolumeOfPath(directory_);
}

void TDirectoryListBox::setDrive(const std::string& root) {
    if (root != Drive()) {
        setDirectory(CurrentFolderOfVolume(root));
    }
}

void TDirectoryListBox::ReadProperty(const std::string& name, const StoredValue& value,
                                     TFormLoader& loader) {
    if (name == "OnChange") {
        setOnChange(loader.NotifyHandler(value));
    } else {
        ReadPaneProperty(*this, *this, name, value, loader);
    }
}

void TDirectoryListBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        EnterEntry(currentItem());
        return;
    }
    QListWidget::keyPressEvent(event);
}

void TDirectoryListBox::EnterEntry(const QListWidgetItem* item) {
    if (item == nullptr || !item->flags().testFlag(Qt::ItemIsEnabled)) {
        return;
    }
    const std::string path = item->data(kPathRole).toByteArray().toStdString();
    RunEvent([this, path] { setDirectory(path); });
}

void TDirectoryListBox::Rebuild() {
    clear();
    const std::string root = Drive();
    AddEntry(root, root, 0);
    std::string path = root;
    int level = 0;
    std::size_t start = root.size();
    while (start < directory_.size()) {
        start = directory_[start] == '/' ? start + 1 : start;
        const std::size_t end = std::min(directory_.find('/', start), directory_.size());
        if (end > start) {
            const std::string name = directory_.substr(start, end - start);
            path = JoinPath(path, name);
            AddEntry(path, name, ++level);
        }
        start = end;
    }
    setCurrentRow(count() - 1);
    ShowWhenRead(*this, reading_, directory_, FolderReading::Subfolders(directory_),
                 [this, folder = directory_, level](const FolderNames& subfolders) {
                     for (const std::string& name : subfolders.names) {
                         AddEntry(JoinPath(folder, name), name, level + 1);
                     }
                     if (!subfolders.answered) {
                         AddUnansweredNote(*this, level + 1);
                     }
                 });
}

void TDirectoryListBox::AddEntry(const std::string& path, const std::string& shown, int level) {
    auto* item = new QListWidgetItem(DisplayText(shown), this);
    item->setData(kPathRole, QByteArray::fromStdString(path));
    item->setData(kLevelRole, level);
}

TFileListBox::TFileListBox() {
    SetUpPane(*this);
    directory_ = WorkingDirectoryPath();
    ShowNames();
}

void TFileListBox::setDirectory(const std::string& path) {
    if (path == directory_) {
        return;
    }
    const std::string before = WorkingDirectoryPath();
    try {
        Enter(directory_);
        Enter(path);
    } catch (const EInOutError&) {
        SetCurrentDirectoryA(before.c_str());
        throw;
    }
    const std::string entered = WorkingDirectoryPath();
    directory_ = entered.empty() ? path : entered;
    ShowNames();
}

void TFileListBox::ReadProperty(const std::string& name, const StoredValue& value,
                                TFormLoader& loader) {
    ReadPaneProperty(*this, *this, name, value, loader);
}

void TFileListBox::ShowNames() {
    clear();
    ShowWhenRead(*this, reading_, directory_, FolderReading::RegularFiles(directory_),
                 [this](const FolderNames& files) {
                     for (const std::string& name : files.names) {
                         addItem(DisplayText(name));
                     }
                     if (!files.answered) {
                         AddUnansweredNote(*this, 0);
                     }
                 });
}
