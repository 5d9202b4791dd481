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

void TFormRidAV::BuildFilesButton(QWidget* parent, QLayout* bar) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QStringLiteral("ToolButtonFilesSC"));
  b->setText(SCText(9100, "Fişiere şi imobile"));
  b->setToolTip(SCText(9101, "Acte scanate, fişiere ataşate, renumerotări şi ştergeri în tot tabelul"));
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  b->setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(b);
  menu->setObjectName(QStringLiteral("PopupMenuFilesSC"));
  const auto item = [&](QMenu* m, const char* name, int line, const char* ro, std::function<void()> fn) {
    QAction* a = m->addAction(SCText(line, ro), this, std::move(fn));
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
  addAction(renCad);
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

void TFormRidAV::SetDefaultFileDialogsSC() {
  ScanFilesDialogSC = [this](const QString& dir) {
    return QFileDialog::getOpenFileNames(
        this, SCText(9117, "Alegeţi unul sau mai multe fişiere cu actele scanate"), dir,
        QStringLiteral("PDF, BMP, TIF, JPG, PNG (*.pdf *.bmp *.tif *.tiff *.jpg *.jpeg *.png *.PDF *.BMP *.TIF *.TIFF *.JPG *.JPEG *.PNG)"));
  };
  AttachFilterDialogSC = [this](TFilterAttDeed& f) {
    return ShowFormFilterAttachDeed(this, QLatin1String(kAttachFilterSectionSC), f);
  };
  FolderDialogSC = [](const QString& start) {
    QString folder = start;
    return SelectFolderDialog(QString(), folder, QDir::currentPath()) ? folder : QString();
  };
  DelActeFilterDialogSC = [this](TFilterDelActe& f) { return ShowFormFilterDelActe(this, f); };
  InputTextDialogSC = [this](const QString& prompt, QString& value) {
    return ui::InputQueryDlg(this, SCText(9118, "Introduceţi"), prompt, value, 0, 38);
  };
  DelKindDialogSC = [this] {
    TStringList items;
    for (int k = 0; k < kCMDelKindCount; ++k) items.Add(CMDelKindText(k));
    int sel = -1;
    if (ui::DlgSelItemSimple(this, font().family(), SCText(9119, "criteriul de ştergere"), SCText(9120, "Ştergeţi din tabel:"),
                         items, {}, sel) != mrOk)
      return -1;
    return sel;
  };
  ContestFileDialogSC = [this] {
    return QFileDialog::getOpenFileName(this, SCText(9121, "Alegeţi fişierul cu sectorul cadastral"),
                                        QFileInfo(FEditor->CurFileSC()).path(),
                                        QStringLiteral("SCxml (*.SCxml *.SCxmz *.scxml *.scxmz)"));
  };
}

void TFormRidAV::ShowReportSC(const QList<TCMReportLine>& report, bool clear) {
  if (!FFormCheck) OpenCheckWindow();
  if (!FFormCheck) return;
  if (clear) FFormCheck->ClearAllMsg();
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
    FFormCheck->AddLine(line);
  }
}

void TFormRidAV::ToolButtonAttachScanFilesClick() {
  if (!RowCommandPrologue()) return;
  if (FStore->IsEmpty()) {
    ShowMsgVUD(30);
    return;
  }
  FEditor->SetScanFolders(ButtonedEditCaleActe->text());
  const QString dir = QFileInfo(BaseDirAttach1).isDir() ? BaseDirAttach1 : BaseDirAttach2;
  const QStringList files = ScanFilesDialogSC ? ScanFilesDialogSC(dir) : QStringList();
  if (files.isEmpty()) return;
  AttachScanFilesToImob(files, true);
}

void TFormRidAV::AttachScanFilesToImob(const QStringList& files, bool NewReport) {
  if (files.isEmpty() || IsProcessBusy()) return;
  FEditor->SetScanFolders(ButtonedEditCaleActe->text());
  TSCScanRunIn in;
  in.filter.ReadFromIniFile(FEditor->Files().optFile, QLatin1String(kAttachFilterSectionSC));
  if (AttachFilterDialogSC && !AttachFilterDialogSC(in.filter)) return;
  in.caleActe = BaseDirAttach1;
  in.caleLucr = BaseDirAttach2;
  in.sectNr = EditNrSectCad->text();
  ProcessRunning = true;
  in.poll = [] {
    QApplication::processEvents();
    return ProcessRunning.load();
  };
  TSCScanRun run = AttachScanFilesToImobSC(*FStore, files, in);
  ProcessRunning = false;
  // A report after an earlier one of the same drop: apart by an empty line.
  if (!NewReport && FFormCheck && FFormCheck->NodeCount() > 0 && !run.Report.isEmpty())
    run.Report.prepend(TCMReportLine{});
  ShowReportSC(run.Report, NewReport);
  if (run.Attached > 0) FEditor->SetModifiedSC(true);
}

