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



void TCMFileCmds::BuildFilesMenu(QWidget* parent, QVBoxLayout* top) {
  // A row of its own below the table commands, so that neither row is cut
  // at the window's default width.
  auto* bar = new TCMButtonRow(parent);
  bar->setObjectName(QStringLiteral("ToolBarBtnGrid2"));
  top->addWidget(bar);
  const auto button = [&](const char* name, const QString& text, const QString& hint) {
    return AddTextToolButton(*bar, bar, name, text, hint);
  };
  W.connect(button("ToolButtonRowLoadFile", CMText(7380, "Din fişier"),
                 CMText(7381, "Preluaţi datele dintr-un fişier pentru rândul curent")),
          &QToolButton::clicked, &W, [this] { ToolButtonRowLoadFileClick(); });
  W.connect(button("ToolButtonRowsLoadFiles", CMText(7382, "Din fişiere"), CMText(7383, "Încărcaţi imobile din fişiere ...")),
          &QToolButton::clicked, &W, [this] { ToolButtonRowsLoadFilesClick(); });
  W.connect(button("ToolButtonAttachScanFiles", CMText(7384, "Acte scanate"),
                 CMText(7385, "Ataşaţi actele scanate folosind numele fişierelor")),
          &QToolButton::clicked, &W, [this] { ToolButtonAttachScanFilesClick(); });
  W.connect(button("ToolButtonRowsSaveFilesCPxml", CMText(7386, "Fişiere CPxml"),
                 CMText(7387, "Salvaţi imobilele de pe rândurile selectate în fişiere CPxml")),
          &QToolButton::clicked, &W, [this] { ToolButtonRowsSaveFilesCPxmlClick(); });
  bar->addSeparator();
  W.connect(button("ToolButtonDelDeed", CMText(7400, "Ştergere acte"), CMText(7401, "Ştergeţi un act din toate rândurile")),
          &QToolButton::clicked, &W, [this] { BulkWindowCM(0); });
  W.connect(button("ToolButtonReplaceDeed", CMText(7402, "Înlocuire acte"),
                 CMText(7403, "Înlocuiţi datele actelor unor imobile în tot tabelul")),
          &QToolButton::clicked, &W, [this] { BulkWindowCM(1); });
  W.connect(button("ToolButtonReplacePers", CMText(7404, "Înlocuire persoane"),
                 CMText(7405, "Înlocuiţi datele unor persoane în tot tabelul")),
          &QToolButton::clicked, &W, [this] { BulkWindowCM(2); });
  W.connect(button("ToolButtonReplaceStr", CMText(7406, "Înlocuire străzi"),
                 CMText(7407, "Înlocuiţi numele străzilor în toate rândurile")),
          &QToolButton::clicked, &W, [this] { BulkWindowCM(3); });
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
      W.connect(a, &QAction::triggered, &W, slot);
    };
    add("RapFisAtas", CMText(7412, "Raport fişiere ataşate"), [this] { RapFisAtasClick(); });
    add("CopyFisAtas", CMText(7413, "Copiaţi fişierele ataşate într-un director"), [this] { CopyMoveFisAtasClick(false); });
    add("MoveFisAtas", CMText(7414, "Mutaţi fişierele ataşate într-un director"), [this] { CopyMoveFisAtasClick(true); });
    add("DelFisAtas", CMText(7415, "Ştergeţi actele ataşate"), [this] { DelFisAtasClick(); });
    att->setMenu(m);
  }
  W.connect(button("ToolButtonFind", CMText(7408, "Căutaţi ..."), CMText(7409, "Căutaţi un text în tabel (Ctrl+F)")),
          &QToolButton::clicked, &W, [this] { FindClick(); });
  W.connect(button("ToolButtonReplace", CMText(7416, "Înlocuiţi ..."), CMText(7417, "Înlocuiţi un text în tabel")),
          &QToolButton::clicked, &W, [this] { ReplaceClick(); });
  bar->addSeparator();
  ToolButtonRegLucr = button("ToolButtonRegLucr", CMText(7388, "Registru lucrări"), CMText(7389, "Registru lucrări"));
  ToolButtonRegLucr->setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(ToolButtonRegLucr);
  menu->setObjectName(QStringLiteral("MenuRegLucr"));
  const auto item = [&](const char* name, const QString& text, auto slot) {
    QAction* a = menu->addAction(text);
    a->setObjectName(QLatin1String(name));
    W.connect(a, &QAction::triggered, &W, slot);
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
  W.AuditTools->BuildAuditButtons(parent, top);
}

