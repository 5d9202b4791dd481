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
#include <QTimer>
#include <QToolButton>
#include <cstdio>

#include "MsgListSC.h"
#include "FileDocCad.h"
#include "FisUtilDlg.h"
#include "FormFilterDelActe.h"
#include "FormFilterVUD.h"
#include "FrmDlgSelItem.h"
#include "FrmRidAV.h"
#include "SCWinStatus.h"
#include "SCWinOptions.h"
#include "SCWinRows.h"
#include "SCWinChecks.h"
#include "SectorGuards.h"
#include "RowWindow.h"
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
    QAction* a = m->addAction(SCText(line, ro), &FContext, std::move(fn));
    a->setObjectName(QLatin1String(name));
    return a;
  };
  item(menu, "AttachScanFiles", 9102, "Ataşaţi actele scanate folosind numele fişierelor", [this] { ToolButtonAttachScanFilesClick(); });
  QMenu* att = menu->addMenu(SCText(9103, "Fişierele cu actele ataşate"));
  att->setObjectName(QStringLiteral("MenuFisAtas"));
  item(att, "RapFisAtas", 9104, "Raport fişiere ataşate", [this] { RapFisAtasClick(); });
  item(att, "CopyFisAtas", 9105, "Copiaţi fişierele ataşate într-un director", [this] { CopyMoveFisAtasClick(false); });
  item(att, "MoveFisAtas", 9106, "Mutaţi fişierele ataşate într-un director", [this] { CopyMoveFisAtasClick(true); });
  item(att, "DelFisAtas", 9107, "Ştergeţi actele ataşate", [this] { DelFisAtasClick(); });
  menu->addSeparator();
  QMenu* ren = menu->addMenu(SCText(9108, "Renumerotaţi"));
  ren->setObjectName(QStringLiteral("MenuRenum"));
  QAction* renCad = item(ren, "RenumCadImob", 9740, "Renumerotaţi cadastral imobilele", [this] { RenumCadImobClick(); });
  renCad->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
  H.AddWindowAction(renCad);
  item(ren, "RenumIdTeren", 9109, "Renumerotaţi identificatorul teren", [this] { RenumIdTerenClick(); });
  item(ren, "RenumPoints", 9110, "Renumerotaţi punctele sectorului cadastral", [this] { RenumPointsClick(); });
  BuildRowsMenuSC(menu);
  item(menu, "ViewAllCoo", 9752, "Vizualizaţi tabelul cu coordonatele punctelor sectorului cadastral",
       [this] { ViewAllCooClick(); });
  item(menu, "DelTypeImob", 9111, "Ştergeţi imobile ...", [this] { DelTypeImobClick(); });
  QMenu* desc = menu->addMenu(SCText(9112, "Descriere imobil"));
  desc->setObjectName(QStringLiteral("MenuDescImob"));
  item(desc, "AddObsSelImob", 9113, "Adăugaţi observatii imobilelor selectate", [this] { ObsSelImobSC(false); });
  item(desc, "DelObsSelImob", 9114, "Ştergeţi observaţiile imobilelor selectate", [this] { ObsSelImobSC(true); });
  item(menu, "SortRegs", 9115, "Sortaţi înscrierile după poziţia din CF", [this] { SortRegsClick(); });
  item(menu, "AddContestFromFile", 9116, "Adaugă contestaţii din fişier după ID teren", [this] { AddContestFromFileClick(); });
  b->setMenu(menu);
  bar->addWidget(b);
  SetDefaultFileDialogsSC();
}

