// The UAT editor's window among the other editors: the instance messages
// carried out (unsaved work, a cell of the open file, a saved sector file
// read again and answered, the options and the configuration read again, the
// sector editors' data), the gathering of the rows' data from the files and
// the sector editors, the reload notice after a rewrite and the update of
// all rows from their files with its report.
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <cstdio>
#include <optional>

#include "CadCmdSender.h"
#include "FormCheckTabSC.h"
#include "MsgListSC.h"
#include "RozIRICheck.h"
#include "CadWindow.h"
#include "UATCadAsk.h"
#include "FileDocCad.h"
#include "FisUtilDlg.h"
#include "GenUATSync.h"
#include "IdentPlnsVUD.h"
#include "FisUtil.h"
#include "FormPlace.h"
#include "FrmRozIRI.h"
#include "RozIRISync.h"
#include "RozIRIOpts.h"
#include "RozIRICells.h"
#include "RozIRIStatus.h"
#include "RozIRIDraw.h"
#include "UATSavedFileRows.h"
#include "UATPanelRead.h"
#include "GenValueOptVUD.h"
#include "HintWindows.h"
#include "MsgSink.h"
#include "Parcela.h"
#include "Parcele.h"
#include "FctStr.h"
#include "MsgVUD.h"
#include "ProcessFlag.h"
#include "SCProtocol.h"
#include "SendMsg.h"
#include "WorkGridStore.h"
#include "WorkReadShow.h"
#include "UATSectorRows.h"
#include "UATWorkSteps.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

namespace {

// "Nu a fost identificată fereastra programului CAD!"
constexpr int kSyncMsgNoCad = 145;

}  // namespace

