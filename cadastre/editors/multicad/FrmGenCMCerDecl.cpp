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
#include <QEventLoop>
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
#include "FisaDateImob.h"
#include "FormCheckTabCM.h"
#include "FrmGenCM.h"
#include "GenCMDocBatch.h"
#include "GenCMLayout.h"
#include "GenValueOptVUD.h"
#include "MsgVUD.h"
#include "ProcessFlag.h"
#include "ProgressBarProc.h"
#include "SavePdf.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

namespace {

// Serves the window until the batch's workers are gone; after a stop the
// workers end at their next look at the running flag.
void WaitCerDeclWorkersCM(documents::TPdfBatch& batch) {
  if (batch.WorkerCount() > 0) {
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
      if (batch.WorkerCount() == 0) loop.quit();
    });
    poll.start(20);
    loop.exec();
  }
  batch.WaitFor();
}

QString CerDeclBatchError(const documents::TPdfBatch& b) {
  return PdfBatchErrorText(b.NrError(), b.MsgError1(), b.MsgError2());
}

}  // namespace

bool TFormGenCM::SavePdfCerClick() {
  return StartBatchAfterCheckCM([this](int top, int bottom) { SavePdfCerDeclAfterCheck(sdtCerere, top, bottom); });
}

bool TFormGenCM::SavePdfDeclClick() {
  return StartBatchAfterCheckCM(
      [this](int top, int bottom) { SavePdfCerDeclAfterCheck(sdtDeclaratie, top, bottom); });
}

