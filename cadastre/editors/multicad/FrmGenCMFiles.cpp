// The window's commands that bring rows in from exchange files and scanned
// deeds, talk to the works register and write one CPXML file per row: each
// is a thin frame over its headless routine, with its report written into
// the message window.
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QComboBox>
#include <cstdio>

#include "AskModeVUD.h"
#include "FisAncpiAll.h"
#include "FisUtil.h"
#include "FormBulk.h"
#include "FormCheckTabCM.h"
#include "FormReplaceStr.h"
#include "FormFilterDelActe.h"
#include "FormFilterVUD.h"
#include "FrmGenCMParts.h"
#include "GenCMPanelRead.h"
#include "CMButtonRow.h"
#include "GenCMEditorSteps.h"
#include "ProgressBarProc.h"
#include "GenCMAttach.h"
#include "GenCMBatch.h"
#include "GenCMChecks.h"
#include "GenCMFind.h"
#include "FrmFindReplace.h"
#include "GridCooFiles.h"
#include "GenCMRegister.h"
#include "GenCMRows.h"
#include "CadWindow.h"
#include "GenCMRules.h"
#include "StrList.h"
#include "FrmDlgCheckItem.h"
#include "GenCMScanRun.h"
#include "GenValueOptVUD.h"
#include "FctStr.h"
#include "FormPlace.h"
#include "HintWindows.h"
#include "Imobile.h"
#include "InfoSuplLucr.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "ProcessFlag.h"
#include "RegLucrMenu.h"
#include "WorkGridStore.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

namespace {

constexpr char kAttachFilterSection[] = "Filter AttachDeed CM";

QString FilesColCaption(int col) { return GetColCaptionLine(CMHeaderText(col)); }

// The selected data rows (top, bottom); all data rows without a selection.
std::pair<int, int> SelectedRows(const TXStringGrid* grid, const TWorkRowStore& rows) {
  const TGridRect s = grid->Selection();
  int top = s.Top, bottom = s.Bottom;
  if (top < rows.FixedRows() || bottom < top) {
    top = rows.FixedRows();
    bottom = rows.RowCount() - 1;
  }
  return {top, std::min(bottom, rows.RowCount() - 1)};
}

}  // namespace



void TCMFileCmds::BuildFilesMenu(QWidget* parent, QVBoxLayout* top) {
  // A row of its own below the table commands, so that neither row is cut
  // at the window's default width.
  auto* bar = new TCMButtonRow(parent);
  bar->setObjectName(QStringLiteral("ToolBarBtnGrid2"));
  top->addWidget(bar);
  const auto button = [&](const char* name, const QString& text, const QString& hint) {
    return AddTextToolButton(*bar, bar, name, text, hint);
  };
  QObject::connect(button("ToolButtonRowLoadFile", CMText(7380, "Din fişier"),
                 CMText(7381, "Preluaţi datele dintr-un fişier pentru rândul curent")),
          &QToolButton::clicked, &W.Owner(), [this] { ToolButtonRowLoadFileClick(); });
  QObject::connect(button("ToolButtonRowsLoadFiles", CMText(7382, "Din fişiere"), CMText(7383, "Încărcaţi imobile din fişiere ...")),
          &QToolButton::clicked, &W.Owner(), [this] { ToolButtonRowsLoadFilesClick(); });
  QObject::connect(button("ToolButtonAttachScanFiles", CMText(7384, "Acte scanate"),
                 CMText(7385, "Ataşaţi actele scanate folosind numele fişierelor")),
          &QToolButton::clicked, &W.Owner(), [this] { ToolButtonAttachScanFilesClick(); });
  QObject::connect(button("ToolButtonRowsSaveFilesCPxml", CMText(7386, "Fişiere CPxml"),
                 CMText(7387, "Salvaţi imobilele de pe rândurile selectate în fişiere CPxml")),
          &QToolButton::clicked, &W.Owner(), [this] { ToolButtonRowsSaveFilesCPxmlClick(); });
  bar->addSeparator();
  QObject::connect(button("ToolButtonDelDeed", CMText(7400, "Ştergere acte"), CMText(7401, "Ştergeţi un act din toate rândurile")),
          &QToolButton::clicked, &W.Owner(), [this] { BulkWindowCM(0); });
  QObject::connect(button("ToolButtonReplaceDeed", CMText(7402, "Înlocuire acte"),
                 CMText(7403, "Înlocuiţi datele actelor unor imobile în tot tabelul")),
          &QToolButton::clicked, &W.Owner(), [this] { BulkWindowCM(1); });
  QObject::connect(button("ToolButtonReplacePers", CMText(7404, "Înlocuire persoane"),
                 CMText(7405, "Înlocuiţi datele unor persoane în tot tabelul")),
          &QToolButton::clicked, &W.Owner(), [this] { BulkWindowCM(2); });
  QObject::connect(button("ToolButtonReplaceStr", CMText(7406, "Înlocuire străzi"),
                 CMText(7407, "Înlocuiţi numele străzilor în toate rândurile")),
          &QToolButton::clicked, &W.Owner(), [this] { BulkWindowCM(3); });
  bar->addSeparator();
  {
    auto* att = button("ToolButtonFisAtas", CMText(7410, "Fişiere ataşate"),
                       CMText(7411, "Fişierele cu actele ataşate"));
    att->setPopupMode(QToolButton::InstantPopup);
    auto* m = new QMenu(att);
    m->setObjectName(QStringLiteral("MenuFisAtas"));
    const auto add = [&](const char* name, const QString& text, auto slot) {
      QAction* a = m->addAction(text);
      a->setObjectName(QLatin1String(name));
      QObject::connect(a, &QAction::triggered, &W.Owner(), slot);
    };
    add("RapFisAtas", CMText(7412, "Raport fişiere ataşate"), [this] { RapFisAtasClick(); });
    add("CopyFisAtas", CMText(7413, "Copiaţi fişierele ataşate într-un director"), [this] { CopyMoveFisAtasClick(false); });
    add("MoveFisAtas", CMText(7414, "Mutaţi fişierele ataşate într-un director"), [this] { CopyMoveFisAtasClick(true); });
    add("DelFisAtas", CMText(7415, "Ştergeţi actele ataşate"), [this] { DelFisAtasClick(); });
    att->setMenu(m);
  }
  QObject::connect(button("ToolButtonFind", CMText(7408, "Căutaţi ..."), CMText(7409, "Căutaţi un text în tabel (Ctrl+F)")),
          &QToolButton::clicked, &W.Owner(), [this] { FindClick(); });
  QObject::connect(button("ToolButtonReplace", CMText(7416, "Înlocuiţi ..."), CMText(7417, "Înlocuiţi un text în tabel")),
          &QToolButton::clicked, &W.Owner(), [this] { ReplaceClick(); });
  bar->addSeparator();
  ToolButtonRegLucr = button("ToolButtonRegLucr", CMText(7388, "Registru lucrări"), CMText(7389, "Registru lucrări"));
  ToolButtonRegLucr->setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(ToolButtonRegLucr);
  menu->setObjectName(QStringLiteral("MenuRegLucr"));
  const auto item = [&](const char* name, const QString& text, auto slot) {
    QAction* a = menu->addAction(text);
    a->setObjectName(QLatin1String(name));
    QObject::connect(a, &QAction::triggered, &W.Owner(), slot);
    return a;
  };
  item("AlocaNrLucr", CMText(7390, "Alocaţi numere lucrări noi în registru"), [this] { AlocaNrLucrClick(); });
  item("CreateFisRegLucr", CMText(7391, "Creeaţi fişierul cu registrul de lucrări"),
       [this] { CreateFisRegLucrClick(); });
  item("AsocRegLucr", CMText(8840, "Asociaţi fişierul cu registrul de lucrări"), [this] { AsocRegLucrClick(); });
  FRegOpenItem = item("OpenFisRegLucrAsoc", CMText(7392, "Deschideţi fişierul asociat"),
                      [this] { OpenFisRegLucrAsocClick(); });
  FRegExplorerItem = item("ShowFisAsocInExplorer", CMText(7393, "Arată în dosar"),
                          [this] { ShowFisAsocInExplorerClick(); });
  item("DelAsocRegLucr", CMText(8841, "Ştergeţi asocierea cu fişierul asociat"), [this] { DelAsocRegLucrClick(); });
  item("SaveLucrInRegLucr", CMText(7394, "Salvaţi lucrări în registru"), [this] { SaveLucrInRegLucrClick(); });
  item("ExpRegLucrXL", CMText(7395, "Exportaţi în Excel registru lucrări"), [this] { ExpRegLucrXLClick(); });
  ToolButtonRegLucr->setMenu(menu);
  SetRegLucrFileMenu(FRegOpenItem, FRegExplorerItem, RegLucrFile());
}

