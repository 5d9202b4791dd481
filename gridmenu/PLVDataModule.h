// The shared data module: the grid popup menu and its command object, the
// common open and save dialogs, and the image collections of the light and
// dark styles with the virtual image lists the dialogs share.
//
// The images are the program's own, drawn as vector shapes at any size
// (so a list rescaled for a screen resolution stays sharp); the dark
// collection holds the same images under the same names in light colours.
#pragma once

#include "ImageLists.h"

#include <QIcon>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QWidget;
class QMenu;
class QPushButton;

namespace plovit::gridmenu {

class TProcDataModule;


// Keeps a form's lists on the collection of the current style and sized for
// the form's screen resolution.
class TProcAssocVIL {
 public:
  TProcAssocVIL(TImageCollection* lt, TImageCollection* dk, TLstVirtualImageList lists);
  virtual ~TProcAssocVIL() = default;
  void ChangeAll(int toPPI);
  // The style test (the program's style by default; tests replace it).
  static std::function<bool()>& StyleIsDark();

 protected:
  TProcAssocVIL() = default;
  void SwitchCollections(bool dark);
  void RescaleLists(int toPPI);
  TImageCollection* FImageCollect_LT = nullptr;
  TImageCollection* FImageCollect_DK = nullptr;
  TLstVirtualImageList FLstVIL;
  bool FLastDarkStyle = false;
  int FLastPPI = 96;
};

// Over the data module's collections: the given lists and the data module's
// shared lists; does nothing when no data module exists.
class TAssocVIL : public TProcAssocVIL {
 public:
  explicit TAssocVIL(const TLstVirtualImageList& lists);
};

// One filter of a file dialog: its caption and masks.
struct TFileFilter {
  QString caption;
  QStringList masks;
};
struct TFileDialogKind {
  QString defaultExt, title;
  std::vector<TFileFilter> filters;
  QString QtFilter() const;  // "caption (*.a *.b);;…"
};

class TDataModulePLV : public QObject {
  Q_OBJECT
 public:
  TDataModulePLV();
  ~TDataModulePLV() override;

  TProcDataModule* ProcDataModule() const { return FProcDataModule.get(); }
  QMenu* PopupMenuGrid() const;

  TImageCollection ImageCollect_LT{false}, ImageCollect_DK{true};
  std::unique_ptr<TVirtualImageList> VIL_AddDelMove_LT_Min, VIL_CommonGrid_LT_Enab, VIL_Lay_LT_Enab,
      VIL_Common_LT_Min;

  TFileDialogKind OpenDialogAncpiFile, SaveDialogCPxmlFile, SaveDialogGoogleEarthFile,
      OpenDialogAncpiXmlFile, OpenDialogCGxmlFile, OpenDialogFileActe, SaveDialogAllDocs,
      OpenDialogRegLucr, CreateDialogRegLucr;

  void SetVisibleCoordToFile(bool visible);
  // Passes the buttons to the command object (TProcDataModule::SetButtonImageMargin).
  void SetButtonImageMargin(const std::vector<QPushButton*>& buttons, int imgLeftMargin, int imgRightMargin);
  TVirtualImageList* GetVirtualImageListAccordingToBkgStyle(TVirtualImageList* base);
  // Runs an open (save false) or save dialog; empty when cancelled.
  static QString Execute(const TFileDialogKind& kind, bool save, QWidget* parent,
                         const QString& startFile = {});

 private:
  std::unique_ptr<TProcDataModule> FProcDataModule;
};

// The one instance, made by CreateDataModulePLV (nullptr before).
TDataModulePLV* DataModulePLV();
TDataModulePLV* CreateDataModulePLV();
void FreeDataModulePLV();

// A picture of the program's collections (the dark one under a dark style) at
// px × px, in its disabled look when asked; the collections are made when
// they were not yet.
QPixmap ProgramImage(const QString& name, int px, bool disabled, qreal dpr);

}  // namespace plovit::gridmenu
