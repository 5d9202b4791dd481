// The window TFormSelImg of IMI: the georeferenced images of a folder (by
// their positioning files) in a chosen relation to the boundary the CAD
// wrote, checked for drawing; Draw writes their blocks into the exchange
// file for the CAD to insert; the runner of IMI.
#pragma once

#include "CommandTable.h"
#include "Geometry.h"
#include "ImgGeoRef.h"
#include "WindowBus.h"

#include <QDialog>
#include <QHash>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace plovit::imagery::gui {

struct TSelImgSetup {
  QString ExchFile, IniFile;
  QString StartFile;  // parameter 4: its folder starts the folder picker
  int CadKind = 4;
  quint64 CadWindow = 0;
};

// The extensions offered for the CAD kind, sorted.
QStringList SelImgExtensions(int cadKind);

class TFormSelImg : public QDialog {
  Q_OBJECT
 public:
  explicit TFormSelImg(const TSelImgSetup& setup, QWidget* parent = nullptr);
  ~TFormSelImg() override;

  // False when the exchange file is missing or cannot be opened for reading
  // and writing: the run ends at once.
  bool Usable() const { return FUsable; }
  QString ClosingText() const { return FClosingCall; }
  const TPoly2D& Boundary() const { return FPolyZona; }

  void Activate();
  void BuildImageFileList();
  void ButtonDrawClick();
  void ReloadClick();
  void SelectAllFiles(bool on);
  void SelectAllExts(bool on);
  std::function<QString(const QString& start)> AskFolder;
  // The image record of a listed file (the list's cache).
  const TElemImg* ElemOf(int row) const;

  QComboBox* ComboBoxPathImg = nullptr;
  QToolButton *ToolButtonSelDir = nullptr, *ToolButtonReload = nullptr, *ToolButtonExtSelAll = nullptr,
              *ToolButtonFilesSelAll = nullptr;
  QCheckBox *CheckBoxInclSubdir = nullptr, *CheckBoxMakeImgClip = nullptr;
  QListWidget *CheckListBoxExt = nullptr, *CheckListBoxFiles = nullptr;
  QGroupBox* RadioGroupSelGeomType = nullptr;
  QRadioButton* RadioRel[6] = {};
  QLabel *LabelCounter = nullptr, *LabelImgSize = nullptr, *LabelFileSize = nullptr, *LabelGeoRef = nullptr;
  QPushButton *ButtonDraw = nullptr, *ButtonCancel = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  // Escape ends the window like its close button.
  void reject() override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  // The closing steps, once, however the window ends.
  void FinishClose();
  bool FClosed = false;
  void BuildWindow();
  void ConnectWindow();
  void SetTexts();
  void ReadSettings();
  void WriteSettings();
  void ShowFileInfo(int row);
  void ShowFileCounter();
  void UpdateSelAllButton(QToolButton* b, QListWidget* list);
  int Relation() const;

  TSelImgSetup FSetup;
  bool FUsable = false, FIsActivated = false, FFilling = false;
  TPoly2D FPolyZona;
  QList<TElemImg> FElemImgList;
  QHash<QString, int> FElemIndex;
  QList<int> FRowElem;  // the image record of each listed file
  QString FClosingCall;
  QString FBuiltFolder;  // the folder text of the last search
  QString FSImageSize, FSFileSize, FSFileGeoRef, FTitleSelDir, FSNrFileIdent, FSPathError;
  std::unique_ptr<BusWindow> FBusWindow;
};

int RunSelImg(frame::RunValues& values);

}  // namespace plovit::imagery::gui
