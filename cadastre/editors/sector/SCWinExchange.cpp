// The sector window's commands over the agency's exchange files and other
// sector files: the current row loaded from a file, properties added or
// updated from several files, the selected rows saved as CGxml files, and
// the comparison with another sector file. The work is done by the editor's
// core (SCFromFiles, SCExchange); here are the menu items, the dialogs and
// the message window.
#include <algorithm>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QDir>
#include <QHBoxLayout>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include "AskModeVUD.h"
#include "CheckGridSC.h"
#include "FileDocCad.h"
#include "FisAncpiAll.h"
#include "FisUtil.h"
#include "FisUtilDlg.h"
#include "FormFilterVUD.h"
#include "FrmIntUI.h"
#include "FrmRidAV.h"
#include "SCWinStatus.h"
#include "SCWinOptions.h"
#include "SCWinChecks.h"
#include "SCWinRows.h"
#include "SCWinExchange.h"
#include "SCWinHints.h"
#include "GenCMAddress.h"
#include "GenCMLayout.h"
#include "GenCMRows.h"
#include "GenSCPanel.h"
#include "GenSCRows.h"
#include "GenSCSelect.h"
#include "HintWindows.h"
#include "Imobil.h"
#include "Imobile.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "FormPlace.h"
#include "MsgListSC.h"
#include "ProcessFlag.h"
#include "SCBarRun.h"
#include "SCExchange.h"
#include "SCFromFiles.h"
#include "WorkGridStore.h"
#include "WorkPathsVUD.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

namespace {
const QString kAncpiFilter = QStringLiteral("CP, CPxml, CGxml (*.cp *.cpxml *.cgxml *.CP *.CPxml *.CGxml)");
}

void TSCWinExchange::BuildExchangeItemsSC() {
  auto* menu = H.WindowMenu(QStringLiteral("PopupMenuFilesSC"));
  if (!menu) return;
  QAction* first = menu->actions().value(0);
  QMenu* sub = new QMenu(SCText(9880, "Fişiere ANCPI şi alte sectoare"), menu);
  sub->setObjectName(QStringLiteral("PopupMenuExchSC"));
  const auto item = [&](const char* name, int line, const char* ro, std::function<void()> fn) {
    QAction* a = sub->addAction(SCText(line, ro), &FContext, std::move(fn));
    a->setObjectName(QLatin1String(name));
    return a;
  };
  item("RowLoadFile", 9881, "Încărcaţi din fişier pentru rândul curent", [this] { ToolButtonRowLoadFileClick(); });
  QAction* many = item("RowsLoadFiles", 9882, "Încărcaţi imobile din fişiere ...", [this] { ToolButtonRowsLoadFilesClick(); });
  many->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
  many->setShortcutContext(Qt::WindowShortcut);
  H.AddWindowAction(many);
  item("RowsSaveFilesCGxml", 9883, "Salvaţi imobilele selectate în fişiere CGxml", [this] { ToolButtonRowsSaveFilesCGxmlClick(); });
  sub->addSeparator();
  item("CompareSConNrIE", 9884, "Comparaţi cu identificare după număr IE", [this] {
    if (!H.IsProcessBusy()) CompareWithSCxmlFile(ckNrIE);
  });
  item("CompareSConIDteren", 9885, "Comparaţi cu identificare după ID teren", [this] { CompareSConIDterenClick(); });
  menu->insertMenu(first, sub);
  menu->insertSeparator(first);
  if (!Dialogs.AncpiFiles)
    Dialogs.AncpiFiles = [this](const QString& title, const QString& dir, bool many) {
      if (many) return QFileDialog::getOpenFileNames(H.DialogParent(), title, dir, kAncpiFilter);
      const QString f = QFileDialog::getOpenFileName(H.DialogParent(), title, dir, kAncpiFilter);
      return f.isEmpty() ? QStringList() : QStringList{f};
    };
  if (!Dialogs.PickImobil) Dialogs.PickImobil = PickWithDialog(H.DialogParent());
  if (!Dialogs.LoadMode)
    Dialogs.LoadMode = [this](bool lockDesc) { return AskAddUpdateMode(H.DialogParent(), 2, H.DialogFontFamily(), lockDesc); };
  if (!Dialogs.UpdCriteria)
    Dialogs.UpdCriteria = [this](TFilterUpdImob& f) { return ShowFormFilterUpdImob(H.DialogParent(), f); };
  if (!Dialogs.CGxmlFolder)
    Dialogs.CGxmlFolder = [this](const QString& start) {
      return QFileDialog::getExistingDirectory(
          H.DialogParent(), SCText(9886, "Selectaţi directorul unde vor fi salvate fişierele CGxml"), start);
    };
  if (!Dialogs.OpenSCxml)
    Dialogs.OpenSCxml = [this](const QString& title, const QString& dir, const QString& file) {
      return QFileDialog::getOpenFileName(H.DialogParent(), title, file.isEmpty() ? dir : QDir(dir).filePath(file),
                                          QStringLiteral("SCxml (*.SCxml *.SCxmz *.scxml *.scxmz)"));
    };
}