TRowHost TCMFileCmds::BulkHostCM() {
  // The bulk changes know the sector table, whose column 13 holds the
  // registrations; here it holds the supplementary information, which they
  // must neither read as registrations nor rewrite.
  // Every write a step of the work's history (or of the group around it);
  // the table is then modified.
  QPointer<QWidget> self = &W.Owner();
  return WorkRowsHost([self, this]() -> TWorkRowStore* { return self ? &W.Rows() : nullptr; },
                      [this](int c, int r) {
                        W.Grid().SetCol(c);
                        W.Grid().SetRow(r);
                      },
                      {}, kBulkColRegs);
}

QWidget* TCMFileCmds::BulkWindowCM(int kind) {
  if (!W.CommandFrame()) return nullptr;
  // Nothing to change: the deeds' or the persons' column empty in every
  // row, or no work at all for the streets.
  if (kind == 3) {
    if (W.Editor().CountWorks() == 0) {
      ShowMsgVUD(30);
      return nullptr;
    }
  } else {
    const int col = kind == 2 ? wcPersoane : wcActe;
    bool any = false;
    for (int r = W.Rows().FixedRows(); r < W.Rows().RowCount() && !any; ++r) any = !W.Rows().Cell(col, r).isEmpty();
    if (!any) {
      ShowMsgVUD(155, FilesColCaption(col));
      return nullptr;
    }
  }
  // The persons' and deeds' windows pick scanned files against the
  // attachment bases: set them, the scanned-deeds folder checked.
  if (kind != 3) SetScanFoldersCM(W.Panel().PanelStateCM(), true);
  QWidget* w = nullptr;
  const auto host = [this] { return BulkHostCM(); };
  switch (kind) {
    case 0:
      if (TFormDelDeed* f = ShowFormDelDeed(&W.Grid())) f->TableHost = host, f->Reload(), w = f;
      break;
    case 1:
      if (TFormReplaceDeed* f = ShowFormReplaceDeed(&W.Grid(), W.Panel().JudText()))
        f->TableHost = host, f->Reload(), w = f;
      break;
    case 2:
      if (TFormReplacePers* f =
              ShowFormReplacePers(&W.Grid(), true, W.Panel().JudIndex(), W.Address().SelSiruta()))
        f->TableHost = host, f->Reload(), w = f;
      break;
    case 3:
      if (TFormReplaceStr* f =
              ShowFormReplaceStr(&W.Grid(), TStreetTable::MultipleCadastre, W.Address().SelSiruta(), false))
        f->TableHost = host, f->ReloadStrFromGrid(), w = f;
      break;
    default: break;
  }
  if (w) RegisterRowWindowCM(w);
  return w;
}

bool TFormGenCM::MakeCheckWindowCM() {
  const TOptCadMulti& opt = GenValueOptVUD.OptCadMulti;
  // The check window is one per process and outlives this editor: its
  // callbacks reach the editor only while it still exists.
  QPointer<TFormGenCM> self = this;
  FFormCheckTabCM = ShowFormCheckTabCM(
      opt.ExtAllNode, opt.SelFirstErr, opt.EvitSelImobErr, QStringLiteral("TFormGenCM"),
      [self] {
        if (self) self->OpenSelImobInNewWindowCM();
      },
      [self] {
        // The window was hidden: its panel goes with it.
        if (self) self->Docks->HideCheckWindowPanel();
      },
      [self] {
        if (self) self->SetOptPanelOpen(false, false);
      }, FStore, XStringGridParc, ToolButtonCheckDataCM, nullptr,
      nullptr, Docks->FDockPdf[kCMDockLeft], ProgressBarProcOper);
  if (!FFormCheckTabCM) return false;
  FFormCheckTabCM->OwnMainWindow = BusHandle();
  FFormCheckTabCM->ExchFile = FEditor->Files().exchFile;
  Docks->HookCheckWindowDocking();
  return true;
}

