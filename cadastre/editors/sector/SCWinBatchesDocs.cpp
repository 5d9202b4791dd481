// The sector window's deliverable commands of the save menu: the contests
// file for the agency and the index of holders over several sector files.
// The files are written by the deliverables library; the window asks for
// the names and shows what came out.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <cstdio>

#include "DocsRunAsk.h"
#include "FctStr.h"
#include "FileDocCad.h"
#include "FisDocCad.h"
#include "FisUtil.h"
#include "FisUtilDlg.h"
#include "FormCheckTabSC.h"
#include "FormPlace.h"
#include "FrmRidAV.h"
#include "SCWinHints.h"
#include "SCWinOptions.h"
#include "SCWinChecks.h"
#include "SCWinCells.h"
#include "SCWinBatches.h"
#include "GenCMAddress.h"
#include "GenSCRules.h"
#include "HintWindows.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "FrmSelFisOpisSC.h"
#include "OpisMultSC.h"
#include "ProcessFlag.h"
#include "SignPdfObj.h"
#include "SectorOutputsSC.h"
#include "SectorTablesSC.h"
#include "SirutaVUD.h"
#include "VarMSO.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

namespace {

void TellDocs(const QString& why, bool show = true) {
  std::fprintf(stderr, "Plovit: %s\n", qPrintable(why));
  if (show) MsgSink().ShowErrMsg(why, true, false, true);
}

struct TDocsProcess {
  bool was = ProcessRunning.exchange(true);
  ~TDocsProcess() { ProcessRunning = was; }
};

}  // namespace

bool TSCWinBatches::PrepareDocsCommand() {
  if (H.IsProcessBusy()) return false;
  HideHintsSC();
  TakeCellEditSC(H.Table());
  H.Options().SetOptPanelOpen(false, false);
  // The configuration as it is now in its file.
  H.ApplyCfgToReports();
  H.Editor().TakePanelInfo();
  return true;
}

namespace {

// With the option on, the folder is opened once the user has seen the
// result (3000 ms later).
void OpenFolderLaterSC(QObject* context, const QString& folder) {
  QTimer::singleShot(3000, context, [folder] { ShowFolderInExplorer(folder, true); });
}

}  // namespace

void TSCWinBatches::EndSavedDocsSC(QStringList counts, const QString& folder) {
  ui::BringAppToFront(true);
  const bool windowShown = H.FormCheck() && H.FormCheck()->isVisible();
  if (!windowShown) {
    const QStringList none(counts.size());
    H.ShowTableHint(MsgBlockN(counts, none), 0, true, false, 0);
  }
  if (folder.isEmpty()) return;
  if (windowShown) OpenFolder(QDir::cleanPath(folder), true);
  else QTimer::singleShot(3000, &FContext, [folder] { OpenFolder(QDir::cleanPath(folder), true); });
}

bool TSCWinBatches::SaveContestCsvClick() {
  const int first = H.Editor().Rows().FixedRows();
  if (H.IsProcessBusy()) return false;
  if (H.Editor().Rows().RowCount() <= first || H.Editor().Rows().IsEmpty()) {
    ShowMsgVUD(30);
    return false;
  }
  if (H.Cells().EditWindowsAreOpenSC()) return false;
  if (!PrepareDocsCommand()) return false;
  const bool elimDia = H.Editor().Document().WorkFile().OptSectCad().OptContest.ElimDiaStari;
  {
    // No contest: said before any file is asked for.
    TDocsProcess running;
    QStringList lines;
    if (!ContestCsvLinesSC(H.Editor().Document().WorkFile(), elimDia, lines)) {
      if (ProcessRunning.load()) ShowMsgVUD(736);
      return false;
    }
  }
  QString proposed = ContestCsvFileNameSC(H.Editor().CurFileSC());
  if (!proposed.isEmpty() && !QFileInfo(proposed).dir().exists())
    proposed = QDir(H.RememberedLayout().scInitialDir).filePath(QFileInfo(proposed).fileName());
  const QString file =
      Dialogs.DocsSave ? Dialogs.DocsSave(proposed)
                     : QFileDialog::getSaveFileName(H.DialogParent(), SCText(9201, "Salvează contestaţii în fişier pentru eTerra"),
                                                    proposed, SCText(9202, "Fişier csv (*.csv)"));
  if (file.isEmpty()) return false;
  const QString target = QFileInfo(file).suffix().isEmpty() ? file + QStringLiteral(".csv") : file;
  TDocsProcess running;
  QString why;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool ok = SaveContestCsvSC(H.Editor().Document().WorkFile(), target, elimDia, &why);
  QApplication::restoreOverrideCursor();
  if (!ok) {
    if (!why.isEmpty() && ProcessRunning.load()) std::fprintf(stderr, "Plovit: %s\n", qPrintable(why));
    // A file the user left open was asked about already; any other failure
    // is said in the window too.
    if (ProcessRunning.load() && !IsFileInUse(target, faReadWriteExcl, false))
      MsgSink().ShowErrMsg(FillDots(SCText(913, "Fişierul „...” nu a fost salvat."), {target}) +
                               (why.isEmpty() ? QString() : QStringLiteral("\n") + why),
                           true, false, true);
    return false;
  }
  FLastDocsFile = target;
  if (H.ProgramOptions().OpenDirSaved) ShowInExplorer(target, true);
  return true;
}

