// The PAD annexes of the table made by the CAD, one drawing at a time: the
// table checked first, every row's PAD drawing (and a division's plot
// drawings) looked for before anything is drawn, then each drawing opened in
// the CAD, the annex drawn over it by the row's script, printed to PDF, its
// parcels exported to DXF, the drawing saved and closed; the answer awaited
// within the wait's limit. The old annex PDF stays until the CAD has made the
// new one; only this batch's own names are ever deleted.
#include <QLineEdit>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "FormPlace.h"
#include "AttribInterpret.h"
#include "CadCmdSender.h"
#include "CadWindow.h"
#include "CodesVUD.h"
#include "FisUtil.h"
#include "FormCheckTabCM.h"
#include "FrmDlgSelItem.h"
#include "FrmGenCMParts.h"
#include "GenCMPanelRead.h"
#include "GenCMBatch.h"
#include "GenCMCadCfg.h"
#include "GenCMCadReplies.h"
#include "GenCMChecks.h"
#include "HintWindows.h"
#include "GenCMDocFolders.h"
#include "GenCMPadBatch.h"
#include "GenCMRows.h"
#include "GenCMSignRun.h"
#include "GenValueOptVUD.h"
#include "Imobil.h"
#include "Imobile.h"
#include "LayDrawVUD.h"
#include "ParcOwners.h"
#include "InfoSuplLucr.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "PadRun.h"
#include "RelevePlans.h"
#include "PlovCfgFile.h"
#include "ProcessFlag.h"
#include "ProgramPaths.h"
#include "ProgressBarProc.h"
#include "ShellOpen.h"
#include "SignPdfObj.h"
#include "VudGlobals.h"
#include "WorkGridStore.h"
#include "WorkRecord.h"

namespace plovit::cadastre::gui {

QString CMCfgFileName(const QString& cfgFile) {
  return cfgFile.isEmpty() ? frame::DerivePaths(QCoreApplication::applicationFilePath()).cfgFileName : cfgFile;
}

double CMCfgPlanScale(const QString& cfgFile) { return frame::ReadCfgPlanScale(CMCfgFileName(cfgFile)); }

TPrnPaper CMCfgSheetPaper(const QString& cfgFile) { return frame::ReadCfgSheetPaper(CMCfgFileName(cfgFile)); }



QString TCMCadBatches::FindRowDrawingFile(int kind, const QString& ext, QString* folder) {
  QString found;
  if (folder) folder->clear();
  const int row = W.Grid().Row();
  if (row < W.Rows().FixedRows() || row >= W.Rows().RowCount() || kind < 0 || kind > 2) return found;
  const QString iniFile = W.Editor().Files().optFile;
  ForEachRowFolderCM(W.Rows(), row, row, CMDocFoldersIn(W.Panel().PanelStateCM(), W.Editor(), GetCaleLucrCM(W.Panel().PanelStateCM())),
                     [&](int, const QString& dir, bool, TAttribInterpret& ai, TCMRowData& d) {
                       if (folder) *folder = dir;
                       static const char* const parts[] = {"PAD", "RELEVEU", "VERBAL"};
                       found = FindPadAnnexFile(kind == 0 ? 0 : 1, ai, &d.Imobile, dir, ext,
                                                QLatin1String(parts[kind]),
                                                kind == 0 ? QStringLiteral("LOT ") : QString(), 0, iniFile);
                       return false;
                     });
  return found;
}

bool TCMCadBatches::DrawRowReadyCM(int row) {
  if (W.IsBusyCM() || row < W.Rows().FixedRows() || row >= W.Rows().RowCount()) return false;
  ui::HideColorHint();
  W.Grid().ForceToStopCellEditing();
  TCMDocsCheck c;
  c.CheckAdr = c.CheckCaleLucr = true;
  TCMFault fault;
  if (!CheckBeforeDocsCM(W.Editor().Document().WorkFile(), W.Panel().PanelStateCM(), c, W.IsRowWindowOpenCM(), &fault)) return false;
  TCMRowData checked;
  TCMRowFault why;
  if (!LoadRowData(W.Rows(), row, true, true, GenValueOptVUD.OptCadMulti.LstOmitErr, CMDateSerial(W.Panel().WorkDate()),
                   checked, &why)) {
    if (why.Col >= 0) W.Grid().SetCol(why.Col);
    W.Grid().SetRow(row);
    if (why.Msg > 0) ShowMsgVUD(why.Msg, why.Text1, why.Text2, why.Text3);
    ShowMsgVUD(258);
    return false;
  }
  return true;
}


// What the row drawing commands read before their row: the configuration and
// the texts every script of a row takes.
struct TCMRowDrawCfg : TCMDrawCfg {
  using TCMDrawCfg::TCMDrawCfg;
  QString IniFile;
  QString DateText;  // the panel's date as dd.MM.yyyy
};

namespace {

// The program's command sender for one row command: made when the program has
// none, and then freed when the command ends, however it ends.
class TCMRowSenderTaken {
 public:
  explicit TCMRowSenderTaken(WindowHandle bus) : FOwns(!SendCadCmd) {
    if (FOwns) SendCadCmd = std::make_unique<TSendCadCmd>(bus);
  }
  ~TCMRowSenderTaken() {
    if (FOwns) SendCadCmd.reset();
  }
  TCMRowSenderTaken(const TCMRowSenderTaken&) = delete;
  TCMRowSenderTaken& operator=(const TCMRowSenderTaken&) = delete;