qint64 TRozIRISync::OnInstanceMessage(const CopyDataMessage& m) {
  // A held file's work asked by the search: taken only from the window asked.
  if (m.code == kUATCodeWork) return W.Editor().HeldWork().Take(m.sender, m.text);
  TUATCopyState s;
  s.fileNameUAT = W.Editor().FileNameUAT();
  s.modified = W.Editor().Modified();
  s.fileExists = !s.fileNameUAT.isEmpty() && QFileInfo(s.fileNameUAT).isFile();
  s.tableEmpty = W.WorkRows().IsEmpty();
  if (const TUATCopyKind k = UATCadAnswerKind(m.text); k != ukNone) s.cadWindow = W.CadRequests().WindowOf(k);
  const TUATCopyAction a = UATClassifyCopyData(m.code, m.text, m.sender, s);
  switch (a.kind) {
    case ukAskUnsaved:
      // Never without a limit: a peer that does not take the answer is
      // skipped after it.
      if (a.sendUnsaved)
        SendCopyData(m.sender, W.BusHandle(), kUATCodeUnsavedFile, s.fileNameUAT, kUATShortTimeoutMs);
      break;
    case ukSelectCell: {
      W.PrepareAction();
      if (W.Table().isEnabled()) W.Table().setFocus();
      const TEdCellSel sel = EdCellSelection(a.col, a.row, W.Table().ColCount(), W.Table().FixedRows(),
                                             W.Table().RowCount() - 1);
      if (sel.Kind == TEdCellSel::CellAndRow) {
        W.GoToCell(sel.Col, sel.Row, 0);
        W.SelectRows(sel.Row, sel.Row);
      } else if (sel.Kind == TEdCellSel::Cell) {
        W.GoToCell(sel.Col, sel.Row, 0);
      } else if (sel.Kind == TEdCellSel::WholeRow) {
        W.GoToCell(-1, sel.Row, 0);
      }
      break;
    }
    case ukPolySaved: {
      const TUATPolyTaken t = TakePolySavedUAT(W.CadRequests(), m.sender, W.EditorFiles().exchFile, W.WorkRows());
      if (!t.Asked) break;
      if (t.Row < 0) {
        std::fprintf(stderr, "The CAD's polyline for row %d was not taken: %s\n", t.AskedRow, qPrintable(t.Why));
      } else {
        W.SetHasValidGeom(false);
        W.UpdateTotals();
        W.Table().viewport()->update();
      }
      W.HostWindow().raise();
      W.HostWindow().activateWindow();
      break;
    }
    case ukDone: {
      const std::optional<TUATDoneResult> r = TakeDoneAnswerUAT(W.CadRequests(), m.sender, W.EditorFiles().exchFile, W.WorkRows());
      if (!r) break;
      W.Draw().ForgetDrawnEntities();
      // The rows the answer changed are its step; the drawing's name goes
      // into the panel, which no step keeps. Nothing changed: the modified
      // state stays what it was (the user's own changes still ask to be
      // saved).
      if (r->HasDwg && W.TakeDrawingFile(r->DwgFile)) W.Editor().MarkChangedWithoutStep();
      W.HostWindow().raise();
      W.HostWindow().activateWindow();
      break;
    }
    case ukDeleted: {
      const std::optional<int> cleared = TakeDeletedAnswerUAT(W.CadRequests(), m.sender, W.EditorFiles().exchFile, W.WorkRows());
      if (!cleared) break;
      if (*cleared > 0) {
        W.UpdateTotals();
      }
      W.HostWindow().raise();
      W.HostWindow().activateWindow();
      break;
    }
    case ukPlnsSaved:
      if (!UpdateNrPlnsFromCad(m.sender)) return 0;
      break;
    case ukFileSaved: {
      // A sector editor saved a file of the table: its rows read again, each
      // answered with 10019.
      const bool was = ProcessRunning.exchange(true);
      const WindowHandle sender = m.sender;
      const TUATSavedFileRows r = RereadRowsOfSavedFileUAT(
          W.WorkRows(), m.text, [this](int row) { return W.Editor().GetFileSC(row); }, UATSectorDir(),
          UATRowFillOptionsInUse(), UATText,
          [this](const QString& line) {
            if (W.FormCheck()) W.CheckLine(line, false);
          },
          [&](int row) {
            W.GoToCell(kUATColFile, row, 0);
            SendCopyData(sender, W.BusHandle(), kUATCodeFileRead, m.text, kUATShortTimeoutMs);
          });
      ProcessRunning = was;
      if (r.Rows.empty()) break;
      if (r.Changed) {
        W.SetHasValidGeom(false);
      }
      W.UpdateTotals();
      break;
    }
    case ukSectorData: UATStoreSectorData(W.Editor().SectorData(), m.code, m.text); break;
    case ukDocOptions: {
      // The options another editor saved (in this editor's options file)
      // become this editor's.
      W.Opts().ApplyOptVUD(UATReadOptVUD(UATOptFileOf(W.EditorFiles())), false);
      break;
    }
    case ukConfig: ApplyCfgFileToGlobalsUAT(W.EditorFiles()); break;
    case ukFileLoaded: W.NoteNewFileLoaded(); break;
    case ukFormActive: W.NoteNewWindowActive(); break;
    default: break;
  }
  return a.result;
}



void TRozIRISync::ShowRowsUpdateUAT(const TUATUpdateAll& r) {
  // Each line of a row leads to its cell (a row's title to the row).
  for (const TUATUpdateLine& l : r.Lines) W.CheckRowLine(l.Text, false, !l.Title, l.Title ? -1 : l.Col, l.Row);
  if (r.Updated > 0) {
    W.SetHasValidGeom(false);
  }
  W.UpdateTotals();
}

void TRozIRISync::UpdateRowClick() {
  if (!W.BeginSectorCommand()) return;
  const int row = W.Table().Row();
  if (!W.CheckCaleFisSC() || row < 1 || row >= W.WorkRows().RowCount()) return;
  W.OpenCheckWindow();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  W.SelectRows(row, row);
  const TUATUpdateAll r = UpdateRows(row);
  // One row re-read: its report comes under its own heading.
  if (!r.Lines.empty()) W.CheckLine(QStringLiteral("ACTUALIZARE SECTOARE CADASTRALE"), true);
  ShowRowsUpdateUAT(r);
  QApplication::restoreOverrideCursor();
}