// Not the window's file-command opening: the table and the edit windows are
// checked with the hint and the cell editor as they are, the spreadsheet
// program next, and only then PrepareDocsCommand.
bool TSCWinBatches::SpreadsheetExportReady() {
  const int first = H.Editor().Rows().FixedRows();
  if (H.IsProcessBusy()) return false;
  if (H.Editor().Rows().RowCount() <= first || H.Editor().Rows().IsEmpty()) {
    ShowMsgVUD(30);
    return false;
  }
  if (H.Cells().EditWindowsAreOpenSC()) return false;
  if (!documents::ReportSettings().ExcelInstalled) {
    ShowWarningVUD(592);
    return false;
  }
  return PrepareDocsCommand();
}

bool TSCWinBatches::ExpRegContestToXLClick() {
  if (!SpreadsheetExportReady()) return false;
  TDocsProcess running;
  QStringList lines;
  TFileDocCad& work = H.Editor().Document().WorkFile();
  work.AddContestToRegList(u',', &lines);
  if (!ProcessRunning.load()) return false;
  if (lines.isEmpty()) {
    ShowMsgVUD(736);
    return false;
  }
  WorkSortLogical(lines);
  bool hasError = false;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  SaveTabRegContest(work, H.Options().JudBox() ? H.Options().JudBox()->currentText() : QString(),
                    H.Options().TeritAdmBox() ? H.Options().TeritAdmBox()->currentText() : QString(),
                    H.Options().NrSectCadEdit() ? H.Options().NrSectCadEdit()->text() : QString(), &lines,
                    H.Options().DataLucrEdit() ? H.Options().DataLucrEdit()->date() : QDate::currentDate(),
                    work.OptSectCad().OptContest, hasError);
  QApplication::restoreOverrideCursor();
  return !hasError;
}

bool TSCWinBatches::ExportTableToXLSC(bool ident) {
  if (!SpreadsheetExportReady()) return false;
  TDocsProcess running;
  TFileDocCad& work = H.Editor().Document().WorkFile();
  const TOptSectCad& opt = work.OptSectCad();
  TSectorTableFault fault;
  QStringList tarlale;
  TLstItemsTabParc parc;
  TLstItemsTabIdent idents;
  const auto pump = [] { QCoreApplication::processEvents(); };
  const int32_t seat = ObjSiruta().GetSirLocResedinta(H.Address().SelSiruta());
  const bool built = ident ? TabIdentItemsSC(work, opt.OptTabIdent, seat, idents, tarlale, fault, pump)
                           : TabParcItemsSC(work, opt.OptTabParc, parc, tarlale, fault, pump);
  if (!ProcessRunning.load()) return false;
  if (!built) {
    if (fault.Row >= 0) {
      H.Table().SetCol(fault.Col);
      H.Table().SetRow(fault.Row);
    }
    const QString row = QString::number(fault.Row);
    if (fault.MsgNo == 77) ShowMsgVUDWhy(77, fault.Why, row, SCColCaptionLine(fault.Col));
    else if (fault.MsgNo == 729) ShowMsgVUD(729);
    else ShowMsgVUD(fault.MsgNo, row);
    TellDocs(QStringLiteral("%1 (message %2, row %3)")
                 .arg(ident ? QStringLiteral("Identification table not written")
                            : QStringLiteral("Parcel table not written"))
                 .arg(fault.MsgNo)
                 .arg(fault.Row),
             false);
    return false;
  }
  const QString jud = H.Options().JudBox() ? H.Options().JudBox()->currentText() : QString();
  const QString uat = H.Options().TeritAdmBox() ? H.Options().TeritAdmBox()->currentText() : QString();
  const QDate date = H.Options().DataLucrEdit() ? H.Options().DataLucrEdit()->date() : QDate::currentDate();
  bool hasError = false;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (ident) SaveTabIdent(work, jud, uat, tarlale, date, idents, opt.OptTabIdent, hasError);
  else SaveTabParc(work, jud, uat, tarlale, date, parc, opt.OptTabParc, hasError);
  QApplication::restoreOverrideCursor();
  return !hasError;
}