void TFormGenCM::OpenSelImobInNewWindowCM() {
  if (IsBusyCM()) return;
  ui::HideColorHint();
  TakePendingEditCM();
  FEditor->WriteLayout(CurrentLayout());
  ApplyCfgFileToReportsCM(BatchCfgFile());
  SetOptPanelOpen(false, false);
  // The CAD values of this process's start ("GCM", the CAD window, the font
  // folder, the drawing, the CAD kind and version); a "/CM" start has none.
  TCMStartInfo start;
  if (FCode == QStringLiteral("GCM")) {
    const QStringList args = QCoreApplication::arguments();
    start.cadWindow = args.value(2).trimmed().toLongLong();
    start.fontDir = args.value(3).trimmed();
    start.drawingFile = args.value(4).trimmed();
    start.cadKind = args.value(5).trimmed();
    start.cadVersion = args.value(6).trimmed();
  }
  if (start.cadWindow == 0) start.cadWindow = qint64(GetCadWnd());
  FEditor->OpenSelImobInNewWindow(start);  // a failure names itself
}

bool TFormGenCM::SaveSelectedClickCM() {
  if (IsBusyCM()) return false;
  ui::HideColorHint();
  TakePendingEditCM();
  TWorkRowStore& rows = FEditor->Rows();
  if (rows.IsEmpty()) {
    ShowMsgVUD(30);
    return false;
  }
  if (IsRowWindowOpenCM()) {
    ShowMsgVUD(269);
    return false;
  }
  const uint8_t dest = FAddress->SelDestTeren();
  const TCMRowChoice values = CMRowChoiceValues(rows, dest == 1 || dest == 2);
  TStringList items;
  items.Add(CMText(9070, "Imobilele cu geometrie"), 0);
  items.Add(CMText(9071, "Imobilele fără geometrie"), 0);
  // The address items after their heading, in the order streets, tarlas, parcels.
  const bool anyValue = !values.streets.isEmpty() || !values.tarlas.isEmpty() || !values.parcels.isEmpty();
  if (anyValue) items.Add(CMText(9072, "Identificatori adresă"), 0);
  for (const QString& v : values.streets) items.Add(CMText(9073, "Imobilele de pe strada %1").arg(v), 0);
  for (const QString& v : values.tarlas) items.Add(CMText(9074, "Imobilele din tarlaua %1").arg(v), 0);
  for (const QString& v : values.parcels) items.Add(CMText(9075, "Imobilele din parcela %1").arg(v), 0);
  bool ok = false;
  if (SelectItemsDialog) {
    ok = SelectItemsDialog(items);
  } else {
    // What is chosen named in the caption, the two geometry choices as
    // tickable as the address ones, the accept button saving.
    ok = ui::DlgCheckKindsToSave(this, font().family(), CMText(9077, "tipurile de imobile ce doriţi a fi salvate"),
                                 CMText(8507, "&Salvaţi"), items);
  }
  if (!ok) return false;
  const auto ticked = [&](int i) { return i < items.Count() && items.Objects(i) == 1; };
  TCMRowChoice choice;
  choice.withGeometry = ticked(0);
  choice.withoutGeometry = ticked(1);
  int i = anyValue ? 3 : 2;
  for (const QStringList* from : {&values.streets, &values.tarlas, &values.parcels}) {
    QStringList& to = from == &values.streets ? choice.streets : from == &values.tarlas ? choice.tarlas : choice.parcels;
    for (const QString& v : *from)
      if (ticked(i++)) to << v;
  }
  if (!choice.withGeometry && !choice.withoutGeometry && choice.streets.isEmpty() && choice.tarlas.isEmpty() &&
      choice.parcels.isEmpty())
    return false;
  const int marked = FEditor->MarkRows(choice);
  XStringGridParc->viewport()->update();
  if (marked == 0) {
    ShowMsgVUD(292);
    return false;
  }
  ui::ShowColorHint(XStringGridParc,
                    CMText(9078, "Număr imobile identificate: %1 din %2").arg(marked).arg(rows.RowCount() - rows.FixedRows()), 1500,
                    true, true, 0);
  const QString file = FEditor->ChooseSaveFile ? FEditor->ChooseSaveFile(FEditor->CMInitialDir, QString()) : QString();
  if (file.isEmpty()) return false;
  // The save tells the user itself why it failed.
  return FEditor->SaveSelected(choice, file);
}

bool TFormGenCM::OpenCheckWindowCM() {
  if (!FFormCheckTabCM) {
    const int tag = FLayout.dockingIndexChk >= 0 && FLayout.dockingIndexChk <= 2 ? FLayout.dockingIndexChk : 2;
    if (!MakeCheckWindowCM()) return false;
    if (FLayout.winIsDockedChk) Docks->DockCheckWindow(tag);
  }
  FFormCheckTabCM->show();
  FFormCheckTabCM->ClearAllMsg();
  return true;
}

void TFormGenCM::ShowReportCM(const TCMReport& report) {
  if (!FFormCheckTabCM && !OpenCheckWindowCM()) return;
  // Lines of a deeper tree name the line they hang under by its index.
  QList<QTreeWidgetItem*> items;
  for (const TCMReportLine& l : report) {
    QTreeWidgetItem* under = l.parent >= 0 && l.parent < items.size() ? items[l.parent] : nullptr;
    if (under || l.row >= 0 || !l.marked.isEmpty())
      items << FFormCheckTabCM->AddLineTextMsg(l.text, l.child || under, l.expand, under, l.col, std::max(l.row, 0),
                                               l.idChkSum, l.otherRow > 0, l.otherRow, l.marked,
                                               !l.marked.isEmpty());
    else
      items << FFormCheckTabCM->AddLineTextMsg(l.text, l.child, l.expand, l.bold);
  }
}

bool TCMFileCmds::FindAllInGrid(const QString& text, bool asciiFold, bool matchCase, bool inSelection) {
  if (W.IsBusyCM()) return false;
  ui::HideColorHint();
  W.SetOptPanelOpen(false, false);
  if (!W.OpenCheckWindowCM()) return false;
  int count = 0;
  TGridCoordArray cells;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool found =
      W.Grid().FindTextInAllCeels(text, asciiFold, matchCase, inSelection, false, count, cells);
  QList<TCMFindHit> hits;
  // The area columns show their formatted text; the hits are marked in what is shown.
  for (const TGridCoord& c : cells)
    hits.append({c.X, c.Y,
                 c.X == wcSupMas || c.X == wcSupActe ? W.Grid().GetFormatedCells(c.X, c.Y)
                                                     : W.Rows().Cell(c.X, c.Y)});
  W.ShowReportCM(CMFindReport(text, hits, asciiFold, matchCase));
  QApplication::restoreOverrideCursor();
  return found;
}

