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

void TFormRidAV::ToolButtonMenuRegLucrClick() {
  if (ToolButtonMenuRegLucr && ToolButtonMenuRegLucr->menu()) ToolButtonMenuRegLucr->showMenu();
}

QToolButton* TFormRidAV::BuildRegLucrMenu(QWidget* parent) {
  // Language lines 9210 (the hint) to 9217.
  const TRegLucrMenuItems m = BuildRegLucrMenuButton(parent, 9210, "Salvează în registru la fiecare salvare SC",
                                                     [](int line, const char* def) { return SCText(line, def); });
  ToolButtonMenuRegLucr = m.button;
  // A click drops the menu down (ToolButtonMenuRegLucrClick).
  connect(ToolButtonMenuRegLucr, &QToolButton::clicked, this, &TFormRidAV::ToolButtonMenuRegLucrClick);
  QAction *alloc = m.alloc, *create = m.create, *assoc = m.assoc, *forget = m.forget, *save = m.save,
          *useAtSave = m.useAtSave, *exportXl = m.exportXl;
  ItemRegOpen = m.open;
  ItemRegExplorer = m.explorer;
  useAtSave->setChecked(FLayout.useAtSaveLucr);
  // The association kept with the window's settings seeds the process's one.
  SetRegLucrFileMenu(ItemRegOpen, ItemRegExplorer, FLayout.fileRegLucr);

  connect(alloc, &QAction::triggered, this, [this] { AlocaNrLucrClick(); });
  connect(create, &QAction::triggered, this, [this] {
    if (IsProcessBusy()) return;
    PrepareRegLucrCommand();
    QString nr = EditNrLucr->text();
    const TOptRegLucr& reg = FOptRegLucr;
    if (CreateRegLucrFile(this, ItemRegOpen, ItemRegExplorer, nr, reg.RegLucrCols, reg.NumeTab, QLatin1Char(';')))
      EditNrLucr->setText(nr);
    FLayout.fileRegLucr = RegLucrFile();
  });
  connect(assoc, &QAction::triggered, this, [this] {
    if (IsProcessBusy()) return;
    PrepareRegLucrCommand();
    const QString start = RegLucrFile().isEmpty() ? FLayout.scInitialDir : QFileInfo(RegLucrFile()).path();
    const QString f = RegLucrAssocDialog
                          ? RegLucrAssocDialog(start)
                          : QFileDialog::getOpenFileName(this, SCText(9213, "Asociaţi fişierul cu registrul de lucrări"),
                                                         start, QStringLiteral("(*.accdb *.mdb *.xls *.xlsx *.csv *.sqlite)"));
    if (f.isEmpty()) return;
    SetRegLucrFileMenu(ItemRegOpen, ItemRegExplorer, f);
    FLayout.fileRegLucr = RegLucrFile();
  });
  connect(ItemRegOpen, &QAction::triggered, this, [this] {
    if (!IsProcessBusy()) OpenRegLucrFile(ToolButtonMenuRegLucr);
  });
  connect(ItemRegExplorer, &QAction::triggered, this, [this] {
    if (!IsProcessBusy()) ShowRegLucrFileInExplorer(ToolButtonMenuRegLucr);
  });
  connect(forget, &QAction::triggered, this, [this] {
    if (IsProcessBusy()) return;
    SetRegLucrFileMenu(ItemRegOpen, ItemRegExplorer, QString());
    FLayout.fileRegLucr.clear();
  });
  connect(save, &QAction::triggered, this, [this] { SaveLucrInRegLucrClick(); });
  connect(useAtSave, &QAction::toggled, this, [this](bool on) { FLayout.useAtSaveLucr = on; });
  connect(exportXl, &QAction::triggered, this, [this] { LucrExpToXLClick(); });
  return ToolButtonMenuRegLucr;
}

void TFormRidAV::PrepareRegLucrCommand() {
  ui::HideColorHint();
  if (XStringGridParc->EditorMode()) XStringGridParc->SetEditorMode(false);
}

bool TFormRidAV::AlocaNrLucrClick() {
  if (IsProcessBusy()) return false;
  PrepareRegLucrCommand();
  const QString nr = AllocRegLucrNumber(ToolButtonMenuRegLucr, FOptRegLucr.RegLucrCols, FOptRegLucr.NumeTab);
  if (nr.isEmpty()) return false;
  SetOptPanelOpen(true, false);
  EditNrLucr->setText(nr);
  FPanel.NrLucr = nr;
  FEditor->SetModifiedSC(true);
  if (EditNrLucr->isEnabled() && EditNrLucr->isVisible()) {
    EditNrLucr->setFocus();
    EditNrLucr->selectAll();
  }
  ui::ShowColorHint(this, RegLucrAllocText(nr), 0, true, false, -height() / 4);
  return true;
}

int TFormRidAV::SaveLucrInRegLucrClick() {
  if (IsProcessBusy() || EditNrLucr->text().trimmed().isEmpty()) return 0;
  if (!CheckRegLucrFile(ToolButtonMenuRegLucr, true)) return 0;
  return FEditor->SaveInRegLucrSC(RegLucrFile(), FOptRegLucr, ButtonedEditFisDwg->text(), true, true);
}

bool TFormRidAV::LucrExpToXLClick(const QString& saveAs) {
  if (IsProcessBusy()) return false;
  SetProgramFormat();
  PrepareRegLucrCommand();
  if (!documents::ReportSettings().ExcelInstalled) {
    ShowMsgVUD(3002);
    return false;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  GetInfoSC(FEditor->FileSC().Info());
  const TInfo& info = FEditor->FileSC().Info();
  const QStringList texts =
      GetTextDestinatar(14, FEditor->GetFileLucrSC(ButtonedEditFisDwg->text()), info.LucrNr, info.LucrData,
                        info.SectNr, ObjSiruta().GetTeritAdmin(info.Siruta), info.Siruta, FOptRegLucr.RegLucrCols,
                        FEditor->FileSC().InfoSuplLucrPP(), FEditor->FileSC().GetPersAut());
  bool ok = false;
  {
    TExpRegLucrToXL ex(FOptRegLucr.RegLucrCols, saveAs.isEmpty());
    ex.AddRow(texts);
    ok = saveAs.isEmpty() ? !ex.HasExcept() : ex.SaveAs(saveAs);
  }
  QApplication::restoreOverrideCursor();
  return ok;
}

}  // namespace plovit::cadastre::gui
