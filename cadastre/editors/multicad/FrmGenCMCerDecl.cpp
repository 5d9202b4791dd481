// "Salvaţi cererile" and "Salvaţi declaraţiile": one PDF with the request
// (or the declaration) of every work of the table. After the table check the
// user names the file; each row's document is filled from its model and
// converted in a folder private to the run, the documents are merged in row
// order into a new file beside the chosen one, and that file takes the
// chosen name only once the merge succeeded, so a failed or stopped run
// leaves the previous file as it was.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMetaObject>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QUuid>
#include <cstdio>
#include <memory>

#include "FileDocCad.h"
#include "FisUtil.h"
#include "FisUtilDlg.h"
#include "FormPlace.h"
#include "FisaDateImob.h"
#include "FormCheckTabCM.h"
#include "FrmGenCMParts.h"
#include "GenCMPanelRead.h"
#include "GenCMDocBatch.h"
#include "GenCMDwgBatch.h"
#include "GenCMLayout.h"
#include "GenValueOptVUD.h"
#include "MsgVUD.h"
#include "ProcessFlag.h"
#include "ProgressBarProc.h"
#include "SavePdf.h"
#include "WorkDocs.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

namespace {

QString CerDeclBatchError(const documents::TPdfBatch& b) {
  return PdfBatchErrorText(b.NrError(), b.MsgError1(), b.MsgError2());
}

}  // namespace

// What one run of the cumulated PDFs carries from its start to its end.
struct TCMCerDeclState {
  TCMCerDeclRun Run;
  bool Cer = true;
  QString Building;  // the merged file beside the chosen one, renamed over it at the end
  std::unique_ptr<QTemporaryDir> Tmp;
  float W = 210, H = 297, Mg = 5;
  int Priority = 0;
  bool Stopped = false;
  bool Ended = false;
  QString Error;
  QToolButton* Stop = nullptr;
  QMetaObject::Connection StopConn;
};

void TCMDocBatches::CreatePdfListsTmp() {
  FreePdfListsTmp();
  FPdfDataListTmp = new documents::TPdfDataList(W.ProgressBarCM(),
                                                [this](documents::TPdfBatch* b) { CerDeclPdfsConverted(b); });
  FPdfMergeListsTmp = new documents::TPdfMergeLists(W.ProgressBarCM(),
                                                    [this](documents::TPdfBatch* b) { CerDeclPdfFinal(b); });
}

void TCMDocBatches::FreePdfListsTmp() {
  delete FPdfDataListTmp;
  FPdfDataListTmp = nullptr;
  delete FPdfMergeListsTmp;
  FPdfMergeListsTmp = nullptr;
}

bool TCMDocBatches::SavePdfCerClick() {
  return W.StartBatchAfterCheckCM([this](int top, int bottom) { SavePdfCerDeclAfterCheck(sdtCerere, top, bottom); });
}

bool TCMDocBatches::SavePdfDeclClick() {
  return W.StartBatchAfterCheckCM(
      [this](int top, int bottom) { SavePdfCerDeclAfterCheck(sdtDeclaratie, top, bottom); });
}