void TFormRidAV::RapFisAtasClick() {
  if (!RowCommandPrologue()) return;
  if (FStore->IsEmpty()) {
    ShowMsgVUD(30);
    return;
  }
  FEditor->SetScanFolders(ButtonedEditCaleActe->text());
  const TSCAttachedReport r = SCAttachedReport(*FStore, BaseDirAttach1, BaseDirAttach2);
  ShowReportSC(r.Report, true);
  ui::ShowColorHint(XStringGridParc, QStringLiteral("Număr fişiere cu acte ataşate: %1\nNumăr fişiere existente: %2 din %3")
                        .arg(r.Files).arg(r.Existing).arg(r.Files),
                    0, true, false, 0);
}

void TFormRidAV::CopyMoveFisAtasClick(bool move) {
  if (!RowCommandPrologue()) return;
  if (FStore->IsEmpty()) {
    ShowMsgVUD(30);
    return;
  }
  FEditor->SetScanFolders(ButtonedEditCaleActe->text());
  const TGridRect s = XStringGridParc->Selection();
  TSCCopyMoveIn in;
  in.sel = {s.Left, s.Top, s.Right, s.Bottom};
  in.move = move;
  in.base1 = BaseDirAttach1;
  in.base2 = BaseDirAttach2;
  // The refusals come before the folder is asked.
  if (SCCollectAttached(*FStore, in.base1, in.base2).isEmpty()) return void(ShowMsgVUD(1852));
  if (s.Left == s.Right && s.Top == s.Bottom) return void(ShowMsgVUD(1850));
  if (FLastDirCopyMove.isEmpty()) FLastDirCopyMove = QFileInfo(FEditor->CurFileSC()).path();
  const QString folder = FolderDialogSC ? FolderDialogSC(FLastDirCopyMove) : QString();
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) return;
  FLastDirCopyMove = folder;
  in.targetDir = DirWithSlash(QFileInfo(folder).absoluteFilePath());
  const TSCCopyMovePlan plan = PlanCopyMoveSC(*FStore, in);
  if (plan.Error != 0 || plan.Cancelled) return;
  const TSCCopyMoveRun run = ApplyCopyMoveSC(*FStore, in, plan);
  ShowReportSC(run.Report, true);
  if (run.RefsChanged > 0) FEditor->SetModifiedSC(true);
  if (!run.NewCaleActe.isEmpty()) {
    const QString work = QFileInfo(FEditor->CurFileSC()).path() + u'/';
    const QString text = !FEditor->CurFileSC().isEmpty() && run.NewCaleActe.startsWith(work)
                             ? run.NewCaleActe.mid(work.size())
                             : run.NewCaleActe;
    if (text != ButtonedEditCaleActe->text()) {
      ButtonedEditCaleActe->setText(text);
      FEditor->SetModifiedSC(true);
    }
    FEditor->SetScanFolders(text);
  }
}

void TFormRidAV::DelFisAtasClick() {
  if (!RowCommandPrologue()) return;
  FEditor->SetScanFolders(ButtonedEditCaleActe->text());
  if (SCCollectAttached(*FStore, BaseDirAttach1, BaseDirAttach2).isEmpty()) return void(ShowMsgVUD(1852));
  TFilterDelActe f = FFilterDelActe;
  if (!DelActeFilterDialogSC || !DelActeFilterDialogSC(f)) return;
  FFilterDelActe = f;
  const TSCDelAttached d = DeleteAttachedRefsSC(*FStore, f);
  ShowReportSC(d.Report, true);
  if (d.Deleted > 0) FEditor->SetModifiedSC(true);
}

void TFormRidAV::RenumIdTerenClick() {
  if (IsProcessBusy()) return;
  if (FFormCheck) FFormCheck->ClearAllMsg();
  UnlockColDesc();
  RenumSelCellsOfCol(wcIdTeren, SCText(9122, "Număr de la care începe renumerotarea pentru identificatorul teren:"));
  UpdateRenumButtons();
}

