// The works register menu of the sector window (the button beside the work
// number): allocate a number, create or associate a register, open or show
// it, forget the association, record the work, the record-at-every-save
// switch, and the work's row exported to a workbook.
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include "FrmRidAV.h"
#include "SCWinOptions.h"
#include "SCWinBatches.h"
#include "HintWindows.h"
#include "MsgVUD.h"
#include "RegLucr.h"
#include "RegLucrExport.h"
#include "WinFct.h"
#include "RegLucrMenu.h"
#include "RegLucrRowVUD.h"
#include "VarMSO.h"
#include "SirutaVUD.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

void TSCWinBatches::ToolButtonMenuRegLucrClick() {
  if (ToolButtonMenuRegLucr && ToolButtonMenuRegLucr->menu()) ToolButtonMenuRegLucr->showMenu();
}

QToolButton* TSCWinBatches::BuildRegLucrMenu(QWidget* parent) {
  // Language lines 9210 (the hint) to 9217.
  const TRegLucrMenuItems m = BuildRegLucrMenuButton(parent, 9210, "Salvează în registru la fiecare salvare SC",
                                                     [](int line, const char* def) { return SCText(line, def); });
  ToolButtonMenuRegLucr = m.button;
  // A click drops the menu down (ToolButtonMenuRegLucrClick).
  TFormRidAV::connect(ToolButtonMenuRegLucr, &QToolButton::clicked, &W, [this] { ToolButtonMenuRegLucrClick(); });
  QAction *alloc = m.alloc, *create = m.create, *assoc = m.assoc, *forget = m.forget, *save = m.save,
          *useAtSave = m.useAtSave, *exportXl = m.exportXl;
  ItemRegOpen = m.open;
  ItemRegExplorer = m.explorer;
  useAtSave->setChecked(W.FLayout.useAtSaveLucr);
  // The association kept with the window's settings seeds the process's one.
  SetRegLucrFileMenu(ItemRegOpen, ItemRegExplorer, W.FLayout.fileRegLucr);

  TFormRidAV::connect(alloc, &QAction::triggered, &W, [this] { AlocaNrLucrClick(); });
  TFormRidAV::connect(create, &QAction::triggered, &W, [this] {
    if (W.IsProcessBusy()) return;
    PrepareRegLucrCommand();
    QString nr = W.Options().NrLucrEdit()->text();
    const TOptRegLucr& reg = W.FOptRegLucr;
    if (CreateRegLucrFile(&W, ItemRegOpen, ItemRegExplorer, nr, reg.RegLucrCols, reg.NumeTab, QLatin1Char(';')))
      W.Options().NrLucrEdit()->setText(nr);
    W.FLayout.fileRegLucr = RegLucrFile();
  });
  TFormRidAV::connect(assoc, &QAction::triggered, &W, [this] {
    if (W.IsProcessBusy()) return;
    PrepareRegLucrCommand();
    const QString start = RegLucrFile().isEmpty() ? W.FLayout.scInitialDir : QFileInfo(RegLucrFile()).path();
    const QString f = W.RegLucrAssocDialog
                          ? W.RegLucrAssocDialog(start)
                          : QFileDialog::getOpenFileName(&W, SCText(9213, "Asociaţi fişierul cu registrul de lucrări"),
                                                         start, QStringLiteral("(*.accdb *.mdb *.xls *.xlsx *.csv *.sqlite)"));
    if (f.isEmpty()) return;
    SetRegLucrFileMenu(ItemRegOpen, ItemRegExplorer, f);
    W.FLayout.fileRegLucr = RegLucrFile();
  });
  TFormRidAV::connect(ItemRegOpen, &QAction::triggered, &W, [this] {
    if (!W.IsProcessBusy()) OpenRegLucrFile(ToolButtonMenuRegLucr);
  });
  TFormRidAV::connect(ItemRegExplorer, &QAction::triggered, &W, [this] {
    if (!W.IsProcessBusy()) ShowRegLucrFileInExplorer(ToolButtonMenuRegLucr);
  });
  TFormRidAV::connect(forget, &QAction::triggered, &W, [this] {
    if (W.IsProcessBusy()) return;
    SetRegLucrFileMenu(ItemRegOpen, ItemRegExplorer, QString());
    W.FLayout.fileRegLucr.clear();
  });
  TFormRidAV::connect(save, &QAction::triggered, &W, [this] { SaveLucrInRegLucrClick(); });
  TFormRidAV::connect(useAtSave, &QAction::toggled, &W, [this](bool on) { W.FLayout.useAtSaveLucr = on; });
  TFormRidAV::connect(exportXl, &QAction::triggered, &W, [this] { LucrExpToXLClick(); });
  return ToolButtonMenuRegLucr;
}

void TSCWinBatches::PrepareRegLucrCommand() {
  ui::HideColorHint();
  if (W.XStringGridParc->EditorMode()) W.XStringGridParc->SetEditorMode(false);
}

bool TSCWinBatches::AlocaNrLucrClick() {
  if (W.IsProcessBusy()) return false;
  PrepareRegLucrCommand();
  const QString nr = AllocRegLucrNumber(ToolButtonMenuRegLucr, W.FOptRegLucr.RegLucrCols, W.FOptRegLucr.NumeTab);
  if (nr.isEmpty()) return false;
  W.Options().SetOptPanelOpen(true, false);
  W.Options().NrLucrEdit()->setText(nr);
  W.FPanel.NrLucr = nr;
  W.FEditor->SetModifiedSC(true);
  if (W.Options().NrLucrEdit()->isEnabled() && W.Options().NrLucrEdit()->isVisible()) {
    W.Options().NrLucrEdit()->setFocus();
    W.Options().NrLucrEdit()->selectAll();
  }
  ui::ShowColorHint(&W, RegLucrAllocText(nr), 0, true, false, -W.height() / 4);
  return true;
}

int TSCWinBatches::SaveLucrInRegLucrClick() {
  if (W.IsProcessBusy() || W.Options().NrLucrEdit()->text().trimmed().isEmpty()) return 0;
  if (!CheckRegLucrFile(ToolButtonMenuRegLucr, true)) return 0;
  return W.FEditor->SaveInRegLucrSC(RegLucrFile(), W.FOptRegLucr, W.Options().FisDwgEdit()->text(), true, true);
}

bool TSCWinBatches::LucrExpToXLClick(const QString& saveAs) {
  if (W.IsProcessBusy()) return false;
  SetProgramFormat();
  PrepareRegLucrCommand();
  if (!documents::ReportSettings().ExcelInstalled) {
    ShowMsgVUD(3002);
    return false;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  W.Options().GetInfoSC(W.FEditor->Document().WorkFile().Info());
  const TInfo& info = W.FEditor->Document().WorkFile().Info();
  const QStringList texts =
      GetTextDestinatar(14, W.FEditor->GetFileLucrSC(W.Options().FisDwgEdit()->text()), info.LucrNr, info.LucrData,
                        info.SectNr, ObjSiruta().GetTeritAdmin(info.Siruta), info.Siruta, W.FOptRegLucr.RegLucrCols,
                        W.FEditor->Document().WorkFile().InfoSuplLucrPP(), W.FEditor->Document().WorkFile().GetPersAut());
  bool ok = false;
  {
    TExpRegLucrToXL ex(W.FOptRegLucr.RegLucrCols, saveAs.isEmpty());
    ex.AddRow(texts);
    ok = saveAs.isEmpty() ? !ex.HasExcept() : ex.SaveAs(saveAs);
  }
  QApplication::restoreOverrideCursor();
  return ok;
}

}  // namespace plovit::cadastre::gui