void TSCWinExchange::BuildCompareButtonSC(QWidget* parent, QLayout* bar) {
  // A group of the tool bar (never folded away, as a QToolBar's overflow
  // would hide its buttons on a narrow window).
  auto* tools = new QWidget(parent);
  tools->setObjectName(QStringLiteral("ToolBarBtnGrid4"));
  auto* lay = new QHBoxLayout(tools);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(2);
  H.Rows().BuildRowFileButtonsSC(tools);
  ToolButtonRowsSaveFilesCGxml = new QToolButton(tools);
  ToolButtonRowsSaveFilesCGxml->setObjectName(QStringLiteral("ToolButtonRowsSaveFilesCGxml"));
  ToolButtonRowsSaveFilesCGxml->setToolButtonStyle(Qt::ToolButtonTextOnly);
  ToolButtonRowsSaveFilesCGxml->setText(SCText(8930, "CGxml"));
  ToolButtonRowsSaveFilesCGxml->setToolTip(
      SCText(8931, "Salvaţi imobilele de pe rândurile selectate în fişiere CGxml"));
  QObject::connect(ToolButtonRowsSaveFilesCGxml, &QToolButton::clicked, &FContext, [this] { ToolButtonRowsSaveFilesCGxmlClick(); });
  lay->addWidget(ToolButtonRowsSaveFilesCGxml);
  // The comparison's menu holds the same two items as the exchange sub-menu.
  AdvPopupMenuCompareSC = new QMenu(H.DialogParent());
  AdvPopupMenuCompareSC->setObjectName(QStringLiteral("AdvPopupMenuCompareSC"));
  for (const char* name : {"CompareSConNrIE", "CompareSConIDteren"})
    if (QAction* a = H.WindowCommand(QLatin1String(name))) AdvPopupMenuCompareSC->addAction(a);
  QObject::connect(AdvPopupMenuCompareSC, &QMenu::aboutToShow, &FContext, [this] { AdvPopupMenuCompareSCPopup(); });
  QObject::connect(AdvPopupMenuCompareSC, &QMenu::aboutToHide, &FContext, [this] { AdvPopupMenuCompareSCClose(); });
  ToolButtonCompareSC = new QToolButton(tools);
  ToolButtonCompareSC->setObjectName(QStringLiteral("ToolButtonCompareSC"));
  ToolButtonCompareSC->setToolButtonStyle(Qt::ToolButtonTextOnly);
  ToolButtonCompareSC->setText(SCText(8932, "Comparare"));
  ToolButtonCompareSC->setToolTip(SCText(8933, "Comparaţi cu imobilele dintr-un fişier SCxml"));
  // The drop-down style: the arrow opens the menu, and so does a click on
  // the button itself (ToolButtonCompareSCClick).
  ToolButtonCompareSC->setPopupMode(QToolButton::MenuButtonPopup);
  ToolButtonCompareSC->setMenu(AdvPopupMenuCompareSC);
  QObject::connect(ToolButtonCompareSC, &QToolButton::clicked, &FContext, [this] { ToolButtonCompareSCClick(); });
  lay->addWidget(ToolButtonCompareSC);
  bar->addWidget(tools);
}

void TSCWinExchange::ToolButtonCompareSCClick() {
  if (H.IsProcessBusy() || !ToolButtonCompareSC) return;
  // Pressed while the menu is open (the menu's own events release it).
  ToolButtonCompareSC->showMenu();
}

void TSCWinExchange::AdvPopupMenuCompareSCPopup() {
  if (ToolButtonCompareSC) ToolButtonCompareSC->setDown(true);
}

