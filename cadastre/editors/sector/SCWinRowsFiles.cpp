// The sector window's attached-files and whole-table commands: scans
// attached by their names, the attached-files report, copy and move into a
// folder, removal of references, renumbering, deletion by kind,
// observations, the sort of registrations and the contests of another
// sector file. The work is done by the editor's core (SCScanAttach,
// SCAttachedFiles, SCRenumDel, SCBulk); here are the menu, the dialogs and
// the message window.
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <cstdio>

#include "FileDocCad.h"
#include "FisUtilDlg.h"
#include "FormFilterDelActe.h"
#include "FormFilterVUD.h"
#include "FrmDlgSelItem.h"
#include "FrmRidAV.h"
#include "SCWinStatus.h"
#include "SCWinOptions.h"
#include "SCWinRows.h"
#include "GenCMRows.h"
#include "MsgBoxes.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "SCAttachedFiles.h"
#include "SCBulk.h"
#include "SCRenumDel.h"
#include "SCRowActions.h"
#include "SCScanAttach.h"
#include "HintWindows.h"
#include "ProcessFlag.h"
#include "WorkPathsVUD.h"
#include "GenSCRules.h"
#include "FisUtil.h"
#include "WorkGridStore.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {
namespace {
constexpr char kAttachFilterSectionSC[] = "Filter AttachDeed";
}

void TSCWinRows::BuildFilesButton(QWidget* parent, QLayout* bar) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QStringLiteral("ToolButtonFilesSC"));
  b->setText(SCText(9100, "Fişiere şi imobile"));
  b->setToolTip(SCText(9101, "Acte scanate, fişiere ataşate, renumerotări şi ştergeri în tot tabelul"));
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  b->setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(b);
  menu->setObjectName(QStringLiteral("PopupMenuFilesSC"));
  const auto item = [&](QMenu* m, const char* name, int line, const char* ro, std::function<void()> fn) {
    QAction* a = m->addAction(SCText(line, ro), &W, std::move(fn));
    a->setObjectName(QLatin1String(name));
    return a;
  };
  item(menu, "AttachScanFiles", 9102, "Ataşaţi actele scanate folosind numele fişierelor", [this] { ToolButtonAttachScanFilesClick(); });
  QMenu* att = menu->addMenu(SCText(9103, "Fişierele cu actele ataşate"));
  item(att, "RapFisAtas", 9104, "Raport fişiere ataşate", [this] { RapFisAtasClick(); });
  item(att, "CopyFisAtas", 9105, "Copiaţi fişierele ataşate într-un director", [this] { CopyMoveFisAtasClick(false); });
  item(att, "MoveFisAtas", 9106, "Mutaţi fişierele ataşate într-un director", [this] { CopyMoveFisAtasClick(true); });
  item(att, "DelFisAtas", 9107, "Ştergeţi actele ataşate", [this] { DelFisAtasClick(); });
  menu->addSeparator();
  QMenu* ren = menu->addMenu(SCText(9108, "Renumerotaţi"));
  QAction* renCad = item(ren, "RenumCadImob", 9740, "Renumerotaţi cadastral imobilele", [this] { RenumCadImobClick(); });
  renCad->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
  W.addAction(renCad);
  item(ren, "RenumIdTeren", 9109, "Renumerotaţi identificatorul teren", [this] { RenumIdTerenClick(); });
  item(ren, "RenumPoints", 9110, "Renumerotaţi punctele sectorului cadastral", [this] { RenumPointsClick(); });
  BuildRowsMenuSC(menu);
  item(menu, "ViewAllCoo", 9752, "Vizualizaţi tabelul cu coordonatele punctelor sectorului cadastral",
       [this] { ViewAllCooClick(); });
  item(menu, "DelTypeImob", 9111, "Ştergeţi imobile ...", [this] { DelTypeImobClick(); });
  QMenu* desc = menu->addMenu(SCText(9112, "Descriere imobil"));
  item(desc, "AddObsSelImob", 9113, "Adăugaţi observatii imobilelor selectate", [this] { ObsSelImobSC(false); });
  item(desc, "DelObsSelImob", 9114, "Ştergeţi observaţiile imobilelor selectate", [this] { ObsSelImobSC(true); });
  item(menu, "SortRegs", 9115, "Sortaţi înscrierile după poziţia din CF", [this] { SortRegsClick(); });
  item(menu, "AddContestFromFile", 9116, "Adaugă contestaţii din fişier după ID teren", [this] { AddContestFromFileClick(); });
  b->setMenu(menu);
  bar->addWidget(b);
  SetDefaultFileDialogsSC();
}