void TSCWinRows::SetDefaultFileDialogsSC() {
  Dialogs.ScanFiles = [this](const QString& dir) {
    return QFileDialog::getOpenFileNames(
        H.DialogParent(), SCText(9117, "Alegeţi unul sau mai multe fişiere cu actele scanate"), dir,
        QStringLiteral("PDF, BMP, TIF, JPG, PNG (*.pdf *.bmp *.tif *.tiff *.jpg *.jpeg *.png *.PDF *.BMP *.TIF *.TIFF *.JPG *.JPEG *.PNG)"));
  };
  Dialogs.AttachFilter = [this](TFilterAttDeed& f) {
    return ShowFormFilterAttachDeed(H.DialogParent(), QLatin1String(kAttachFilterSectionSC), f);
  };
  Dialogs.Folder = [](const QString& title, const QString& start) {
    QString folder = start;
    return SelectFolderDialog(title, folder, QDir::currentPath()) ? folder : QString();
  };
  Dialogs.DelActeFilter = [this](TFilterDelActe& f) { return ShowFormFilterDelActe(H.DialogParent(), f); };
  Dialogs.InputText = [this](const QString& prompt, QString& value) {
    return ui::InputQueryDlg(H.DialogParent(), SCText(9118, "Introduceţi"), prompt, value, 0, 38);
  };
  Dialogs.DelKind = [this] {
    TStringList items;
    for (int k = 0; k < kCMDelKindCount; ++k) items.Add(CMDelKindText(k));
    int sel = -1;
    if (ui::DlgSelItemSimple(H.DialogParent(), H.DialogFontFamily(), SCText(9119, "criteriul de ştergere"), SCText(9120, "Ştergeţi din tabel:"),
                         items, {}, sel) != mrOk)
      return -1;
    return sel;
  };
  Dialogs.ContestFile = [this] {
    return QFileDialog::getOpenFileName(H.DialogParent(), SCText(9121, "Alegeţi fişierul cu sectorul cadastral"),
                                        QFileInfo(H.Editor().CurFileSC()).path(), SCFileOpenFilters().join(QStringLiteral(";;")),
                                        nullptr, QFileDialog::DontUseNativeDialog);
  };
}

void TSCWinRows::ShowReportSC(const QList<TCMReportLine>& report, bool clear) {
  if (!H.FormCheck()) H.OpenCheckWindow();
  if (!H.FormCheck()) return;
  if (clear) H.FormCheck()->ClearAllMsg();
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
    H.FormCheck()->AddLine(line);
  }
}

// The opening of a command over the attached scans: the row commands'
// opening, message 30 for an empty table, the scan folders the panel names.
bool TSCWinRows::ScanCommandPrologue() {
  if (!RowCommandPrologue()) return false;
  if (H.WorkRows()->IsEmpty()) {
    ShowMsgVUD(30);
    return false;
  }
  H.Editor().SetScanFolders(H.Options().CaleActeEdit()->text());
  return true;
}

void TSCWinRows::ToolButtonAttachScanFilesClick() {
  if (!ScanCommandPrologue()) return;
  const QString dir = QFileInfo(BaseDirAttach1).isDir() ? BaseDirAttach1 : BaseDirAttach2;
  const QStringList files = Dialogs.ScanFiles ? Dialogs.ScanFiles(dir) : QStringList();
  if (files.isEmpty()) return;
  AttachScanFilesToImob(files, true);
}

void TSCWinRows::AttachScanFilesToImob(const QStringList& files, bool NewReport) {
  if (files.isEmpty() || H.IsProcessBusy()) return;
  H.Editor().SetScanFolders(H.Options().CaleActeEdit()->text());
  TSCScanRunIn in;
  in.filter.ReadFromIniFile(H.Editor().Files().optFile, QLatin1String(kAttachFilterSectionSC));
  if (Dialogs.AttachFilter && !Dialogs.AttachFilter(in.filter)) return;
  in.caleActe = BaseDirAttach1;
  in.caleLucr = BaseDirAttach2;
  in.sectNr = H.Options().NrSectCadEdit()->text();
  // The run reports into the message window, open first, and is its
  // process: the window's Stop button ends it before its next row.
  if (!H.Checks().OpenFormCheckTabSC(H.Editor().Document().WorkFile().OptSectCad().SelFirstErr) || !H.FormCheck())
    return;
  if (sc::MsgListViewSC() != H.FormCheck()) sc::SetMsgListViewSC(H.FormCheck());
  sc::BeginProcessSC(nullptr, tmSC, 1);
  in.poll = [] {
    QApplication::processEvents();
    return sc::ProcessRunningSC().load();
  };
  TSCScanRun run = AttachScanFilesToImobSC(*H.WorkRows(), files, in);
  sc::EndProcessSC(nullptr, tmSC, 0);
  // A report after an earlier one of the same drop: apart by an empty line.
  if (!NewReport && H.FormCheck() && H.FormCheck()->NodeCount() > 0 && !run.Report.isEmpty())
    run.Report.prepend(TCMReportLine{});
  ShowReportSC(run.Report, NewReport);
}

bool TSCWinRows::ScanFolderIsThereSC() {
  // Message 162 with the options panel open on the folder's edit.
  return H.Checks().GuardsSC().CheckCaleActe(H.Checks().WorkDataSC());
}