void TSCWinExchange::AdvPopupMenuCompareSCClose() {
  if (ToolButtonCompareSC) ToolButtonCompareSC->setDown(false);
}

TSCRowWorkData TSCWinExchange::WorkCtlSC() const {
  TSCRowWorkData c;
  c.NrSectCad = H.Options().NrSectCadEdit()->text();
  c.Siruta = H.Address().SelSiruta();
  c.ZonaCoop = H.Options().ZonaCoopBox()->currentIndex();
  c.ImobImprej = H.Options().ImobImprejBox()->currentIndex();
  return c;
}

void TSCWinExchange::AddMsgSetImportCGxml() {
  if (!H.FormCheck()) H.OpenCheckWindow();
  if (H.FormCheck()) ::plovit::cadastre::gui::AddMsgSetImportCGxml(*H.FormCheck(), H.ProgramOptions());
}

void TSCWinExchange::ApplyWorkCtlSC(const TSCRowWorkData& c) {
  if (c.SectSet) H.Options().NrSectCadEdit()->setText(c.NrSectCad);
  if (c.ZoneSet) H.Options().ZonaCoopBox()->setCurrentIndex(c.ZonaCoop);
  if (c.SirutaSet && H.Address().SelSiruta() == 0) H.Options().SelectAdrBySiruta(c.Siruta);
  H.UpdateTitleLabel();
}

void TSCWinExchange::RecordWorkCtlSC(const TSCRowWorkData& before, const QString& addressBefore) {
  H.Editor().RecordControlChange(before.NrSectCad, H.Options().NrSectCadEdit()->text(), [this](const QString& t) {
    H.Options().SGUndoRedoManagerParcControlTextChanged(H.Options().NrSectCadEdit(), t);
  });
  H.Editor().RecordControlChange(H.Options().ZonaCoopBox()->itemText(before.ZonaCoop), H.Options().ZonaCoopBox()->currentText(),
                               [this](const QString& t) { H.Options().SGUndoRedoManagerParcControlTextChanged(H.Options().ZonaCoopBox(), t); });
  RecordAddressChangeSC(H.Editor(), H.Address(), addressBefore, [this] {
    H.Options().FillAddressBoxes();
    H.UpdateTitleLabel();
  });
}

void TSCWinExchange::ToolButtonRowLoadFileClick() {
  if (H.IsProcessBusy()) return;
  HideHintsSC();
  H.Options().SetOptPanelOpen(false, false);
  TakeCellEditSC(H.Table());
  const int row = H.Table().Row();
  if (!H.Editor().IsDataRow(row)) return;
  // The cells the load may write shown as the selection (land ID to contests).
  H.Table().SetCol(wcIdTeren);
  H.Table().SetSelection(GridRectInit(wcIdTeren, row, wcContestatii, row));
  const QStringList chosen =
      Dialogs.AncpiFiles(SCText(9888, "Alegeţi fişierul cu formatul ANCPI"), NearestExistingDir(LastDirAncpiFile), false);
  if (chosen.isEmpty()) return;
  const QString file = chosen.first();
  LastDirAncpiFile = QFileInfo(file).absolutePath();
  TImobil imobil;
  bool showDif = true;
  if (!SelectImobilFromFile(Dialogs.PickImobil, file, H.Address().SelSiruta(), &imobil, showDif)) return;
  TWorkRowStore& rows = *H.WorkRows();
  bool filled = false;
  for (int c = wcImobil; c <= wcContestatii; ++c) filled = filled || !rows.Cell(c, row).isEmpty();
  if (filled) {
    TIniFis ini(H.Editor().Files().optFile, false);
    if (ini.ReadBool(QStringLiteral("ShowMsg"), QStringLiteral("ShowMsgWriDateTabSC"), true)) {
      bool silence = false;
      if (MsgSink().ShowMsgCont(true, true, GetAttentionVUD(907), false, silence) != mrYes) return;
      if (silence) {
        ini.WriteBool(QStringLiteral("ShowMsg"), QStringLiteral("ShowMsgWriDateTabSC"), false);
        ini.UpdateFile();
      }
    }
  }
  TSCRowLoadIn in;
  // Locked description columns keep columns 2 to 10; their legal-area
  // differences are kept for the window.
  in.LockDesc = Dialogs.DescColsLocked ? Dialogs.DescColsLocked() : H.Rows().DescLocked();
  if (!Dialogs.UpdCriteria(in.Crit)) return;
  TCMReport rep;
  CMReportAdd(rep, QStringLiteral("PRELUARE IMOBIL DIN FIŞIER"), false, true);
  CMReportAdd(rep, QString());
  TSCRowWorkData ctl = WorkCtlSC();
  const TSCRowWorkData ctlBefore = ctl;
  const QString addressBefore = SCAddressPair(H.Address());
  TSCRowLoad l;
  {
    TCMUndoStep step(rows);
    l = LoadRowFromImobFile(rows, row, imobil, file, in, ctl, &rep, &FLstActSupActe);
    ApplyWorkCtlSC(ctl);
    RecordWorkCtlSC(ctlBefore, addressBefore);
  }
  H.Rows().ShowReportSC(rep, true);
  if (!l.HasErrors && !l.HasWarnings) return;
  ShowWarningVUD(l.HasErrors ? 510 : 511, SCColCaptionLine(wcImobil));
  // The description's cell, where the faults are mended, as a check selects it.
  if (H.Checks().GuardsSC().SelectCell) H.Checks().GuardsSC().SelectCell(wcImobil, row);
}