void TSCWinRows::SetDefaultFileDialogsSC() {
  W.ScanFilesDialogSC = [this](const QString& dir) {
    return QFileDialog::getOpenFileNames(
        (&W), SCText(9117, "Alegeţi unul sau mai multe fişiere cu actele scanate"), dir,
        QStringLiteral("PDF, BMP, TIF, JPG, PNG (*.pdf *.bmp *.tif *.tiff *.jpg *.jpeg *.png *.PDF *.BMP *.TIF *.TIFF *.JPG *.JPEG *.PNG)"));
  };
  W.AttachFilterDialogSC = [this](TFilterAttDeed& f) {
    return ShowFormFilterAttachDeed(&W, QLatin1String(kAttachFilterSectionSC), f);
  };
  W.FolderDialogSC = [](const QString& start) {
    QString folder = start;
    return SelectFolderDialog(QString(), folder, QDir::currentPath()) ? folder : QString();
  };
  W.DelActeFilterDialogSC = [this](TFilterDelActe& f) { return ShowFormFilterDelActe(&W, f); };
  W.InputTextDialogSC = [this](const QString& prompt, QString& value) {
    return ui::InputQueryDlg(&W, SCText(9118, "Introduceţi"), prompt, value, 0, 38);
  };
  W.DelKindDialogSC = [this] {
    TStringList items;
    for (int k = 0; k < kCMDelKindCount; ++k) items.Add(CMDelKindText(k));
    int sel = -1;
    if (ui::DlgSelItemSimple(&W, W.font().family(), SCText(9119, "criteriul de ştergere"), SCText(9120, "Ştergeţi din tabel:"),
                         items, {}, sel) != mrOk)
      return -1;
    return sel;
  };
  W.ContestFileDialogSC = [this] {
    return QFileDialog::getOpenFileName(&W, SCText(9121, "Alegeţi fişierul cu sectorul cadastral"),
                                        QFileInfo(W.FEditor->CurFileSC()).path(),
                                        QStringLiteral("SCxml (*.SCxml *.SCxmz *.scxml *.scxmz)"));
  };
}

void TSCWinRows::ShowReportSC(const QList<TCMReportLine>& report, bool clear) {
  if (!W.FFormCheck) W.OpenCheckWindow();
  if (!W.FFormCheck) return;
  if (clear) W.FFormCheck->ClearAllMsg();
  for (const TCMReportLine& l : report) {
    sc::TMsgLineSC line;
    line.Text = l.text;
    line.IsChild = l.child;
    line.Expand = true;
    line.IsBold = l.bold;
    if (l.row >= 0) {
      line.Form = sc::TMsgLineSC::lfFile;
      line.Col = std::max(l.col, 0);
      line.Row = l.row;
      line.IdChkSum = l.idChkSum;
    }
    W.FFormCheck->AddLine(line);
  }
}

void TSCWinRows::ToolButtonAttachScanFilesClick() {
  if (!RowCommandPrologue()) return;
  if (W.FStore->IsEmpty()) {
    ShowMsgVUD(30);
    return;
  }
  W.FEditor->SetScanFolders(W.Options().CaleActeEdit()->text());
  const QString dir = QFileInfo(BaseDirAttach1).isDir() ? BaseDirAttach1 : BaseDirAttach2;
  const QStringList files = W.ScanFilesDialogSC ? W.ScanFilesDialogSC(dir) : QStringList();
  if (files.isEmpty()) return;
  AttachScanFilesToImob(files, true);
}

void TSCWinRows::AttachScanFilesToImob(const QStringList& files, bool NewReport) {
  if (files.isEmpty() || W.IsProcessBusy()) return;
  W.FEditor->SetScanFolders(W.Options().CaleActeEdit()->text());
  TSCScanRunIn in;
  in.filter.ReadFromIniFile(W.FEditor->Files().optFile, QLatin1String(kAttachFilterSectionSC));
  if (W.AttachFilterDialogSC && !W.AttachFilterDialogSC(in.filter)) return;
  in.caleActe = BaseDirAttach1;
  in.caleLucr = BaseDirAttach2;
  in.sectNr = W.Options().NrSectCadEdit()->text();
  ProcessRunning = true;
  in.poll = [] {
    QApplication::processEvents();
    return ProcessRunning.load();
  };
  TSCScanRun run = AttachScanFilesToImobSC(*W.FStore, files, in);
  ProcessRunning = false;
  // A report after an earlier one of the same drop: apart by an empty line.
  if (!NewReport && W.FFormCheck && W.FFormCheck->NodeCount() > 0 && !run.Report.isEmpty())
    run.Report.prepend(TCMReportLine{});
  ShowReportSC(run.Report, NewReport);
  if (run.Attached > 0) W.FEditor->SetModifiedSC(true);
}

