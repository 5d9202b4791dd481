// "Salvaţi documentele": the table checked on the checker's threads, then,
// past the gate, the PAD annexes looked for when the final PDFs take them,
// the rows' documents written one row at a time with Stop answered between
// the steps, the RTF documents converted and the final PDFs merged on the
// PDF workers, and the summary in the message window.
#include <QApplication>
#include <QCoreApplication>
#include <QUrl>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QMetaObject>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <memory>

#include "FctStr.h"
#include "FileDocCad.h"
#include "FisaDateImob.h"
#include "FormCheckTabCM.h"
#include "FormPlace.h"
#include "FrmGenCMParts.h"
#include "GenCMPanelRead.h"
#include "GenCMDocBatch.h"
#include "GenCMDwgBatch.h"
#include "GenCMDocFolders.h"
#include "GenCMSignRun.h"
#include "GenValueOptVUD.h"
#include "HintWindows.h"
#include "LayDrawVUD.h"
#include "MsgBoxes.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "ProcessFlag.h"
#include "ProgressBarProc.h"
#include "SavePdf.h"
#include "SignPdfObj.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

// What one document batch carries from the rows' loop to its last completion.
struct TCMDocsState {
  TCMDocsRun Run;
  TCMDocBatch B;
  QString Works;
  // The work's builders (TFileDocCad::CreatePdfLists), freed when the batch has ended.
  documents::TPdfDataList* Data = nullptr;
  documents::TPdfMergeLists* Merges = nullptr;
  QStringList FinalNames;
  float W = 210, H = 297, Mg = 5;
  bool Stopped = false, MergesStarted = false, Ended = false;
  int Pdfs = 0, Finals = 0;
  QString PdfError;
  QToolButton* Stop = nullptr;
  QMetaObject::Connection StopConn;
};


bool TFormGenCM::OpenFolderCM(const QString& dir) { return ShellOpenCM(QUrl::fromLocalFile(dir)); }

bool TCMDocBatches::CheckSavedPagesCM(documents::TPdfMergeLists& merges, const QString& building,
                                   const QString& file) {
  QString pages;
  if (merges.HasSameSavedPagesCount(pages)) return true;
  if (!building.isEmpty()) pages.replace(QFileInfo(building).fileName(), QFileInfo(file).fileName());
  QApplication::beep();
  const QString warning = GetWarningVUD(601);
  W.BatchReportLineCM(QStringLiteral("     ") + warning);
  for (const QString& l : pages.split(QStringLiteral("\r\n"))) W.BatchReportLineCM(QStringLiteral("     ") + l);
  std::fprintf(stderr, "%s\n%s\n", qPrintable(warning), qPrintable(pages));
  ui::InputMemoDlg(ui::MsgTexts().Captions[ui::mtWarning], warning, QString(), W.Owner().font().family(), W.Owner().font().pointSize(),
                   0, pages, true, true, false);
  return false;
}

bool TCMDocBatches::SaveDocsCMClick() {
  if (W.IsBusyCM()) return false;
  // The table's own check first; then the formats, the signer and the
  // counters, before the checker starts.
  const auto gate = [this] {
    const TOptCadMulti& opt = GenValueOptVUD.OptCadMulti;
    if (!opt.SaveCPxml && !opt.SaveRTF && !opt.SavePDF) {
      ShowMsgVUD(243, QStringLiteral("Cadastre multiple"), QStringLiteral("CPxml, RTF sau PDF"));
      W.PointToOptVUDCM();
      return false;
    }
    if (!CheckSignDocsCM()) return false;
    FSavedRows = FSavedCPxml = FSavedRtf = FSavedPdf = 0;
    return true;
  };
  return W.StartBatchAfterCheckCM([this](int top, int bottom) { SaveDocsAfterCheck(top, bottom); }, gate);
}

bool TCMDocBatches::CheckSignDocsCM() {
  FSignDocsCM = false;
  if (!GenValueOptVUD.GetSignDocCadCP()) return true;
  return CheckSignSettingsCM(GenValueOptVUD.PersAut, FSignDocsCM);
}

bool TCMDocBatches::SaveImobDocs1Click() {
  if (W.IsBusyCM()) return false;
  const int row = W.Grid().Row();
  if (row < W.Grid().FixedRows()) return false;
  W.Grid().SetSelection({0, row, W.Grid().ColCount() - 1, row});
  return SaveDocsCMClick();
}