void TSCWinExchange::ToolButtonRowsLoadFilesClick() {
  if (H.IsProcessBusy()) return;
  HideHintsSC();
  H.Options().SetOptPanelOpen(false, false);
  TakeCellEditSC(H.Table());
  // The cells the files may write shown as the selection (land ID to
  // contests of every row).
  H.Table().SetSelection(GridRectInit(wcIdTeren, H.WorkRows()->FixedRows(), wcContestatii, H.WorkRows()->RowCount() - 1));
  const QStringList files =
      Dialogs.AncpiFiles(SCText(9889, "Alegeţi unul sau mai multe fişiere cu formatul ANCPI"), NearestExistingDir(LastDirAncpiFile),
                         true);
  if (files.isEmpty()) return;
  LoadRowsFromFilesSC(files);
}

bool TSCWinExchange::LoadRowsFromFilesSC(const QStringList& files) {
  if (files.isEmpty()) return false;
  if (const QString gone = CMFirstMissingFile(files); !gone.isEmpty()) {
    ShowMsgVUD(2751, gone);
    return false;
  }
  LastDirAncpiFile = QFileInfo(files.last()).absolutePath();
  const bool locked = Dialogs.DescColsLocked ? Dialogs.DescColsLocked() : H.Rows().DescLocked();
  int mode = 0;
  if (files.size() > 1 || !H.WorkRows()->IsEmpty()) mode = Dialogs.LoadMode(locked);
  if (mode < 0 || mode > 2) return false;
  TSCFilesRunIn in;
  in.lockDesc = locked;
  if (mode > 0) {
    in.crit = FFilterUpdImob;
    if (!Dialogs.UpdCriteria(in.crit)) return false;
    FFilterUpdImob = in.crit;
  }
  QElapsedTimer elapsed;
  elapsed.start();
  in.elapsedMs = [&elapsed] { return elapsed.elapsed(); };
  in.selSirsup = H.Address().SelSirsup();
  in.selDest = H.Address().SelDestTeren();
  // The run reports into the message window, open (and emptied) first, and
  // is its process: the window's Stop button ends it before its next file.
  if (!H.Checks().OpenFormCheckTabSC(H.Editor().Document().WorkFile().OptSectCad().SelFirstErr) || !H.FormCheck())
    return false;
  if (sc::MsgListViewSC() != H.FormCheck()) sc::SetMsgListViewSC(H.FormCheck());
  H.FormCheck()->ClearAllMsg();
  sc::BeginProcessSC(nullptr, tmSC, 1);
  in.poll = [] {
    QApplication::processEvents();
    return sc::ProcessRunningSC().load();
  };
  TSCRowWorkData ctl = WorkCtlSC();
  const TSCRowWorkData ctlBefore = ctl;
  const QString addressBefore = SCAddressPair(H.Address());
  // The rows, the work controls the run fills and the addresses' upkeep:
  // one undo step, so that Undo gives back the table and the work as they
  // were before the run.
  TSCFilesRun run;
  {
    TCMUndoStep step(*H.WorkRows());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    {
      // The window's bar counts the files (then the properties appended) and
      // is hidden again however the run ends.
      in.progress = H.Status().WorkBar();
      TWorkProgressRun bar(in.progress, int(files.size()));
      if (mode > 0) FLstActSupActe.clear();
      run = mode == 0 ? AddImobFromFiles(H.Editor(), files, ctl, in)
                      : UpdImobFromFiles(H.Editor(), files, mode == 1, ctl, in);
      if (mode > 0) FLstActSupActe = run.SupDif;
    }
    QApplication::restoreOverrideCursor();
    sc::EndProcessSC(nullptr, tmSC, 0);
    ApplyWorkCtlSC(ctl);
    // The land destination the written properties give (built-up, outside or mixed).
    if (!run.Stopped && run.DestKind <= 2 && H.Address().SelSiruta() > 0 && run.DestKind != H.Address().SelDestTeren())
      H.Options().SelectAdrBySirutaDest(H.Address().SelSiruta(), run.DestKind);
    RecordWorkCtlSC(ctlBefore, addressBefore);
    if (!run.Stopped) H.Editor().NormalizeAdrCols(true);
  }
  H.Editor().CalcSupTotal();
  // Exchange files of the CGxml kind: the settings that governed their
  // reading follow the report's heading.
  const bool cgxml = std::any_of(files.begin(), files.end(), [](const QString& f) {
    return QFileInfo(f).suffix().compare(QLatin1String("cgxml"), Qt::CaseInsensitive) == 0;
  });
  if (cgxml && run.Report.size() >= 3) {
    H.Rows().ShowReportSC(run.Report.mid(0, 3), true);
    AddMsgSetImportCGxml();
    H.Rows().ShowReportSC(run.Report.mid(3), false);
  } else {
    H.Rows().ShowReportSC(run.Report, true);
  }
  // Warning 512 (errors), else 513 (warnings), while the documentation
  // options do not silence it; its box silences it.
  if (!run.Stopped && (run.HasErrors || run.HasWarnings)) {
    TIniFis ini(H.Editor().Files().optFile, false);
    if (ini.ReadBool(QStringLiteral("ShowMsg"), QStringLiteral("ShowMsgAtentAtAddImob"), true)) {
      bool silence = false;
      MsgSink().ShowMsgCont(true, true, GetWarningVUD(run.HasErrors ? 512 : 513), false, silence);
      if (silence) {
        ini.WriteBool(QStringLiteral("ShowMsg"), QStringLiteral("ShowMsgAtentAtAddImob"), false);
        ini.UpdateFile();
      }
    }
  }
  // Rows written: the user, who may have turned to another program while
  // the files were read, is called back.
  if (!run.Stopped && run.Added + run.Identified > 0) ui::BringAppToFront(true);
  // A stopped run takes no scans after it.
  return !run.Stopped;
}