void TSCWinRows::RapFisAtasClick() {
  if (!RowCommandPrologue()) return;
  if (W.FStore->IsEmpty()) {
    ShowMsgVUD(30);
    return;
  }
  W.FEditor->SetScanFolders(W.Options().CaleActeEdit()->text());
  const TSCAttachedReport r = SCAttachedReport(*W.FStore, BaseDirAttach1, BaseDirAttach2);
  ShowReportSC(r.Report, true);
  ui::ShowColorHint(W.XStringGridParc, QStringLiteral("Număr fişiere cu acte ataşate: %1\nNumăr fişiere existente: %2 din %3")
                        .arg(r.Files).arg(r.Existing).arg(r.Files),
                    0, true, false, 0);
}

void TSCWinRows::CopyMoveFisAtasClick(bool move) {
  if (!RowCommandPrologue()) return;
  if (W.FStore->IsEmpty()) {
    ShowMsgVUD(30);
    return;
  }
  W.FEditor->SetScanFolders(W.Options().CaleActeEdit()->text());
  const TGridRect s = W.XStringGridParc->Selection();
  TSCCopyMoveIn in;
  in.sel = {s.Left, s.Top, s.Right, s.Bottom};
  in.move = move;
  in.base1 = BaseDirAttach1;
  in.base2 = BaseDirAttach2;
  // The refusals come before the folder is asked.
  if (SCCollectAttached(*W.FStore, in.base1, in.base2).isEmpty()) return void(ShowMsgVUD(1852));
  if (s.Left == s.Right && s.Top == s.Bottom) return void(ShowMsgVUD(1850));
  if (FLastDirCopyMove.isEmpty()) FLastDirCopyMove = QFileInfo(W.FEditor->CurFileSC()).path();
  const QString folder = W.FolderDialogSC ? W.FolderDialogSC(FLastDirCopyMove) : QString();
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) return;
  FLastDirCopyMove = folder;
  in.targetDir = DirWithSlash(QFileInfo(folder).absoluteFilePath());
  const TSCCopyMovePlan plan = PlanCopyMoveSC(*W.FStore, in);
  if (plan.Error != 0 || plan.Cancelled) return;
  const TSCCopyMoveRun run = ApplyCopyMoveSC(*W.FStore, in, plan);
  ShowReportSC(run.Report, true);
  if (run.RefsChanged > 0) W.FEditor->SetModifiedSC(true);
  if (!run.NewCaleActe.isEmpty()) {
    const QString work = QFileInfo(W.FEditor->CurFileSC()).path() + u'/';
    const QString text = !W.FEditor->CurFileSC().isEmpty() && run.NewCaleActe.startsWith(work)
                             ? run.NewCaleActe.mid(work.size())
                             : run.NewCaleActe;
    if (text != W.Options().CaleActeEdit()->text()) {
      W.Options().CaleActeEdit()->setText(text);
      W.FEditor->SetModifiedSC(true);
    }
    W.FEditor->SetScanFolders(text);
  }
}

void TSCWinRows::DelFisAtasClick() {
  if (!RowCommandPrologue()) return;
  W.FEditor->SetScanFolders(W.Options().CaleActeEdit()->text());
  if (SCCollectAttached(*W.FStore, BaseDirAttach1, BaseDirAttach2).isEmpty()) return void(ShowMsgVUD(1852));
  TFilterDelActe f = FFilterDelActe;
  if (!W.DelActeFilterDialogSC || !W.DelActeFilterDialogSC(f)) return;
  FFilterDelActe = f;
  const TSCDelAttached d = DeleteAttachedRefsSC(*W.FStore, f);
  ShowReportSC(d.Report, true);
  if (d.Deleted > 0) W.FEditor->SetModifiedSC(true);
}

void TSCWinRows::RenumIdTerenClick() {
  if (W.IsProcessBusy()) return;
  if (W.FFormCheck) W.FFormCheck->ClearAllMsg();
  UnlockColDesc();
  RenumSelCellsOfCol(wcIdTeren, SCText(9122, "Număr de la care începe renumerotarea pentru identificatorul teren:"));
  UpdateRenumButtons();
}