void TSCWinRows::RapFisAtasClick() {
  if (!ScanCommandPrologue() || !ScanFolderIsThereSC()) return;
  const TSCAttachedReport r = SCAttachedReport(*H.WorkRows(), BaseDirAttach1, BaseDirAttach2);
  ShowReportSC(r.Report, true);
  H.ShowTableHint(QStringLiteral("Număr fişiere cu acte ataşate: %1\nNumăr fişiere existente: %2 din %3")
                        .arg(r.Files).arg(r.Existing).arg(r.Files),
                    0, true, false, 0);
}

void TSCWinRows::CopyMoveFisAtasClick(bool move) {
  if (!ScanCommandPrologue()) return;
  const TGridRect s = H.Table().Selection();
  TSCCopyMoveIn in;
  in.sel = {s.Left, s.Top, s.Right, s.Bottom};
  in.move = move;
  in.base1 = BaseDirAttach1;
  in.base2 = BaseDirAttach2;
  // The refusals come before the folder is asked.
  if (SCCollectAttached(*H.WorkRows(), in.base1, in.base2).isEmpty()) return void(ShowMsgVUD(1852));
  if (s.Left == s.Right && s.Top == s.Bottom) return void(ShowMsgVUD(1850));
  bool touches = false;
  for (int col : {wcImobil, wcPersoane, wcActe, wcContestatii}) touches = touches || (col >= s.Left && col <= s.Right);
  if (!touches) return void(ShowMsgVUD(1851));
  if (!ScanFolderIsThereSC()) return;
  if (FLastDirCopyMove.isEmpty()) FLastDirCopyMove = QFileInfo(H.Editor().CurFileSC()).path();
  const QString prompt = move ? SCText(8260, "Selectaţi directorul unde vor fi mutate fişierele ataşate")
                              : SCText(8259, "Selectaţi directorul unde vor fi copiate fişierele ataşate");
  const QString folder = Dialogs.Folder ? Dialogs.Folder(prompt, FLastDirCopyMove) : QString();
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) return;
  FLastDirCopyMove = folder;
  in.targetDir = DirWithSlash(QFileInfo(folder).absoluteFilePath());
  const TSCCopyMovePlan plan = PlanCopyMoveSC(*H.WorkRows(), in);
  if (plan.Error != 0 || plan.Cancelled) return;
  const TSCCopyMoveRun run = ApplyCopyMoveSC(*H.WorkRows(), in, plan);
  ShowReportSC(run.Report, true);
  // With the option on, the target folder is opened once the user has seen
  // the result (3000 ms later).
  if (run.Done > 0 && H.ProgramOptions().OpenDirSaved) {
    const QString target = QDir::cleanPath(in.targetDir);
    QTimer::singleShot(3000, &FContext, [target] { OpenFolder(target, true); });
  }
  if (!run.NewCaleActe.isEmpty()) {
    const QString work = QFileInfo(H.Editor().CurFileSC()).path() + u'/';
    const QString text = !H.Editor().CurFileSC().isEmpty() && run.NewCaleActe.startsWith(work)
                             ? run.NewCaleActe.mid(work.size())
                             : run.NewCaleActe;
    if (text != H.Options().CaleActeEdit()->text()) {
      H.Options().CaleActeEdit()->setText(text);
      // The scanned deeds' folder the move gave is the panel's, which no
      // step of the history keeps.
      H.Editor().MarkChangedWithoutStep();
    }
    H.Editor().SetScanFolders(text);
  }
}

void TSCWinRows::DelFisAtasClick() {
  if (!RowCommandPrologue()) return;
  H.Editor().SetScanFolders(H.Options().CaleActeEdit()->text());
  if (SCCollectAttached(*H.WorkRows(), BaseDirAttach1, BaseDirAttach2).isEmpty()) return void(ShowMsgVUD(1852));
  if (!ScanFolderIsThereSC()) return;
  TFilterDelActe f = FFilterDelActe;
  if (!Dialogs.DelActeFilter || !Dialogs.DelActeFilter(f)) return;
  FFilterDelActe = f;
  const TSCDelAttached d = DeleteAttachedRefsSC(*H.WorkRows(), f);
  ShowReportSC(d.Report, true);
}

void TSCWinRows::RenumIdTerenClick() {
  if (H.IsProcessBusy()) return;
  if (H.FormCheck()) H.FormCheck()->ClearAllMsg();
  UnlockColDesc();
  RenumSelCellsOfCol(wcIdTeren, SCText(9122, "Număr de la care începe renumerotarea pentru identificatorul teren:"));
  UpdateRenumButtons();
}