TRowHost TCMFileCmds::BulkHostCM() {
  // The bulk changes know the sector table, whose column 13 holds the
  // registrations; here it holds the supplementary information, which they
  // must neither read as registrations nor rewrite.
  // Every write a step of the work's history (or of the group around it);
  // the table is then modified.
  QPointer<TFormGenCM> self = &W;
  return WorkRowsHost([self, this]() -> TWorkRowStore* { return self ? H.Store : nullptr; },
                      [this](int c, int r) {
                        H.Grid->SetCol(c);
                        H.Grid->SetRow(r);
                      },
                      [self, this] { self->Editor().SetModified(true); }, kBulkColRegs);
}

QWidget* TCMFileCmds::BulkWindowCM(int kind) {
  if (!H.CommandFrame()) return nullptr;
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
    for (int r = H.Store->FixedRows(); r < H.Store->RowCount() && !any; ++r) any = !H.Store->Cell(col, r).isEmpty();
    if (!any) {
      ShowMsgVUD(155, FilesColCaption(col));
      return nullptr;
    }
  }
  // The persons' and deeds' windows pick scanned files against the
  // attachment bases: set them, the scanned-deeds folder checked.
  if (kind != 3) SetScanFoldersCM(W.OptPanel->PanelStateCM(), true);
  QWidget* w = nullptr;
  const auto host = [this] { return BulkHostCM(); };
  switch (kind) {
    case 0:
      if (TFormDelDeed* f = ShowFormDelDeed(H.Grid)) f->TableHost = host, f->Reload(), w = f;
      break;
    case 1:
      if (TFormReplaceDeed* f = ShowFormReplaceDeed(H.Grid, W.OptPanel->ComboBoxJud->currentText()))
        f->TableHost = host, f->Reload(), w = f;
      break;
    case 2:
      if (TFormReplacePers* f =
              ShowFormReplacePers(H.Grid, true, W.OptPanel->ComboBoxJud->currentIndex(), H.Address->SelSiruta()))
        f->TableHost = host, f->Reload(), w = f;
      break;
    case 3:
      if (TFormReplaceStr* f =
              ShowFormReplaceStr(H.Grid, TStreetTable::MultipleCadastre, H.Address->SelSiruta(), false))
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
      opt.ExtAllNode, opt.SelFirstErr, opt.EvitSelImobErr, QStringLiteral("TFormGenCM"), {},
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
  if (H.IsBusy()) return false;
  ui::HideColorHint();
  W.SetOptPanelOpen(false, false);
  if (!W.OpenCheckWindowCM()) return false;
  int count = 0;
  TGridCoordArray cells;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool found =
      H.Grid->FindTextInAllCeels(text, asciiFold, matchCase, inSelection, false, count, cells);
  QList<TCMFindHit> hits;
  // The area columns show their formatted text; the hits are marked in what is shown.
  for (const TGridCoord& c : cells)
    hits.append({c.X, c.Y,
                 c.X == wcSupMas || c.X == wcSupActe ? H.Grid->GetFormatedCells(c.X, c.Y)
                                                     : H.Store->Cell(c.X, c.Y)});
  W.ShowReportCM(CMFindReport(text, hits, asciiFold, matchCase));
  QApplication::restoreOverrideCursor();
  return found;
}

void TCMFileCmds::FindClick() {
  if (!H.CommandFrame()) return;
  coordtables::ShowGridFindDialog(H.Grid, true,
                     [this](const QString& text, bool ascii, bool matchCase, bool inSel, bool& found) {
                       found = FindAllInGrid(text, ascii, matchCase, inSel);
                     });
}

