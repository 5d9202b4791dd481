// The window's commands that bring rows in from exchange files and scanned
// deeds, talk to the works register and write one CPXML file per row: each
// is a thin frame over its headless routine, with its report written into
// the message window.
#include <QAction>
#include <QApplication>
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
#include "FrmGenCM.h"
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
#include "GenCMRules.h"
#include "GenCMScanRun.h"
#include "GenValueOptVUD.h"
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

QString FilesColCaption(int col) { return GetColCaptionLine(CMColCaption(col)); }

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



void TFormGenCM::BuildFilesMenu(QWidget* parent, QVBoxLayout* top) {
  // A row of its own below the table commands, so that neither row is cut
  // at the window's default width.
  auto* bar = new TCMButtonRow(parent);
  bar->setObjectName(QStringLiteral("ToolBarBtnGrid2"));
  top->addWidget(bar);
  const auto button = [&](const char* name, const QString& text, const QString& hint) {
    auto* b = new QToolButton(bar);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addWidget(b);
    return b;
  };
  connect(button("ToolButtonRowLoadFile", CMText(7380, "Din fişier"),
                 CMText(7381, "Preluaţi datele dintr-un fişier pentru rândul curent")),
          &QToolButton::clicked, this, [this] { ToolButtonRowLoadFileClick(); });
  connect(button("ToolButtonRowsLoadFiles", CMText(7382, "Din fişiere"), CMText(7383, "Încărcaţi imobile din fişiere ...")),
          &QToolButton::clicked, this, [this] { ToolButtonRowsLoadFilesClick(); });
  connect(button("ToolButtonAttachScanFiles", CMText(7384, "Acte scanate"),
                 CMText(7385, "Ataşaţi actele scanate folosind numele fişierelor")),
          &QToolButton::clicked, this, [this] { ToolButtonAttachScanFilesClick(); });
  connect(button("ToolButtonRowsSaveFilesCPxml", CMText(7386, "Fişiere CPxml"),
                 CMText(7387, "Salvaţi imobilele de pe rândurile selectate în fişiere CPxml")),
          &QToolButton::clicked, this, [this] { ToolButtonRowsSaveFilesCPxmlClick(); });
  bar->addSeparator();
  connect(button("ToolButtonDelDeed", CMText(7400, "Ştergere acte"), CMText(7401, "Ştergeţi un act din toate rândurile")),
          &QToolButton::clicked, this, [this] { BulkWindowCM(0); });
  connect(button("ToolButtonReplaceDeed", CMText(7402, "Înlocuire acte"),
                 CMText(7403, "Înlocuiţi datele unui act în toate rândurile")),
          &QToolButton::clicked, this, [this] { BulkWindowCM(1); });
  connect(button("ToolButtonReplacePers", CMText(7404, "Înlocuire persoane"),
                 CMText(7405, "Înlocuiţi datele unei persoane în toate rândurile")),
          &QToolButton::clicked, this, [this] { BulkWindowCM(2); });
  connect(button("ToolButtonReplaceStr", CMText(7406, "Înlocuire străzi"),
                 CMText(7407, "Înlocuiţi numele străzilor în toate rândurile")),
          &QToolButton::clicked, this, [this] { BulkWindowCM(3); });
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
      connect(a, &QAction::triggered, this, slot);
    };
    add("RapFisAtas", CMText(7412, "Raport fişiere ataşate"), [this] { RapFisAtasClick(); });
    add("CopyFisAtas", CMText(7413, "Copiaţi fişierele ataşate într-un director"), [this] { CopyMoveFisAtasClick(false); });
    add("MoveFisAtas", CMText(7414, "Mutaţi fişierele ataşate într-un director"), [this] { CopyMoveFisAtasClick(true); });
    add("DelFisAtas", CMText(7415, "Ştergeţi actele ataşate"), [this] { DelFisAtasClick(); });
    att->setMenu(m);
  }
  connect(button("ToolButtonFind", CMText(7408, "Căutaţi ..."), CMText(7409, "Căutaţi un text în tabel (Ctrl+F)")),
          &QToolButton::clicked, this, [this] { FindClick(); });
  connect(button("ToolButtonReplace", CMText(7416, "Înlocuiţi ..."), CMText(7417, "Înlocuiţi un text în tabel")),
          &QToolButton::clicked, this, [this] { ReplaceClick(); });
  bar->addSeparator();
  ToolButtonRegLucr = button("ToolButtonRegLucr", CMText(7388, "Registru lucrări"), CMText(7389, "Registru lucrări"));
  ToolButtonRegLucr->setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(ToolButtonRegLucr);
  menu->setObjectName(QStringLiteral("MenuRegLucr"));
  const auto item = [&](const char* name, const QString& text, auto slot) {
    QAction* a = menu->addAction(text);
    a->setObjectName(QLatin1String(name));
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  item("AlocaNrLucr", CMText(7390, "Alocaţi numere lucrări noi în registru"), [this] { AlocaNrLucrClick(); });
  item("CreateFisRegLucr", CMText(7391, "Creeaţi fişierul cu registrul de lucrări"),
       [this] { CreateFisRegLucrClick(); });
  item("AsocRegLucr", CMText(8840, "Asociaţi fişierul cu registrul de lucrări"), [this] { AsocRegLucrClick(); });
  FRegOpenItem = item("OpenFisRegLucrAsoc", CMText(7392, "Deschideţi fişierul asociat"),
                      [this] { OpenFisRegLucrAsocClick(); });
  FRegExplorerItem = item("ShowFisAsocInExplorer", CMText(7393, "Arată în Explorer"),
                          [this] { ShowFisAsocInExplorerClick(); });
  item("DelAsocRegLucr", CMText(8841, "Ştergeţi asocierea cu fişierul asociat"), [this] { DelAsocRegLucrClick(); });
  item("SaveLucrInRegLucr", CMText(7394, "Salvaţi lucrări în registru"), [this] { SaveLucrInRegLucrClick(); });
  item("ExpRegLucrXL", CMText(7395, "Exportaţi în Excel registru lucrări"), [this] { ExpRegLucrXLClick(); });
  ToolButtonRegLucr->setMenu(menu);
  SetRegLucrFileMenu(FRegOpenItem, FRegExplorerItem, RegLucrFile());
  BuildAuditButtons(parent, top);
}

