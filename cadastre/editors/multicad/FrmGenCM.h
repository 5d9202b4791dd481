// The window of the multiple-cadastre editor, TFormGenCM: a thin main window
// over TCMEditor. At the top the tool bar (files, the options panel, the
// edge and front placement), the title label and the elapsed time; below it
// the table of works through TWorkGridStore, with the work-options panel
// sliding in over its left side (surveyor, work number and date, the place
// of the works, the folders and files). The window stands on the message
// bus as "TFormGenCM"; Ctrl+O, Ctrl+S and Escape work everywhere in it.
#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>

#include "GenCMAddress.h"
#include "GenCMEditor.h"
#include "WindowBus.h"

class QComboBox;
class QElapsedTimer;
class QLabel;
class QLineEdit;
class QPropertyAnimation;
class QToolButton;

namespace plovit::frame {
struct RunValues;
}
namespace plovit {
class TXStringGrid;
class TSendCadCmd;
}

namespace plovit::cadastre::gui {

class TWorkGridStore;

// The texts of the window: lines 6800-6999 of the language file, the
// Romanian text when no language file is loaded.
QString CMText(int line, const char* romanian);

class TFormGenCM : public QMainWindow {
  Q_OBJECT
 public:
  // code: "GCM" or "/CM"; cmdFile: the file of "/CM".
  TFormGenCM(const TCMEditorFiles& files, const QString& code, const QString& cmdFile, QWidget* parent = nullptr);
  ~TFormGenCM() override;

  TCMEditor& Editor() { return *FEditor; }
  WindowHandle BusHandle() const { return FBus ? FBus->Handle() : 0; }
  // The dialogs (tests replace them).
  std::function<QString(const QString& dir, const QString& proposed)> SaveDialog;
  std::function<QString(const QString& dir)> OpenDialog;

  void FirstActivation();
  TCMLayout CurrentLayout() const;
  // The options panel slides open or closed.
  void SetOptPanelOpen(bool open, bool animate = true);
  bool OptPanelOpen() const { return FOptOpen; }
  QString TitleText() const;

  void OpenClick();
  void SaveClick();
  void SaveAsClick();
  void CloseFileClick();
  void PlaceClick(TCMWindowPlacement::TButton b, bool down);
  // Columns 2 to 10 locked against edits (or unlocked).
  void LockColDescClick(bool locked);
  // Rows of one kind deleted from the table, chosen from the list of kinds.
  void DelTypeImobClick();
  // The selected rows' entities deleted from the drawing by the CAD side.
  void DelSelEntFromDwgClick();
  // The CAD side's answers ("DELETED": the deleted entities leave the rows).
  qint64 OnCopyData(const CopyDataMessage& m);
  QToolButton* LockColDescButton() const { return ToolButtonLockColDesc; }

 signals:
  void Closed();

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void BuildControls();
  void ShowPanelFromInfo(const TInfo& info);
  void PanelToInfo(TInfo& info) const;
  void FillAddressBoxes();
  void UpdateTitle();
  void ApplyLayout(const TCMLayout& l);

  TXStringGrid* XStringGridParc = nullptr;
  std::unique_ptr<TWorkGridStore> FStore;
  std::unique_ptr<TCMEditor> FEditor;
  std::unique_ptr<TCMAddress> FAddress;
  std::unique_ptr<BusWindow> FBus;
  std::unique_ptr<TSendCadCmd> FSendCad;
  std::unique_ptr<QElapsedTimer> FElapsed;
  TCMWindowPlacement FPlacement;
  TCMLayout FLayout;
  QString FCode, FCmdFile;
  bool FActivated = false, FFinished = false, FOptOpen = false, FFilling = false;

  QWidget* PanelOptLucr = nullptr;
  QPropertyAnimation* FSlide = nullptr;
  QLabel* LabelTitluDateLucr = nullptr;
  QLabel* LabelTimeElapsed = nullptr;
  QLineEdit* EditNumePrenumeAut = nullptr;
  QLineEdit* EditNrLucr = nullptr;
  QLineEdit* EditDataLucr = nullptr;
  QComboBox* ComboBoxJud = nullptr;
  QComboBox* ComboBoxTeritAdm = nullptr;
  QComboBox* ComboBoxDestTeren = nullptr;
  QComboBox* ComboBoxLoc = nullptr;
  QLineEdit* EditBCPI = nullptr;
  QLineEdit* ButtonedEditCaleActe = nullptr;
  QLineEdit* ButtonedEditFisDwg = nullptr;
  QLineEdit* ButtonedEditFisMdb = nullptr;
  QLineEdit* ButtonedEditCaleLucr = nullptr;
  QToolButton* ToolButtonOptLucr = nullptr;
  QToolButton* ToolButtonSetWinLeft = nullptr;
  QToolButton* ToolButtonSetWinRight = nullptr;
  QToolButton* ToolButtonStayOnTop = nullptr;
  QToolButton* ToolButtonLockColDesc = nullptr;
};

// The runner of "GCM" and "/CM".
int RunGenCM(frame::RunValues& values);

}  // namespace plovit::cadastre::gui