TCMCerDeclRun TCMDocBatches::SavePdfCerDeclAfterCheck(TSaveDocType kind, int top, int bottom) {
  TCMCerDeclRun run;
  FSaveDocType = kind;
  const bool cer = kind == sdtCerere;
  const QString works = GetCaleLucrCM(W.Panel().PanelStateCM());
  QString& last = cer ? FLastFilePdfCer : FLastFilePdfDecl;
  const QString title = cer ? CMText(8426, "Salvează cererile în fişier PDF")
                            : CMText(8427, "Salvează declaraţiile în fişier PDF");
  const QString dir = NearestExistingDir(works);
  QString file = CerDeclDialog ? CerDeclDialog(title, dir, last)
                               : AskSaveFileWithExt(&W.Owner(), title, last.isEmpty() ? dir : last,
                                                    CMText(8125, "Documente PDF (*.pdf)"), QStringLiteral("pdf"));
  if (file.trimmed().isEmpty()) {
    run.Cancelled = true;
    return run;
  }
  if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".pdf");
  file = QFileInfo(file).absoluteFilePath();
  last = file;
  run.File = file;

  W.OpenCheckWindowCM();
  W.ClearProgressStages();
  W.RestartElapsed();
  W.BatchReportLineCM(cer ? CMText(8428, "Creare fişier PDF cu cereri") : CMText(8429, "Creare fişier PDF cu declaraţii"), true);
  TFileDocCad& work = W.Editor().Document().WorkFile();
  work.OptCadMulti() = GenValueOptVUD.OptCadMulti;
  const TOptCadMulti& opt = work.OptCadMulti();
  const TCMDocFoldersIn in = CMDocFoldersIn(W.Panel().PanelStateCM(), W.Editor(), works);

  TCMCerDeclState st;
  st.Cer = cer;
  st.Run = run;
  st.Priority = opt.PriorityPdf;
  // The temporary PDFs have fixed names: in a folder of this run alone.
  st.Tmp = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/plovit-cerdecl-XXXXXX"));
  if (!st.Tmp->isValid()) {
    const QString why = CMText(8436, "Nu a putut fi creat directorul temporar: %1").arg(st.Tmp->errorString());
    W.BatchReportLineCM(QStringLiteral("     ") + why);
    std::fprintf(stderr, "%s\n", qPrintable(why));
    run.Failed = 1;
    return run;
  }
  const QFileInfo fi(file);
  st.Building = fi.absolutePath() + u'/' + fi.completeBaseName() + QStringLiteral(".plvnew-") +
                QUuid::createUuid().toString(QUuid::Id128).left(8) + QStringLiteral(".pdf");
  CreatePdfListsTmp();
  FCerDeclState = &st;

  ProcessRunning = true;
  st.Stop = W.CheckWindow() ? W.CheckWindow()->StopButton() : nullptr;
  if (st.Stop) {
    st.Stop->setEnabled(true);
    st.StopConn = QObject::connect(st.Stop, &QToolButton::clicked, &W.Owner(), [] { ProcessRunning = false; });
  }
  ResetOverwriteAll();
  // One operation a row; the rest move with the conversions and the merge.
  W.ProgressStartCM(5 * (bottom - top) + 5);
  W.BatchReportLineCM(QStringLiteral("     ") +
            (cer ? CMText(8430, "Creare cereri de recepţie şi înscriere folosind fişierul model ...")
                 : CMText(8431, "Creare declaraţii folosind fişierul model ...")));
  auto merge = std::make_unique<documents::TPdfMergeList>(st.Building);
  merge->Title = fi.completeBaseName();
  merge->Author = work.GetPersAut().GetNumePrenume(false);
  merge->Producer = DocumentsProducer();
  const TCMCerDeclFill fill = FillCerDeclCM(W.Rows(), top, bottom, kind, work, in, st.Tmp->path(), *FPdfDataListTmp,
                                            *merge, [this, steppedRow = -1](int row) mutable {
                                              // One operation a row (the last row is asked again at the end).
                                              if (row != steppedRow) W.ProgressStepCM(1);
                                              steppedRow = row;
                                              W.Grid().SetRow(row);
                                              QCoreApplication::processEvents();
                                              return bool(ProcessRunning);
                                            });
  st.Run.Rows = fill.Rows;
  st.Run.TmpPdfs = fill.TmpPdfs;
  if (fill.Stopped || !ProcessRunning || FPdfDataListTmp->Count() == 0) {
    st.Stopped = fill.Stopped || !ProcessRunning;
    CerDeclPdfFinal(nullptr);
  } else {
    FPdfMergeListsTmp->Add(std::move(merge));
    W.BatchReportLineCM(QStringLiteral("     ") + CMText(9547, "Salvare fişiere PDF ..."));
    FPdfDataListTmp->StartSave(st.W, st.H, st.Mg, st.Priority);
  }
  // The window is served until the workers' completions have ended the run.
  ServeUntilEndedCM(st.Ended);
  FCerDeclState = nullptr;
  return st.Run;
}

void TCMDocBatches::CerDeclPdfsConverted(documents::TPdfBatch* sender) {
  TCMCerDeclState* st = FCerDeclState;
  if (!st || st->Ended) return;
  // A failed conversion ends the run without a merge, said as such.
  if (sender && sender->HasError()) {
    st->Error = CerDeclBatchError(*sender);
    CerDeclPdfFinal(nullptr);
    return;
  }
  if (!ProcessRunning || !FPdfMergeListsTmp || FPdfMergeListsTmp->Count() == 0) {
    st->Stopped = !ProcessRunning;
    CerDeclPdfFinal(nullptr);
    return;
  }
  W.BatchReportLineCM(QStringLiteral("     ") + (st->Cer ? CMText(8432, "Salvare fişier PDF cereri cumulate ...")
                                              : CMText(8433, "Salvare fişier PDF declaraţii cumulate ...")));
  FPdfMergeListsTmp->StartSave(st->W, st->H, st->Mg, st->Priority);
}