TCMDocsRun TCMDocBatches::SaveDocsAfterCheck(int top, int bottom) {
  const QString works = GetCaleLucrCM(W.Panel().PanelStateCM());
  TFileDocCad& work = W.Editor().Document().WorkFile();
  work.OptCadMulti() = GenValueOptVUD.OptCadMulti;
  const TOptCadMulti& opt = work.OptCadMulti();
  TCMDocBatchIn in;
  in.Folders = CMDocFoldersIn(W.Panel().PanelStateCM(), W.Editor(), works);
  in.DocFinFormat = CMDocFinFormat(W.Editor().Files().optFile);
  const TLstLayDraw& lay = GenValueOptVUD.LstLayDrawCP;
  in.LayTeren = lay.GetItemLay(0).Nume;
  in.CulTeren = std::max(0, lay.GetItemLay(0).Cul - 1);
  in.LayCladiri = lay.GetItemLay(1).Nume;
  in.CulCladiri = std::max(0, lay.GetItemLay(1).Cul - 1);

  W.OpenCheckWindowCM();
  W.ClearProgressStages();
  W.RestartElapsed();
  TCMDocsState st;
  st.Works = works;
  TCMDocsLink link;
  link.Text = CMText;
  link.Line = [this](const QString& l, bool bold) { W.BatchReportLineCM(l, bold); };
  link.ShowFolder = [this](const QString& dir) { W.OpenFolderCM(dir); };
  link.Begin = [this, &st] {
    st.Stop = W.CheckWindow() ? W.CheckWindow()->StopButton() : nullptr;
    if (st.Stop) {
      st.Stop->setEnabled(true);
      st.StopConn = QObject::connect(st.Stop, &QToolButton::clicked, &W.Owner(), [] { ProcessRunning = false; });
    }
    ResetOverwriteAll();
  };
  link.ProgressStart = [this](int n) { W.ProgressStartCM(n); };
  link.ProgressStep = [this](int n) { W.ProgressStepCM(n); };
  link.OpenPdfs = [this, &st, &work]() -> documents::TPdfDataList* {
    // The builders end the batch through SaveDocsFinal when their workers are done.
    work.CreatePdfLists(W.ProgressBarCM(), [this](documents::TPdfBatch* s) { SaveDocsFinal(s); }, FSignDocsCM,
                        GenValueOptVUD.DocsSign, &GenValueOptVUD.PersAut.PersSign);
    st.Data = work.PdfDataList();
    st.Merges = work.PdfMergeLists();
    FDocsState = &st;
    if (documents::TPdfSign* signer = work.PdfSign(); signer && signer->HasError()) {
      // The signer could not be opened: nothing is written, the batch ends as stopped.
      std::fprintf(stderr, "the signer could not be opened (%d): %s\n", signer->ErrorNo(),
                   qPrintable(signer->ErrorStr()));
      ShowSignerErrMsg(signer->ErrorNo(), signer->ErrorStr(),
                     GenValueOptVUD.PersAut.GetNumePrenumePers(false));
      return nullptr;
    }
    return st.Data;
  };
  link.Row = [this](int row) {
    W.Grid().SetRow(row);
    QCoreApplication::processEvents();
  };
  TCMDocsPass pass = SaveDocsPassCM(W.Rows(), top, bottom, work, in, link);
  st.Run.PadMissing = pass.PadMissing;
  st.Run.Deleted = pass.Deleted;
  if (pass.End == TCMDocsEnd::PadMissing) return st.Run;
  if (pass.End == TCMDocsEnd::SignRefused) {
    SaveDocsFinal(nullptr);
    FDocsState = nullptr;
    work.FreePdfLists();
    return st.Run;
  }
  st.B = std::move(pass.B);
  st.Stopped = pass.End == TCMDocsEnd::Stopped;
  W.ProgressBarCM()->GoToFinalProces();
  if (!st.Stopped && st.Data->Count() > 0) {
    // Each conversion moves the bar twice (its start and its end).
    // The bar moves once a document (its first page).
    st.Data->FCntOnlyFirstPage = true;
    W.ProgressStartCM(2 * st.Data->Count());
    W.BatchReportLineCM(QStringLiteral("     ") + CMText(9547, "Salvare fişiere PDF ..."));
    st.Data->StartSave(st.W, st.H, st.Mg, opt.PriorityPdf);
  } else {
    SaveDocsFinal(nullptr);
  }
  // The window is served until the last completion has ended the batch.
  ServeUntilEndedCM(st.Ended);
  // A stop meanwhile: the workers end at their next look at the flag; the
  // builders go once none of their completions runs any more.
  st.Data->WaitFor();
  st.Merges->WaitFor();
  FDocsState = nullptr;
  work.FreePdfLists();
  return st.Run;
}

