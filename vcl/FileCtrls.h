#pragma once

#include <QComboBox>
#include <QListWidget>
#include <memory>
#include <string>

#include "vcl/Component.h"
#include "vcl/Events.h"
#include "vcl/FocusFrame.h"
#include "vcl/FocusedList.h"

class FolderReading;

// The file-system panes. A volume (named by its mount root) stands for a
// drive; paths are byte strings, shown decoded, used as they are. Setting a
// folder enters it: the working directory follows.

// The volume picker. Picking an entry sets Drive; a Drive that differs from
// the one shown selects its entry and fires OnChange. It never changes the
// working directory. When first shown it fires OnChange once for the drive
// it starts on, that of the working directory.
class TDriveComboBox : public TQtComponent<TFocusFramed<QComboBox>> {
  public:
    TDriveComboBox();

    const std::string& Drive() const { return drive_; }
    void setDrive(const std::string& root);
    void setOnChange(TNotifyEvent handler) { onChange_ = std::move(handler); }

    void ReadProperty(const std::string& name, const StoredValue& value,
                      TFormLoader& loader) override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    int EntryOf(const std::string& root);

    std::string drive_;
    bool shown_ = false;
    TNotifyEvent onChange_;
};

// The folder picker: the volume's root, the folders down to the current
// one, and the current folder's subfolders (hidden ones left out), with the
// current folder selected. A double-click or Enter on an entry sets
// Directory to it; a single click only moves the selection.
class TDirectoryListBox : public TQtComponent<TFocusedList<QListWidget>> {
  public:
    TDirectoryListBox();

    const std::string& Directory() const { return directory_; }
    // Enters path when it differs from Directory: the working directory
    // becomes that folder, Directory is read back from it, the list is
    // rebuilt and OnChange fires. Raises EInOutError and changes nothing
    // when the folder cannot be entered.
    void setDirectory(const std::string& path);
    // The volume that holds Directory.
    std::string Drive() const;
    // For another volume, sets Directory to the folder the system keeps as
    // current there.
    void setDrive(const std::string& root);
    void setOnChange(TNotifyEvent handler) { onChange_ = std::move(handler); }

    void ReadProperty(const std::string& name, const StoredValue& value,
                      TFormLoader& loader) override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void Rebuild();
    void AddEntry(const std::string& path, const std::string& shown, int level);
    void EnterEntry(const QListWidgetItem* item);

    std::string directory_;
    std::shared_ptr<FolderReading> reading_;
    TNotifyEvent onChange_;
};

// The regular files of one folder, by name, for reference; hidden and
// system entries and folders are left out.
class TFileListBox : public TQtComponent<TFocusedList<QListWidget>> {
  public:
    TFileListBox();

    // For another folder: enters the previous folder, then the new one,
    // reads the new one's names and leaves the working directory there.
    // When either cannot be entered raises EInOutError; the names and the
    // working directory stay as they were.
    void setDirectory(const std::string& path);

    void ReadProperty(const std::string& name, const StoredValue& value,
                      TFormLoader& loader) override;

  private:
    void ShowNames();

    std::string directory_;
    std::shared_ptr<FolderReading> reading_;
};
