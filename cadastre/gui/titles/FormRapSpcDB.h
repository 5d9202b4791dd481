// TFormRapSpcDB: the modal window of the superfluous-blanks report
// ("Raport spaţii goale inutile") over an open extract. It shows the model of
// BuildBlanksReport: the run starts once, when the window is first shown;
// returning from a message box or a save dialog keeps the report.
#pragma once

#include "RapTP.h"

#include <QDialog>

#include <functional>

class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace plovit::ui {
class TProgressBarProc;
}

namespace plovit::cadastre { class TddaptDB; }
namespace plovit::cadastre::gui {


// The tree widget filled with a report tree (each node's value in its data).
void FillRapTreeWidget(QTreeWidget* tree, const std::vector<TRapNode>& nodes);

class TFormRapSpcDB : public QDialog {
  Q_OBJECT
 public:
  TFormRapSpcDB(QWidget* owner, TRapSource* source);
  ~TFormRapSpcDB() override;

  // Runs the report (nothing while one runs).
  void BuildBlanksReport();
  int RunCount() const { return FRunCount; }
  bool Running() const { return FContinueExec; }
  // The file a save writes to (a save dialog unless replaced).
  std::function<QString()> AskSaveFileName;

  QTreeWidget* TreeViewMsg = nullptr;
  QLabel* LabelContor = nullptr;
  QPushButton* ButtonClose = nullptr;
  ui::TProgressBarProc* ProgressBarProcOper = nullptr;
  QMenu* PopupMenuList = nullptr;
  QAction *SaveMsg = nullptr, *ClearMsg = nullptr, *Expand = nullptr, *Collapse = nullptr, *Find = nullptr,
          *FindNext = nullptr, *CopyMsg = nullptr, *SelectAll = nullptr;

  // The placement in section "FormRapSpcDB setting" of the program's
  // settings file: read before the window shows, written when it closes.
  void ReadSettings(const QString& settingsFile);
  void UpdateMsgCommands();
  void SaveMessages();

 protected:
  void showEvent(QShowEvent* e) override;
  void reject() override;
  void done(int r) override;

 private:
  void ButtonCloseClick();
  void SetCloseButton();

  TRapSource* FSource;
  QString FSettingsFile;
  bool FContinueExec = false, FShownOnce = false;
  int FRunCount = 0;
  TBlanksReport FReport;
};

// Shows the window modally over owner and frees it when it closes.
void ShowFormRapSpcDB(QWidget* owner, TddaptDB* db, const QString& settingsFile);

}  // namespace plovit::cadastre::gui