TRowHost TFormGenCM::BulkHostCM() {
  // The bulk changes know the sector table, whose column 13 holds the
  // registrations; here it holds the supplementary information, which they
  // must neither read as registrations nor rewrite.
  // Every write a step of the work's history (or of the group around it);
  // the table is then modified.
  QPointer<TFormGenCM> self = this;
  return WorkRowsHost([self]() -> TWorkRowStore* { return self ? self->FStore : nullptr; },
                      [self](int c, int r) {
                        self->XStringGridParc->SetCol(c);
                        self->XStringGridParc->SetRow(r);
                      },
                      [self] { self->FEditor->SetModified(true); }, kBulkColRegs);
}

QWidget* TFormGenCM::BulkWindowCM(int kind) {
  if (!CommandFrame()) return nullptr;
  QWidget* w = nullptr;
  const auto host = [this] { return BulkHostCM(); };
  switch (kind) {
    case 0:
      if (TFormDelDeed* f = ShowFormDelDeed(XStringGridParc)) f->TableHost = host, f->Reload(), w = f;
      break;
    case 1:
      if (TFormReplaceDeed* f = ShowFormReplaceDeed(XStringGridParc, ComboBoxJud->currentText()))
        f->TableHost = host, f->Reload(), w = f;
      break;
    case 2:
      if (TFormReplacePers* f =
              ShowFormReplacePers(XStringGridParc, true, ComboBoxJud->currentIndex(), FAddress->SelSiruta()))
        f->TableHost = host, f->Reload(), w = f;
      break;
    case 3:
      if (TFormReplaceStr* f =
              ShowFormReplaceStr(XStringGridParc, TStreetTable::MultipleCadastre, FAddress->SelSiruta(), false))
        f->TableHost = host, f->ReloadStrFromGrid(), w = f;
      break;
    default: break;
  }
  if (w) RegisterRowWindowCM(w);
  return w;
}

void TFormGenCM::HookCheckWindowDocking() {
  // Dragged over the editor, the check window docks into the panel of the
  // zone under the pointer (left, right or bottom), as the layout's zones say.
  QPointer<TFormGenCM> self = this;
  FFormCheckTabCM->DockPanelAt = [self](const QPoint& at) -> QWidget* {
    if (!self) return nullptr;
    const QPoint local = self->centralWidget()->mapFromGlobal(at);
    if (!self->centralWidget()->rect().contains(local)) return nullptr;
    const int tag = CMDockTagOfZone(GetDockZoneCM(self->DockGeometry(), dtChk, local));
    return tag >= 0 && tag <= 2 ? self->FDockChk[tag] : nullptr;
  };
  FFormCheckTabCM->UndockedByDrag = [self](QWidget* panel) {
    if (!self || !panel) return;
    for (int t = 0; t < 3; ++t)
      if (self->FDockChk[t] == panel) {
        self->FDockingRectChk = panel->size();
        self->ShowDockPanel(panel, false, nullptr);
        self->FLayout.winIsDockedChk = false;
      }
  };
  FFormCheckTabCM->DockByDrag = [self](QWidget* panel) {
    if (!self) return false;
    for (int t = 0; t < 3; ++t)
      if (self->FDockChk[t] == panel) {
        if (!self->DockCheckWindow(t)) return false;
        self->FLayout.dockingIndexChk = t;
        self->FLayout.winIsDockedChk = true;
        return true;
      }
    return false;
  };
}

