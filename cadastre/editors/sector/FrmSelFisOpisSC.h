// "Selectaţi fişierele cu sectoarele cadastrale pentru crearea opisului
// alfabetic al proprietarilor": the modal choice of the sector files an
// owners index covers (the list and its checks are TSCOpisFileList and
// CheckOpisFiles of SCOpisFiles.h). Files come from the open dialog or are
// dropped on the list; "Salvaţi opisul" asks every sector editor window
// whether it holds a listed file with unsaved changes and refuses such a
// file, a missing one, or an editor that does not answer.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "SCOpisFiles.h"

class QListWidget;
class QPushButton;
class QToolButton;

namespace plovit {
class BusWindow;
}

namespace plovit::cadastre::gui {

class TFormSelFisOpis : public QDialog {
 public:
  // iniFile: where "FormSelFisOpisSC setting" is kept (empty: nothing kept).
  TFormSelFisOpis(const QString& iniFile, const QString& editorClass, QWidget* parent = nullptr);
  ~TFormSelFisOpis() override;

  const TSCOpisFileList& List() const { return FList; }
  bool AddFile(const QString& file);
  // Files dropped on the list from a file manager: the dialog comes to the
  // front and the sector files among them are added.
  void WMDropFiles(const QStringList& paths);
  // A bus message to this window: a 10009 answer is recorded in
  // FUnsavedFiles; the result is the code received.
  qint64 WMCopyData(const CopyDataMessage& m);
  void DeleteSelectedFiles();
  // "Salvaţi opisul" enabled exactly when a file is listed.
  void UpdateSaveButton();
  // Adding always possible, deleting while an item is selected.
  void UpdateListButtons();
  // The final check; true when the dialog may close with OK.
  bool CheckAndAccept();
  const TSCUnsavedAnswers& LastAnswers() const { return FAnswers; }
  // The hint of a listed file: its full name when the list is too narrow
  // for it (its text at least as wide as the list less 2 pixels), else none.
  QString ItemHint(int index) const;
  // The open dialog (a test may replace it).
  std::function<QStringList(const QString& dir)> OpenFilesDialog;
  int AnswerTimeoutMs = kSelFisOpisAnswerMs;
  WindowHandle BusHandle() const;

 protected:
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void done(int r) override;
  void showEvent(QShowEvent* e) override;

 private:
  void AddFilesClick();
  // Where the dialog closed the last time, else its designed size at the
  // owner's resolution centred on the owner (once, when first shown).
  void PlaceDialog();
  bool FPlaced = false;
  // The list box shown again from the list, select selected.
  void FillListBox(int select = -1);

  QString FIniFile, FEditorClass;
  TSCOpisFileList FList;
  TSCUnsavedAnswers FAnswers;
  QStringList FUnsavedFiles;  // filled by the answers while the question waits
  std::unique_ptr<BusWindow> FBus;
  QListWidget* ListBoxSelFis = nullptr;
  QToolButton *ToolButtonAddFis = nullptr, *ToolButtonDelFis = nullptr;
  QPushButton *ButtonSave = nullptr, *ButtonCancel = nullptr;
};

// The dialog owned by owner; on OK its files are appended to list and the
// result is true.
bool ShowFormSelFisOpis(QWidget* owner, const QString& iniFile, const QString& editorClass, QStringList& list);

}  // namespace plovit::cadastre::gui
