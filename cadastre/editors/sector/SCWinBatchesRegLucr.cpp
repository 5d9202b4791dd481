// The works register menu of the sector window (the button beside the work
// number): allocate a number, create or associate a register, open or show
// it, forget the association, record the work, the record-at-every-save
// switch, and the work's row exported to a workbook.
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QScrollArea>
#include <QMenu>
#include <QToolButton>

#include "FisUtil.h"
#include "FormViewPdf.h"
#include "FrmRidAV.h"
#include "GridCooFiles.h"
#include "SCWinHints.h"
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
  if (H.IsProcessBusy()) return;
  HideHintsSC();
  TakeCellEditSC(H.Table());
  if (ToolButtonMenuRegLucr && ToolButtonMenuRegLucr->menu()) ToolButtonMenuRegLucr->showMenu();
}

QToolButton* TSCWinBatches::BuildRegLucrMenu(QWidget* parent) {
  // Language lines 9210 (the hint) to 9217.
  const TRegLucrMenuItems m = BuildRegLucrMenuButton(parent, 9210, "Salvează în registru la fiecare salvare SC",
                                                     [](int line, const char* def) { return SCText(line, def); });
  ToolButtonMenuRegLucr = m.button;
  // A click drops the menu down (ToolButtonMenuRegLucrClick).
  QObject::connect(ToolButtonMenuRegLucr, &QToolButton::clicked, &FContext, [this] { ToolButtonMenuRegLucrClick(); });
  QAction *alloc = m.alloc, *create = m.create, *assoc = m.assoc, *forget = m.forget, *save = m.save,
          *useAtSave = m.useAtSave, *exportXl = m.exportXl;
  ItemRegOpen = m.open;
  ItemRegExplorer = m.explorer;
  useAtSave->setChecked(H.RememberedLayout().useAtSaveLucr);
  // The association kept with the window's settings seeds the process's one.
  SetRegLucrFileMenu(ItemRegOpen, ItemRegExplorer, H.RememberedLayout().fileRegLucr);

  QObject::connect(alloc, &QAction::triggered, &FContext, [this] { AlocaNrLucrClick(); });
  QObject::connect(create, &QAction::triggered, &FContext, [this] {
    if (H.IsProcessBusy()) return;
    PrepareRegLucrCommand();
    QString nr = H.Options().NrLucrEdit()->text();
    const TOptRegLucr& reg = H.ProgramOptions().OptRegLucr;
    if (CreateRegLucrFile(H.DialogParent(), ItemRegOpen, ItemRegExplorer, nr, reg.RegLucrCols, reg.NumeTab, QLatin1Char(';')))
      H.Options().NrLucrEdit()->setText(nr);
    H.RememberedLayout().fileRegLucr = RegLucrFile();
  });
  QObject::connect(assoc, &QAction::triggered, &FContext, [this] {
    if (H.IsProcessBusy()) return;
    PrepareRegLucrCommand();
    // The register in use is proposed by its name, in its folder or the
    // nearest one still there.
    const QString start = ProposedFileOrDir(RegLucrFile(), H.RememberedLayout().scInitialDir);
    const QString f = Dialogs.RegLucrAssoc
                          ? Dialogs.RegLucrAssoc(start)
                          : QFileDialog::getOpenFileName(H.DialogParent(), SCText(9213, "Asociaţi fişierul cu registrul de lucrări"),
                                                         start, QStringLiteral("(*.accdb *.mdb *.xls *.xlsx *.csv *.sqlite)"));
    if (f.isEmpty()) return;
    SetRegLucrFileMenu(ItemRegOpen, ItemRegExplorer, f);
    H.RememberedLayout().fileRegLucr = RegLucrFile();
  });
  QObject::connect(ItemRegOpen, &QAction::triggered, &FContext, [this] {
    if (!H.IsProcessBusy()) OpenRegLucrFile(ToolButtonMenuRegLucr);
  });
  QObject::connect(ItemRegExplorer, &QAction::triggered, &FContext, [this] {
    if (!H.IsProcessBusy()) ShowRegLucrFileInExplorer(ToolButtonMenuRegLucr);
  });
  QObject::connect(forget, &QAction::triggered, &FContext, [this] {
    if (H.IsProcessBusy()) return;
    SetRegLucrFileMenu(ItemRegOpen, ItemRegExplorer, QString());
    H.RememberedLayout().fileRegLucr.clear();
  });
  QObject::connect(save, &QAction::triggered, &FContext, [this] { SaveLucrInRegLucrClick(); });
  QObject::connect(useAtSave, &QAction::toggled, &FContext, [this](bool on) { H.RememberedLayout().useAtSaveLucr = on; });
  QObject::connect(exportXl, &QAction::triggered, &FContext, [this] { LucrExpToXLClick(); });
  return ToolButtonMenuRegLucr;
}