bool TFormGenCM::MakeCheckWindowCM() {
  const TOptCadMulti& opt = GenValueOptVUD.OptCadMulti;
  // The check window is one per process and outlives this editor: its
  // callbacks reach the editor only while it still exists.
  QPointer<TFormGenCM> self = this;
  FFormCheckTabCM = ShowFormCheckTabCM(
      opt.ExtAllNode, opt.SelFirstErr, opt.EvitSelImobErr, QStringLiteral("TFormGenCM"), {},
      [self] {
        // The window was hidden: its panel goes with it.
        if (!self) return;
        const int t = self->CheckWindowTag();
        if (t >= 0) {
          self->FDockingRectChk = self->FDockChk[t]->size();
          self->ShowDockPanel(self->FDockChk[t], false, nullptr);
        }
      },
      [self] {
        if (self) self->SetOptPanelOpen(false, false);
      }, FStore, XStringGridParc, ToolButtonCheckDataCM, nullptr,
      nullptr, FDockPdf[kCMDockLeft], ProgressBarProcOper);
  if (!FFormCheckTabCM) return false;
  FFormCheckTabCM->OwnMainWindow = BusHandle();
  FFormCheckTabCM->ExchFile = FEditor->Files().exchFile;
  HookCheckWindowDocking();
  return true;
}