void TCMFileCmds::FindClick() {
  if (!W.CommandFrame()) return;
  coordtables::ShowGridFindDialog(&W.Grid(), true,
                     [this](const QString& text, bool ascii, bool matchCase, bool inSel, bool& found) {
                       found = FindAllInGrid(text, ascii, matchCase, inSel);
                     });
}

bool TCMFileCmds::AttachedFrameCM() {
  if (!W.CommandFrame()) return false;
  W.ReleaseColDescLock();
  if (W.Editor().CountWorks() == 0) {
    ShowMsgVUD(30);
    return false;
  }
  const TCMPanel p = W.Panel().PanelStateCM();
  if (!p.CaleActe.trimmed().isEmpty() && GetCaleActeVerifCM(p, false).isEmpty()) {
    ShowMsgVUD(162, GetCaleActeCM(p));
    return false;
  }
  return W.OpenCheckWindowCM();
}

void TCMFileCmds::RapFisAtasClick() {
  if (!AttachedFrameCM()) return;
  const TCMScanFolders f = SetScanFoldersCM(W.Panel().PanelStateCM(), true);
  W.RestartElapsed();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  TCMAttachedCounts n;
  W.ShowReportCM(CMAttachedReport(W.Rows(), f.First, f.Second, W.ElapsedMs(), W.WorkFileProgressCM(), &n));
  // The totals beside the table as well, centred together.
  ui::ShowColorHint(&W.Grid(),
                    MsgBlock2(QStringLiteral("Număr fişiere cu acte ataşate: %1").arg(n.Files),
                              QStringLiteral("Număr fişiere existente: %1 din %2").arg(n.Existing).arg(n.Files), QString(),
                              QString()),
                    0, true, false, 0);
  QApplication::restoreOverrideCursor();
}