bool TFormRidAV::RenumSelCellsOfCol(int col, const QString& prompt) {
  if (!RowCommandPrologue()) return false;
  if (col < XStringGridParc->FixedCols() || col >= XStringGridParc->ColCount()) return false;
  if (XStringGridParc->Columns(col)->LockedForChanges() || !XStringGridParc->Columns(col)->Enabled()) return false;
  const TGridRect s = XStringGridParc->Selection();
  if (s.Left > col || s.Right < col) return void(ShowMsgVUD(185, SCColCaptionLine(col))), false;
  XStringGridParc->SetSelection(TGridRect{col, s.Top, col, s.Bottom});
  QString start = FStore->Cell(col, s.Top);
  if (!InputTextDialogSC || !InputTextDialogSC(prompt, start) || start.trimmed().isEmpty()) return false;
  int changed = 0;
  if (col == wcIdTeren) {
    FEditor->SetScanFolders(ButtonedEditCaleActe->text());
    const TSCRenumRun run = RenumIdTerenSC(*FEditor, s.Top, s.Bottom, start);
    for (const QString& why : run.NotRenamed) std::fprintf(stderr, "%s\n", qPrintable(why));
    changed = run.Cells;
  } else {
    const auto locked = [this](int c) { return XStringGridParc->Columns(c)->LockedForChanges(); };
    changed = RenumSelCellsSC(*FEditor, col, s.Top, s.Bottom, start, locked);
  }
  if (changed > 0) FEditor->SetModifiedSC(true);
  return true;
}

void TFormRidAV::RenumPointsClick() {
  if (!RowCommandPrologue()) return;
  if (FStore->IsEmpty()) return void(ShowMsgVUD(30));
  if (!FEditor->FileSC().HasPoints()) return void(ShowMsgVUD(150));
  QString start;
  if (!InputTextDialogSC || !InputTextDialogSC(SCText(9123, "Numărul de la care începe renumerotarea punctelor:"), start))
    return;
  RenumPointsSC(*FEditor, start);
}

void TFormRidAV::DelTypeImobClick() {
  if (!RowCommandPrologue()) return;
  const int kind = DelKindDialogSC ? DelKindDialogSC() : -1;
  if (kind < 0) return;
  DelImobByKind(*FEditor, kind);
}



void TFormRidAV::ObsSelImobSC(bool del) {
  if (!RowCommandPrologue()) return;
  const TGridRect s = XStringGridParc->Selection();
  if (const int fault = SCObsSelFault(*FStore, s.Left, s.Right, del))
    return void(fault == 155 ? ShowMsgVUD(155, SCColCaptionLine(wcImobil)) : ShowMsgVUD(fault));
  QString text = FLastObsImob;
  if (!del) {
    if (!InputTextDialogSC || !InputTextDialogSC(SCText(9124, "Textul cu observaţia despre imobil:"), text)) return;
    if (!text.isEmpty()) FLastObsImob = text;
  }
  const int n = SetObsSelImobSC(*FStore, s.Top, s.Bottom, text, del);
  if (n > 0) FEditor->SetModifiedSC(true);
  ui::ShowColorHint(XStringGridParc, del ? QStringLiteral("Număr imobile pentru care observaţia a fost ştearsă: %1").arg(n)
                        : QStringLiteral("Număr imobile cu observaţia schimbată: %1").arg(n),
                    0, true, false, 0);
}

void TFormRidAV::SortRegsClick() {
  if (!RowCommandPrologue()) return;
  const TGridRect s = XStringGridParc->Selection();
  if (SortRegsSC(*FStore, s.Left, s.Top, s.Right, s.Bottom, FBarSC.get()) > 0) FEditor->SetModifiedSC(true);
}

void TFormRidAV::AddContestFromFileClick() {
  if (!RowCommandPrologue()) return;
  if (FStore->IsEmpty()) return void(ShowMsgVUD(30));
  const QString file = ContestFileDialogSC ? ContestFileDialogSC() : QString();
  if (file.isEmpty()) return;
  const TSCContestCopy c = AddContestsFromFileSC(*FEditor, file);
  if (c.ReadError == 0) ShowReportSC(c.Report, true);
}

}  // namespace plovit::cadastre::gui