void TSCWinExchange::ToolButtonRowsSaveFilesCGxmlClick() {
  if (H.IsProcessBusy()) return;
  HideHintsSC();
  H.Options().SetOptPanelOpen(false, false);
  TakeCellEditSC(H.Table());
  H.Rows().UnlockColDesc();
  if (H.WorkRows()->IsEmpty()) {
    ShowMsgVUD(30);
    return;
  }
  const TGridRect sel = H.Table().Selection();
  if (!H.Table().HasRowsSelected() || sel.Top < H.WorkRows()->FixedRows()) {
    ShowMsgVUD(184, QStringLiteral("CGxml"));
    return;
  }
  FCheckedBeforeCGxml = false;
  if (!H.ProgramOptions().VerDateExporXml) {
    SaveSelRowsToCGxmlStepSC(sel.Top, sel.Bottom, 0, false);
    return;
  }
  // The selected rows are checked first on the checker's workers; its end
  // comes back on the user-interface thread and saves only after a whole
  // run without errors.
  if (!H.Checks().CheckTabBeforeSaveSC(TSCTabCheckCaller::SelRowsToCGxml)) return;
  H.Checks().OpenFormCheckTabSC(H.Editor().Document().WorkFile().OptSectCad().SelFirstErr);
  if (!H.FormCheck()) return;
  const TOptSectCad& o = H.Editor().Document().WorkFile().OptSectCad();
  sc::TCheckGridSC& ch = *H.CheckGridSC();
  ch.SetAcceptGoluri(H.Options().AcceptGoluriBox()->isChecked());
  ch.SetAcceptIzolate(false);
  ch.SetStopAtFirstError(false);
  ch.SetOrdMsgErrTip(o.OrdMsgErrTip);
  ch.SetValues(H.Address().SelSiruta(), H.Address().SelSirsup(), H.Address().SelDestTeren(), H.Options().OmitDblNrIEEdit()->text(),
               H.Options().OmitDblNrCadEdit()->text(), H.Options().OmitDblNrCFEdit()->text());
  H.FormCheck()->ClearAllMsg();
  // The check's messages under its heading.
  H.FormCheck()->NextRunHeading = CheckHeadCGxmlSC().value(0).text;
  FCheckedBeforeCGxml = true;
  FCheckClockCGxml.start();
  H.FormCheck()->StartRunClock();
  H.SetCheckButtonEnabled(false);
  const int top = sel.Top, bottom = sel.Bottom;
  QPointer<QObject> self(&FContext);
  // The exchange files carry the rows' data only: their registrations are
  // checked where the rows have some, and the table's geometry is not part
  // of this check.
  ch.StartCheckAll(*H.WorkRows(), top, bottom, o.PriorityChk, true, true, false, false, true, false,
                   [this, self, top, bottom](TCheckEngine* e) {
                     if (!self) return;
                     if (H.FormCheck()) H.FormCheck()->NextRunHeading.clear();
                     H.SetCheckButtonEnabled(true);
                     const bool ranToEnd = e->AllDone();
                     const int errors = e->CountMsgErr();
                     if (!ranToEnd || errors > 0) H.FormCheck()->FinalizeCheckSC();
                     SaveSelRowsToCGxmlStepSC(top, bottom, errors, !ranToEnd);
                   });
}