bool TCMFileCmds::AttachedFrameCM() {
  if (!H.CommandFrame()) return false;
  if (W.LockColDescButton()->isChecked()) W.LockColDescButton()->setChecked(false);
  if (W.Editor().CountWorks() == 0) {
    ShowMsgVUD(30);
    return false;
  }
  const TCMPanel p = W.OptPanel->PanelStateCM();
  if (!p.CaleActe.trimmed().isEmpty() && GetCaleActeVerifCM(p, false).isEmpty()) {
    ShowMsgVUD(162, GetCaleActeCM(p));
    return false;
  }
  return W.OpenCheckWindowCM();
}

void TCMFileCmds::RapFisAtasClick() {
  if (!AttachedFrameCM()) return;
  const TCMScanFolders f = SetScanFoldersCM(W.OptPanel->PanelStateCM(), true);
  H.Elapsed->restart();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  W.ShowReportCM(CMAttachedReport(*H.Store, f.First, f.Second, H.Elapsed->elapsed(), H.ProgressFile.get()));
  QApplication::restoreOverrideCursor();
}

void TCMFileCmds::CopyMoveFisAtasClick(bool move) {
  if (!AttachedFrameCM()) return;
  const TCMScanFolders f = SetScanFoldersCM(W.OptPanel->PanelStateCM(), true);
  const int total = int(CMCollectAttached(*H.Store, H.Store->FixedRows(), H.Store->RowCount() - 1,
                                          {wcPersoane, wcActe, 13}, f.First, f.Second)
                            .size());
  if (total == 0) {
    ShowMsgVUD(1852);
    return;
  }
  const TGridRect sel = H.Grid->Selection();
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
      H.LastDirCopyMove.isEmpty() ? QFileInfo(W.Editor().CurFileCM()).absolutePath() : H.LastDirCopyMove);
  if (dir.isEmpty() || !QFileInfo(dir).isDir()) return;
  H.LastDirCopyMove = dir;
  const QString target = QDir(dir).absolutePath() + u'/';
  const QList<TCMAttachedFile> chosen = CMCollectAttached(*H.Store, sel.Top, sel.Bottom, cols, f.First, f.Second);
  QStringList sources;
  for (const TCMAttachedFile& a : chosen) sources << a.file;
  TCMReport rep;
  CMReportAdd(rep, move ? QStringLiteral("MUTĂ  FIŞIERE") : QStringLiteral("COPIAZĂ  FIŞIERE"), false, true);
  CMReportAdd(rep, QStringLiteral("     Calea selectată: ") + CMQuoted(target));
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const TCMCopyMoveResult res = CopyMoveAttachedFiles(sources, target, move, H.ProgressFile.get());
  if (move && !res.targets.isEmpty() &&
      RetargetAttachedFilesCM(*H.Store, sel.Top, sel.Bottom, res.targets, f.First, f.Second, f.First) > 0)
    W.Editor().SetModified(true);
  QApplication::restoreOverrideCursor();
  for (const QString& failed : res.failed) CMReportAdd(rep, QStringLiteral("- nu a putut fi scris: ") + failed, true);
  CMReportTotals(rep,
                 {QStringLiteral("Număr fişiere selectate: %1 din %2").arg(sources.size()).arg(total),
                  QStringLiteral("Număr fişiere existente: %1 din %2").arg(res.existing).arg(sources.size()),
                  (move ? QStringLiteral("Număr fişiere mutate: %1") : QStringLiteral("Număr fişiere copiate: %1"))
                      .arg(res.handled)},
                 0);
  W.ShowReportCM(rep);
}