TCMCerDeclRun TFormGenCM::SavePdfCerDeclAfterCheck(TSaveDocType kind, int top, int bottom) {
  TCMCerDeclRun run;
  FSaveDocType = kind;
  const bool cer = kind == sdtCerere;
  const QString works = GetCaleLucrCM(PanelStateCM());
  QString& last = cer ? FLastFilePdfCer : FLastFilePdfDecl;
  const QString title = cer ? CMText(8426, "Salvează cererile în fişier PDF")
                            : CMText(8427, "Salvează declaraţiile în fişier PDF");
  const QString dir = NearestExistingDir(works);
  QString file = CerDeclDialog ? CerDeclDialog(title, dir, last)
                               : QFileDialog::getSaveFileName(this, title, last.isEmpty() ? dir : last,
                                                              CMText(8125, "Documente PDF (*.pdf)"));
  if (file.trimmed().isEmpty()) {
    run.Cancelled = true;
    return run;
  }
  if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".pdf");
  file = QFileInfo(file).absoluteFilePath();
  last = file;
  run.File = file;

  OpenCheckWindowCM();
  FProgressStarts.clear();
  FElapsed->restart();
  BatchLine(cer ? CMText(8428, "Creare fişier PDF cu cereri") : CMText(8429, "Creare fişier PDF cu declaraţii"), true);
  TFileDocCad& work = FEditor->FileCM();
  work.OptCadMulti() = GenValueOptVUD.OptCadMulti;
  const TOptCadMulti& opt = work.OptCadMulti();
  const TCMDocFoldersIn in = DocFoldersInCM(works);

  // The temporary PDFs have fixed names: in a folder of this run alone.
  QTemporaryDir tmp(QDir::tempPath() + QStringLiteral("/plovit-cerdecl-XXXXXX"));
  if (!tmp.isValid()) {
    const QString why = CMText(8436, "Nu a putut fi creat directorul temporar: %1").arg(tmp.errorString());
    BatchLine(QStringLiteral("     ") + why);
    std::fprintf(stderr, "%s\n", qPrintable(why));
    run.Failed = 1;
    return run;
  }
  // The merged file is built beside the chosen one and renamed over it at the end.
  const QFileInfo fi(file);
  const QString building = fi.absolutePath() + u'/' + fi.completeBaseName() + QStringLiteral(".plvnew-") +
                           QUuid::createUuid().toString(QUuid::Id128).left(8) + QStringLiteral(".pdf");

  ProcessRunning = true;
  QToolButton* stop = FFormCheckTabCM ? FFormCheckTabCM->StopButton() : nullptr;
  QMetaObject::Connection stopConn;
  if (stop) {
    stop->setEnabled(true);
    stopConn = connect(stop, &QToolButton::clicked, this, [] { ProcessRunning = false; });
  }
  ResetOverwriteAll();
  // One operation a row; the rest move with the conversions and the merge.
  ProgressStartCM(5 * (bottom - top) + 5);
  BatchLine(QStringLiteral("     ") +
            (cer ? CMText(8430, "Creare cereri de recepţie şi înscriere folosind fişierul model ...")
                 : CMText(8431, "Creare declaraţii folosind fişierul model ...")));
  documents::TPdfDataList pdfList(ProgressBarProcOper, {});
  auto merge = std::make_unique<documents::TPdfMergeList>(building);
  const TCMCerDeclFill fill = FillCerDeclCM(*FStore, top, bottom, kind, work, in, tmp.path(), pdfList, *merge,
                                            [this, steppedRow = -1](int row) mutable {
                                              // One operation a row (the last row is asked again at the end).
                                              if (row != steppedRow) ProgressStepCM();
                                              steppedRow = row;
                                              XStringGridParc->SetRow(row);
                                              QCoreApplication::processEvents();
                                              return bool(ProcessRunning);
                                            });
  run.Rows = fill.Rows;
  run.TmpPdfs = fill.TmpPdfs;
  bool stopped = fill.Stopped || !ProcessRunning;
  const float w = 210, h = 297, mg = 5;
  QString error;
  int docs = 0;
  if (!stopped && pdfList.Count() > 0) {
    BatchLine(QStringLiteral("     ") + CMText(9547, "Salvare fişiere PDF ..."));
    pdfList.StartSave(w, h, mg, opt.PriorityPdf);
    WaitCerDeclWorkersCM(pdfList);
    stopped = !ProcessRunning && !pdfList.HasError();
    if (pdfList.HasError()) error = CerDeclBatchError(pdfList);
  }
  if (!stopped && error.isEmpty() && pdfList.Count() > 0) {
    BatchLine(QStringLiteral("     ") + (cer ? CMText(8432, "Salvare fişier PDF cereri cumulate ...")
                                           : CMText(8433, "Salvare fişier PDF declaraţii cumulate ...")));
    documents::TPdfMergeLists merges(ProgressBarProcOper, {});
    merges.Add(std::move(merge));
    merges.StartSave(w, h, mg, opt.PriorityPdf);
    WaitCerDeclWorkersCM(merges);
    stopped = !ProcessRunning && !merges.HasError();
    if (merges.HasError()) {
      error = CerDeclBatchError(merges);
    } else if (!stopped && !QFileInfo(building).isFile()) {
      error = GetMsgVUD(246);
    } else if (!stopped) {
      CheckSavedPagesCM(merges, building, file);
      // rename() replaces the file in one step: it is the old one or the new one.
      if (std::rename(QFile::encodeName(building).constData(), QFile::encodeName(file).constData()) != 0)
        error = CMText(8437, "Fişierul PDF cumulat nu a putut fi salvat: %1").arg(QDir::toNativeSeparators(file));
      else
        docs = pdfList.Count();
    }
  }
  QFile::remove(building);
  ProgressEndCM();
  // The user knows the file by the name chosen.
  error.replace(QFileInfo(building).fileName(), QFileInfo(file).fileName());
  error.replace(QDir::toNativeSeparators(building), QDir::toNativeSeparators(file));
  if (stop) {
    disconnect(stopConn);
    stop->setEnabled(false);
  }
  // The message window's Stop greys the check button until a check ends; no check follows a batch.
  if (ToolButtonCheckDataCM) ToolButtonCheckDataCM->setEnabled(true);
  ProcessRunning = false;
  if (!error.isEmpty()) {
    run.Failed = 1;
    BatchLine(QStringLiteral("     ") + error);
    std::fprintf(stderr, "%s\n", qPrintable(error));
  }
  if (stopped) {
    BatchLine(QString(60, QChar('_')));
    BatchLine(QStringLiteral("Oprire forţată. Aşteptaţi ..."), true);
    BatchLine(QString());
    run.Stopped = true;
    return run;
  }
  if (error.isEmpty() && pdfList.Count() == 0) {
    const QString none = cer ? CMText(8434, "Niciun rând nu are un model de cerere de recepţie şi înscriere.")
                             : CMText(8435, "Niciun rând nu are un model de declaraţie.");
    BatchLine(QStringLiteral("     ") + none);
    std::fprintf(stderr, "%s\n", qPrintable(none));
    return run;
  }
  if (docs == 0) return run;
  run.Docs = docs;
  QApplication::beep();
  BatchLine(QString(60, QChar('_')));
  BatchLine(QStringLiteral("Salvare finalizată"), true);
  BatchLine(QStringLiteral("     ") + (cer ? CMText(8438, "Număr cereri salvate: %1")
                                         : CMText(8439, "Număr declaraţii salvate: %1"))
                                        .arg(docs));
  BatchLine(CMElapsedText(FElapsed->elapsed(), CMText(6816, "Timp scurs: ")));
  BatchLine(QString());
  if (GenValueOptVUD.OpenDirSaved) ShowFileCM ? ShowFileCM(file) : plovit::ShowInExplorer(file, true);
  return run;
}

}  // namespace plovit::cadastre::gui