TCMReport TSCWinExchange::CheckHeadCGxmlSC() {
  TCMReport head;
  CMReportAdd(head, SCText(8261, "Verificare imobile selectate ..."), false, true);
  return head;
}

void TSCWinExchange::SaveSelRowsToCGxmlStepSC(int top, int bottom, int checkErrors, bool checkStopped) {
  TSCCGxmlIn in;
  in.checkErrors = checkErrors;
  in.checkStopped = checkStopped;
  in.nrSectCad = H.Options().NrSectCadEdit()->text();
  in.aut = H.Editor().Document().WorkFile().GetPersAut();
  in.clearDir = H.Editor().Document().WorkFile().OptSectCad().ClearDir;
  if (checkErrors == 0 && !checkStopped) {
    // The configuration read again: the writers take its separators and decimals.
    H.ApplyCfgToReports();
    const QString start = QFileInfo(H.RememberedLayout().lastDirCGxml).isDir() ? H.RememberedLayout().lastDirCGxml : QString();
    in.folder = Dialogs.CGxmlFolder(start);
    if (in.folder.isEmpty()) return;
    H.RememberedLayout().lastDirCGxml = in.folder;
  }
  QElapsedTimer elapsed;
  elapsed.start();
  in.elapsedMs = [&elapsed] { return elapsed.elapsed(); };
  ProcessRunning = true;
  in.poll = [] {
    QApplication::processEvents();
    return ProcessRunning.load();
  };
  QApplication::setOverrideCursor(Qt::WaitCursor);
  TSCCGxmlRun run;
  {
    // The window's bar: a step a selected row, hidden again on a stop or a refusal too.
    TSCBarRun bar(H.Status().ProgressBar(), bottom - top + 1);
    in.progress = [&bar](int done, int total) {
      if (done < total) bar.Step();
    };
    run = SaveSelRowsToCGxml(*H.WorkRows(), top, bottom, in);
  }
  QApplication::restoreOverrideCursor();
  ProcessRunning = false;
  FLastCGxmlRunSC = run.Saved;
  if (run.CheckFailed && !checkStopped) return;  // the checker's messages stay in the window
  if (FCheckedBeforeCGxml && !run.CheckFailed) {
    // The check passed: its heading and its time stand before the save's lines.
    TCMReport head = CheckHeadCGxmlSC();
    CMReportAdd(head, CMElapsedText(FCheckClockCGxml.elapsed(), QStringLiteral("Timp scurs: ")));
    CMReportAdd(head, QString());
    run.Report = head + run.Report;
  }
  H.Rows().ShowReportSC(run.Report, true);
  H.ShowTableHint(QStringLiteral("Număr fişiere salvate: %1").arg(run.Saved), 0, true, false, 0);
  if (run.Saved > 0 && H.ProgramOptions().OpenDirSaved) {
    const QString folder = in.folder;
    QTimer::singleShot(3000, &FContext, [folder] { ShowFolderInExplorer(folder, true); });
  }
}