void TRozIRISync::IdentCadPlnClick() {
  if (!W.BeginSectorCommand()) return;
  const WindowHandle own = W.BusHandle();
  if (!UATCadWindowFor(own, "pick the plan sheets in", kSyncMsgNoCad)) return;
  if (!UATWriteExchange({QString::number(CadLinkMainWindow() ? CadLinkMainWindow() : own), QString::number(own)},
                        W.EditorFiles().exchFile))
    return;
  UATSendCad(own, QStringLiteral("+SelPlns "));
  W.CadRequests().Expect(ukPlnsSaved, GetCadWnd());
}

bool TRozIRISync::UpdateNrPlnsFromCad(WindowHandle sender) {
  if (!W.CadRequests().Take(ukPlnsSaved, sender)) return true;
  TIdentPlns sheets;
  QString why;
  if (!sheets.LoadFromFile(W.EditorFiles().exchFile, &why))
    std::fprintf(stderr, "No plan sheet was read from the CAD's answer: %s\n", qPrintable(why));
  TUATNrPlnsResult r;
  if (sheets.Count() > 0) {
    const std::vector<WindowHandle> wins = SectorWindows();
    TUATNrPlnsHooks h;
    h.fileOf = [this](int row) {
      return W.WorkRows().Cell(kUATColFile, row).trimmed().isEmpty() ? QString() : W.Editor().GetFileSC(row);
    };
    h.stopped = [] { return !ProcessRunning; };
    h.processEvents = [] { QCoreApplication::processEvents(); };
    h.backup = GenValueOptVUD.OptSectCad.SaveFileBak;
    h.written = [&](const QString& f) {
      if (!wins.empty()) NotifySectWinReload(f, wins);
    };
    // The check button shows the run and Stop in the check window ends it.
    std::optional<TUATReportView> view;
    if (W.FormCheck()) view.emplace(W.FormCheck(), W.FormCheck()->ExtAllNode);
    const bool was = ProcessRunning.exchange(true);
    sc::BeginProcessSC(W.Check().ProcessButtonUAT(), tmUAT, 1);
    r = UATUpdateNrPlns(W.WorkRows().RowCount(), sheets, h);
    sc::EndProcessSC(W.Check().ProcessButtonUAT(), tmUAT, 0);
    view.reset();
    ProcessRunning = was;
    // The rows' stamps follow their rewritten files (a check mark kept).
    W.WorkRows().BeginUndoStep();
    for (int row : r.RowsWritten) SetRowFileStampUAT(W.WorkRows(), row, W.Editor().GetFileSC(row));
    W.WorkRows().EndUndoStep();
    const QStringList left = r.Held + r.Failed;
    if (!left.isEmpty()) {
      std::fprintf(stderr, "Sector files left without their plan-sheet numbers: %s\n", qPrintable(left.join(", ")));
      MsgSink().ShowAtentMsg(UATText(9405, "Fişierele următoare sunt deschise în alt program sau nu pot fi citite şi "
                                           "nu au fost modificate:") +
                                 QStringLiteral("\n") + left.join(QLatin1Char('\n')),
                             true, false);
    }
  }
  W.HostWindow().raise();
  W.HostWindow().activateWindow();
  if (r.Stopped) return false;
  ui::ShowColorHint(&W.Table(),
                    QStringLiteral("\n    ") +
                        UATText(9406, "Număr imobile pentru care a fost schimbat numărul planşei: %1").arg(r.Changed) +
                        QStringLiteral("    \n"),
                    0, true, false, 0);
  return true;
}