bool TSCWinBatches::ExportTabParcToXLClick() { return ExportTableToXLSC(false); }
bool TSCWinBatches::ExportTabIdentToXLClick() { return ExportTableToXLSC(true); }

bool TSCWinBatches::SaveOpisMultSCClick() {
  if (H.IsProcessBusy()) return false;
  if (H.Cells().EditWindowsAreOpenSC()) return false;
  const QString optFile = H.Editor().Files().optFile;
  TGenValueOptVUD signOpt = H.ProgramOptions();
  {
    const TOptSectCad& o = H.Editor().Document().WorkFile().OptSectCad();
    const bool excel = documents::ReportSettings().ExcelInstalled;
    NoticeExcelMissingDocs(excel, o.SaveOpisXLS, optFile);
    if (!o.SaveRTF && !o.SavePDF && !(o.SaveOpisXLS && excel)) {
      ShowMsgVUD(243, SCText(9207, "Sector cadastral"), QStringLiteral("RTF, PDF sau XLS"));
      return false;
    }
    if (!H.Checks().GuardsSC().CheckFisSemnAut(H.Checks().WorkDataSC())) return false;
    // The chosen files are not checked by this command: said, then it goes on.
    NoticeOpisFilesUnchecked(optFile);
    signOpt.OptSectCad = o;
  }
  const TDocsSignCheck sign = CheckSignBeforeDocs(signOpt, signOpt.GetSignOpisAlfa() && signOpt.OptSectCad.GetSignPdfSC());
  if (sign == TDocsSignCheck::Stop) return false;
  if (!PrepareDocsCommand()) return false;
  const QString startDir = H.RememberedLayout().scInitialDir;
  // The files chosen in the owners-index file choice, which refuses a file
  // another editor holds with unsaved changes.
  QStringList files;
  if (Dialogs.OpisFiles)
    files = Dialogs.OpisFiles();
  else
    ShowFormSelFisOpis(H.DialogParent(), H.Editor().Files().iniFile, QLatin1String(kEdClassSC), files);
  if (files.isEmpty()) return false;
  const QString docsStart = DocsFolderStart(FSavedCaleDocs, H.Editor().CurFileSC());
  const QString outDir =
      Dialogs.OpisFolder ? Dialogs.OpisFolder()
                       : QFileDialog::getExistingDirectory(H.DialogParent(), SCText(8423, "Selectaţi directorul unde vor fi salvate documentele cadastrale"),
                                                           docsStart.isEmpty() ? startDir : docsStart);
  if (outDir.isEmpty()) return false;
  TFileDocCad& work = H.Editor().Document().WorkFile();
  const TOptSectCad& opt = work.OptSectCad();
  TOpisMultArgs args;
  args.Files = files;
  args.OutDir = outDir;
  args.OwnFile = H.Editor().CurFileSC();
  args.SaveRtf = opt.SaveRTF;
  args.SavePdf = opt.SavePDF;
  args.SaveXls = opt.SaveOpisXLS;
  args.AskOverwrite = opt.ConfirmScr;
  args.AddCategFol = H.ProgramOptions().AddCategFolSC;
  args.AddAdrTarPar = H.ProgramOptions().AddAdrTarPar;
  args.AddAdrExtrav = H.ProgramOptions().AddAdrExtrav;
  args.AddAdrIntrav = H.ProgramOptions().AddAdrIntrav;
  args.ProcessMessages = [] { QCoreApplication::processEvents(); };
  TDocsProcess running;
  TDocCadOut out;
  std::unique_ptr<documents::TPdfSign> signer;
  if (const auto make = DocsSignerFactory(signOpt, sign)) signer = make();
  out.PdfSign = signer.get();
  TOpisMultResult result;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  bool ok = SaveOpisMultSC(out, work, args, result);
  if (ok && signer && signer->CountFiles() > 0 && ProcessRunning.load()) {
    signer->SignFiles();
    if (signer->HasError()) {
      out.Warn(SCText(8314, "Semnarea fişierului PDF a eşuat: ...").replace(QStringLiteral("..."), signer->ErrorStr()));
      ok = false;
    }
  }
  QApplication::restoreOverrideCursor();
  if (!out.Warnings.isEmpty()) TellDocs(out.Warnings.join(QLatin1Char('\n')));
  FLastOpisResult = result;
  if (result.Stopped || !ProcessRunning.load()) return false;
  // The user, who may have turned to another program while the files were
  // read, is called back to the count.
  ui::BringAppToFront(true);
  H.ShowTableHint(FillDots(SCText(9208, "Număr documente salvate: ..."),
                                              {QString::number(result.Saved)}),
                    0, true, false, 0);
  if (result.Saved > 0 && H.ProgramOptions().OpenDirSaved) OpenFolderLaterSC(&FContext, result.Dir);
  return ok;
}

}  // namespace plovit::cadastre::gui
