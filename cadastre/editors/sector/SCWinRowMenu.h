// The row menus of the sector editor's window: the table's own menu (the
// edit commands and the previews of the current row), the preview menu of
// the row menu button, and the previews themselves (the data sheet, the
// register page, the signed sheet, the titles, the row in Google Earth).
#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "FrmRidAV.h"
#include "GenSCRows.h"
#include "SCWinRowMenuHost.h"

namespace plovit::cadastre::gui {

class TSCWinRowMenu {
 public:
  explicit TSCWinRowMenu(TSCRowMenuHost& host) : H(host) {}
  // The Google Earth preview's test hooks (empty: the program's own ways):
  // with GERowFile set, the row's Google Earth file is written there;
  // GEPause replaces the wait after the Google Earth hint.
  std::function<QString()> GERowFile;
  std::function<void(int ms)> GEPause;

  // The previews of the current row (SCWinRowMenuPrev.cpp), from the preview
  // menu "PopupMenuPrevDoc" (items ending in 1) and the table menu's
  // "Vizualizări pe rândul curent" (ending in 2): the data sheet and the
  // register page written as PDF into the private preview folder and opened,
  // the signed data sheet's scan opened, the title scans opened, the row
  // alone in Google Earth. Each gives how many files it opened (Google
  // Earth: 1 when drawn); 0 when refused, with the message shown.
  enum class TSCPrevKind { FisaImob, FisaImobSemn, PagRegistru };
  int PrevDocAllClick(TSCPrevKind kind);
  int PrevTitluClick();
  bool ImobDrawToGEClick();
  // The five items into menu with the suffix of their names: 1 into the
  // menu itself, 2 into its submenu "Vizualizări pe rândul curent" (the
  // table menu's).
  void AddPrevDocItemsSC(QMenu* menu, int suffix);
  QMenu* PopupMenuPrevDoc() const { return FPopupMenuPrevDoc; }
  // The items' states for the row (nothing done for the row of the last
  // call unless forced).
  void UpdatePrevDocItems(int row, bool force = false);
  // The items' states worked out again at the next update (another work).
  void ForgetPrevDocRow() { FPrevDoc.Reset(); }
  // The preview menu at a screen point, opened above it when it would not
  // fit below on the screen.
  void ShowPopupPrevDoc(const QPoint& global);
  // The PDFs the last preview wrote, in order.
  const QStringList& LastPrevFiles() const { return FLastPrevFiles; }
  // The row's menu (the previews of the current row) at the row menu
  // button's lower right corner, moved above the cell when it would leave
  // the screen.
  QMenu* RowMenuSC() const { return FPopupMenuPrevDoc; }
  void UpdateGridMenuSC();
  QMenu* GridMenuSC() const { return FGridMenu; }
  void ApplyAnnexRapSettingsSC();
  void BuildGridMenuSC();
  void BuildPrevDocMenuSC();

 private:
  // The wait after the Google Earth hint, before the file is written, so
  // the hint can be read.
  int GEPauseMs = 1500;
  void AutoFitToWindowClick();
  void SelectallGridClick();
  void XStringGridParcContextPopup(const QPoint& at);
  bool PrevDocGuardsSC(TSCPrevKind kind);
  int OpenPrevPdfSC(const QString& pdf);
  TSCRowMenuHost& H;
  // The receiver of the part's menu items: their connections end with the
  // part.
  QObject FContext;
  // The table's context menu (made when first shown) and the previews' items.
  QMenu* FGridMenu = nullptr;
  TSCPrevDocItems FPrevDoc;
  QMenu* FPopupMenuPrevDoc = nullptr;
  QStringList FLastPrevFiles;
};

}  // namespace plovit::cadastre::gui