void TCMFileCmds::CopyMoveFisAtasClick(bool move) {
  if (!AttachedFrameCM()) return;
  const TCMScanFolders f = SetScanFoldersCM(W.Panel().PanelStateCM(), true);
  const int total = int(CMCollectAttached(W.Rows(), W.Rows().FixedRows(), W.Rows().RowCount() - 1,
                                          {wcPersoane, wcActe, 13}, f.First, f.Second)
                            .size());
  if (total == 0) {
    ShowMsgVUD(1852);
    return;
  }
  const TGridRect sel = W.Grid().Selection();
  QList<int> cols;
  for (int c : {int(wcPersoane), int(wcActe), 13})
    if (c >= sel.Left && c <= sel.Right) cols << c;
  if (cols.isEmpty()) {
    ShowMsgVUD(1851);
    return;
  }
  const QString dir = W.ChooseFolderCM(
      move ? CMText(8260, "Selectaţi directorul unde vor fi mutate fişierele ataşate")
           : CMText(8259, "Selectaţi directorul unde vor fi copiate fişierele ataşate"),
      FLastDirCopyMove.isEmpty() ? QFileInfo(W.Editor().CurFileCM()).absolutePath() : FLastDirCopyMove);
  if (dir.isEmpty() || !QFileInfo(dir).isDir()) return;
  FLastDirCopyMove = dir;
  const QString target = QDir(dir).absolutePath() + u'/';
  const QList<TCMAttachedFile> chosen = CMCollectAttached(W.Rows(), sel.Top, sel.Bottom, cols, f.First, f.Second);
  QStringList sources;
  for (const TCMAttachedFile& a : chosen) sources << a.file;
  TCMReport rep;
  CMReportAdd(rep, move ? QStringLiteral("MUTĂ  FIŞIERE") : QStringLiteral("COPIAZĂ  FIŞIERE"), false, true);
  CMReportAdd(rep, QStringLiteral("     Calea selectată: ") + CMQuoted(target));
  // Every attached file of the table moved: the scans folder may follow
  // them (Cancel ends the command).
  bool changeActe = false;
  if (move && sources.size() == total) {
    const int a = AskQuestionVUD(345, QString(), QString(), QString(), QString(), true);
    if (a == mrCancel) return;
    changeActe = a == mrYes;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const TCMCopyMoveResult res = CopyMoveAttachedFiles(sources, target, move, W.WorkFileProgressCM());
  if (move && !res.targets.isEmpty()) {
    // The references and the scans folder change as one step; every
    // reference of a moved file follows it, in the selection or not (one
    // outside would name a file that is gone).
    W.Rows().BeginUndoStep();
    RetargetAttachedFilesCM(W.Rows(), W.Rows().FixedRows(), W.Rows().RowCount() - 1, res.targets, f.First, f.Second,
                            changeActe ? target : f.First);
    if (changeActe) W.Panel().SetScanFolderCM(target);
    W.Rows().EndUndoStep();
  }
  QApplication::restoreOverrideCursor();
  for (const QString& failed : res.failed) CMReportAdd(rep, QStringLiteral("- nu a putut fi scris: ") + failed, true);
  const QString selected = QStringLiteral("Număr fişiere selectate: %1 din %2").arg(sources.size()).arg(total);
  const QString existing = QStringLiteral("Număr fişiere existente: %1 din %2").arg(res.existing).arg(sources.size());
  const QString handled =
      (move ? QStringLiteral("Număr fişiere mutate: %1") : QStringLiteral("Număr fişiere copiate: %1")).arg(res.handled);
  CMReportTotals(rep, {selected, existing, handled}, 0);
  W.ShowReportCM(rep);
  // The three counts beside the table as well, centred together.
  ui::ShowColorHint(&W.Grid(), MsgBlock3(selected, existing, handled, QString(), QString(), QString()), 0, true, false, 0);
  if (GenValueOptVUD.OpenDirSaved && res.handled > 0)
    QTimer::singleShot(3000, &W.Owner(), [this, target] { W.OpenFolderCM(target); });
}

void TCMFileCmds::DelFisAtasClick() {
  if (!AttachedFrameCM()) return;
  const TCMScanFolders f = SetScanFoldersCM(W.Panel().PanelStateCM(), true);
  if (CMCollectAttached(W.Rows(), W.Rows().FixedRows(), W.Rows().RowCount() - 1, {wcPersoane, wcActe, 13}, f.First,
                        f.Second)
          .isEmpty()) {
    ShowMsgVUD(1852);
    return;
  }
  if (!DelActeFilterDialog(FFilterDelActe)) return;
  const TCMDelAttached d = DeleteAttachedRefsCM(W.Rows(), FFilterDelActe, W.WorkFileProgressCM());
  TCMReport rep;
  CMReportAdd(rep, QStringLiteral("ŞTERGERE ACTE ATAŞATE"), false, true);
  CMReportAdd(rep, QStringLiteral("     Număr imobile identificate: %1").arg(d.Imobile));
  CMReportAdd(rep, QStringLiteral("     Număr acte ataşate şterse: %1").arg(d.Deleted));
  CMReportAdd(rep, QString());
  W.ShowReportCM(rep);
}

int TCMFileCmds::ReplaceAllCMClick(const QString& text, const QString& with, bool matchCase, bool inSelection) {
  if (W.IsBusyCM()) return 0;
  TGridRect r{W.Rows().FixedCols(), W.Rows().FixedRows(), W.Rows().ColCount() - 1, W.Rows().RowCount() - 1};
  if (inSelection) r = W.Grid().Selection();
  const int n = ReplaceAllCM(W.Rows(), text, with, matchCase, r.Left, r.Top, r.Right, r.Bottom);
  if (n > 0) {
    W.UpdateNrTotLucr();
    W.UpdateCommandStates();
  }
  return n;
}

void TCMFileCmds::ReplaceClick() {
  if (!W.CommandFrame()) return;
  ClearAllMsgCM();
  coordtables::ShowGridReplaceDialog(&W.Grid());
  // The replacements go into the work's history, one step each.
  if (ui::TFormFindReplace* d = ui::FindReplaceDialog()) {
    QPointer<QWidget> self = &W.Owner();
    d->ReplaceAllEvent = [self, this](const QString& text, const QString& with, bool matchCase, bool inSel) {
      if (self) ReplaceAllCMClick(text, with, matchCase, inSel);
    };
    d->ReplaceEvent = [self, this](const QString& text, const QString& with, bool matchCase, bool) {
      if (!self) return;
      const int c = W.Grid().Col(), r = W.Grid().Row();
      ReplaceAllCM(W.Rows(), text, with, matchCase, c, r, c, r);
    };
  }
}

void TCMFileCmds::ToolButtonRowLoadFileClick() {
  if (!W.CommandFrame()) return;
  const int row = W.Grid().Row();
  if (!W.Editor().IsDataRow(row)) return;
  // The cells the file writes are shown selected while it is chosen, the
  // current cell on the first of them.
  W.Grid().SetSelectionFrom(kColInfoSuplCM, row, wcIdTeren, row);
  const QStringList chosen = OpenFilesDialog(CMText(7396, "Alegeţi fişierul cu formatul ANCPI"),
                                             CMNearestExistingDir(FLastAncpiDir, W.LastDirCPxmlCM()),
                                             QStringLiteral("CP, CPxml, CGxml (*.cp *.cpxml *.cgxml *.CP *.CPxml *.CGxml)"));
  if (chosen.isEmpty()) return;
  const QString file = chosen.first();
  FLastAncpiDir = QFileInfo(file).absolutePath();
  TImobile im;
  TInfoSuplLucr info;
  if (!LoadImobileFromFileCM(file, &im, &info) || im.Count() == 0) return;
  info.SetDataLucrFromFile(file);
  if (info.NrLucr.trimmed().isEmpty()) {
    TInfo panel = W.Editor().Document().WorkFile().Info();
    W.Panel().PanelToInfo(panel);
    info.NrLucr = CMNrLucrFromFileName(file, im, info, panel.PersAut, W.Editor().Files().optFile);
  }
  TWorkRowStore& rows = W.Rows();
  if (!rows.Cell(wcImobil, row).isEmpty() || !rows.Cell(wcPersoane, row).isEmpty() ||
      !rows.Cell(wcActe, row).isEmpty()) {
    // Silenced in the documentation options file, with the other hidden messages.
    TIniFis ini(W.Editor().Files().optFile, false);
    if (ini.ReadBool(QStringLiteral("ShowMsg"), QStringLiteral("ShowMsgWriDateTabCM"), true)) {
      bool silence = false;
      const int a = MsgSink().ShowMsgCont(true, true, GetAttentionVUD(907), false, silence);
      if (a != mrYes) return;
      if (silence) {
        ini.WriteBool(QStringLiteral("ShowMsg"), QStringLiteral("ShowMsgWriDateTabCM"), false);
        ini.UpdateFile();
      }
    }
  }
  if (!W.OpenCheckWindowCM()) return;
  TCMReport rep;
  CMReportAdd(rep, QStringLiteral("PRELUARE IMOBIL DIN FIŞIER"), false, true);
  CMReportAdd(rep, QString());
  bool invalid = false;
  const bool lock = W.ColDescLocked();
  const int oldSiruta = W.Address().SelSiruta(), oldDest = W.Address().SelDestTeren();
  {
    TCMUndoStep step(rows);
    SetRowFromFileCM(rows, row, im, info, file, lock, true, &rep, &invalid, nullptr, true,
                     W.Editor().Document().WorkFile().Info().OperType);
    // A work without a unit takes the unit of the file's first property;
    // the same undo step gives the old place back.
    const int32_t siruta = im.Count() > 0 ? im.GetImobil(0)->FAddress.Siruta() : 0;
    if (!lock && oldSiruta <= 0 && siruta > 0) {
      W.ChangeWorkPlaceCM(siruta, im.GetImobil(0)->FAddress.DestTerenType(), oldSiruta, oldDest);
    }
  }
  W.ShowReportCM(rep);
  if (invalid) {
    ShowWarningVUD(510, FilesColCaption(wcImobil));
    // The description's cell, where the faults are mended, with the focus
    // (and the pointer, while the options move it).
    W.Grid().setFocus(Qt::OtherFocusReason);
    W.Grid().SetCol(wcImobil);
    W.Grid().SetRow(row);
    W.Grid().SetSelection({wcImobil, row, wcImobil, row});
    if (GenValueOptVUD.MutaMouse)
      QCursor::setPos(W.Grid().viewport()->mapToGlobal(W.Grid().CellRect(wcImobil, row).center()));
  }
  W.UpdateCommandStates();
}

void TCMFileCmds::ToolButtonRowsLoadFilesClick() {
  if (!W.CommandFrame()) return;
  if (W.Grid().RowCount() > W.Grid().FixedRows())
    W.Grid().SetSelection(
        {wcIdTeren, W.Grid().FixedRows(), kColInfoSuplCM, W.Grid().RowCount() - 1});
  const QStringList files = OpenFilesDialog(CMText(7397, "Alegeţi unul sau mai multe fişiere cu formatul ANCPI"),
                                            CMNearestExistingDir(FLastAncpiDir, W.LastDirCPxmlCM()),
                                            QStringLiteral("CP, CPxml, CGxml (*.cp *.cpxml *.cgxml *.CP *.CPxml *.CGxml)"));
  if (files.isEmpty()) return;
  FLastAncpiDir = QFileInfo(files.last()).absolutePath();
  LoadRowsFromFilesCM(files, int(files.size()));
}

void TCMFileCmds::LoadRowsFromFilesCM(const QStringList& files, int taken) {
  if (files.isEmpty()) return;
  int mode = 0;
  if (taken > 1 || W.Editor().CountWorks() > 0) mode = LoadModeDialog(W.ColDescLocked());
  if (mode < 0 || mode > 2) return;
  if (!W.OpenCheckWindowCM()) return;
  W.RestartElapsed();
  TCMFilesRunIn in;
  in.elapsedMs = [this] { return W.ElapsedMs(); };
  in.workSiruta = W.Address().SelSiruta();
  TInfo panel = W.Editor().Document().WorkFile().Info();
  W.Panel().PanelToInfo(panel);
  in.workOperType = panel.OperType;
  const TPersAut aut = panel.PersAut;
  in.aut = &aut;
  in.optFile = W.Editor().Files().optFile;
  // A process of the message window: its Stop, or Escape, ends the run
  // before its next file.
  BeginProcessCM(nullptr, 0);
  // One operation a file.
  W.ClearProgressStages();
  W.ProgressStartCM(int(files.size()));
  in.poll = [this] {
    W.ProgressStepCM(1);
    QApplication::processEvents();
    return ProcessRunning.load();
  };
  in.restartProgress = [this](int count) {
    W.ProgressBarCM()->GoToFinalProces();
    W.ProgressStartCM(count);
  };
  const int oldSiruta = W.Address().SelSiruta(), oldDest = W.Address().SelDestTeren();
  in.workDest = uint8_t(oldDest >= 0 && oldDest <= 2 ? oldDest : 255);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The rows and the place of the works undo together.
  W.Rows().BeginUndoStep();
  const TCMFilesRun run = mode == 0 ? AddImobFromFiles(W.Editor(), files, in)
                                    : UpdateImobFromFiles(W.Editor(), files, mode == 1,
                                                            W.ColDescLocked(), in);
  // The work takes the unit of the first file when it had none, and the
  // destination the rows' addresses give.
  const int newSiruta = oldSiruta > 0 ? oldSiruta : run.FirstSiruta;
  const int newDest = run.DestKind <= 2 ? run.DestKind : oldDest;
  if (newSiruta > 0 && (newSiruta != oldSiruta || newDest != oldDest)) {
    W.ChangeWorkPlaceCM(newSiruta, newDest, oldSiruta, oldDest);
  }
  W.Rows().EndUndoStep();
  W.ProgressEndCM();
  EndProcessCM(nullptr, 0);
  QApplication::restoreOverrideCursor();
  W.ShowReportCM(run.Report);
  if (run.Added + run.Modified > 0) {
    W.UpdateNrTotLucr();
    W.UpdateCommandStates();
  }
  // Warning 512 (errors), else 513 (warnings) while the options file does
  // not silence them; the box silences both.
  if (run.Invalid || run.Warned) {
    TIniFis ini(W.Editor().Files().optFile, false);
    if (ini.ReadBool(QStringLiteral("ShowMsg"), QStringLiteral("ShowMsgAtentAtAddImob"), true)) {
      bool silence = false;
      MsgSink().ShowMsgCont(true, true, GetWarningVUD(run.Invalid ? 512 : 513), false, silence);
      if (silence) {
        ini.WriteBool(QStringLiteral("ShowMsg"), QStringLiteral("ShowMsgAtentAtAddImob"), false);
        ini.UpdateFile();
      }
    }
  }
  // Rows taken: the user, who may have turned to another program while the
  // files were read, is called back.
  if (!run.Stopped && run.Added + run.Identified > 0) ui::BringAppToFront(false);
}

void TCMFileCmds::ToolButtonAttachScanFilesClick() {
  if (!W.CommandFrame()) return;
  const TCMScanFolders folders = SetScanFoldersCM(W.Panel().PanelStateCM(), true);
  const QString dir = QFileInfo(folders.First).isDir() ? folders.First
                      : QFileInfo(folders.Second).isDir() ? folders.Second
                                                          : CMNearestExistingDir(FLastAncpiDir, W.LastDirCPxmlCM());
  const QStringList files =
      OpenFilesDialog(CMText(7398, "Alegeţi unul sau mai multe fişiere cu actele scanate"), dir,
                      QStringLiteral("PDF, BMP, TIF, JPG (*.pdf *.bmp *.tif *.tiff *.jpg *.jpeg *.PDF *.BMP *.TIF *.TIFF *.JPG *.JPEG)"));
  if (files.isEmpty()) return;
  AttachScanFilesCM(files, false);
}

void TCMFileCmds::AttachScanFilesCM(const QStringList& files, bool afterReport) {
  const TCMScanFolders folders = SetScanFoldersCM(W.Panel().PanelStateCM(), true);
  TCMScanRunIn in;
  in.caleActeCaption = W.Panel().ScanFolderCaption();
  in.filter.ReadFromIniFile(W.Editor().Files().optFile, QLatin1String(kAttachFilterSection));
  if (!AttachFilterDialog(in.filter)) return;
  in.caleActe = folders.First;
  in.caleLucr = folders.Second;
  // After another report the window keeps it (opening the window clears it).
  if (!(afterReport && W.CheckWindow()) && !W.OpenCheckWindowCM()) return;
  W.RestartElapsed();
  in.elapsedMs = [this] { return W.ElapsedMs(); };
  ProcessRunning = true;
  // One operation a data row.
  W.ClearProgressStages();
  W.ProgressStartCM(W.Rows().RowCount() - W.Rows().FixedRows());
  in.poll = [this] {
    W.ProgressStepCM(1);
    QApplication::processEvents();
    return ProcessRunning.load();
  };
  in.goCell = [this](int col, int row) {
    W.Grid().SetCol(col);
    W.Grid().SetRow(row);
  };
  const TCMScanRun run = AttachScanFilesToRows(W.Rows(), files, in);
  W.ProgressEndCM();
  ProcessRunning = false;
  // Below the report of the files' rows, an empty line apart.
  if (afterReport && !run.Report.isEmpty()) {
    TCMReport gap;
    CMReportAdd(gap, QString());
    W.ShowReportCM(gap);
  }
  W.ShowReportCM(run.Report);
  W.UpdateCommandStates();
}

namespace {
TCMRegIn RegInputs(const TInfo& info, const QString& fileCM, const QString& optFile, double date);
}  // namespace

void TCMFileCmds::AlocaNrLucrClick() {
  if (!W.CommandFrame()) return;
  if (!CheckRegLucrFile(ToolButtonRegLucr, true)) return;
  // A selection over the work-number column is reduced to it.
  if (const TGridRect t = W.Grid().Selection(); t.Left <= wcIdTeren && wcIdTeren <= t.Right)
    W.Grid().ReduceSelectionToCol(wcIdTeren);
  const TGridRect s = W.Grid().Selection();
  if (s.Left != wcIdTeren || s.Right != wcIdTeren) {
    ShowMsgVUD(185, FilesColCaption(wcIdTeren));
    return;
  }
  bool filled = false;
  for (int r = s.Top; r <= s.Bottom && !filled; ++r) filled = !W.Rows().Cell(wcIdTeren, r).isEmpty();
  if (filled && AskQuestionVUD(382) != mrYes) return;
  TInfo info = W.Editor().Document().WorkFile().Info();
  W.Panel().PanelToInfo(info);
  const TCMRegIn in =
      RegInputs(info, W.Editor().CurFileCM(), W.Editor().Files().optFile, CMDateSerial(W.Panel().WorkDate()));
  QApplication::setOverrideCursor(Qt::WaitCursor);
  AllocRegNumbersCM(W.Rows(), s.Top, s.Bottom, RegLucrFile(), GenValueOptVUD.OptRegLucr.RegLucrCols,
                    GenValueOptVUD.OptRegLucr.NumeTab, u';', &in);
  QApplication::restoreOverrideCursor();
}

namespace {

TCMRegIn RegInputs(const TInfo& info, const QString& fileCM, const QString& optFile, double date) {
  TCMRegIn in;
  in.regFile = RegLucrFile();
  in.reg = GenValueOptVUD.OptRegLucr;
  in.aut = info.PersAut;
  in.dataLucr = date;
  in.fileCM = fileCM;
  in.optFile = optFile;
  in.doc = CMDocOpts(GenValueOptVUD);
  return in;
}

}  // namespace

void TCMFileCmds::CreateFisRegLucrClick() {
  if (!W.CommandFrame()) return;
  QString nr = W.Panel().WorkNr();
  if (CreateRegLucrFile(&W.Owner(), FRegOpenItem, FRegExplorerItem, nr, GenValueOptVUD.OptRegLucr.RegLucrCols,
                        GenValueOptVUD.OptRegLucr.NumeTab, u';'))
    W.Panel().SetWorkNr(nr);
}

void TCMFileCmds::AsocRegLucrClick() {
  if (!W.CommandFrame()) return;
  // The associated file by its name, in its folder or the nearest one that
  // exists; else the work file's folder.
  const QString proposal = ProposedFileOrDir(
      RegLucrFile(), !W.Editor().CurFileCM().isEmpty() ? QFileInfo(W.Editor().CurFileCM()).absolutePath() : QString());
  const QString f = RegLucrAssocDialog
                        ? RegLucrAssocDialog(proposal)
                        : QFileDialog::getOpenFileName(&W.Owner(), CMText(8840, "Asociaţi fişierul cu registrul de lucrări"),
                                                       proposal,
                                                       QStringLiteral("(*.csv *.xlsx *.sqlite *.accdb *.mdb *.xls)"));
  if (f.isEmpty()) return;
  SetRegLucrFileMenu(FRegOpenItem, FRegExplorerItem, f);
}

void TCMFileCmds::SetRegLucrFileCM(const QString& file) { SetRegLucrFileMenu(FRegOpenItem, FRegExplorerItem, file); }

void TCMFileCmds::OpenFisRegLucrAsocClick() { OpenRegLucrFile(ToolButtonRegLucr); }

void TCMFileCmds::ShowFisAsocInExplorerClick() { ShowRegLucrFileInExplorer(ToolButtonRegLucr); }

void TCMFileCmds::DelAsocRegLucrClick() { SetRegLucrFileMenu(FRegOpenItem, FRegExplorerItem, QString()); }

void TCMFileCmds::SaveLucrInRegLucrClick() {
  if (!W.CommandFrame()) return;
  W.ReleaseColDescLock();
  if (W.IsRowWindowOpenCM()) {
    ShowMsgVUD(269);
    return;
  }
  W.Editor().NormalizeCols(true);
  if (!CheckRegLucrFile(ToolButtonRegLucr, true)) return;
  if (!W.OpenCheckWindowCM()) return;
  TInfo info = W.Editor().Document().WorkFile().Info();
  W.Panel().PanelToInfo(info);
  const auto [top, bottom] = SelectedRows(&W.Grid(), W.Rows());
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const TCMReport rep =
      SaveRowsInRegLucrCM(W.Rows(), top, bottom,
                          RegInputs(info, W.Editor().CurFileCM(), W.Editor().Files().optFile,
                                    CMDateSerial(W.Panel().WorkDate())));
  QApplication::restoreOverrideCursor();
  W.ShowReportCM(rep);
}

void TCMFileCmds::ExpRegLucrXLClick() {
  if (!W.CommandFrame()) return;
  if (W.IsRowWindowOpenCM()) {
    ShowMsgVUD(269);
    return;
  }
  W.Editor().NormalizeCols(true);
  TInfo info = W.Editor().Document().WorkFile().Info();
  W.Panel().PanelToInfo(info);
  const auto [top, bottom] = SelectedRows(&W.Grid(), W.Rows());
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ExportRowsRegLucrXLCM(W.Rows(), top, bottom,
                        RegInputs(info, W.Editor().CurFileCM(), W.Editor().Files().optFile,
                                  CMDateSerial(W.Panel().WorkDate())));
  QApplication::restoreOverrideCursor();
}

void TCMFileCmds::ToolButtonRowsSaveFilesCPxmlClick() {
  if (W.IsBusyCM() || !W.CommandFrame()) return;
  W.ReleaseColDescLock();
  if (W.Editor().CountWorks() == 0) {
    ShowMsgVUD(30);
    return;
  }
  const TGridRect sel = W.Grid().Selection();
  if (sel.Top < W.Rows().FixedRows() || sel.Bottom < sel.Top) {
    ShowMsgVUD(184, QStringLiteral("cpxml"));
    return;
  }
  const int top = sel.Top, bottom = std::min(sel.Bottom, W.Rows().RowCount() - 1);
  if (!GenValueOptVUD.VerDateExporXml) {
    W.ClearProgressStages();
    if (W.OpenCheckWindowCM()) SaveSelRowsToCPxmlCM(top, bottom);
    return;
  }
  // The selected rows are checked first (duplicate outlines, whole work
  // numbers; no address or folder checks, land parcels may be missing);
  // the files are written only after a whole run without errors.
  TCMDocsCheck c;
  c.CheckDupEnt = c.CheckNrLucr = c.CheckNrLucrInt = true;
  TCMFault fault;
  if (!CheckBeforeDocsCM(W.Editor().Document().WorkFile(), W.Panel().PanelStateCM(), c, W.IsRowWindowOpenCM(), &fault)) {
    if (fault.Col >= 0 && fault.Row >= 0) {
      W.Grid().SetCol(fault.Col);
      W.Grid().SetRow(fault.Row);
    }
    return;
  }
  if (!W.OpenCheckWindowCM()) return;
  W.ClearBatchReportCM();
  W.BatchReportLineCM(CMText(8261, "Verificare imobile selectate ..."), true);
  W.RestartElapsed();
  W.ClearProgressStages();
  W.ProgressStartCM(bottom - top + 1 + 3);
  W.ProgressBarCM()->Circular(true, false);
  const TOptCadMulti& opt = GenValueOptVUD.OptCadMulti;
  W.CheckWindow()->CheckCM(W.Address().SelSiruta(), W.Address().SelSirsup(), opt.PriorityChk,
                           uint8_t(std::max<int>(0, W.Address().SelDestTeren())), opt.OrdMsgErrTip, top, bottom);
  auto* poll = new QTimer(&W.Owner());
  poll->setInterval(100);
  QObject::connect(poll, &QTimer::timeout, &W.Owner(), [this, poll, top, bottom] {
    if (W.CheckWindow() && W.CheckWindow()->IsCheckStarted()) return;
    poll->stop();
    poll->deleteLater();
    W.ProgressEndCM();
    if (!W.CheckWindow()) return;
    cm::TCheckGridCM& ch = W.CheckWindow()->Checker();
    if (!ch.AllDone() || !ch.IsValid()) {
      if (ch.AllDone()) ShowMsgVUD(2641, QStringLiteral("cpxml"));
      W.CheckWindow()->LabelContor()->setText(QStringLiteral("(%1)").arg(ch.CountMsg()));
      QApplication::beep();
      return;
    }
    W.CheckWindow()->ClearAllMsg();
    ProcessRunning = false;
    W.ClearBatchReportCM();
    W.BatchReportLineCM(CMElapsedText(W.ElapsedMs(), CMText(6816, "Timp scurs: ")));
    W.BatchReportLineCM(QString());
    SaveSelRowsToCPxmlCM(top, bottom);
  });
  poll->start();
}

QString TFormGenCM::ChooseFolderCM(const QString& title, const QString& dir) {
  FFolderDialogTitle = title;
  const QString chosen = ChooseFolderDialog(dir);
  FFolderDialogTitle.clear();
  return chosen;
}

void TCMFileCmds::SaveSelRowsToCPxmlCM(int top, int bottom) {
  const QString start = QFileInfo(W.LastDirCPxmlCM()).isDir() ? W.LastDirCPxmlCM() : QString();
  const QString folder =
      W.ChooseFolderCM(CMText(8258, "Selectaţi directorul unde vor fi salvate fişierele CPxml"), start);
  if (folder.isEmpty()) return;
  W.SetLastDirCPxmlCM(DirWithSlash(folder));
  TInfo info = W.Editor().Document().WorkFile().Info();
  W.Panel().PanelToInfo(info);
  W.RestartElapsed();
  // The check button busy, Stop of the message window ending the run.
  BeginProcessCM(nullptr, 0);
  // One operation a row of the selection.
  W.ProgressStartCM(std::min(bottom, W.Rows().RowCount() - 1) - std::max(top, W.Rows().FixedRows()) + 1);
  const TCMCPxmlEach each = SaveRowsEachToCPxmlCM(
      W.Rows(), top, bottom, info.PersAut, CMDateSerial(W.Panel().WorkDate()), folder,
      [this](int) {
        W.ProgressStepCM(1);
        QApplication::processEvents();
        return ProcessRunning.load();
      },
      W.Editor().Files().optFile);
  W.ProgressEndCM();
  EndProcessCM(nullptr, 0);
  for (const QString& f : each.Failed) std::fprintf(stderr, "%s\n", qPrintable(f));
  W.ShowReportCM(CPxmlEachReportCM(each, CMText(8262, "Creare şi salvare fişiere CPxml ..."), W.ElapsedMs()));
  // What was written stays; no hint or folder follow a stop.
  if (each.Stopped) return;
  const QString saved = CPxmlSavedTextCM(each);
  ui::ShowColorHint(&W.Grid(), saved, 0, true, false, 0);
  if (!each.Saved.isEmpty() && GenValueOptVUD.OpenDirSaved) {
    QPointer<QWidget> self(&W.Owner());
    QTimer::singleShot(W.OpenDirDelayMs(), &W.Owner(), [self, this, folder] {
      if (self && QFileInfo(folder).isDir()) W.OpenFolderCM(folder);
    });
  }
}

}  // namespace plovit::cadastre::gui