void TCMDocBatches::SaveDocsFinal(documents::TPdfBatch* sender) {
  TCMDocsState* st = FDocsState;
  if (!st || st->Ended) return;
  const TOptCadMulti& opt = W.Editor().Document().WorkFile().OptCadMulti();
  if (sender && sender == st->Data) {
    // The conversions ended.
    if (st->Data->HasError())
      st->PdfError = GetMsgVUD(300, st->Data->MsgError1() + u' ' + st->Data->MsgError2(),
                               QStringLiteral("La conversia fişierelor din formatul RTF în PDF."));
    else
      st->Pdfs = st->Data->Count();
  } else if (sender && sender == st->Merges) {
    // The final PDFs' merges ended.
    if (st->Merges->HasError()) {
      st->PdfError = CMText(9549, "Fişierele PDF ale documentaţiei finale nu au putut fi unite: %1")
                         .arg((st->Merges->MsgError1() + u' ' + st->Merges->MsgError2()).trimmed());
    } else {
      st->Finals = st->Merges->Count();
      // A merged file short of pages: told with the files, the rest stays counted.
      if (ProcessRunning) CheckSavedPagesCM(*st->Merges);
    }
  }
  st->Stopped = st->Stopped || !ProcessRunning;
  if (!st->Stopped && st->PdfError.isEmpty() && opt.SaveDocFinPDF && !st->MergesStarted && !st->B.MergeLists.empty()) {
    st->MergesStarted = true;
    W.BatchReportLineCM(QStringLiteral("     ") + CMText(9548, "Salvare fişiere PDF documentaţii finale ..."));
    int mergeFiles = 0;
    for (auto& m : st->B.MergeLists) {
      st->FinalNames << m->PdfFileName;
      mergeFiles += m->Count();
      st->Merges->Add(std::move(m));
    }
    st->B.MergeLists.clear();
    W.ProgressBarCM()->GoToFinalProces();
    W.ProgressStartCM(2 * mergeFiles + st->Merges->Count());
    st->Merges->StartSave(st->W, st->H, st->Mg, opt.PriorityPdf);
    return;  // the merges call again when done
  }
  TCMDocsRun& run = st->Run;
  int signedPdfs = 0;
  if (!st->Stopped && st->PdfError.isEmpty() && st->Finals > 0 && FSignDocsCM) {
    W.BatchReportLineCM(QStringLiteral("     ") + CMText(8440, "Semnează fişierele PDF ..."));
    QCoreApplication::processEvents();
    const TPersAut& pa = GenValueOptVUD.PersAut;
    documents::TPdfSign& signer = *W.Editor().Document().WorkFile().PdfSign();
    const TCMSignPass signing =
        SignPdfsCM(signer, st->FinalNames, documents::tdsDocSporadic, CMText, [this](int n) {
          W.ProgressBarCM()->GoToFinalProces();
          W.ProgressStartCM(n);
        });
    signedPdfs = signing.Signed;
    if (!signing.Error.isEmpty()) {
      const QString& why = signing.Error;
      W.BatchReportLineCM(QStringLiteral("     ") + why);
      std::fprintf(stderr, "%s\n", qPrintable(why));
      ShowSignerErrMsg(signer.ErrorNo(), signer.ErrorStr(), pa.GetNumePrenumePers(false));
      ++run.Failed;
    }
    st->Stopped = st->Stopped || !ProcessRunning;
  }
  run.Signed = signedPdfs;
  st->Ended = true;
  W.ProgressEndCM();
  if (st->Stop) {
    QObject::disconnect(st->StopConn);
    st->Stop->setEnabled(false);
  }
  // The message window's Stop greys the check button until a check ends; no check follows a batch.
  W.EnableCheckDataButton();
  ProcessRunning = false;
  const TCMDocBatch& b = st->B;
  const auto sink = [this](const QString& l, bool bold) { W.BatchReportLineCM(l, bold); };
  if (st->Stopped) {
    DocsClosingLinesCM(true, st->PdfError, 0, 0, 0, CMText, sink);
    run.Stopped = true;
    FSavedRows = FSavedCPxml = FSavedRtf = FSavedPdf = 0;
    return;
  }
  run.Rows = b.Rows;
  run.CPxml = b.CPxml;
  run.Rtf = b.Rtf;
  run.Pdf = st->Pdfs;
  run.Final = st->Finals;
  run.Failed += b.Failed.size() + (st->PdfError.isEmpty() ? 0 : 1);
  FSavedRows = b.Rows;
  FSavedCPxml = b.CPxml;
  FSavedRtf = b.Rtf;
  FSavedPdf = st->Pdfs;
  // Something saved: the user, who may have turned to another program while
  // the batch ran, is called back.
  if (run.CPxml + run.Rtf + run.Pdf + run.Final > 0) ui::BringAppToFront(true);
  DocsClosingLinesCM(false, st->PdfError, run.CPxml, run.Rtf, run.Pdf + run.Final, CMText, sink);
  W.BatchReportLineCM(CMElapsedText(W.ElapsedMs(), CMText(6816, "Timp scurs: ")));
  W.BatchReportLineCM(QString());
  if (run.CPxml + run.Rtf + run.Pdf + run.Final == 0) return;
  // The message window closed by the user: the counts beside the table, left
  // in sight a while before the folder opens over them.
  const bool windowShown = W.CheckWindow() && W.CheckWindow()->isVisible();
  if (!windowShown)
    ui::ShowColorHint(&W.Grid(),
                      MsgBlock3(CMText(9550, "Număr fişiere CPxml salvate: %1").arg(run.CPxml),
                                CMText(9551, "Număr documente RTF salvate: %1").arg(run.Rtf),
                                CMText(9552, "Număr documente PDF salvate: %1").arg(run.Pdf + run.Final), QString(),
                                QString(), QString()),
                      0, true, false, 0);
  if (!GenValueOptVUD.OpenDirSaved) return;
  const QString dir = b.Done.size() == 1 ? b.Done.front().Folder : st->Works;
  if (windowShown)
    W.OpenFolderCM(dir);
  else
    QTimer::singleShot(3000, &W.Owner(), [this, dir] { W.OpenFolderCM(dir); });
}

}  // namespace plovit::cadastre::gui
