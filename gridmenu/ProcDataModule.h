// The grid popup menu every table shares: one command object carrying out the
// menu's commands on the grid last attached to it, and the copying of the
// shared menu into a form's own popup menu.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "CommonTexts.h"
#include "UMconst.h"

class QAction;
class QImage;
class QMenu;
class QPushButton;

namespace plovit {
class TXStringGrid;
namespace ui { class TProgressBarProc; }
}

namespace plovit::gridmenu {

class TVirtualImageList;

// The menu's items, in menu order.
enum TGridMenuItem {
  gmLoadFromFile, gmAddFromFile, gmSaveToFile, gmExportToXL, gmExportToWD, gmFind, gmFindNext,
  gmReplace, gmRenumPoints, gmInvColumns, gmAutoFit, gmAutoFitToContents, gmAutoFitToWindow,
  gmResize, gmInsertRow, gmCut, gmCopy, gmPaste, gmDelete, gmSelectAll, gmCount
};

// The captions of the items (GridMenuTexts) are kept with the shared texts.
void LoadGridMenuTexts();  // from the loaded language file

// Whether the spreadsheet and word-processor exports are offered.
bool& SpreadsheetExportAvailable();
bool& WordExportAvailable();

// Menu copying: the target's items trigger the source's.
void CopyPopupMenu(QMenu* source, QMenu* target);
void CopyMenuEnabled(QMenu* source, QMenu* target);
void CopyMenuCaptions(QMenu* source, QMenu* target);

struct TGridMenuSettings {
  QString strCoordSysName, strCoordType;
  TCoordType coordType = ctXYZ;
  TCoordDim coordDim = cd3D;
  std::vector<int> columnsZec;
  TPlainUnits plainUnits = puMeter;
  bool useAngInDec = false, useInvertPL = false, useInvertNE = false;
  bool useWriteH = true, useWriteCod = true, testDblPts = true;
  int idxColRenum = 1, invIdxCol1 = 2, invIdxCol2 = 3;
  bool forceUseClear = false, forceUseInvCol = false, isCommonPts = false;
};

class TProcDataModule : public QObject {
  Q_OBJECT
 public:
  explicit TProcDataModule(QObject* parent = nullptr);
  ~TProcDataModule() override;

  QMenu* PopupMenuGrid() const { return FMenu; }
  QAction* Item(TGridMenuItem i) const { return FItems[i]; }
  QAction* NG1() const { return FSeparators[0]; }

  void SetGridMenuTexts();
  void SetGridMenuItems(QMenu* ownerMenu, TXStringGrid* grid, ui::TProgressBarProc* progress,
                        const TGridMenuSettings& settings);
  TXStringGrid* Grid() const { return FXStringGrid; }
  const TGridMenuSettings& Settings() const { return FSettings; }

  bool GridFileIsSaved = false, GridFileIsLoaded = false, GridFileIsAdded = false;

  // The export to the word processor; without one the grid is written as an
  // RTF document and opened in the desktop's word processor.
  std::function<void(TProcDataModule&)> ExportToWord;

  void Click(TGridMenuItem item);

  // Image margins of push buttons whose image is not centred (a button with
  // a caption beside its image), from pixels at 96 dpi to the resolution of
  // each button's form: kept as the button's "imageMarginLeft" and
  // "imageMarginRight" properties, and as the glyph margin of the program's
  // glyph buttons. Buttons that are null are skipped.
  static void SetButtonImageMargin(const std::vector<QPushButton*>& buttons, int imgLeftMargin,
                                   int imgRightMargin);
  // Image imgIdx of the list drawn at the list's size into a 32-bit picture
  // with its alpha; false (and a null picture) for an index outside the list.
  static bool GetBitmap32bit(const TVirtualImageList* vil, int imgIdx, QImage& bitmapOut);

 private:
  QMenu* FMenu;
  QMenu* FAutoFitMenu;
  QAction* FItems[gmCount] = {};
  QAction* FSeparators[7] = {};
  QMenu* FOwnerMenu = nullptr;
  TXStringGrid* FXStringGrid = nullptr;
  ui::TProgressBarProc* FProgress = nullptr;
  TGridMenuSettings FSettings;
};

}  // namespace plovit::gridmenu