void TSCWinExchange::ShowCompareReportSC(const TSCCompareRun& run, const QString& other) {
  if (!H.FormCheck()) H.OpenCheckWindow();
  if (!H.FormCheck()) return;
  H.FormCheck()->ClearAllMsg();
  // The tree of the report: each line under the line it names, bound to the
  // table's row and, for a pair, to the same cell of the other file.
  QList<sc::TMsgNodeSC> nodes;
  for (int i = 0; i < run.Report.size(); ++i) {
    const TCMReportLine& l = run.Report[i];
    sc::TMsgLineSC line;
    line.Text = l.text;
    line.IsBold = l.bold;
    line.Expand = l.expand;
    line.IsChild = l.child;
    if (l.parent >= 0 && l.parent < nodes.size()) line.AddToNode = nodes[l.parent];
    if (l.row >= 0) {
      line.Form = sc::TMsgLineSC::lfFile;
      line.Col = l.col;
      line.Row = SCCompareLineRow(*H.WorkRows(), run, i);
      if (l.otherRow > 0) {
        line.SendToFileSC = true;
        line.FileSC = other;
        line.RowFileSC = l.otherRow;
        line.ColFileSC = std::max(l.col, 0);
      }
    }
    nodes << H.FormCheck()->AddLine(line);
  }
}

void TSCWinExchange::CompareSConIDterenClick() {
  if (!H.IsProcessBusy()) CompareWithSCxmlFile(ckIdTeren);
}

void TSCWinExchange::CompareWithSCxmlFile(int key) {
  if (H.IsProcessBusy()) return;
  HideHintsSC();
  TakeCellEditSC(H.Table());
  H.Options().SetOptPanelOpen(false, false);
  H.Rows().UnlockColDesc();
  if (H.WorkRows()->IsEmpty()) {
    ShowMsgVUD(30);
    return;
  }
  // The last compared file offered again, by its bare name when it lies in
  // the folder offered.
  if (LastDirCompareSC.isEmpty()) LastDirCompareSC = H.RememberedLayout().scCompareDir;
  QString proposed = LastFileCompareSC;
  if (!proposed.isEmpty() && !LastDirCompareSC.isEmpty() &&
      QFileInfo(proposed).absolutePath() == QFileInfo(DirWithSlash(LastDirCompareSC)).absolutePath())
    proposed = QFileInfo(proposed).fileName();
  const QString file = Dialogs.OpenSCxml(SCText(9887, "Alegeţi fişierul cu sectorul cadastral cu care se face compararea"),
                                       LastDirCompareSC, proposed);
  if (file.isEmpty()) return;
  LastDirCompareSC = QFileInfo(file).absolutePath();
  LastFileCompareSC = QFileInfo(file).absoluteFilePath();
  H.RememberedLayout().scCompareDir = LastDirCompareSC;
  QElapsedTimer elapsed;
  elapsed.start();
  ProcessRunning = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  {
    // The window's bar: a marquee while the other file is read, then a step
    // a data row of the table; hidden again however the comparison ends.
    const int dataRows = H.WorkRows()->RowCount() - H.WorkRows()->FixedRows();
    TSCBarRun bar(H.Status().ProgressBar(), dataRows);
    H.Status().ProgressBar()->Circular(true, true);
    bool counting = false;
    FLastCompareSC = CompareWithSCxmlFileSC(
        *H.WorkRows(), file, TCompareSCKey(key), H.Options().NrSectCadEdit()->text(),
        [this, &bar, &counting, dataRows] {
          if (!counting) {
            counting = true;
            H.Status().ProgressBar()->InitProces(quint32(std::max(dataRows, 1)), 0, true);
          }
          bar.Step();
          QApplication::processEvents();
          return ProcessRunning.load();
        },
        [&elapsed] { return elapsed.elapsed(); });
  }
  QApplication::restoreOverrideCursor();
  ProcessRunning = false;
  if (FLastCompareSC.ReadError != 0) return;
  ShowCompareReportSC(FLastCompareSC, file);
  H.ShowTableHint(QStringLiteral("Număr imobile neidentificate în fişier: %1\nNumăr imobile identificate în fişier: %2")
                        .arg(FLastCompareSC.Unidentified)
                        .arg(FLastCompareSC.Identified),
                    0, true, false, 0);
}

}  // namespace plovit::cadastre::gui