void TCMFileCmds::DelFisAtasClick() {
  if (!AttachedFrameCM()) return;
  const TCMScanFolders f = SetScanFoldersCM(W.OptPanel->PanelStateCM(), true);
  if (CMCollectAttached(*H.Store, H.Store->FixedRows(), H.Store->RowCount() - 1, {wcPersoane, wcActe, 13}, f.First,
                        f.Second)
          .isEmpty()) {
    ShowMsgVUD(1852);
    return;
  }
  if (!DelActeFilterDialog(FFilterDelActe)) return;
  const TCMDelAttached d = DeleteAttachedRefsCM(*H.Store, FFilterDelActe, H.ProgressFile.get());
  if (d.Deleted > 0) W.Editor().SetModified(true);
  TCMReport rep;
  CMReportAdd(rep, QStringLiteral("ŞTERGERE ACTE ATAŞATE"), false, true);
  CMReportAdd(rep, QStringLiteral("     Număr imobile identificate: %1").arg(d.Imobile));
  CMReportAdd(rep, QStringLiteral("     Număr acte ataşate şterse: %1").arg(d.Deleted));
  CMReportAdd(rep, QString());
  W.ShowReportCM(rep);
}

int TCMFileCmds::ReplaceAllCMClick(const QString& text, const QString& with, bool matchCase, bool inSelection) {
  if (H.IsBusy()) return 0;
  TGridRect r{H.Store->FixedCols(), H.Store->FixedRows(), H.Store->ColCount() - 1, H.Store->RowCount() - 1};
  if (inSelection) r = H.Grid->Selection();
  const int n = ReplaceAllCM(*H.Store, text, with, matchCase, r.Left, r.Top, r.Right, r.Bottom);
  if (n > 0) {
    W.Editor().SetModified(true);
    W.OptPanel->EditNrLucr->setText(QString::number(W.Editor().CountWorks()));
    W.UpdateCommandStates();
  }
  return n;
}

void TCMFileCmds::ReplaceClick() {
  if (!H.CommandFrame()) return;
  ClearAllMsgCM();
  coordtables::ShowGridReplaceDialog(H.Grid);
  // The replacements go into the work's history, one step each.
  if (ui::TFormFindReplace* d = ui::FindReplaceDialog()) {
    QPointer<TFormGenCM> self = &W;
    d->ReplaceAllEvent = [self](const QString& text, const QString& with, bool matchCase, bool inSel) {
      if (self) self->FileCmds->ReplaceAllCMClick(text, with, matchCase, inSel);
    };
    d->ReplaceEvent = [self, this](const QString& text, const QString& with, bool matchCase, bool) {
      if (!self) return;
      const int c = H.Grid->Col(), r = H.Grid->Row();
      if (ReplaceAllCM(*H.Store, text, with, matchCase, c, r, c, r) > 0) self->Editor().SetModified(true);
    };
  }
}