bool TSCWinRows::RenumSelCellsOfCol(int col, const QString& prompt) {
  if (!RowCommandPrologue()) return false;
  if (col < H.Table().FixedCols() || col >= H.Table().ColCount()) return false;
  if (H.Table().Columns(col)->LockedForChanges() || !H.Table().Columns(col)->Enabled()) return false;
  const TGridRect s = H.Table().Selection();
  if (s.Left > col || s.Right < col) return void(ShowMsgVUD(185, SCColCaptionLine(col))), false;
  H.Table().SetSelection(TGridRect{col, s.Top, col, s.Bottom});
  QString start = H.WorkRows()->Cell(col, s.Top);
  if (!Dialogs.InputText || !Dialogs.InputText(prompt, start) || start.trimmed().isEmpty()) return false;
  if (col == wcIdTeren) {
    H.Editor().SetScanFolders(H.Options().CaleActeEdit()->text());
    const TSCRenumRun run = RenumIdTerenSC(H.Editor(), s.Top, s.Bottom, start);
    for (const QString& why : run.NotRenamed) std::fprintf(stderr, "%s\n", qPrintable(why));
    // As the renumbering window tells it: which rows kept their sheet's name.
    if (!run.NotRenamed.isEmpty())
      MsgSink().ShowAtentMsg(SCText(9736, "Fişele de date ale unor imobile nu au putut fi redenumite:") +
                                 QStringLiteral("\n") + run.NotRenamed.join(u'\n'),
                             true, false);
  } else {
    const auto locked = [this](int c) { return H.Table().Columns(c)->LockedForChanges(); };
    RenumSelCellsSC(H.Editor(), col, s.Top, s.Bottom, start, locked);
  }
  return true;
}

void TSCWinRows::RenumPointsClick() {
  if (!RowCommandPrologue()) return;
  if (H.WorkRows()->IsEmpty()) return void(ShowMsgVUD(30));
  if (!H.Editor().Document().WorkFile().HasPoints()) return void(ShowMsgVUD(150));
  QString start;
  if (!Dialogs.InputText || !Dialogs.InputText(SCText(9123, "Numărul de la care începe renumerotarea punctelor:"), start))
    return;
  RenumPointsSC(H.Editor(), start);
}

void TSCWinRows::DelTypeImobClick() {
  if (!RowCommandPrologue()) return;
  const int kind = Dialogs.DelKind ? Dialogs.DelKind() : -1;
  if (kind < 0) return;
  DelImobByKind(H.Editor(), kind, H.Status().WorkBar());
}



void TSCWinRows::ObsSelImobSC(bool del) {
  if (!RowCommandPrologue()) return;
  // The properties are rewritten with the sector's address: it must be whole.
  if (!H.Checks().GuardsSC().CheckTeritAdm(H.Checks().WorkDataSC())) return;
  const TGridRect s = H.Table().Selection();
  if (const int fault = SCObsSelFault(*H.WorkRows(), s.Left, s.Right, del))
    return void(fault == 155 ? ShowMsgVUD(155, SCColCaptionLine(wcImobil)) : ShowMsgVUD(fault));
  QString text = FLastObsImob;
  if (!del) {
    if (!Dialogs.InputText || !Dialogs.InputText(SCText(9124, "Textul cu observaţia despre imobil:"), text)) return;
    if (!text.isEmpty()) FLastObsImob = text;
  }
  const int n = SetObsSelImobSC(*H.WorkRows(), s.Top, s.Bottom, text, del);
  H.ShowTableHint(del ? QStringLiteral("Număr imobile pentru care observaţia a fost ştearsă: %1").arg(n)
                        : QStringLiteral("Număr imobile cu observaţia schimbată: %1").arg(n),
                    0, true, false, 0);
}

void TSCWinRows::SortRegsClick() {
  if (!RowCommandPrologue()) return;
  const TGridRect s = H.Table().Selection();
  SortRegsSC(*H.WorkRows(), s.Left, s.Top, s.Right, s.Bottom, H.Status().WorkBar());
}

void TSCWinRows::AddContestFromFileClick() {
  if (!RowCommandPrologue()) return;
  if (H.WorkRows()->IsEmpty()) return void(ShowMsgVUD(30));
  // The contests are written past the undo history: a contests window of a
  // row would save its older list over them.
  if (TRowWindow::BringOpenToFront(&H.Table())) return void(ShowMsgVUD(269));
  const QString file = Dialogs.ContestFile ? Dialogs.ContestFile() : QString();
  if (file.isEmpty()) return;
  const TSCContestCopy c = AddContestsFromFileSC(H.Editor(), file);
  if (c.ReadError == 0) ShowReportSC(c.Report, true);
}

}  // namespace plovit::cadastre::gui