 private:
  bool FOwns;
};

}  // namespace

bool TCMCadBatches::RunRowDrawCM(int row, const TCMRowDraw& draw) {
  if (!DrawRowReadyCM(row)) return false;
  TCMRowDrawCfg c(frame::DerivePaths(QCoreApplication::applicationFilePath()).caleProg, CMCfgFileName(W.BatchCfgFile()));
  c.IniFile = W.Editor().Files().optFile;
  c.DateText = CMDateText(CMDateSerial(W.Panel().WorkDate()));
  bool sent = false;
  {
    // The scripts reach the CAD through the program's sender.
    const TCMRowSenderTaken sender(W.BusHandle());
    ForEachRowFolderCM(W.Rows(), row, row, CMDocFoldersIn(W.Panel().PanelStateCM(), W.Editor(), GetCaleLucrCM(W.Panel().PanelStateCM())),
                       [&](int, const QString& folder, bool, TAttribInterpret& ai, TCMRowData& d) {
                         sent = draw(c, folder, ai, d);
                         return false;
                       });
  }
  const QString exch = W.Editor().Files().exchFile;
  if (!exch.isEmpty() && QFileInfo::exists(exch)) CreateEmptyFile(exch);
  return sent;
}

bool TCMCadBatches::DrawPlnsRelRow(int row, bool bringToFront) {
  return RunRowDrawCM(row, [&](TCMRowDrawCfg& c, const QString& folder, TAttribInterpret& ai, TCMRowData& d) {
    const QString dwg = FindPadAnnexFile(1, ai, &d.Imobile, folder, QStringLiteral(".dwg"), QStringLiteral("RELEVEU"),
                                         QString(), 0, c.IniFile);
    if (!ChooseRowCadWindowCM(W.BusHandle(), dwg, 2682, c.HasCfg, c.Cfg, c.CfgName, W.Editor().Files().exchFile))
      return false;
    const double scale = c.PlanScale();
    if (!IsAcceptedReleveuScale(scale)) {
      ShowMsgVUD(3053, QString::number(scale, 'g', 10));
      return false;
    }
    return DrawRelevePlans(quint64(W.BusHandle()), bringToFront, &d.Imobile, scale, GenValueOptVUD.PersAut, c.DateText,
                           c.Cfg.dfLay, CMEntitiesLspFile(W.Editor().Files()), c.SheetPaper(), c.IniFile);
  });
}

bool TCMCadBatches::DrawParcAndTitlRow(int row, bool bringToFront) {
  return RunRowDrawCM(row, [&](TCMRowDrawCfg& c, const QString& folder, TAttribInterpret& ai, TCMRowData& d) {
    // The parcels go into the row's PAD drawing when it is open in the CAD, else into the CAD's open drawing.
    const QString dwg = FindPadAnnexFile(0, ai, &d.Imobile, folder, QStringLiteral(".dwg"), QStringLiteral("PAD"),
                                         QStringLiteral("LOT "), 0, c.IniFile);
    if (!ChooseRowCadWindowCM(W.BusHandle(), dwg, 268, c.HasCfg, c.Cfg, c.CfgName, W.Editor().Files().exchFile))
      return false;
    // Land, buildings and texts: the first three layers of the documentation options.
    const TLstLayDraw& layers = GenValueOptVUD.LstLayDrawCP;
    const TItemLay land = layers.GetItemLay(0), build = layers.GetItemLay(1), texts = layers.GetItemLay(2);
    TParcPersLayers lay;
    lay.Teren = land.Nume, lay.GrosTeren = land.Gros, lay.CulTeren = land.Cul;
    lay.Cladiri = build.Nume, lay.GrosCladiri = build.Gros, lay.CulCladiri = build.Cul;
    lay.Texte = texts.Nume, lay.GrosTexte = texts.Gros, lay.CulTexte = texts.Cul;
    return DrawParcelsAndOwners(quint64(W.BusHandle()), bringToFront, &d.Imobile, &d.Persons, c.PlanScale(),
                                c.Cfg.Real("CfgSupr", "Htxt"), c.Cfg.Real("CfgSupr", "Wtxt"),
                                c.Cfg.Text("CfgSupr", "Font"), CMEntitiesLspFile(W.Editor().Files()), lay, c.IniFile);
  });
}

bool TCMCadBatches::DrawPadRow(int row, int lot, int titleKind, bool bringToFront) {
  return RunRowDrawCM(row, [&](TCMRowDrawCfg& c, const QString& folder, TAttribInterpret& ai, TCMRowData& d) {
    const int type = d.Imobile.FOperType;
    d.Imobile.SetMinMaxForAll();
    const double xmin = d.Imobile.Xmin(), ymin = d.Imobile.Ymin(), xmax = d.Imobile.Xmax(), ymax = d.Imobile.Ymax();
    TImobile plotList;
    const TImobil* plot = lot > 0 ? CMPlotWork(d.Imobile, lot, plotList) : nullptr;
    if (lot > 0 && !plot) return false;
    TImobile& list = lot > 0 ? plotList : d.Imobile;
    const QString dwg =
        lot == 0 ? FindPadAnnexFile(0, ai, &d.Imobile, folder, QStringLiteral(".dwg"), QStringLiteral("PAD"),
                                    QStringLiteral("LOT "), 0, c.IniFile)
                 : FindPadAnnexFileOfProperty(0, ai, plot, 6, folder, QStringLiteral(".dwg"),
                                              QStringLiteral("LOT %1").arg(lot), QString(), lot, c.IniFile);
    if (lot > 0) ai.SetPropValues(&list, 6);
    double scale = c.PlanScale();
    bool cfgRead = false;
    if (!ChooseRowCadWindowCM(W.BusHandle(), dwg, 268, c.HasCfg, c.Cfg, c.CfgName, W.Editor().Files().exchFile, &cfgRead))
      return false;
    if (cfgRead) scale = CMCfgPlanScale(W.BatchCfgFile());
    if (dwg.isEmpty()) {
      scale = GetScaraPAD(ai, scale, c.SheetPaper(), false, titleKind == 255 ? type : titleKind, c.IniFile);
    }
    if (d.InfoSupl.HasScaraPAD()) scale = d.InfoSupl.ScaraPAD;
    if (!IsAcceptedScale(scale)) {
      ShowMsgVUD(3052, QString::number(scale, 'g', 10));
      return false;
    }
    FFileSavedReply = false;
    TPadRunInput in;
    in.SenderHandle = quint64(W.BusHandle());
    in.BringCadToFront = bringToFront;
    in.OperTypeTitles = titleKind == 255 ? type : titleKind;
    in.OperTypeWork = lot > 0 ? 6 : type;
    in.Imobile = &list;
    in.Scale = scale;
    in.Xmin = xmin, in.Ymin = ymin, in.Xmax = xmax, in.Ymax = ymax;
    in.Interpret = &ai;
    in.PersAut = &GenValueOptVUD.PersAut;
    in.DateStr = c.DateText;
    in.WorkDir = folder;
    SetPadCadCfg(in, c.PadCadCfg());
    in.WorkFile = W.Rows().Cell(wcIdTeren, row).trimmed() + QStringLiteral(".cpxml");
    in.FNent = CMEntitiesLspFile(W.Editor().Files());
    in.LotNr = lot;
    in.MakePdf = GenValueOptVUD.OptDocCadCP.SavePdfPAD;
    in.SignPdf = GenValueOptVUD.SignPADCP;
    in.AddCategFol = GenValueOptVUD.AddCategFolCP, in.AddTarPar = GenValueOptVUD.AddAdrTarPar;
    in.AddExtrav = GenValueOptVUD.AddAdrExtrav, in.AddIntrav = GenValueOptVUD.AddAdrIntrav;
    in.Paper = d.InfoSupl.GetPrnPaper(c.SheetPaper());
    in.IniFile = c.IniFile;
    return DrawPADViaLsp(in).Sent;
  });
}

bool TCMCadBatches::DrawPADLotNr1Click() {
  if (W.IsBusyCM()) return false;
  const int row = W.Grid().Row();
  if (row < W.Rows().FixedRows() || row >= W.Rows().RowCount()) return false;
  const TWorkRecord& rec = W.Rows().Record(row);
  if (!rec.ImobileRead) return false;
  const QStringList lines = CMPlotChoiceLines(rec.Imobile, CMText(8169, "Desenează PAD-ul pentru lotul %1 (%2)"));
  if (lines.isEmpty()) return false;
  int picked = -1;
  if (PickLotDialog) {
    picked = PickLotDialog(lines);
  } else {
    int sel = 0;
    if (ui::DlgSelItemFromArray(&W.Owner(), W.Owner().font().family(), QStringLiteral("lotul"), QString(), lines, {}, sel) == mrOk)
      picked = sel;
  }
  if (picked < 0 || picked >= lines.size()) return false;
  return DrawPadRow(row, picked + 1, 5, true);
}

bool TCMCadBatches::PrevPlnsRel1Click() {
  if (W.IsBusyCM()) return false;
  const QString pdf = FindRowDrawingFile(1, QStringLiteral(".pdf"));
  if (pdf.isEmpty()) {
    ShowMsgVUD(1011, QStringLiteral("PDF"));
    return false;
  }
  return W.OpenDocFileCM(pdf);
}


bool TCMCadBatches::SavePADClick() {
  if (W.IsBusyCM()) return false;
  FSavedPad = 0;
  FSignPadCM = false;
  if (GenValueOptVUD.SignPADCP && !CheckSignSettingsCM(GenValueOptVUD.PersAut, FSignPadCM)) return false;
  return StartBatchAfterCheckCM([this](int, int) { SavePadBatch(); });
}

TCMPadLink TCMCadBatches::PadBatchLinkCM(TCMDrawCfg& cfg, int waitLimitMs) {
  const auto pump = [](int ms) { PumpCadMessages(ms); };
  TCMPadLink link;
  link.Text = CMText;
  link.Line = [this](const QString& line) { W.BatchReportLineCM(line); };
  link.Row = [this](int r) {
    W.Grid().SetRow(r);
    W.ProgressStepCM(1);
    QCoreApplication::processEvents();
  };
  link.AskOverwrite = [](const QString& pdf) {
    return AskOverwriteDocCM(pdf, GenValueOptVUD.OptCadMulti.ConfirmScr);
  };
  link.OpenInCad = [this, waitLimitMs](const QString& dwg) -> quint64 {
    const TCMCadOpen o = OpenDrawingInCadCM(W.BusHandle(), dwg, waitLimitMs, OpenLocalPath);
    return o.End == TCMWaitEnd::Answered ? o.Window : 0;
  };
  link.CadCfg = [this, &cfg](quint64) {
    // The CAD's own configuration saved into the shared file and read back (when there is one to share).
    if (cfg.HasCfg && SendCadCmd->SendCmdSaveCfg(QString(), W.Editor().Files().exchFile)) cfg.Read();
    return cfg.PadCadCfg();
  };
  link.Draw = [this](quint64 window, TPadRunInput& pin) {
    FFileSavedReply = false;
    // The script's answer repeats the row's request number.
    FSavedAnswers.Await(window, NextCadRequestNumber());
    pin.SenderHandle = quint64(W.BusHandle());
    pin.AnswerRequest = FSavedAnswers.Request();
    return DrawPADViaLsp(pin);
  };
  link.Answered = [this] { return FFileSavedReply; };
  link.AnswerDone = [this] { FSavedAnswers.Done(); };
  link.Pump = pump;
  link.GoOnAfterTimeout = [this](const TCMDrawJob& job) {
    return CadTimeoutQuestion ? CadTimeoutQuestion(job)
                              : MsgSink().ShowConfirmMsg(CMText(9534, "CAD-ul nu a răspuns pentru desenul rândului "
                                                                      "%1 în timpul stabilit. Continuaţi cu "
                                                                      "rândurile următoare?")
                                                             .arg(job.Row),
                                                         true, false, false, false) == mrYes;
  };
  return link;
}

TCMPadRun TCMCadBatches::SavePadBatch() {
  TCMPadRun run;
  FSavedRows = 0;
  FSavedPad = 0;
  // The rows: the selected whole rows (not all), else every data row.
  const TCMBatchRows rows = CMGridBatchRows(W.Grid(), W.Rows());
  const int top = rows.Top, bottom = rows.Bottom;
  const bool all = rows.All;

  const QString works = GetCaleLucrCM(W.Panel().PanelStateCM());
  const TCMDocFoldersIn folders = CMDocFoldersIn(W.Panel().PanelStateCM(), W.Editor(), works);
  const TOptCadMulti& opt = GenValueOptVUD.OptCadMulti;
  const QString dateText = CMDateText(CMDateSerial(W.Panel().WorkDate()));
  W.ClearBatchReportCM();
  W.ClearProgressStages();
  W.OpenCheckWindowCM();
  W.RestartElapsed();
  ProcessRunning = true;
  W.BatchReportLineCM(all ? CMText(9542, "Creare şi salvare documente cadastrale (pentru toate rândurile tabelului)")
                : CMText(9543, "Creare şi salvare documente cadastrale (doar pentru rândurile selectate din tabel)"),
            true);
  // The rows' folders are made first.
  CollectDocFoldersCM(W.Rows(), top, bottom, folders);

  // Every drawing is looked for before any is drawn.
  W.BatchReportLineCM(QStringLiteral("     ") +
            CMText(8126, "Verifică existenţa fişierelor DWG corespondente PAD-urilor ..."));
  const std::vector<TCMRowLine> missing = VerifyPadDrawingsCM(W.Rows(), top, bottom, folders, [](int) {
    QCoreApplication::processEvents();
    return bool(ProcessRunning);
  });
  for (const TCMRowLine& l : missing) {
    W.BatchReportLineCM(QStringLiteral("     ") + l.Text);
    std::fprintf(stderr, "%s\n", qPrintable(l.Text));
  }
  if (!missing.empty() || !ProcessRunning) {
    run.Missing = int(missing.size());
    run.Stopped = missing.empty();
    ProcessRunning = false;
    if (!missing.empty()) W.OpenFolderCM(works);
    return run;
  }

  // The drawing pass.
  QToolButton* stop = W.CheckWindow() ? W.CheckWindow()->StopButton() : nullptr;
  QMetaObject::Connection stopConn;
  if (stop) {
    stop->setEnabled(true);
    stopConn = QObject::connect(stop, &QToolButton::clicked, &W.Owner(), [] { ProcessRunning = false; });
  }
  ResetOverwriteAll();
  const bool zoomDown = W.ZoomSelDown();
  W.SetZoomSelDown(false);
  TCMDrawCfg cfg(frame::DerivePaths(QCoreApplication::applicationFilePath()).caleProg, CMCfgFileName(W.BatchCfgFile()));
  W.ProgressStartCM(bottom - top + 1 + (opt.ClearPdf ? 2 : 0));
  if (opt.ClearPdf) {
    W.BatchReportLineCM(QStringLiteral("     ") + CMText(8442, "Şterge fişierele vechi ..."));
    W.ProgressStepCM(2);
  }
  W.BatchReportLineCM(QStringLiteral("     ") + CMText(8127, "Desenează anexele PAD, printează anexele în fişiere PDF şi "
                                                    "salvează parcelele în fişiere DXF ..."));
  W.Grid().SetCol(wcIdTeren);
  const bool ownsSender = !SendCadCmd;
  if (ownsSender) SendCadCmd = std::make_unique<TSendCadCmd>(W.BusHandle());
  const QString exch = W.Editor().Files().exchFile;
  TCMPadBatchIn in;
  in.Top = top, in.Bottom = bottom;
  in.Folders = folders;
  in.DateText = dateText;
  in.IniFile = W.Editor().Files().optFile;
  in.FNent = CMEntitiesLspFile(W.Editor().Files());
  in.PersAut = &GenValueOptVUD.PersAut;
  in.WaitLimitMs = CMCadWaitLimitMs(in.IniFile, CadWaitLimitMs);
  in.ClearPdf = opt.ClearPdf;
  in.Sign = GenValueOptVUD.SignPADCP && FSignPadCM;
  in.MakePdf = GenValueOptVUD.OptDocCadCP.SavePdfPAD;
  TCMPadAnnexes pass = DrawPadAnnexesCM(W.Rows(), in, PadBatchLinkCM(cfg, in.WaitLimitMs));
  run = pass.Run;
  FSavedRows = run.Rows;
  FSavedPad = pass.Saved;
  const bool ended = pass.Ended;
  const QStringList& signList = pass.SignList;
  const QString& lastFolder = pass.LastFolder;
  const bool stopped = !ProcessRunning && !run.Cancelled && !ended;
  const bool whole = ProcessRunning && !ended;
  W.ProgressEndCM();
  if (whole && !signList.isEmpty()) {
    W.BatchReportLineCM(QStringLiteral("     ") + CMText(8162, "Semnează electronic anexele PAD ..."));
    QCoreApplication::processEvents();
    const TPersAut& pa = GenValueOptVUD.PersAut;
    documents::TPdfSign signer(pa.PersSign, GenValueOptVUD.DocsSign, W.ProgressBarCM());
    const TCMSignPass signing = SignPdfsCM(
        signer, signList, documents::tdsPAD, CMText, [this](int n) { W.ProgressStartCM(n); },
        [this] { W.ProgressEndCM(); });
    run.Signed = signing.Signed;
    if (!signing.Error.isEmpty()) {
      W.BatchReportLineCM(QStringLiteral("     ") + signing.Error);
      std::fprintf(stderr, "%s\n", qPrintable(signing.Error));
    }
  }
  if (ownsSender) SendCadCmd.reset();
  if (stop) {
    QObject::disconnect(stopConn);
    stop->setEnabled(false);
  }
  W.EnableCheckDataButton();
  W.SetZoomSelDown(zoomDown);
  ProcessRunning = false;
  if (stopped) {
    W.BatchReportLineCM(QString(60, QChar('_')));
    W.BatchReportLineCM(QStringLiteral("Oprire forţată. Aşteptaţi ..."), true);
    W.BatchReportLineCM(QString());
    FSavedPad = 0;
  }
  run.Stopped = stopped;
  run.Saved = FSavedPad;
  if (!exch.isEmpty() && QFileInfo::exists(exch)) CreateEmptyFile(exch);
  W.Grid().SetCol(wcIdTeren);
  if (!whole) return run;
  // After a whole run: the backups and logs of the drawings this batch saved, in the rows' own folders.
  ClearPadDrawingLeftoversCM(pass.Drawn, works, opt.ClearBak, opt.ClearLog);
  if (FSavedPad > 0) {
    ui::BringAppToFront(false);
    W.BatchReportLineCM(QString(60, QChar('_')));
    W.BatchReportLineCM(QStringLiteral("Salvare finalizată"), true);
    W.BatchReportLineCM(QStringLiteral("     ") + CMText(9533, "Număr documente PAD salvate: %1").arg(FSavedPad));
    W.BatchReportLineCM(CMElapsedText(W.ElapsedMs(), CMText(6816, "Timp scurs: ")));
    W.BatchReportLineCM(QString());
    if (FSavedRows == 1 && GenValueOptVUD.OpenDirSaved) W.OpenFolderCM(lastFolder);
  }
  return run;
}

}  // namespace plovit::cadastre::gui