void TRozIRISync::AddContestFromFileClick() {
  if (!W.BeginSectorCommand()) return;
  if (UATNoRowHasFile(W.WorkRows())) {
    MsgSink().ShowErrMsg(UATText(9408, "Nu există date în coloana „Fişier sector cadastral”!"), true, false, true);
    return;
  }
  if (!W.IsValidSectorTable(false, true, true, false) || !W.Editor().CheckSectFiles()) return;
  W.OpenCheckWindow();
  if (!W.FormCheck()) return;
  W.FormCheck()->ClearAllMsg();
  QStringList chosen;
  if (ContestFilesDialog) {
    chosen = ContestFilesDialog(W.Cells().SCInitialDir());
  } else {
    chosen = W.Cells().ChooseSectorFiles(UATText(9409, "Alegeţi unul sau mai multe fişiere cu sectoare cadastrale"),
                                         W.Cells().SCInitialDir(), QString(), W.Cells().SectFileFilter(), true);
  }
  if (chosen.isEmpty()) return;
  QStringList rowFiles{QString()};
  for (int r = 1; r < W.WorkRows().RowCount(); ++r)
    rowFiles << (W.WorkRows().Cell(kUATColFile, r).trimmed().isEmpty() ? QString() : W.Editor().GetFileSC(r));
  TUATContestHooks h;
  h.stopped = [] { return !ProcessRunning; };
  h.processEvents = [] { QCoreApplication::processEvents(); };
  h.backup = GenValueOptVUD.OptSectCad.SaveFileBak;
  W.CheckLine(QString::fromUtf8("ADĂUGARE CONTESTAŢII DIN FIŞIERE CU IDENTIFICARE DUPĂ ID TEREN"), true);
  W.CheckLine(QString(), false);
  W.CheckLine(QString::fromUtf8("Încarcă toate contestaţiile din toate fişierele ..."), false);
  const TUATContestResult r = [&] {
    // The mark on the check button, the bar running without an end.
    const TUATProcessRun run(W, false);
    W.Status().StartMarquee();
    return UATAddContests(rowFiles, chosen, h);
  }();
  if (r.SameRow > 0) {
    W.SelectRows(r.SameRow, r.SameRow);
    MsgSink().ShowErrMsg(UATText(9410, "Fişierul selectat „%1” este identic cu cel din tabel aflat pe rândul %2!")
                             .arg(rowFiles.value(r.SameRow))
                             .arg(r.SameRow),
                         true, false, true);
    return;
  }
  const QString unchanged =
      UATText(9411, "Fişier lăsat neschimbat (deschis în alt program sau care nu poate fi scris): „%1”");
  for (const TUATRunReportLine& l : UATContestReportLines(r, unchanged)) {
    if (l.Child) W.CheckRowLine(l.Text, false, true, kUATColSectNr, l.Row);
    else W.CheckLine(l.Text, l.Bold);
  }
  if (r.Gathered > 0 && GenValueOptVUD.OptUAT.ExtAllNodeFind) W.FormCheck()->FullExpand();
  W.CheckLine(QString(), false);
  if (!r.Stopped && !r.Written.isEmpty()) W.Cells().UpdateRowsOfChangedFilesUAT();
}

std::vector<WindowHandle> TRozIRISync::SectorWindows() const {
  return FindWindowsOfClass(W.BusHandle(), QLatin1String(kEdClassSC), 0);
}

TUATGatherResult TRozIRISync::GatherSectorData(TUATGatherKind kind) {
  TUATGatherHooks h;
  h.rowCount = W.WorkRows().RowCount();
  h.fileOf = [this](int r) {
    return W.WorkRows().Cell(kUATColFile, r).trimmed().isEmpty() ? QString() : W.Editor().GetFileSC(r);
  };
  h.sectorWindows = [this] { return SectorWindows(); };
  h.send = SendHook();
  h.processEvents = [] { QCoreApplication::processEvents(); };
  TUATGatherResult r = WithWaitCursor([&] { return UATGatherSectorData(W.Editor().SectorData(), kind, h); });
  for (const QString& f : r.Silent)
    std::fprintf(stderr, "No sector editor answered for the held file \"%s\"; its row's data were left as they were.\n",
                 qPrintable(f));
  if (!r.Silent.isEmpty())
    MsgSink().ShowAtentMsg(UATText(9401, "Editoarele de sector care ţin deschise fişierele următoare nu au răspuns; "
                                         "datele lor au rămas cele de dinainte:") +
                               QStringLiteral("\n") + r.Silent.join(QLatin1Char('\n')),
                           true, false);
  return r;
}