void TCMDocBatches::CerDeclPdfFinal(documents::TPdfBatch* sender) {
  TCMCerDeclState* st = FCerDeclState;
  if (!st || st->Ended) return;
  const bool cer = st->Cer;
  const QString file = st->Run.File;
  QString& error = st->Error;
  bool stopped = st->Stopped || (!ProcessRunning && !(sender && sender->HasError()));
  int docs = 0;
  if (sender && !stopped && error.isEmpty()) {
    if (sender->HasError()) {
      error = CerDeclBatchError(*sender);
    } else if (!QFileInfo(st->Building).isFile()) {
      error = GetMsgVUD(246);
    } else if (auto* merges = dynamic_cast<documents::TPdfMergeLists*>(sender)) {
      CheckSavedPagesCM(*merges, st->Building, file);
      // rename() replaces the file in one step: it is the old one or the new one.
      if (std::rename(QFile::encodeName(st->Building).constData(), QFile::encodeName(file).constData()) != 0)
        error = CMText(8437, "Fişierul PDF cumulat nu a putut fi salvat: %1").arg(QDir::toNativeSeparators(file));
      else
        docs = FPdfDataListTmp ? FPdfDataListTmp->Count() : 0;
    }
  }
  QFile::remove(st->Building);
  const int converted = FPdfDataListTmp ? FPdfDataListTmp->Count() : 0;
  // The temporary PDFs go with the run's folder.
  if (st->Tmp) st->Tmp->remove();
  W.ProgressEndCM();
  // The user knows the file by the name chosen.
  error.replace(QFileInfo(st->Building).fileName(), QFileInfo(file).fileName());
  error.replace(QDir::toNativeSeparators(st->Building), QDir::toNativeSeparators(file));
  if (st->Stop) {
    QObject::disconnect(st->StopConn);
    st->Stop->setEnabled(false);
  }
  // The message window's Stop greys the check button until a check ends; no check follows a batch.
  W.EnableCheckDataButton();
  ProcessRunning = false;
  st->Ended = true;
  // The builders go once their own completion has returned.
  if (sender) {
    documents::TPdfDataList* data = FPdfDataListTmp;
    documents::TPdfMergeLists* merges = FPdfMergeListsTmp;
    FPdfDataListTmp = nullptr;
    FPdfMergeListsTmp = nullptr;
    QTimer::singleShot(0, [data, merges] {
      delete data;
      delete merges;
    });
  } else {
    FreePdfListsTmp();
  }
  TCMCerDeclRun& run = st->Run;
  if (!error.isEmpty()) {
    run.Failed = 1;
    W.BatchReportLineCM(QStringLiteral("     ") + error);
    std::fprintf(stderr, "%s\n", qPrintable(error));
  }
  if (stopped) {
    W.BatchReportLineCM(QString(60, QChar('_')));
    W.BatchReportLineCM(QStringLiteral("Oprire forţată. Aşteptaţi ..."), true);
    W.BatchReportLineCM(QString());
    run.Stopped = true;
    return;
  }
  if (error.isEmpty() && converted == 0) {
    const QString none = cer ? CMText(8434, "Niciun rând nu are un model de cerere de recepţie şi înscriere.")
                             : CMText(8435, "Niciun rând nu are un model de declaraţie.");
    W.BatchReportLineCM(QStringLiteral("     ") + none);
    std::fprintf(stderr, "%s\n", qPrintable(none));
    return;
  }
  if (docs == 0) return;
  run.Docs = docs;
  // The user, who may have turned to another program meanwhile, is called back.
  ui::BringAppToFront(true);
  W.BatchReportLineCM(QString(60, QChar('_')));
  W.BatchReportLineCM(QStringLiteral("Salvare finalizată"), true);
  W.BatchReportLineCM(QStringLiteral("     ") + (cer ? CMText(8438, "Număr cereri salvate: %1")
                                         : CMText(8439, "Număr declaraţii salvate: %1"))
                                        .arg(docs));
  W.BatchReportLineCM(CMElapsedText(W.ElapsedMs(), CMText(6816, "Timp scurs: ")));
  W.BatchReportLineCM(QString());
  if (GenValueOptVUD.OpenDirSaved) W.ShowSavedFile(file);
}

}  // namespace plovit::cadastre::gui
