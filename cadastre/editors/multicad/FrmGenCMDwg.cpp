// The PAD drawings of the table made by the CAD, one file at a time: the
// table checked first on the checker's threads, the gate after the check,
// the drawing dialog naming the files, then each drawing prepared from the
// template under a new name, opened by the CAD, drawn by the row's script and
// awaited within the limit; the report in the message window.
#include <QLineEdit>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMetaObject>
#include <QTimer>
#include <QToolButton>
#include <QComboBox>
#include <QLabel>
#include <QDir>
#include <QUuid>
#include <cmath>
#include <memory>
#include <cstdio>

#include "FormPlace.h"
#include "CadCmdSender.h"
#include "CadWindow.h"
#include "CfgModels.h"
#include "FisLay.h"
#include "FisUtil.h"
#include "FormCheckTabCM.h"
#include "FormDrawImobPAD.h"
#include "FormDrawImobPIT.h"
#include "FormPrintImobPIT.h"
#include "PitPlan.h"
#include "FisUtilDlg.h"
#include "FrmGenCMParts.h"
#include "GenCMCadReplies.h"
#include "GenCMPanelRead.h"
#include "GenCMCadCfg.h"
#include "GenCMDocFolders.h"
#include "GenCMDrawJobs.h"
#include "GenCMPitBatch.h"
#include "GenCMRows.h"
#include "Imobile.h"
#include "GenValueOptVUD.h"
#include "HintWindows.h"
#include "InfoSuplLucr.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "PadPlan.h"
#include "PlovCfgFile.h"
#include "ProcessFlag.h"
#include "ProgressBarProc.h"
#include "ProgramPaths.h"
#include "ShellOpen.h"
#include "CodesVUD.h"
#include "WorkGridStore.h"