void TSCWinBatches::AddRegLucrTwins(QMenu* tableMenu) {
  if (!tableMenu || !ToolButtonMenuRegLucr || !ToolButtonMenuRegLucr->menu()) return;
  QMenu* sub = tableMenu->addMenu(SCText(9651, "Registru lucrări"));
  sub->setObjectName(QStringLiteral("MenuRegLucr"));
  for (QAction* one : ToolButtonMenuRegLucr->menu()->actions()) {
    if (one->isSeparator()) {
      sub->addSeparator();
      continue;
    }
    QString name = one->objectName();
    if (name.endsWith(u'1')) name.chop(1);
    QAction* two = sub->addAction(one->text());
    two->setObjectName(name + u'2');
    two->setCheckable(one->isCheckable());
    two->setChecked(one->isChecked());
    two->setEnabled(one->isEnabled());
    // The twin follows every change of its item: the captions that name
    // the associated file, the enabled state, the tick.
    QObject::connect(one, &QAction::changed, two, [one, two] {
      two->setText(one->text());
      two->setEnabled(one->isEnabled());
      two->setChecked(one->isChecked());
    });
    if (one->isCheckable())
      QObject::connect(two, &QAction::triggered, one, [one](bool on) { one->setChecked(on); });
    else
      QObject::connect(two, &QAction::triggered, one, [one] { one->trigger(); });
  }
}

void TSCWinBatches::PrepareRegLucrCommand() {
  HideHintsSC();
  TakeCellEditSC(H.Table());
  coordtables::CloseFindDialog();
}

bool TSCWinBatches::AlocaNrLucrClick() {
  if (H.IsProcessBusy()) return false;
  PrepareRegLucrCommand();
  // The work's texts go with the request: a register that could not hold
  // them hands out no number.
  H.Editor().TakePanelInfo();
  const TInfo& info = H.Editor().Document().WorkFile().Info();
  const QStringList work =
      GetTextDestinatar(14, H.Editor().GetFileLucrSC(H.Options().FisDwgEdit()->text()), info.LucrNr, info.LucrData,
                        info.SectNr, ObjSiruta().GetTeritAdmin(info.Siruta), info.Siruta,
                        H.ProgramOptions().OptRegLucr.RegLucrCols, H.Editor().Document().WorkFile().InfoSuplLucrPP(),
                        H.Editor().Document().WorkFile().GetPersAut());
  const QString nr = AllocRegLucrNumber(ToolButtonMenuRegLucr, H.ProgramOptions().OptRegLucr.RegLucrCols,
                                        H.ProgramOptions().OptRegLucr.NumeTab, &work);
  if (nr.isEmpty()) return false;
  H.Options().SetOptPanelOpen(true, false);
  H.Options().SetWorkNumber(nr);
  // The number the register gave goes into the panel, which no step of the
  // history keeps.
  H.Editor().MarkChangedWithoutStep();
  if (H.Options().NrLucrEdit()->isEnabled() && H.Options().NrLucrEdit()->isVisible()) {
    H.Options().NrLucrEdit()->setFocus();
    H.Options().NrLucrEdit()->selectAll();
  }
  H.ShowWindowHint(RegLucrAllocText(nr));
  return true;
}

int TSCWinBatches::SaveLucrInRegLucrClick() {
  if (H.IsProcessBusy() || H.Options().NrLucrEdit()->text().trimmed().isEmpty()) return 0;
  if (!CheckRegLucrFile(ToolButtonMenuRegLucr, true)) return 0;
  const int r =
      H.Editor().SaveInRegLucrSC(RegLucrFile(), H.ProgramOptions().OptRegLucr, H.Options().FisDwgEdit()->text(), true, true);
  if (r == 0) {
    // The register did not take the work: back to its number.
    QLineEdit* nr = H.Options().NrLucrEdit();
    H.Options().SetOptPanelOpen(true, false);
    H.Options().PanelArea()->ensureWidgetVisible(nr);
    nr->setFocus(Qt::OtherFocusReason);
    nr->selectAll();
  }
  return r;
}

bool TSCWinBatches::LucrExpToXLClick(const QString& saveAs) {
  if (H.IsProcessBusy()) return false;
  SetProgramFormat();
  PrepareRegLucrCommand();
  if (!documents::ReportSettings().ExcelInstalled) {
    ShowMsgVUD(3002);
    return false;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  H.Editor().TakePanelInfo();
  const TInfo& info = H.Editor().Document().WorkFile().Info();
  const QStringList texts =
      GetTextDestinatar(14, H.Editor().GetFileLucrSC(H.Options().FisDwgEdit()->text()), info.LucrNr, info.LucrData,
                        info.SectNr, ObjSiruta().GetTeritAdmin(info.Siruta), info.Siruta, H.ProgramOptions().OptRegLucr.RegLucrCols,
                        H.Editor().Document().WorkFile().InfoSuplLucrPP(), H.Editor().Document().WorkFile().GetPersAut());
  bool ok = false;
  {
    TExpRegLucrToXL ex(H.ProgramOptions().OptRegLucr.RegLucrCols, saveAs.isEmpty());
    ex.AddRow(texts);
    ok = saveAs.isEmpty() ? !ex.HasExcept() : ex.SaveAs(saveAs);
  }
  QApplication::restoreOverrideCursor();
  return ok;
}

}  // namespace plovit::cadastre::gui