bool TSCWinRows::RenumSelCellsOfCol(int col, const QString& prompt) {
  if (!RowCommandPrologue()) return false;
  if (col < W.XStringGridParc->FixedCols() || col >= W.XStringGridParc->ColCount()) return false;
  if (W.XStringGridParc->Columns(col)->LockedForChanges() || !W.XStringGridParc->Columns(col)->Enabled()) return false;
  const TGridRect s = W.XStringGridParc->Selection();
  if (s.Left > col || s.Right < col) return void(ShowMsgVUD(185, SCColCaptionLine(col))), false;
  W.XStringGridParc->SetSelection(TGridRect{col, s.Top, col, s.Bottom});
  QString start = W.FStore->Cell(col, s.Top);
  if (!W.InputTextDialogSC || !W.InputTextDialogSC(prompt, start) || start.trimmed().isEmpty()) return false;
  int changed = 0;
  if (col == wcIdTeren) {
    W.FEditor->SetScanFolders(W.Options().CaleActeEdit()->text());
    const TSCRenumRun run = RenumIdTerenSC(*W.FEditor, s.Top, s.Bottom, start);
    for (const QString& why : run.NotRenamed) std::fprintf(stderr, "%s\n", qPrintable(why));
    changed = run.Cells;
  } else {
    const auto locked = [this](int c) { return W.XStringGridParc->Columns(c)->LockedForChanges(); };
    changed = RenumSelCellsSC(*W.FEditor, col, s.Top, s.Bottom, start, locked);
  }
  if (changed > 0) W.FEditor->SetModifiedSC(true);
  return true;
}

void TSCWinRows::RenumPointsClick() {
  if (!RowCommandPrologue()) return;
  if (W.FStore->IsEmpty()) return void(ShowMsgVUD(30));
  if (!W.FEditor->Document().WorkFile().HasPoints()) return void(ShowMsgVUD(150));
  QString start;
  if (!W.InputTextDialogSC || !W.InputTextDialogSC(SCText(9123, "Numărul de la care începe renumerotarea punctelor:"), start))
    return;
  RenumPointsSC(*W.FEditor, start);
}

void TSCWinRows::DelTypeImobClick() {
  if (!RowCommandPrologue()) return;
  const int kind = W.DelKindDialogSC ? W.DelKindDialogSC() : -1;
  if (kind < 0) return;
  DelImobByKind(*W.FEditor, kind);
}



void TSCWinRows::ObsSelImobSC(bool del) {
  if (!RowCommandPrologue()) return;
  const TGridRect s = W.XStringGridParc->Selection();
  if (const int fault = SCObsSelFault(*W.FStore, s.Left, s.Right, del))
    return void(fault == 155 ? ShowMsgVUD(155, SCColCaptionLine(wcImobil)) : ShowMsgVUD(fault));
  QString text = FLastObsImob;
  if (!del) {
    if (!W.InputTextDialogSC || !W.InputTextDialogSC(SCText(9124, "Textul cu observaţia despre imobil:"), text)) return;
    if (!text.isEmpty()) FLastObsImob = text;
  }
  const int n = SetObsSelImobSC(*W.FStore, s.Top, s.Bottom, text, del);
  if (n > 0) W.FEditor->SetModifiedSC(true);
  ui::ShowColorHint(W.XStringGridParc, del ? QStringLiteral("Număr imobile pentru care observaţia a fost ştearsă: %1").arg(n)
                        : QStringLiteral("Număr imobile cu observaţia schimbată: %1").arg(n),
                    0, true, false, 0);
}

void TSCWinRows::SortRegsClick() {
  if (!RowCommandPrologue()) return;
  const TGridRect s = W.XStringGridParc->Selection();
  if (SortRegsSC(*W.FStore, s.Left, s.Top, s.Right, s.Bottom, W.Status().WorkBar()) > 0) W.FEditor->SetModifiedSC(true);
}

void TSCWinRows::AddContestFromFileClick() {
  if (!RowCommandPrologue()) return;
  if (W.FStore->IsEmpty()) return void(ShowMsgVUD(30));
  const QString file = W.ContestFileDialogSC ? W.ContestFileDialogSC() : QString();
  if (file.isEmpty()) return;
  const TSCContestCopy c = AddContestsFromFileSC(*W.FEditor, file);
  if (c.ReadError == 0) ShowReportSC(c.Report, true);
}

}  // namespace plovit::cadastre::gui