bool TFormGenCM::OpenCheckWindowCM() {
  if (!FFormCheckTabCM) {
    const int tag = FLayout.dockingIndexChk >= 0 && FLayout.dockingIndexChk <= 2 ? FLayout.dockingIndexChk : 2;
    if (!MakeCheckWindowCM()) return false;
    if (FLayout.winIsDockedChk) DockCheckWindow(tag);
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

bool TFormGenCM::FindAllInGrid(const QString& text, bool asciiFold, bool matchCase, bool inSelection) {
  if (IsBusyCM()) return false;
  ui::HideColorHint();
  SetOptPanelOpen(false, false);
  if (!OpenCheckWindowCM()) return false;
  int count = 0;
  TGridCoordArray cells;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool found =
      XStringGridParc->FindTextInAllCeels(text, asciiFold, matchCase, inSelection, false, count, cells);
  QList<TCMFindHit> hits;
  // The area columns show their formatted text; the hits are marked in what is shown.
  for (const TGridCoord& c : cells)
    hits.append({c.X, c.Y,
                 c.X == wcSupMas || c.X == wcSupActe ? XStringGridParc->GetFormatedCells(c.X, c.Y)
                                                     : FStore->Cell(c.X, c.Y)});
  ShowReportCM(CMFindReport(text, hits, asciiFold, matchCase));
  QApplication::restoreOverrideCursor();
  return found;
}

void TFormGenCM::FindClick() {
  if (!CommandFrame()) return;
  coordtables::ShowGridFindDialog(XStringGridParc, true,
                     [this](const QString& text, bool ascii, bool matchCase, bool inSel, bool& found) {
                       found = FindAllInGrid(text, ascii, matchCase, inSel);
                     });
}

bool TFormGenCM::AttachedFrameCM() {
  if (!CommandFrame()) return false;
  if (ToolButtonLockColDesc->isChecked()) ToolButtonLockColDesc->setChecked(false);
  if (FEditor->CountWorks() == 0) {
    ShowMsgVUD(30);
    return false;
  }
  const TCMPanel p = PanelStateCM();
  if (!p.CaleActe.trimmed().isEmpty() && GetCaleActeVerifCM(p, false).isEmpty()) {
    ShowMsgVUD(162, GetCaleActeCM(p));
    return false;
  }
  return OpenCheckWindowCM();
}

void TFormGenCM::RapFisAtasClick() {
  if (!AttachedFrameCM()) return;
  const TCMScanFolders f = SetScanFoldersCM(PanelStateCM(), true);
  FElapsed->restart();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ShowReportCM(CMAttachedReport(*FStore, f.First, f.Second, FElapsed->elapsed(), FProgressFileCM.get()));
  QApplication::restoreOverrideCursor();
}

void TFormGenCM::CopyMoveFisAtasClick(bool move) {
  if (!AttachedFrameCM()) return;
  const TCMScanFolders f = SetScanFoldersCM(PanelStateCM(), true);
  const int total = int(CMCollectAttached(*FStore, FStore->FixedRows(), FStore->RowCount() - 1,
                                          {wcPersoane, wcActe, 13}, f.First, f.Second)
                            .size());
  if (total == 0) {
    ShowMsgVUD(1852);
    return;
  }
  const TGridRect sel = XStringGridParc->Selection();
  QList<int> cols;
  for (int c : {int(wcPersoane), int(wcActe), 13})
    if (c >= sel.Left && c <= sel.Right) cols << c;
  if (cols.isEmpty()) {
    ShowMsgVUD(1851);
    return;
  }
  const QString dir = ChooseFolderCM(
      move ? CMText(8260, "Selectaţi directorul unde vor fi mutate fişierele ataşate")
           : CMText(8259, "Selectaţi directorul unde vor fi copiate fişierele ataşate"),
      FLastDirCopyMove.isEmpty() ? QFileInfo(FEditor->CurFileCM()).absolutePath() : FLastDirCopyMove);
  if (dir.isEmpty() || !QFileInfo(dir).isDir()) return;
  FLastDirCopyMove = dir;
  const QString target = QDir(dir).absolutePath() + u'/';
  const QList<TCMAttachedFile> chosen = CMCollectAttached(*FStore, sel.Top, sel.Bottom, cols, f.First, f.Second);
  QStringList sources;
  for (const TCMAttachedFile& a : chosen) sources << a.file;
  TCMReport rep;
  CMReportAdd(rep, move ? QStringLiteral("MUTĂ  FIŞIERE") : QStringLiteral("COPIAZĂ  FIŞIERE"), false, true);
  CMReportAdd(rep, QStringLiteral("     Calea selectată: ") + CMQuoted(target));
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const TCMCopyMoveResult res = CopyMoveAttachedFiles(sources, target, move, FProgressFileCM.get());
  if (move && !res.targets.isEmpty() &&
      RetargetAttachedFilesCM(*FStore, sel.Top, sel.Bottom, res.targets, f.First, f.Second, f.First) > 0)
    FEditor->SetModified(true);
  QApplication::restoreOverrideCursor();
  for (const QString& failed : res.failed) CMReportAdd(rep, QStringLiteral("- nu a putut fi scris: ") + failed, true);
  CMReportTotals(rep,
                 {QStringLiteral("Număr fişiere selectate: %1 din %2").arg(sources.size()).arg(total),
                  QStringLiteral("Număr fişiere existente: %1 din %2").arg(res.existing).arg(sources.size()),
                  (move ? QStringLiteral("Număr fişiere mutate: %1") : QStringLiteral("Număr fişiere copiate: %1"))
                      .arg(res.handled)},
                 0);
  ShowReportCM(rep);
}

void TFormGenCM::DelFisAtasClick() {
  if (!AttachedFrameCM()) return;
  const TCMScanFolders f = SetScanFoldersCM(PanelStateCM(), true);
  if (CMCollectAttached(*FStore, FStore->FixedRows(), FStore->RowCount() - 1, {wcPersoane, wcActe, 13}, f.First,
                        f.Second)
          .isEmpty()) {
    ShowMsgVUD(1852);
    return;
  }
  if (!DelActeFilterDialog(FFilterDelActe)) return;
  const TCMDelAttached d = DeleteAttachedRefsCM(*FStore, FFilterDelActe, FProgressFileCM.get());
  if (d.Deleted > 0) FEditor->SetModified(true);
  TCMReport rep;
  CMReportAdd(rep, QStringLiteral("ŞTERGERE ACTE ATAŞATE"), false, true);
  CMReportAdd(rep, QStringLiteral("     Număr imobile identificate: %1").arg(d.Imobile));
  CMReportAdd(rep, QStringLiteral("     Număr acte ataşate şterse: %1").arg(d.Deleted));
  CMReportAdd(rep, QString());
  ShowReportCM(rep);
}

int TFormGenCM::ReplaceAllCMClick(const QString& text, const QString& with, bool matchCase, bool inSelection) {
  if (IsBusyCM()) return 0;
  TGridRect r{FStore->FixedCols(), FStore->FixedRows(), FStore->ColCount() - 1, FStore->RowCount() - 1};
  if (inSelection) r = XStringGridParc->Selection();
  const int n = ReplaceAllCM(*FStore, text, with, matchCase, r.Left, r.Top, r.Right, r.Bottom);
  if (n > 0) {
    FEditor->SetModified(true);
    EditNrLucr->setText(QString::number(FEditor->CountWorks()));
    UpdateCommandStates();
  }
  return n;
}

void TFormGenCM::ReplaceClick() {
  if (!CommandFrame()) return;
  ClearAllMsgCM();
  coordtables::ShowGridReplaceDialog(XStringGridParc);
  // The replacements go into the work's history, one step each.
  if (ui::TFormFindReplace* d = ui::FindReplaceDialog()) {
    QPointer<TFormGenCM> self = this;
    d->ReplaceAllEvent = [self](const QString& text, const QString& with, bool matchCase, bool inSel) {
      if (self) self->ReplaceAllCMClick(text, with, matchCase, inSel);
    };
    d->ReplaceEvent = [self](const QString& text, const QString& with, bool matchCase, bool) {
      if (!self) return;
      const int c = self->XStringGridParc->Col(), r = self->XStringGridParc->Row();
      if (ReplaceAllCM(*self->FStore, text, with, matchCase, c, r, c, r) > 0) self->FEditor->SetModified(true);
    };
  }
}

void TFormGenCM::ToolButtonRowLoadFileClick() {
  if (!CommandFrame()) return;
  const int row = XStringGridParc->Row();
  if (!FEditor->IsDataRow(row)) return;
  // The cells the file writes are shown selected while it is chosen, the
  // current cell on the first of them.
  XStringGridParc->SetSelectionFrom(kColInfoSuplCM, row, wcIdTeren, row);
  const QStringList chosen = OpenFilesDialog(CMText(7396, "Alegeţi fişierul cu formatul ANCPI"),
                                             CMNearestExistingDir(FLastAncpiDir, FLastDirCPxml),
                                             QStringLiteral("CP, CPxml, CGxml (*.cp *.cpxml *.cgxml *.CP *.CPxml *.CGxml)"));
  if (chosen.isEmpty()) return;
  const QString file = chosen.first();
  FLastAncpiDir = QFileInfo(file).absolutePath();
  TImobile im;
  TInfoSuplLucr info;
  if (!LoadImobileFromFileCM(file, &im, &info) || im.Count() == 0) return;
  info.SetDataLucrFromFile(file);
  if (info.NrLucr.trimmed().isEmpty()) {
    TInfo panel = FEditor->FileCM().Info();
    PanelToInfo(panel);
    info.NrLucr = CMNrLucrFromFileName(file, im, info, panel.PersAut, FEditor->Files().optFile);
  }
  TWorkRowStore& rows = *FStore;
  if (!rows.Cell(wcImobil, row).isEmpty() || !rows.Cell(wcPersoane, row).isEmpty() ||
      !rows.Cell(wcActe, row).isEmpty()) {
    TIniFis ini(FEditor->Files().iniFile, false);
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
  if (!OpenCheckWindowCM()) return;
  TCMReport rep;
  CMReportAdd(rep, QStringLiteral("PRELUARE IMOBIL DIN FIŞIER"), false, true);
  CMReportAdd(rep, QString());
  bool invalid = false;
  const bool lock = ToolButtonLockColDesc->isChecked();
  const int oldSiruta = FAddress->SelSiruta(), oldDest = FAddress->SelDestTeren();
  {
    TCMUndoStep step(rows);
    SetRowFromFileCM(rows, row, im, info, file, lock, true, &rep, &invalid, nullptr, true,
                     FEditor->FileCM().Info().OperType);
    // A work without a unit takes the unit of the file's first property;
    // the same undo step gives the old place back.
    const int32_t siruta = im.Count() > 0 ? im.GetImobil(0)->FAddress.Siruta() : 0;
    if (!lock && oldSiruta <= 0 && siruta > 0) {
      SetSirutaDestFromUndo(siruta, im.GetImobil(0)->FAddress.DestTerenType());
      UpdateTitle();
      RecordPlaceChangeCM(oldSiruta, oldDest);
    }
  }
  FEditor->SetModified(true);
  ShowReportCM(rep);
  if (invalid) ShowWarningVUD(510, FilesColCaption(wcImobil));
  UpdateCommandStates();
}

void TFormGenCM::ToolButtonRowsLoadFilesClick() {
  if (!CommandFrame()) return;
  if (XStringGridParc->RowCount() > XStringGridParc->FixedRows())
    XStringGridParc->SetSelection(
        {wcIdTeren, XStringGridParc->FixedRows(), kColInfoSuplCM, XStringGridParc->RowCount() - 1});
  const QStringList files = OpenFilesDialog(CMText(7397, "Alegeţi unul sau mai multe fişiere cu formatul ANCPI"),
                                            CMNearestExistingDir(FLastAncpiDir, FLastDirCPxml),
                                            QStringLiteral("CP, CPxml, CGxml (*.cp *.cpxml *.cgxml *.CP *.CPxml *.CGxml)"));
  if (files.isEmpty()) return;
  FLastAncpiDir = QFileInfo(files.last()).absolutePath();
  int mode = 0;
  if (files.size() > 1 || FEditor->CountWorks() > 0) mode = LoadModeDialog(ToolButtonLockColDesc->isChecked());
  if (mode < 0 || mode > 2) return;
  if (!OpenCheckWindowCM()) return;
  FElapsed->restart();
  TCMFilesRunIn in;
  in.elapsedMs = [this] { return FElapsed->elapsed(); };
  in.workSiruta = FAddress->SelSiruta();
  TInfo panel = FEditor->FileCM().Info();
  PanelToInfo(panel);
  in.workOperType = panel.OperType;
  const TPersAut aut = panel.PersAut;
  in.aut = &aut;
  in.optFile = FEditor->Files().optFile;
  // The run holds the program's running flag; Escape clears it and the run
  // stops before its next file.
  ProcessRunning = true;
  // One operation a file.
  FProgressStarts.clear();
  ProgressStartCM(int(files.size()));
  in.poll = [this] {
    ProgressStepCM();
    QApplication::processEvents();
    return ProcessRunning.load();
  };
  in.restartProgress = [this](int count) {
    ProgressBarProcOper->GoToFinalProces();
    ProgressStartCM(count);
  };
  const int oldSiruta = FAddress->SelSiruta(), oldDest = FAddress->SelDestTeren();
  in.workDest = uint8_t(oldDest >= 0 && oldDest <= 2 ? oldDest : 255);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The rows and the place of the works undo together.
  FStore->BeginUndoStep();
  const TCMFilesRun run = mode == 0 ? AddImobFromFiles(*FEditor, files, in)
                                    : UpdateImobFromFiles(*FEditor, files, mode == 1,
                                                            ToolButtonLockColDesc->isChecked(), in);
  // The work takes the unit of the first file when it had none, and the
  // destination the rows' addresses give.
  const int newSiruta = oldSiruta > 0 ? oldSiruta : run.FirstSiruta;
  const int newDest = run.DestKind <= 2 ? run.DestKind : oldDest;
  if (newSiruta > 0 && (newSiruta != oldSiruta || newDest != oldDest)) {
    SetSirutaDestFromUndo(newSiruta, newDest);
    UpdateTitle();
    RecordPlaceChangeCM(oldSiruta, oldDest);
  }
  FStore->EndUndoStep();
  ProgressEndCM();
  ProcessRunning = false;
  QApplication::restoreOverrideCursor();
  ShowReportCM(run.Report);
  if (run.Added + run.Modified > 0) {
    EditNrLucr->setText(QString::number(FEditor->CountWorks()));
    UpdateCommandStates();
  }
  // Warning 512 (errors), else 513 (warnings) while the options file does
  // not silence them; the box silences both.
  if (run.Invalid || run.Warned) {
    TIniFis ini(FEditor->Files().optFile, false);
    if (ini.ReadBool(QStringLiteral("ShowMsg"), QStringLiteral("ShowMsgAtentAtAddImob"), true)) {
      bool silence = false;
      MsgSink().ShowMsgCont(true, true, GetWarningVUD(run.Invalid ? 512 : 513), false, silence);
      if (silence) {
        ini.WriteBool(QStringLiteral("ShowMsg"), QStringLiteral("ShowMsgAtentAtAddImob"), false);
        ini.UpdateFile();
      }
    }
  }
}

void TFormGenCM::ToolButtonAttachScanFilesClick() {
  if (!CommandFrame()) return;
  const TCMScanFolders folders = SetScanFoldersCM(PanelStateCM(), true);
  const QString dir = QFileInfo(folders.First).isDir() ? folders.First
                      : QFileInfo(folders.Second).isDir() ? folders.Second
                                                          : CMNearestExistingDir(FLastAncpiDir, FLastDirCPxml);
  const QStringList files =
      OpenFilesDialog(CMText(7398, "Alegeţi unul sau mai multe fişiere cu actele scanate"), dir,
                      QStringLiteral("PDF, BMP, TIF, JPG (*.pdf *.bmp *.tif *.tiff *.jpg *.jpeg *.PDF *.BMP *.TIF *.TIFF *.JPG *.JPEG)"));
  if (files.isEmpty()) return;
  TCMScanRunIn in;
  if (LabelCaleActe) in.caleActeCaption = QString(LabelCaleActe->text()).remove(u'&');
  in.filter.ReadFromIniFile(FEditor->Files().optFile, QLatin1String(kAttachFilterSection));
  if (!AttachFilterDialog(in.filter)) return;
  in.caleActe = folders.First;
  in.caleLucr = folders.Second;
  if (!OpenCheckWindowCM()) return;
  FElapsed->restart();
  in.elapsedMs = [this] { return FElapsed->elapsed(); };
  ProcessRunning = true;
  // One operation a data row.
  FProgressStarts.clear();
  ProgressStartCM(FStore->RowCount() - FStore->FixedRows());
  in.poll = [this] {
    ProgressStepCM();
    QApplication::processEvents();
    return ProcessRunning.load();
  };
  in.goCell = [this](int col, int row) {
    XStringGridParc->SetCol(col);
    XStringGridParc->SetRow(row);
  };
  const TCMScanRun run = AttachScanFilesToRows(*FStore, files, in);
  ProgressEndCM();
  ProcessRunning = false;
  ShowReportCM(run.Report);
  if (run.Attached > 0) FEditor->SetModified(true);
  UpdateCommandStates();
}

void TFormGenCM::AlocaNrLucrClick() {
  if (!CommandFrame()) return;
  if (!CheckRegLucrFile(ToolButtonRegLucr, true)) return;
  const TGridRect s = XStringGridParc->Selection();
  if (s.Left != wcIdTeren || s.Right != wcIdTeren) {
    ShowMsgVUD(185, FilesColCaption(wcIdTeren));
    return;
  }
  bool filled = false;
  for (int r = s.Top; r <= s.Bottom && !filled; ++r) filled = !FStore->Cell(wcIdTeren, r).isEmpty();
  if (filled && AskQuestionVUD(382) != mrYes) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool ok = AllocRegNumbersCM(*FStore, s.Top, s.Bottom, RegLucrFile(), GenValueOptVUD.OptRegLucr.RegLucrCols,
                                    GenValueOptVUD.OptRegLucr.NumeTab, u';');
  QApplication::restoreOverrideCursor();
  if (ok) FEditor->SetModified(true);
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
  in.footnote = GenValueOptVUD.FootnoteGDPR;
  in.addCategFol = GenValueOptVUD.AddCategFolCP;
  in.addTarPar = GenValueOptVUD.AddAdrTarPar;
  in.addExtrav = GenValueOptVUD.AddAdrExtrav;
  in.addIntrav = GenValueOptVUD.AddAdrIntrav;
  return in;
}

}  // namespace

void TFormGenCM::CreateFisRegLucrClick() {
  if (!CommandFrame()) return;
  QString nr = EditNrLucr->text();
  if (CreateRegLucrFile(this, FRegOpenItem, FRegExplorerItem, nr, GenValueOptVUD.OptRegLucr.RegLucrCols,
                        GenValueOptVUD.OptRegLucr.NumeTab, u';'))
    EditNrLucr->setText(nr);
}

void TFormGenCM::AsocRegLucrClick() {
  if (!CommandFrame()) return;
  // The associated file's folder (its nearest existing one), else the
  // work file's.
  const QString start = !RegLucrFile().isEmpty() ? NearestExistingDir(QFileInfo(RegLucrFile()).absolutePath())
                        : !FEditor->CurFileCM().isEmpty() ? QFileInfo(FEditor->CurFileCM()).absolutePath()
                                                          : QString();
  const QString proposal =
      RegLucrFile().isEmpty() ? start : QDir(start).filePath(QFileInfo(RegLucrFile()).fileName());
  const QString f = RegLucrAssocDialog
                        ? RegLucrAssocDialog(proposal)
                        : QFileDialog::getOpenFileName(this, CMText(8840, "Asociaţi fişierul cu registrul de lucrări"),
                                                       proposal,
                                                       QStringLiteral("(*.csv *.xlsx *.sqlite *.accdb *.mdb *.xls)"));
  if (f.isEmpty()) return;
  SetRegLucrFileMenu(FRegOpenItem, FRegExplorerItem, f);
}

void TFormGenCM::OpenFisRegLucrAsocClick() { OpenRegLucrFile(ToolButtonRegLucr); }

void TFormGenCM::ShowFisAsocInExplorerClick() { ShowRegLucrFileInExplorer(ToolButtonRegLucr); }

void TFormGenCM::DelAsocRegLucrClick() { SetRegLucrFileMenu(FRegOpenItem, FRegExplorerItem, QString()); }

void TFormGenCM::SaveLucrInRegLucrClick() {
  if (!CommandFrame()) return;
  if (ToolButtonLockColDesc->isChecked()) ToolButtonLockColDesc->setChecked(false);
  if (IsRowWindowOpenCM()) {
    ShowMsgVUD(269);
    return;
  }
  FEditor->NormalizeCols(true);
  if (!CheckRegLucrFile(ToolButtonRegLucr, true)) return;
  if (!OpenCheckWindowCM()) return;
  TInfo info = FEditor->FileCM().Info();
  PanelToInfo(info);
  const auto [top, bottom] = SelectedRows(XStringGridParc, *FStore);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const TCMReport rep =
      SaveRowsInRegLucrCM(*FStore, top, bottom,
                          RegInputs(info, FEditor->CurFileCM(), FEditor->Files().optFile,
                                    CMDateSerial(EditDataLucr->text())));
  QApplication::restoreOverrideCursor();
  ShowReportCM(rep);
}

void TFormGenCM::ExpRegLucrXLClick() {
  if (!CommandFrame()) return;
  if (IsRowWindowOpenCM()) {
    ShowMsgVUD(269);
    return;
  }
  FEditor->NormalizeCols(true);
  TInfo info = FEditor->FileCM().Info();
  PanelToInfo(info);
  const auto [top, bottom] = SelectedRows(XStringGridParc, *FStore);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ExportRowsRegLucrXLCM(*FStore, top, bottom,
                        RegInputs(info, FEditor->CurFileCM(), FEditor->Files().optFile,
                                  CMDateSerial(EditDataLucr->text())));
  QApplication::restoreOverrideCursor();
}

void TFormGenCM::ToolButtonRowsSaveFilesCPxmlClick() {
  if (IsBusyCM() || !CommandFrame()) return;
  if (ToolButtonLockColDesc->isChecked()) ToolButtonLockColDesc->setChecked(false);
  if (FEditor->CountWorks() == 0) {
    ShowMsgVUD(30);
    return;
  }
  const TGridRect sel = XStringGridParc->Selection();
  if (sel.Top < FStore->FixedRows() || sel.Bottom < sel.Top) {
    ShowMsgVUD(184, QStringLiteral("cpxml"));
    return;
  }
  const int top = sel.Top, bottom = std::min(sel.Bottom, FStore->RowCount() - 1);
  if (!GenValueOptVUD.VerDateExporXml) {
    FProgressStarts.clear();
    if (OpenCheckWindowCM()) SaveSelRowsToCPxmlCM(top, bottom);
    return;
  }
  // The selected rows are checked first (duplicate outlines, whole work
  // numbers; no address or folder checks, land parcels may be missing);
  // the files are written only after a whole run without errors.
  TCMDocsCheck c;
  c.CheckDupEnt = c.CheckNrLucr = c.CheckNrLucrInt = true;
  TCMFault fault;
  if (!CheckBeforeDocsCM(FEditor->FileCM(), PanelStateCM(), c, IsRowWindowOpenCM(), &fault)) {
    if (fault.Col >= 0 && fault.Row >= 0) {
      XStringGridParc->SetCol(fault.Col);
      XStringGridParc->SetRow(fault.Row);
    }
    return;
  }
  if (!OpenCheckWindowCM()) return;
  CadBatches->FLastBatchReport.clear();
  CadBatches->BatchLine(CMText(8261, "Verificare imobile selectate ..."), true);
  FElapsed->restart();
  FProgressStarts.clear();
  ProgressStartCM(bottom - top + 1 + 3);
  ProgressBarProcOper->Circular(true, false);
  const TOptCadMulti& opt = GenValueOptVUD.OptCadMulti;
  FFormCheckTabCM->CheckCM(FAddress->SelSiruta(), FAddress->SelSirsup(), opt.PriorityChk,
                           uint8_t(std::max<int>(0, FAddress->SelDestTeren())), opt.OrdMsgErrTip, top, bottom);
  auto* poll = new QTimer(this);
  poll->setInterval(100);
  connect(poll, &QTimer::timeout, this, [this, poll, top, bottom] {
    if (FFormCheckTabCM && FFormCheckTabCM->IsCheckStarted()) return;
    poll->stop();
    poll->deleteLater();
    ProgressEndCM();
    if (!FFormCheckTabCM) return;
    cm::TCheckGridCM& ch = FFormCheckTabCM->Checker();
    if (!ch.AllDone() || !ch.IsValid()) {
      if (ch.AllDone()) ShowMsgVUD(2641, QStringLiteral("cpxml"));
      FFormCheckTabCM->LabelContor()->setText(QStringLiteral("(%1)").arg(ch.CountMsg()));
      QApplication::beep();
      return;
    }
    FFormCheckTabCM->ClearAllMsg();
    ProcessRunning = false;
    CadBatches->FLastBatchReport.clear();
    CadBatches->BatchLine(CMElapsedText(FElapsed->elapsed(), CMText(6816, "Timp scurs: ")));
    CadBatches->BatchLine(QString());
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

void TFormGenCM::SaveSelRowsToCPxmlCM(int top, int bottom) {
  const QString start = QFileInfo(FLastDirCPxml).isDir() ? FLastDirCPxml : QString();
  const QString folder =
      ChooseFolderCM(CMText(8258, "Selectaţi directorul unde vor fi salvate fişierele CPxml"), start);
  if (folder.isEmpty()) return;
  FLastDirCPxml = DirWithSlash(folder);
  TInfo info = FEditor->FileCM().Info();
  PanelToInfo(info);
  FElapsed->restart();
  ProcessRunning = true;
  // One operation a row of the selection.
  ProgressStartCM(std::min(bottom, FStore->RowCount() - 1) - std::max(top, FStore->FixedRows()) + 1);
  const TCMCPxmlEach each = SaveRowsEachToCPxmlCM(
      *FStore, top, bottom, info.PersAut, CMDateSerial(EditDataLucr->text()), folder,
      [this](int) {
        ProgressStepCM();
        QApplication::processEvents();
        return ProcessRunning.load();
      },
      FEditor->Files().optFile);
  ProgressEndCM();
  ProcessRunning = false;
  for (const QString& f : each.Failed) std::fprintf(stderr, "%s\n", qPrintable(f));
  ShowReportCM(CPxmlEachReportCM(each, CMText(8262, "Creare şi salvare fişiere CPxml ..."), FElapsed->elapsed()));
  // What was written stays; no hint or folder follow a stop.
  if (each.Stopped) return;
  const QString saved = CPxmlSavedTextCM(each);
  ui::ShowColorHint(XStringGridParc, saved, 0, true, false, 0);
  if (!each.Saved.isEmpty() && GenValueOptVUD.OpenDirSaved) {
    QPointer<TFormGenCM> self(this);
    QTimer::singleShot(OpenDirDelayMsCM, this, [self, folder] {
      if (self && QFileInfo(folder).isDir()) self->OpenFolderCM(folder);
    });
  }
}

}  // namespace plovit::cadastre::gui