void TCMFileCmds::ToolButtonRowLoadFileClick() {
  if (!H.CommandFrame()) return;
  const int row = H.Grid->Row();
  if (!W.Editor().IsDataRow(row)) return;
  // The cells the file writes are shown selected while it is chosen, the
  // current cell on the first of them.
  H.Grid->SetSelectionFrom(kColInfoSuplCM, row, wcIdTeren, row);
  const QStringList chosen = W.OpenFilesDialog(CMText(7396, "Alegeţi fişierul cu formatul ANCPI"),
                                             CMNearestExistingDir(H.LastAncpiDir, H.LastDirCPxml),
                                             QStringLiteral("CP, CPxml, CGxml (*.cp *.cpxml *.cgxml *.CP *.CPxml *.CGxml)"));
  if (chosen.isEmpty()) return;
  const QString file = chosen.first();
  H.LastAncpiDir = QFileInfo(file).absolutePath();
  TImobile im;
  TInfoSuplLucr info;
  if (!LoadImobileFromFileCM(file, &im, &info) || im.Count() == 0) return;
  info.SetDataLucrFromFile(file);
  if (info.NrLucr.trimmed().isEmpty()) {
    TInfo panel = W.Editor().Document().WorkFile().Info();
    W.OptPanel->PanelToInfo(panel);
    info.NrLucr = CMNrLucrFromFileName(file, im, info, panel.PersAut, W.Editor().Files().optFile);
  }
  TWorkRowStore& rows = *H.Store;
  if (!rows.Cell(wcImobil, row).isEmpty() || !rows.Cell(wcPersoane, row).isEmpty() ||
      !rows.Cell(wcActe, row).isEmpty()) {
    TIniFis ini(W.Editor().Files().iniFile, false);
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
  const bool lock = W.LockColDescButton()->isChecked();
  const int oldSiruta = H.Address->SelSiruta(), oldDest = H.Address->SelDestTeren();
  {
    TCMUndoStep step(rows);
    SetRowFromFileCM(rows, row, im, info, file, lock, true, &rep, &invalid, nullptr, true,
                     W.Editor().Document().WorkFile().Info().OperType);
    // A work without a unit takes the unit of the file's first property;
    // the same undo step gives the old place back.
    const int32_t siruta = im.Count() > 0 ? im.GetImobil(0)->FAddress.Siruta() : 0;
    if (!lock && oldSiruta <= 0 && siruta > 0) {
      W.OptPanel->SetSirutaDestFromUndo(siruta, im.GetImobil(0)->FAddress.DestTerenType());
      H.UpdateTitle();
      W.OptPanel->RecordPlaceChangeCM(oldSiruta, oldDest);
    }
  }
  W.Editor().SetModified(true);
  W.ShowReportCM(rep);
  if (invalid) ShowWarningVUD(510, FilesColCaption(wcImobil));
  W.UpdateCommandStates();
}

void TCMFileCmds::ToolButtonRowsLoadFilesClick() {
  if (!H.CommandFrame()) return;
  if (H.Grid->RowCount() > H.Grid->FixedRows())
    H.Grid->SetSelection(
        {wcIdTeren, H.Grid->FixedRows(), kColInfoSuplCM, H.Grid->RowCount() - 1});
  const QStringList files = W.OpenFilesDialog(CMText(7397, "Alegeţi unul sau mai multe fişiere cu formatul ANCPI"),
                                            CMNearestExistingDir(H.LastAncpiDir, H.LastDirCPxml),
                                            QStringLiteral("CP, CPxml, CGxml (*.cp *.cpxml *.cgxml *.CP *.CPxml *.CGxml)"));
  if (files.isEmpty()) return;
  H.LastAncpiDir = QFileInfo(files.last()).absolutePath();
  int mode = 0;
  if (files.size() > 1 || W.Editor().CountWorks() > 0) mode = LoadModeDialog(W.LockColDescButton()->isChecked());
  if (mode < 0 || mode > 2) return;
  if (!W.OpenCheckWindowCM()) return;
  H.Elapsed->restart();
  TCMFilesRunIn in;
  in.elapsedMs = [this] { return H.Elapsed->elapsed(); };
  in.workSiruta = H.Address->SelSiruta();
  TInfo panel = W.Editor().Document().WorkFile().Info();
  W.OptPanel->PanelToInfo(panel);
  in.workOperType = panel.OperType;
  const TPersAut aut = panel.PersAut;
  in.aut = &aut;
  in.optFile = W.Editor().Files().optFile;
  // The run holds the program's running flag; Escape clears it and the run
  // stops before its next file.
  ProcessRunning = true;
  // One operation a file.
  H.ProgressStarts.clear();
  H.ProgressStart(int(files.size()));
  in.poll = [this] {
    H.ProgressStep(1);
    QApplication::processEvents();
    return ProcessRunning.load();
  };
  in.restartProgress = [this](int count) {
    W.ProgressBarCM()->GoToFinalProces();
    H.ProgressStart(count);
  };
  const int oldSiruta = H.Address->SelSiruta(), oldDest = H.Address->SelDestTeren();
  in.workDest = uint8_t(oldDest >= 0 && oldDest <= 2 ? oldDest : 255);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The rows and the place of the works undo together.
  H.Store->BeginUndoStep();
  const TCMFilesRun run = mode == 0 ? AddImobFromFiles(W.Editor(), files, in)
                                    : UpdateImobFromFiles(W.Editor(), files, mode == 1,
                                                            W.LockColDescButton()->isChecked(), in);
  // The work takes the unit of the first file when it had none, and the
  // destination the rows' addresses give.
  const int newSiruta = oldSiruta > 0 ? oldSiruta : run.FirstSiruta;
  const int newDest = run.DestKind <= 2 ? run.DestKind : oldDest;
  if (newSiruta > 0 && (newSiruta != oldSiruta || newDest != oldDest)) {
    W.OptPanel->SetSirutaDestFromUndo(newSiruta, newDest);
    H.UpdateTitle();
    W.OptPanel->RecordPlaceChangeCM(oldSiruta, oldDest);
  }
  H.Store->EndUndoStep();
  H.ProgressEnd();
  ProcessRunning = false;
  QApplication::restoreOverrideCursor();
  W.ShowReportCM(run.Report);
  if (run.Added + run.Modified > 0) {
    W.OptPanel->EditNrLucr->setText(QString::number(W.Editor().CountWorks()));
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
}

void TCMFileCmds::ToolButtonAttachScanFilesClick() {
  if (!H.CommandFrame()) return;
  const TCMScanFolders folders = SetScanFoldersCM(W.OptPanel->PanelStateCM(), true);
  const QString dir = QFileInfo(folders.First).isDir() ? folders.First
                      : QFileInfo(folders.Second).isDir() ? folders.Second
                                                          : CMNearestExistingDir(H.LastAncpiDir, H.LastDirCPxml);
  const QStringList files =
      W.OpenFilesDialog(CMText(7398, "Alegeţi unul sau mai multe fişiere cu actele scanate"), dir,
                      QStringLiteral("PDF, BMP, TIF, JPG (*.pdf *.bmp *.tif *.tiff *.jpg *.jpeg *.PDF *.BMP *.TIF *.TIFF *.JPG *.JPEG)"));
  if (files.isEmpty()) return;
  TCMScanRunIn in;
  if (W.OptPanel->LabelCaleActe) in.caleActeCaption = QString(W.OptPanel->LabelCaleActe->text()).remove(u'&');
  in.filter.ReadFromIniFile(W.Editor().Files().optFile, QLatin1String(kAttachFilterSection));
  if (!AttachFilterDialog(in.filter)) return;
  in.caleActe = folders.First;
  in.caleLucr = folders.Second;
  if (!W.OpenCheckWindowCM()) return;
  H.Elapsed->restart();
  in.elapsedMs = [this] { return H.Elapsed->elapsed(); };
  ProcessRunning = true;
  // One operation a data row.
  H.ProgressStarts.clear();
  H.ProgressStart(H.Store->RowCount() - H.Store->FixedRows());
  in.poll = [this] {
    H.ProgressStep(1);
    QApplication::processEvents();
    return ProcessRunning.load();
  };
  in.goCell = [this](int col, int row) {
    H.Grid->SetCol(col);
    H.Grid->SetRow(row);
  };
  const TCMScanRun run = AttachScanFilesToRows(*H.Store, files, in);
  H.ProgressEnd();
  ProcessRunning = false;
  W.ShowReportCM(run.Report);
  if (run.Attached > 0) W.Editor().SetModified(true);
  W.UpdateCommandStates();
}

void TCMFileCmds::AlocaNrLucrClick() {
  if (!H.CommandFrame()) return;
  if (!CheckRegLucrFile(ToolButtonRegLucr, true)) return;
  const TGridRect s = H.Grid->Selection();
  if (s.Left != wcIdTeren || s.Right != wcIdTeren) {
    ShowMsgVUD(185, FilesColCaption(wcIdTeren));
    return;
  }
  bool filled = false;
  for (int r = s.Top; r <= s.Bottom && !filled; ++r) filled = !H.Store->Cell(wcIdTeren, r).isEmpty();
  if (filled && AskQuestionVUD(382) != mrYes) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool ok = AllocRegNumbersCM(*H.Store, s.Top, s.Bottom, RegLucrFile(), GenValueOptVUD.OptRegLucr.RegLucrCols,
                                    GenValueOptVUD.OptRegLucr.NumeTab, u';');
  QApplication::restoreOverrideCursor();
  if (ok) W.Editor().SetModified(true);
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
  if (!H.CommandFrame()) return;
  QString nr = W.OptPanel->EditNrLucr->text();
  if (CreateRegLucrFile(&W, FRegOpenItem, FRegExplorerItem, nr, GenValueOptVUD.OptRegLucr.RegLucrCols,
                        GenValueOptVUD.OptRegLucr.NumeTab, u';'))
    W.OptPanel->EditNrLucr->setText(nr);
}

void TCMFileCmds::AsocRegLucrClick() {
  if (!H.CommandFrame()) return;
  // The associated file's folder (its nearest existing one), else the
  // work file's.
  const QString start = !RegLucrFile().isEmpty() ? NearestExistingDir(QFileInfo(RegLucrFile()).absolutePath())
                        : !W.Editor().CurFileCM().isEmpty() ? QFileInfo(W.Editor().CurFileCM()).absolutePath()
                                                          : QString();
  const QString proposal =
      RegLucrFile().isEmpty() ? start : QDir(start).filePath(QFileInfo(RegLucrFile()).fileName());
  const QString f = RegLucrAssocDialog
                        ? RegLucrAssocDialog(proposal)
                        : QFileDialog::getOpenFileName(&W, CMText(8840, "Asociaţi fişierul cu registrul de lucrări"),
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
  if (!H.CommandFrame()) return;
  if (W.LockColDescButton()->isChecked()) W.LockColDescButton()->setChecked(false);
  if (W.IsRowWindowOpenCM()) {
    ShowMsgVUD(269);
    return;
  }
  W.Editor().NormalizeCols(true);
  if (!CheckRegLucrFile(ToolButtonRegLucr, true)) return;
  if (!W.OpenCheckWindowCM()) return;
  TInfo info = W.Editor().Document().WorkFile().Info();
  W.OptPanel->PanelToInfo(info);
  const auto [top, bottom] = SelectedRows(H.Grid, *H.Store);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const TCMReport rep =
      SaveRowsInRegLucrCM(*H.Store, top, bottom,
                          RegInputs(info, W.Editor().CurFileCM(), W.Editor().Files().optFile,
                                    CMDateSerial(W.OptPanel->EditDataLucr->text())));
  QApplication::restoreOverrideCursor();
  W.ShowReportCM(rep);
}

void TCMFileCmds::ExpRegLucrXLClick() {
  if (!H.CommandFrame()) return;
  if (W.IsRowWindowOpenCM()) {
    ShowMsgVUD(269);
    return;
  }
  W.Editor().NormalizeCols(true);
  TInfo info = W.Editor().Document().WorkFile().Info();
  W.OptPanel->PanelToInfo(info);
  const auto [top, bottom] = SelectedRows(H.Grid, *H.Store);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ExportRowsRegLucrXLCM(*H.Store, top, bottom,
                        RegInputs(info, W.Editor().CurFileCM(), W.Editor().Files().optFile,
                                  CMDateSerial(W.OptPanel->EditDataLucr->text())));
  QApplication::restoreOverrideCursor();
}

void TCMFileCmds::ToolButtonRowsSaveFilesCPxmlClick() {
  if (H.IsBusy() || !H.CommandFrame()) return;
  if (W.LockColDescButton()->isChecked()) W.LockColDescButton()->setChecked(false);
  if (W.Editor().CountWorks() == 0) {
    ShowMsgVUD(30);
    return;
  }
  const TGridRect sel = H.Grid->Selection();
  if (sel.Top < H.Store->FixedRows() || sel.Bottom < sel.Top) {
    ShowMsgVUD(184, QStringLiteral("cpxml"));
    return;
  }
  const int top = sel.Top, bottom = std::min(sel.Bottom, H.Store->RowCount() - 1);
  if (!GenValueOptVUD.VerDateExporXml) {
    H.ProgressStarts.clear();
    if (W.OpenCheckWindowCM()) SaveSelRowsToCPxmlCM(top, bottom);
    return;
  }
  // The selected rows are checked first (duplicate outlines, whole work
  // numbers; no address or folder checks, land parcels may be missing);
  // the files are written only after a whole run without errors.
  TCMDocsCheck c;
  c.CheckDupEnt = c.CheckNrLucr = c.CheckNrLucrInt = true;
  TCMFault fault;
  if (!CheckBeforeDocsCM(W.Editor().Document().WorkFile(), W.OptPanel->PanelStateCM(), c, W.IsRowWindowOpenCM(), &fault)) {
    if (fault.Col >= 0 && fault.Row >= 0) {
      H.Grid->SetCol(fault.Col);
      H.Grid->SetRow(fault.Row);
    }
    return;
  }
  if (!W.OpenCheckWindowCM()) return;
  W.CadBatches->FLastBatchReport.clear();
  W.CadBatches->BatchLine(CMText(8261, "Verificare imobile selectate ..."), true);
  H.Elapsed->restart();
  H.ProgressStarts.clear();
  H.ProgressStart(bottom - top + 1 + 3);
  W.ProgressBarCM()->Circular(true, false);
  const TOptCadMulti& opt = GenValueOptVUD.OptCadMulti;
  W.CheckWindow()->CheckCM(H.Address->SelSiruta(), H.Address->SelSirsup(), opt.PriorityChk,
                           uint8_t(std::max<int>(0, H.Address->SelDestTeren())), opt.OrdMsgErrTip, top, bottom);
  auto* poll = new QTimer(&W);
  poll->setInterval(100);
  W.connect(poll, &QTimer::timeout, &W, [this, poll, top, bottom] {
    if (W.CheckWindow() && W.CheckWindow()->IsCheckStarted()) return;
    poll->stop();
    poll->deleteLater();
    H.ProgressEnd();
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
    W.CadBatches->FLastBatchReport.clear();
    W.CadBatches->BatchLine(CMElapsedText(H.Elapsed->elapsed(), CMText(6816, "Timp scurs: ")));
    W.CadBatches->BatchLine(QString());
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
  const QString start = QFileInfo(H.LastDirCPxml).isDir() ? H.LastDirCPxml : QString();
  const QString folder =
      W.ChooseFolderCM(CMText(8258, "Selectaţi directorul unde vor fi salvate fişierele CPxml"), start);
  if (folder.isEmpty()) return;
  H.LastDirCPxml = DirWithSlash(folder);
  TInfo info = W.Editor().Document().WorkFile().Info();
  W.OptPanel->PanelToInfo(info);
  H.Elapsed->restart();
  ProcessRunning = true;
  // One operation a row of the selection.
  H.ProgressStart(std::min(bottom, H.Store->RowCount() - 1) - std::max(top, H.Store->FixedRows()) + 1);
  const TCMCPxmlEach each = SaveRowsEachToCPxmlCM(
      *H.Store, top, bottom, info.PersAut, CMDateSerial(W.OptPanel->EditDataLucr->text()), folder,
      [this](int) {
        H.ProgressStep(1);
        QApplication::processEvents();
        return ProcessRunning.load();
      },
      W.Editor().Files().optFile);
  H.ProgressEnd();
  ProcessRunning = false;
  for (const QString& f : each.Failed) std::fprintf(stderr, "%s\n", qPrintable(f));
  W.ShowReportCM(CPxmlEachReportCM(each, CMText(8262, "Creare şi salvare fişiere CPxml ..."), H.Elapsed->elapsed()));
  // What was written stays; no hint or folder follow a stop.
  if (each.Stopped) return;
  const QString saved = CPxmlSavedTextCM(each);
  ui::ShowColorHint(H.Grid, saved, 0, true, false, 0);
  if (!each.Saved.isEmpty() && GenValueOptVUD.OpenDirSaved) {
    QPointer<TFormGenCM> self(&W);
    QTimer::singleShot(W.OpenDirDelayMsCM, &W, [self, folder] {
      if (self && QFileInfo(folder).isDir()) self->OpenFolderCM(folder);
    });
  }
}

}  // namespace plovit::cadastre::gui