namespace plovit::cadastre::gui {

bool TCMCadBatches::DrawImobToDwg1Click() {
  if (W.IsBusyCM()) return false;
  const int row = W.Grid().Row();
  if (row < W.Rows().FixedRows()) return false;
  W.Grid().SetSelection(TGridRect{0, row, W.Grid().ColCount() - 1, row});
  return SaveDWGClick();
}

bool TCMCadBatches::SaveDWGClick() {
  return StartBatchAfterCheckCM([this](int top, int bottom) { SaveDwgBatch(top, bottom); });
}

bool TCMCadBatches::SavePITClick() {
  return StartBatchAfterCheckCM([this](int top, int bottom) { SavePitBatch(top, bottom); });
}

bool TCMCadBatches::DrawPIT1Click() {
  if (W.IsBusyCM()) return false;
  const int row = W.Grid().Row();
  if (row < W.Rows().FixedRows()) return false;
  W.Grid().SetSelection(TGridRect{0, row, W.Grid().ColCount() - 1, row});
  return SavePITClick();
}

bool TCMCadBatches::BatchRowsAfterCheckCM(int& top, int& bottom) {
  if (W.IsBusyCM() || !W.CommandFrame()) return false;
  W.ReleaseColDescLock();
  TCMDocsCheck c;
  c.CheckDupEnt = c.CheckNrLucr = c.CheckNrLucrInt = c.CheckAdr = true;
  c.CheckCaleLucr = c.CheckCaleActe = c.ReportTerenPoints = true;
  TCMFault fault;
  if (!CheckBeforeDocsCM(W.Editor().Document().WorkFile(), W.Panel().PanelStateCM(), c, W.IsRowWindowOpenCM(), &fault)) {
    if (fault.Col >= 0 && fault.Row >= 0) {
      W.Grid().SetCol(fault.Col);
      W.Grid().SetRow(fault.Row);
    }
    return false;
  }
  // The rows: the selected whole rows, else every data row. The check covers the whole table.
  const TCMBatchRows rows = CMGridBatchRows(W.Grid(), W.Rows());
  top = rows.Top;
  bottom = rows.Bottom;
  return true;
}

bool TCMCadBatches::StartBatchAfterCheckCM(const std::function<void(int top, int bottom)>& batch,
                                           const std::function<bool()>& gate) {
  int top = 0, bottom = 0;
  if (!BatchRowsAfterCheckCM(top, bottom)) return false;
  if (gate && !gate()) return false;
  if (!W.OpenCheckWindowCM()) return false;
  W.ClearBatchReportCM();
  W.BatchReportLineCM(CMText(9525, "Verificare imobile ..."), true);
  W.RestartElapsed();
  W.ClearProgressStages();
  W.ProgressStartCM(W.Rows().RowCount() - W.Rows().FixedRows() + 3);
  W.ProgressBarCM()->Circular(true, false);
  const TOptCadMulti& opt = GenValueOptVUD.OptCadMulti;
  W.CheckWindow()->CheckCM(W.Address().SelSiruta(), W.Address().SelSirsup(), opt.PriorityChk,
                           uint8_t(std::max<int>(0, W.Address().SelDestTeren())), opt.OrdMsgErrTip);
  // The batch follows the check's end (the window finishes the check on this thread).
  auto* poll = new QTimer(&W.Owner());
  poll->setInterval(100);
  QObject::connect(poll, &QTimer::timeout, &W.Owner(), [this, poll, top, bottom, batch] {
    if (W.CheckWindow() && W.CheckWindow()->IsCheckStarted()) return;
    poll->stop();
    poll->deleteLater();
    if (EndCheckBeforeBatch()) batch(top, bottom);
  });
  poll->start();
  return true;
}

bool TCMCadBatches::EndCheckBeforeBatch() {
  // The check's bar ends whatever the check found.
  W.ProgressEndCM();
  if (!W.CheckWindow()) return false;
  cm::TCheckGridCM& c = W.CheckWindow()->Checker();
  if (!c.AllDone() || !c.IsValid()) {
    // The messages stay with their count; the window said "Date invalide" or the stop.
    W.CheckWindow()->LabelContor()->setText(QStringLiteral("(%1)").arg(c.CountMsg()));
    QApplication::beep();
    return false;
  }
  W.CheckWindow()->ClearAllMsg();
  ProcessRunning = false;
  W.ClearBatchReportCM();
  W.BatchReportLineCM(CMElapsedText(W.ElapsedMs(), CMText(6816, "Timp scurs: ")));
  W.BatchReportLineCM(QString());
  return true;
}

TCMDrawBatch TCMCadBatches::SaveDwgBatch(int top, int bottom) {
  TCMDrawBatch result;
  const TCMPanel panel = W.Panel().PanelStateCM();
  const QString works = GetCaleLucrCM(panel);
  const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
  TCMBatchCfg cfg(paths.caleProg, W.BatchCfgFile().isEmpty() ? paths.cfgFileName : W.BatchCfgFile());

  TPadBatchIn in;
  CMBatchRange(in, W.Panel().PanelStateCM(), works, top, bottom);
  in.Rows = &W.Rows();
  in.Cfg = &cfg.Editor();
  in.IniFile = W.Editor().Files().optFile;
  QStringList names;
  TPadBatchOptions options;
  const bool chosen = DrawPadDialog ? DrawPadDialog(in, names, options)
                                    : ShowFormDrawImobPAD(&W.Owner(), in, names, options);
  if (!chosen) return result;
  // The dialog wrote the scales and pages into column 13 as one step of the history.
  W.AfterRowsChanged();
  // Each row's drawing, then one per plot of a division.
  const std::vector<TCMDrawJob> jobs =
      PadDrawJobsCM(W.Rows(), top, bottom, names, CMDocFoldersIn(W.Panel().PanelStateCM(), W.Editor(), works), CMText,
                    [](const QString& why) { MsgSink().ShowErrMsg(why, true, false, true); });
  if (jobs.empty()) return result;
  const QString tpl = PadTemplateFile.isEmpty() ? paths.caleProg + QStringLiteral("PAD.dwg") : PadTemplateFile;
  if (!QFileInfo(tpl).isFile()) {
    ShowMsgVUD(100, QDir::toNativeSeparators(tpl));
    return result;
  }
  const int limitMs = CMCadWaitLimitMs(W.Editor().Files().optFile, CadWaitLimitMs);

  TPadPlanArgs args;
  options.ApplyTo(args);
  // The PAD configuration model asked for goes into the configuration file
  // (its companions onto the files it names) before the drawings take it.
  const QString padModel = PadCfgModelFile.isEmpty()
                               ? config::CfgModelsFolder(paths.caleProg) + QStringLiteral("Configurare PAD.cfg")
                               : PadCfgModelFile;
  const bool loadModel = options.LoadCfgPAD && QFileInfo(padModel).isFile();
  if (loadModel) {
    const config::TCfgModelResult applied = config::ApplyCfgModel(paths.caleProg, padModel, cfg.FileName());
    for (const QString& why : applied.Failed) {
      W.BatchReportLineCM(QStringLiteral("     ") + why);
      std::fprintf(stderr, "%s\n", qPrintable(why));
    }
  }
  cfg.Begin();
  if (loadModel) cfg.TakeBatchFromFile();
  cfg.ApplyLabels(args);
  if (!GenValueOptVUD.FontHbDr.isEmpty()) args.FontEtiHbDr = GenValueOptVUD.FontHbDr;
  if (GenValueOptVUD.HtxtHbDr > 0) args.HtxtHbDr = GenValueOptVUD.HtxtHbDr;
  if (GenValueOptVUD.WtxtHbDr > 0) args.WtxtHbDr = GenValueOptVUD.WtxtHbDr;
  args.IncEti = GenValueOptVUD.OptCadMulti.DrawEtiDr;
  args.FNent = CMEntitiesLspFile(W.Editor().Files());
  args.IniFile = W.Editor().Files().optFile;
  args.AddCmdSave = true;
  // One drawing stays open in the CAD for the user; a batch closes each, and
  // a division's row drawing is closed even alone (its plots' drawings follow).
  args.AddCmdClose = jobs.size() > 1;
  // The previous drawing is kept by the editor once the CAD saved, never by the script.
  args.DFbak.clear();
  const double cfgScale = cfg.PlanScale();
  const QString exch = W.Editor().Files().exchFile;
  const TCMDrawBatch batch = RunCadBatchCM(
      jobs, tpl, limitMs, CMText(9526, "Creare şi salvare fişiere DWG cu desenele imobilelor"),
      CMText(9533, "Număr documente PAD salvate: %1"),
      [this](const TCMDrawJob& j) {
        TCMRowData d;
        if (!LoadRowData(W.Rows(), j.Row, false, false, TLstOmitErr{}, CMDateSerial(W.Panel().WorkDate()), d))
          return false;
        return d.Imobile.FOperType >= 0 && IsOperTypeImob(uint8_t(d.Imobile.FOperType));
      },
      [this, args, cfgScale, &cfg, &exch](const TCMDrawJob& j, bool first) {
        TCMRowData d;
        LoadRowData(W.Rows(), j.Row, false, false, TLstOmitErr{}, CMDateSerial(W.Panel().WorkDate()), d);
        // Each drawing in the CAD at its row's scale and paper, through the shared configuration file.
        if (SendCadCmd)
          cfg.ForPadRow(d.InfoSupl, [&exch] { return SendCadCmd->SendCmdSaveCfg(QString(), exch); },
                        [&exch] { return SendCadCmd->SendCmdLoadCfg(QString(), exch); });
        TPadPlanArgs a = args;
        a.ScPlan = d.InfoSupl.HasScaraPAD() ? d.InfoSupl.ScaraPAD : (cfgScale > 0 ? cfgScale : a.ScPlan);
        a.AnswerRequest = FSavedAnswers.Request();
        if (d.Imobile.FOperType == 5) a.AddCmdClose = true;
        if (j.Lot == 0) return DrawPadPlanLsp(qint64(W.BusHandle()), first, &W.Rows(), j.Row, -1, nullptr, a);
        // A plot: a one-property work of its copy, saved and closed.
        TImobile lot;
        if (!CMPlotWork(d.Imobile, j.Lot, lot)) return false;
        a.AddCmdClose = true;
        return DrawPadPlanLsp(qint64(W.BusHandle()), first, &W.Rows(), j.Row, 0, &lot, a);
      });
  // The editor's own configuration back in the file.
  cfg.Restore(CMText, [this](const QString& l) { W.BatchReportLineCM(l); });
  return batch;
}

void CMBatchRange(TBatchRange& in, const TCMPanel& panel, const QString& works, int top, int bottom) {
  in.Opt = GenValueOptVUD;
  in.DataLucr = QDate(1899, 12, 30).addDays(qint64(panel.DataLucr));
  in.CaleLucr = works;
  in.NumeUAT = panel.NumeUAT;
  in.SirSup = panel.SirSup;
  in.Siruta = panel.Siruta;
  in.FromRow = top;
  in.ToRow = bottom;
}

TCMCadBatches::TCMCadBatchRun TCMCadBatches::BeginCadBatchCM(const QString& title) {
  TCMCadBatchRun run;
  W.BatchReportLineCM(title, true);
  W.RestartElapsed();
  ProcessRunning = true;
  // Stop in the message window ends the batch as Escape does.
  run.Stop = W.CheckWindow() ? W.CheckWindow()->StopButton() : nullptr;
  if (run.Stop) {
    run.Stop->setEnabled(true);
    run.StopConn = QObject::connect(run.Stop, &QToolButton::clicked, &W.Owner(), [] { ProcessRunning = false; });
  }
  // The scripts reach the CAD through the program's sender (made here when the program has none).
  run.OwnsSender = !SendCadCmd;
  if (run.OwnsSender) SendCadCmd = std::make_unique<TSendCadCmd>(W.BusHandle());
  return run;
}

void TCMCadBatches::EndCadBatchCM(TCMCadBatchRun& run) {
  W.ProgressEndCM();
  if (run.OwnsSender) SendCadCmd.reset();
  run.OwnsSender = false;
  if (run.Stop) {
    QObject::disconnect(run.StopConn);
    run.Stop->setEnabled(false);
  }
  run.Stop = nullptr;
  // The message window's Stop greys the check button until a check ends; no check follows a batch.
  W.EnableCheckDataButton();
}

void TCMCadBatches::CloseCadBatchReportCM(const TCMDrawBatch& result, bool stopped, const QString& savedText) {
  // Drawings saved: the user, who may have turned to the CAD or another
  // program meanwhile, is called back.
  if (!stopped && result.RanToEnd() && result.Saved > 0) ui::BringAppToFront(false);
  CadBatchClosingLinesCM(result, stopped, savedText, [this](const QString& l, bool bold) { W.BatchReportLineCM(l, bold); });
  W.BatchReportLineCM(CMElapsedText(W.ElapsedMs(), CMText(6816, "Timp scurs: ")));
  W.BatchReportLineCM(QString());
  W.Grid().SetCol(wcIdTeren);
}

TCMDrawBatch TCMCadBatches::RunCadBatchCM(const std::vector<TCMDrawJob>& jobs, const QString& tpl, int limitMs,
                                       const QString& title, const QString& savedText,
                                       const std::function<bool(const TCMDrawJob& job)>& rowLoads,
                                       const std::function<bool(const TCMDrawJob& job, bool first)>& send) {
  TCMDrawBatch result;
  W.ClearBatchReportCM();
  W.ClearProgressStages();
  W.OpenCheckWindowCM();
  TCMCadBatchRun run = BeginCadBatchCM(title);
  bool first = true;
  TCMDrawLink link;
  link.RowLoads = rowLoads;
  ResetOverwriteAll();
  link.AskOverwrite = [](const QString& dwg) { return AskOverwriteFile(dwg, true, false); };
  // The desktop opens the copy; the CAD window holding it is awaited like an answer.
  link.OpenInCad = [this, limitMs](const TCMDrawJob&, const QString& work) {
    if (!OpenLocalPath(work)) return false;
    WindowHandle found = 0;
    const TCMWaitEnd w = WaitCadAnswerCM([&] { return (found = FindCadWindowOfFile(W.BusHandle(), work)) != 0; },
                                         [] { return bool(ProcessRunning); }, [](int ms) { PumpCadMessages(ms); },
                                         limitMs);
    if (w != TCMWaitEnd::Answered) return false;
    CadMainWnd = found;
    return true;
  };
  // Each row's script carries a request number of its own, which its answer repeats.
  link.Send = [&](const TCMDrawJob& j, const QString&) {
    FSavedAnswers.Await(quint64(CadMainWnd), NextCadRequestNumber());
    const bool sent = send(j, first);
    first = false;
    return sent;
  };
  link.ClearAnswer = [this] { FFileSavedReply = false; };
  link.Answered = [this] { return FFileSavedReply; };
  link.Running = [] { return bool(ProcessRunning); };
  link.Pump = [](int ms) { PumpCadMessages(ms); };
  link.GoOnAfterTimeout = [this](const TCMDrawJob& j) {
    if (CadTimeoutQuestion) return CadTimeoutQuestion(j);
    return MsgSink().ShowConfirmMsg(CMText(9534, "CAD-ul nu a răspuns pentru desenul rândului %1 în timpul "
                                                 "stabilit. Continuaţi cu rândurile următoare?")
                                        .arg(j.Row),
                                    true, false, false, false) == mrYes;
  };
  // One operation a row of the names (a row's plot drawings go with it).
  int rowsNamed = 0, lastRow = -1;
  for (const TCMDrawJob& j : jobs)
    if (j.Row != lastRow) {
      ++rowsNamed;
      lastRow = j.Row;
    }
  W.ProgressStartCM(rowsNamed);
  lastRow = -1;
  link.Progress = [this, &lastRow](int, const TCMDrawJob& j) {
    W.Grid().SetRow(j.Row);
    if (j.Row != lastRow) W.ProgressStepCM(1);
    lastRow = j.Row;
  };
  {
    TCMUndoStep step(W.Rows());
    result = RunDrawBatchCM(jobs, tpl, limitMs, link);
    FSavedAnswers.Done();
  }
  EndCadBatchCM(run);
  const bool stopped = !ProcessRunning || result.Stopped;
  ProcessRunning = false;
  CadBatchJobLinesCM(result, limitMs, CMText, [this](const QString& l, bool bold) { W.BatchReportLineCM(l, bold); });
  if (!result.Failed.isEmpty()) {
    ShowMsgVUD(3050, QDir::toNativeSeparators(tpl), result.Failed);
    W.BatchReportLineCM(result.Failed);
  }
  CloseCadBatchReportCM(result, stopped, savedText);
  // The result shown: the one drawing selected, else the works folder.
  if (!stopped && result.RanToEnd() && result.Saved > 0 && GenValueOptVUD.OpenDirSaved) {
    if (jobs.size() == 1 && QFileInfo(jobs.front().Dwg).isFile())
      W.ShowSavedFile(jobs.front().Dwg);
    else
      W.OpenFolderCM(GetCaleLucrCM(W.Panel().PanelStateCM()));
  }
  return result;
}

TCMDrawBatch TCMCadBatches::SavePitBatch(int top, int bottom) {
  TCMDrawBatch result;
  const TCMPanel panel = W.Panel().PanelStateCM();
  const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
  TCMBatchCfg cfg(paths.caleProg, W.BatchCfgFile().isEmpty() ? paths.cfgFileName : W.BatchCfgFile());
  TPitBatchIn in;
  CMBatchRange(in, W.Panel().PanelStateCM(), GetCaleLucrCM(panel), top, bottom);
  in.Rows = &W.Rows();
  TPitDrawEnv env;
  env.Cfg = &cfg.Editor();
  env.OptionsFile = W.Editor().Files().optFile;
  QString baseDwg = W.Editor().Document().WorkFile().Info().BazaDwgPIT;
  QStringList names;
  TPitPlanArgs choices;
  const bool chosen = DrawPitDialog ? DrawPitDialog(in, baseDwg, names, choices)
                                    : ShowFormDrawImobPIT(&W.Owner(), in, env, baseDwg, names, choices);
  if (!chosen) return result;
  const std::vector<TCMDrawJob> jobs = PitDrawJobsCM(top, bottom, names);
  if (jobs.empty()) return result;
  if (baseDwg.trimmed().isEmpty() || !QFileInfo(baseDwg).isFile()) {
    ShowMsgVUD(100, QDir::toNativeSeparators(baseDwg));
    return result;
  }
  // A base drawing chosen anew is kept with the work.
  if (baseDwg != W.Editor().Document().WorkFile().Info().BazaDwgPIT) {
    W.Editor().Document().WorkFile().Info().BazaDwgPIT = baseDwg;
    // The work information changed in place, as no step.
    W.Editor().MarkChangedWithoutStep();
  }
  const int limitMs = CMCadWaitLimitMs(W.Editor().Files().optFile, CadWaitLimitMs);
  cfg.Begin();
  cfg.ApplyLabels(choices);
  choices.SirSup = in.SirSup;
  choices.Siruta = in.Siruta;
  choices.NumeUAT = in.NumeUAT;
  choices.Opt = &GenValueOptVUD.OptCadMulti;
  choices.OptVUD = &GenValueOptVUD;
  choices.AddCategFol = GenValueOptVUD.AddCategFolCP;
  choices.AddAdrTarPar = GenValueOptVUD.AddAdrTarPar;
  choices.AddAdrExtrav = GenValueOptVUD.AddAdrExtrav;
  choices.AddAdrIntrav = GenValueOptVUD.AddAdrIntrav;
  choices.FNent = CMEntitiesLspFile(W.Editor().Files());
  choices.Save = true;
  choices.Close = jobs.size() > 1;
  // The previous drawing is kept by the editor once the CAD saved, never by the script.
  choices.FNtmp.clear();
  choices.DateStr = in.DataLucr.toString(QStringLiteral("dd.MM.yyyy"));
  if (cfg.PlanScale() > 0) choices.ScPlan = cfg.PlanScale();
  const QString exch = W.Editor().Files().exchFile;
  const TCMDrawBatch pit = RunCadBatchCM(
      jobs, baseDwg, limitMs,
      CMText(9536, "Creare şi salvare fişiere DWG cu planurile de încadrare în tarla (PIT) a imobilelor"),
      CMText(9537, "Număr documente PIT salvate: %1"),
      [this](const TCMDrawJob& j) {
        TCMRowData d;
        return LoadRowData(W.Rows(), j.Row, false, false, TLstOmitErr{}, CMDateSerial(W.Panel().WorkDate()), d) &&
               d.Imobile.Count() > 0;
      },
      [this, choices, &cfg, &exch](const TCMDrawJob& j, bool first) {
        // The CAD draws with the batch's configuration (only when the editor has one to share).
        if (SendCadCmd)
          cfg.ForPitDrawing([&exch] { return SendCadCmd->SendCmdSaveCfg(QString(), exch); },
                            [&exch] { return SendCadCmd->SendCmdLoadCfg(QString(), exch); });
        TPitPlanArgs c = choices;
        c.AnswerRequest = FSavedAnswers.Request();
        return DrawPitPlanLspFromRow(qint64(W.BusHandle()), first, &W.Rows(), j.Row, c);
      });
  // The editor's own configuration back in the file.
  cfg.Restore(CMText, [this](const QString& l) { W.BatchReportLineCM(l); });
  return pit;
}

TCMDrawBatch TCMCadBatches::PrintPITClick() {
  TCMDrawBatch result;
  int top = 0, bottom = 0;
  if (!BatchRowsAfterCheckCM(top, bottom)) return result;
  const TCMPanel panel = W.Panel().PanelStateCM();
  const QString works = GetCaleLucrCM(panel);
  TPitBatchIn in;
  CMBatchRange(in, W.Panel().PanelStateCM(), works, top, bottom);
  in.Rows = &W.Rows();
  QStringList names;
  const bool chosen = PrintPitDialog ? PrintPitDialog(in, names) : ShowFormPrintImobPIT(&W.Owner(), in, names);
  if (!chosen) return result;

  const int limitMs = CMCadWaitLimitMs(W.Editor().Files().optFile, CadWaitLimitMs);
  W.ClearBatchReportCM();
  if (!W.OpenCheckWindowCM()) return result;
  if (W.CheckWindow()) W.CheckWindow()->ClearAllMsg();
  TCMCadBatchRun run = BeginCadBatchCM(CMText(8444, "Imprimarea planurilor de încadrare în tarla (PIT) a imobilelor"));
  const auto pump = [](int ms) { PumpCadMessages(ms); };
  const QString lsp = CMEntitiesLspFile(W.Editor().Files());
  W.ClearProgressStages();
  W.ProgressStartCM(PitNamedRowsCM(W.Rows(), names, top, bottom));
  TCMPitLink link;
  link.Text = CMText;
  link.Line = [this](const QString& line) { W.BatchReportLineCM(line); };
  link.Step = [this] { W.ProgressStepCM(1); };
  link.Row = [this](int r) {
    W.Grid().SetRow(r);
    QCoreApplication::processEvents();
  };
  // A PDF held open by a viewer: asked to be closed, else the batch ends.
  link.PdfWritable = [](const QString& pdf) { return CheckFileWritable(pdf, 0, false); };
  link.OpenInCad = [&](const QString& dwg) { return OpenDrawingInCadCM(W.BusHandle(), dwg, limitMs, OpenLocalPath); };
  link.SaveCfg = [this](quint64) { return SendCadCmd->SendCmdSaveCfg(QString(), W.Editor().Files().exchFile); };
  link.Plot = [&](quint64 window, bool first, const QString& work) {
    // The plot script answers "FILE_SAVED" with the row's request number
    // just before the drawing closes; the closing counts only after it.
    const quint64 request = NextCadRequestNumber();
    FFileSavedReply = FFileClosedReply = false;
    FSavedAnswers.Await(window, request);
    FClosedAnswers.Await(window, request);
    return PlotPitPlanLsp(qint64(W.BusHandle()), first, lsp, work, request);
  };
  link.Answered = [this] { return FFileClosedReply; };
  link.AnswerDone = [this] {
    FSavedAnswers.Done();
    FClosedAnswers.Done();
  };
  link.Pump = pump;
  link.GoOnAfterTimeout = [this](const TCMDrawJob& job) {
    return CadTimeoutQuestion ? CadTimeoutQuestion(job)
                              : MsgSink().ShowConfirmMsg(CMText(9534, "CAD-ul nu a răspuns pentru desenul rândului %1 în "
                                                                      "timpul stabilit. Continuaţi cu rândurile următoare?")
                                                             .arg(job.Row),
                                                         true, false, false, false) == mrYes;
  };
  result = PrintPitBatchCM(W.Rows(), names, top, bottom, CMDateSerial(W.Panel().WorkDate()), limitMs, link);
  EndCadBatchCM(run);
  const bool stopped = !ProcessRunning;
  result.Stopped = stopped;
  ProcessRunning = false;
  CloseCadBatchReportCM(result, stopped, CMText(9537, "Număr documente PIT salvate: %1"));
  // The count of the prints beside the table too.
  if (!stopped)
    ui::ShowColorHint(&W.Grid(), CMText(9753, "Număr documente PIT imprimate: %1").arg(result.Saved), 0, true, false, 0);
  if (!stopped && result.RanToEnd() && result.Saved > 0 && GenValueOptVUD.OpenDirSaved) W.OpenFolderCM(works);
  return result;
}

}  // namespace plovit::cadastre::gui