bool TRozIRISync::ReadHeldFile(const QString& file, TFileDocCad& work, QString& why) {
  TUATHeldWorkHooks h;
  h.sectorWindows = [this] { return SectorWindows(); };
  h.send = SendHook();
  h.processEvents = [] { QCoreApplication::processEvents(); };
  QString detail;
  switch (UATReadHeldWork(file, work, detail, W.Editor().HeldWork(), h)) {
    case TUATHeldWorkEnd::Read: return true;
    case TUATHeldWorkEnd::NoEditor:
      why = UATText(8811, "fişierul este deschis într-un editor de sector care nu i-a trimis datele");
      break;
    case TUATHeldWorkEnd::NoTempFile:
      why = UATText(8812, "datele editorului de sector nu au putut fi scrise în dosarul temporar: %1").arg(detail);
      break;
    case TUATHeldWorkEnd::Unreadable:
      why = UATText(8813, "datele trimise de editorul de sector nu pot fi citite: %1").arg(detail);
      break;
  }
  return false;
}

std::function<SendResult(WindowHandle, quint64, const QString&, int)> TRozIRISync::SendHook() {
  return [this](WindowHandle w, quint64 code, const QString& text, int timeoutMs) {
    return SendCopyData(w, W.BusHandle(), code, text, timeoutMs);
  };
}

WindowHandle TRozIRISync::NotifySectWinReload(const QString& file, const std::vector<WindowHandle>& windows) {
  TUATNotifyHooks h;
  h.send = SendHook();
  h.bringToFront = [](WindowHandle w) {
    ui::RestoreIfMinimized(w);
    ActivateWindow(w);
  };
  h.processEvents = [] { QCoreApplication::processEvents(); };
  return UATNotifySectWinReload(file, windows, h);
}

TUATUpdateAll TRozIRISync::UpdateRows(int row) {
  const QString dir = UATSectorDir();
  TUATUpdateHooks h;
  h.fileOf = [this](int r) { return W.Editor().GetFileSC(r); };
  h.shortNameOf = [&dir](const QString& f) { return UATShortFileName(dir, f); };
  h.opts = UATRowFillOptionsInUse();
  if (row > 0) {
    h.firstRow = h.lastRow = row;
  } else {
    // Every row: the window answers meanwhile and Stop ends the run.
    h.processEvents = [] { QCoreApplication::processEvents(); };
    h.stopped = [] { return !ProcessRunning; };
  }
  const bool was = ProcessRunning.exchange(true);
  W.WorkRows().BeginUndoStep();
  const TUATUpdateAll r = UATUpdateAllRows(W.WorkRows(), h);
  W.WorkRows().EndUndoStep();
  ProcessRunning = was;
  return r;
}

void TRozIRISync::UpdateFromFilesClick() {
  if (!W.BeginSectorCommand()) return;
  if (!W.CheckCaleFisSC()) return;
  W.OpenCheckWindow();
  if (!W.FormCheck()) return;
  W.FormCheck()->ClearAllMsg();
  W.CheckLine(QStringLiteral("ACTUALIZARE UAT"), true);
  W.CheckLine(QString(), false);
  W.Status().StartTimeElapsed();
  QElapsedTimer clock;
  clock.start();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  W.FormCheck()->HoldUpdates(true);
  const TUATUpdateAll r = UpdateRows(0);
  ShowRowsUpdateUAT(r);
  const QString count = UATText(9402, "Număr sectoare cadastrale actualizate: %1 din %2").arg(r.Updated).arg(r.WithFile);
  for (const TUATRunReportLine& l : UATUpdateSummaryLines(
           r, count, UATText(9403, "Sectoare cadastrale lăsate neschimbate: %1"), clock.elapsed()))
    W.CheckLine(l.Text, l.Bold);
  W.Status().StopTimeElapsed();
  W.FormCheck()->HoldUpdates(false);
  W.FormCheck()->FullExpand();
  QApplication::restoreOverrideCursor();
  ui::ShowColorHint(&W.Table(), QStringLiteral("\n    ") + count + QStringLiteral("    \n"), 0, true, false, 0);
}

}  // namespace plovit::cadastre::gui
