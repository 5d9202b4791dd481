// The UAT editor's commands that renumber across the whole unit, fill many
// cells at once and find texts or properties, with their reports in the
// check window.
#include "FrmRozIRI.h"
#include "RozIRIRenum.h"
#include "UATReplaceCells.h"
#include "RozIRICells.h"
#include "RozIRIStatus.h"
#include "RozIRISync.h"
#include "RozIRICheck.h"
#include "MsgListSC.h"
#include "UATFindProps.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>

#include <cstdio>
#include <optional>

#include "FileDocCad.h"
#include "UATSectorRows.h"
#include "UATPanelRead.h"
#include "FormCheckTabSC.h"
#include "FrmRenCadSC.h"
#include "GenCMFind.h"
#include "GenUATSync.h"
#include "MsgBoxes.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "ProcessFlag.h"
#include "UATRenum.h"
#include "VudGlobals.h"
#include "WorkGridStore.h"
#include "WorkUndo.h"
#include "XStringGrid.h"
#include "GenCMLayout.h"
#include "GenValueOptVUD.h"
#include "HintWindows.h"

namespace plovit::cadastre::gui {

namespace {

constexpr int kRenMsgNoFiles = 732, kRenMsgNoPoints = 1501, kRenMsgNoPositiveIds = 1681;
constexpr int kWarnRenIdTeren = 584;

void TellRenameFailure(const TUATRenameResult& r) {
  QString text = r.Why;
  if (!r.Stuck.isEmpty())
    text += QStringLiteral("\n") + UATText(9230, "Fişiere rămase cu alt nume:") + QStringLiteral("\n") +
            r.Stuck.join(u'\n');
  std::fprintf(stderr, "The sector files were not renamed: %s\n", qPrintable(text));
  MsgSink().ShowErrMsg(text, true, false, true);
}

}  // namespace

bool TRozIRIRenum::AskTextUAT(const QString& prompt, QString& value) {
  if (AskText) return AskText(prompt, value);
  return ui::InputQueryDlg(&W.HostWindow(), UATText(9218, "Introduceţi"), prompt, value, 0, 38);
}

void TRozIRIRenum::AddRenumMenu(QMenu& m) {
  // Each command with its key, the key also in the window outside the menu.
  QWidget* win = &W.HostWindow();
  UATAddMenuItems(&m, win,
                  {{"RowsLoadFiles", 9710, "Încărcaţi fişiere cu sectoare cadastrale ...",
                    [this] { W.Cells().ToolButtonRowsLoadFilesClick(); }, Qt::Key_I}});
  QMenu* ren = m.addMenu(UATText(9219, "Renumerotaţi"));
  ren->setObjectName(QStringLiteral("MenuRenum"));
  UATAddMenuItems(
      ren, win,
      {{"RenumCadSect", 9220, "Renumerotaţi cadastral sectoarele", [this] { ToolButtonRenumCadSectClick(); }, Qt::Key_R},
       {"RenIdTeren", 9221, "Renumerotaţi identificatori teren UAT", [this] { ToolButtonRenIdTerenClick(); }, Qt::Key_T},
       {"RenumFiles", 9222, "Renumerotaţi fişierele sectoarelor cadastrale", [this] { RenumFilesClick(); }},
       {"RenumPoints", 9223, "Renumerotaţi punctele UAT-ului", [this] { RenumPointsClick(); }, Qt::Key_P}});
  ren->findChild<QAction*>(QStringLiteral("RenumPoints"))->setEnabled(GenValueOptVUD.OptUAT.WorkWithPts);
  UATAddMenuItems(
      &m, win,
      {{"CompletSelRub", 9224, "Completaţi căsuţele selectate", [this] { ToolButtonCompletSelRubClick(); }},
       {"FindIdTeren", 9225, "Căutaţi imobile după identificatorii teren", [this] { FindPropertiesUAT(false); }, Qt::Key_E},
       {"FindTP", 9226, "Căutaţi imobile după numerele titlurilor de proprietate", [this] { FindPropertiesUAT(true); }}});
}

// ---- the sector files ---------------------------------------------------------------

bool TRozIRIRenum::RenumFilesClick() {
  if (!W.BeginSectorCommand()) return false;
  const int first = W.WorkRows().FixedRows(), last = W.WorkRows().RowCount() - 1;
  if (UATNoRowHasFile(W.WorkRows())) {
    ShowMsgVUD(kRenMsgNoFiles);
    return false;
  }
  W.Table().SetSelection({kUATColFile, first, kUATColFile, last});
  W.Table().viewport()->update();
  QString start = QStringLiteral("S1");
  if (!AskTextUAT(UATText(9227, "Număr de la care începe renumerotarea fişierelor sectoarelor cadastrale:"), start) ||
      start.trimmed().isEmpty())
    return false;
  QStringList paths;
  for (int r = first; r <= last; ++r)
    paths << (W.WorkRows().Cell(kUATColFile, r).trimmed().isEmpty() ? QString() : W.Editor().GetFileSC(r));
  std::vector<TUATFileRename> plan = UATPlanRenumFiles(paths, first, start);
  if (plan.empty()) {
    const QString why = UATText(9259, "Nu a fost redenumit niciun fişier: „%1” nu poate fi nume de fişier sau fişierele nu există.")
                            .arg(start.trimmed());
    std::fprintf(stderr, "%s\n", qPrintable(why));
    MsgSink().ShowErrMsg(why, true, false, true);
    return false;
  }
  const TUATRenameResult res = UATRenameFiles(plan);
  if (!res.Ok) {
    if (!res.Held.isEmpty()) {
      const QString text = UATText(9228, "Fişierele următoare sunt deschise în alt editor, nu a fost redenumit niciun fişier:") +
                           QStringLiteral("\n") + res.Held.join(u'\n');
      std::fprintf(stderr, "%s\n", qPrintable(text));
      MsgSink().ShowErrMsg(text, true, false, true);
    } else {
      TellRenameFailure(res);
    }
    return false;
  }
  TWorkUndoStack* undo = W.WorkRows().UndoStack();
  if (undo) undo->BeginMacro();
  // The renames go with the step: an undo that restored only the table
  // would leave every row naming a file that no longer has that name.
  if (undo) undo->Push(UATRenameFilesCommand(plan, TellRenameFailure));
  for (const TUATFileRename& p : plan)
    W.WorkRows().SetCellRecorded(kUATColFile, p.Row,
                                 UATCellWithFileName(W.WorkRows().Cell(kUATColFile, p.Row), QFileInfo(p.To).fileName()));
  if (undo) undo->EndMacro();
  return true;
}

// ---- the sectors renumbered over their outlines -------------------------------------

bool TRozIRIRenum::ToolButtonRenumCadSectClick() {
  if (!W.BeginSectorCommand()) return false;
  TWorkUndoStack* undo = W.WorkRows().UndoStack();
  if (undo) undo->BeginMacro();
  W.SnapSectorNumbers();
  W.Table().SetSelection({kUATColSectNr, W.WorkRows().FixedRows(), kUATColSectNr, W.WorkRows().RowCount() - 1});
  TRenCadSCArgs a;
  a.rows = &W.WorkRows();
  a.colId = kUATColSectNr;
  a.mode = tmUAT;
  a.renFilesFise = false;
  a.background = GenValueOptVUD.CulBkgDraw;
  a.iniFile = W.EditorFiles().iniFile;
  const bool saved = RenCadDialog ? RenCadDialog(a) : ShowFormRenCadSC(&W.HostWindow(), a);
  if (saved) {
    if (W.FormCheck()) W.FormCheck()->ClearAllMsg();
    // Each changed number into its own sector file (held files named).
    W.SectNrChanged();
    // The rows in the order of their new numbers, in the same step.
    W.Table().SetCol(kUATColSectNr);
    W.SortRowsUAT(kUATColSectNr, true);
    W.Table().SetRow(W.WorkRows().FixedRows());
  }
  if (undo) undo->EndMacro();
  return saved;
}

// ---- the land identifiers of every sector file --------------------------------------

bool TRozIRIRenum::ToolButtonRenIdTerenClick() {
  if (!W.BeginSectorCommand()) return false;
  const int first = W.WorkRows().FixedRows(), last = W.WorkRows().RowCount() - 1;
  QStringList firstIds;
  for (int r = first; r <= last; ++r) firstIds << W.WorkRows().Cell(kUATColIdFirst, r);
  if (UATNoRowHasFile(W.WorkRows())) {
    ShowMsgVUD(kRenMsgNoFiles);
    return false;
  }
  W.Table().SetSelection({kUATColIdFirst, first, kUATColIdLast, last});
  W.Table().viewport()->update();
  if (ShowMsgAtentRenumIdUAT) {
    bool silence = false;
    const bool yes = AskRenIdTeren ? AskRenIdTeren(silence)
                                   : MsgSink().ShowMsgCont(false, false, GetWarningVUD(kWarnRenIdTeren), false, silence) == mrYes;
    if (silence) {
      // Silenced for the next starts too.
      ShowMsgAtentRenumIdUAT = false;
      if (const QString opt = W.EditorFiles().optFile; !opt.isEmpty())
        IniWriteValue(opt, QStringLiteral("ShowMsg"), QStringLiteral("ShowMsgAtentRenumIdUAT"), false);
    }
    if (!yes) return false;
  }
  // A start that is not a positive integer is asked again, never taken as 1.
  QString answer = QString::number(UATDefaultRenumStart(firstIds));
  std::optional<int64_t> start;
  for (;;) {
    if (!AskTextUAT(UATText(9229, "Număr de la care începe renumerotarea pentru identificatorul teren:"), answer) ||
        answer.trimmed().isEmpty())
      return false;
    start = UATRenumStart(answer);
    if (start) break;
    MsgSink().ShowErrMsg(UATText(9231, "Introduceţi un număr întreg mai mare ca 0!"), true, false, true);
  }
  if (!FNoticeUndoFilesShown) {
    FNoticeUndoFilesShown = true;
    MsgSink().ShowInfoMsg(UATText(9232, "Anularea (Ctrl+Z) readuce doar tabelul, fişierele sectoarelor "
                                        "rescrise rămân aşa cum au fost salvate."),
                          true, false, false);
  }
  if (W.FormCheck()) W.FormCheck()->ClearAllMsg();
  std::vector<TUATRenIdRow> rows;
  for (int r = first; r <= last; ++r)
    rows.push_back({r, W.WorkRows().Cell(kUATColFile, r).trimmed().isEmpty() ? QString() : W.Editor().GetFileSC(r)});
  W.Status().StartProgress(int(rows.size()));
  TUATRenIdHooks h;
  h.backup = GenValueOptVUD.OptSectCad.SaveFileBak;
  h.step = [this] { W.Status().StepProgress(); };
  const bool was = ProcessRunning.exchange(true);
  const TUATRenIdResult res = UATRenumIdTeren(rows, *start, h);
  ProcessRunning = was;
  TWorkUndoStack* undo = W.WorkRows().UndoStack();
  if (undo) undo->BeginMacro();
  const std::vector<WindowHandle> wins = W.Sync().SectorWindows();
  // Each row read again from its rewritten file is told in the check
  // window, under one heading.
  if (!res.Changed.empty()) W.OpenCheckWindow();
  TUATUpdateReport report([this](const QString& text, bool bold, bool child, int col, int row) {
    W.CheckRowLine(text, bold, child, col, row);
  });
  const QString dir = UATSectorDir();
  for (const TUATRenIdResult::TRow& c : res.Changed) {
    const TUATRowFill fill = UATSetRenumberedRow(W.WorkRows(), c.Row, c.File, c.First, c.Last);
    if (!wins.empty()) W.Sync().NotifySectWinReload(c.File, wins);
    report.Filled(c.Row, W.WorkRows().Cell(kUATColSectNr, c.Row), UATShortFileName(dir, c.File), fill);
  }
  if (undo) undo->EndMacro();
  W.SetEnabledMenuGrid();
  W.Status().EndProgress();
  if (!res.Changed.empty()) {
    W.Table().SetCol(kUATColIdLast);
    W.Table().SetRow(res.Changed.back().Row);
  }
  const QStringList left = res.Held + res.Unreadable + res.Failed;
  if (!left.isEmpty()) {
    std::fprintf(stderr, "Sector files left with their land identifiers: %s\n", qPrintable(left.join(", ")));
    MsgSink().ShowAtentMsg(UATText(9405, "Fişierele următoare sunt deschise în alt program sau nu pot fi citite şi "
                                         "nu au fost modificate:") +
                               QStringLiteral("\n") + left.join(QLatin1Char('\n')),
                           true, false);
  }
  return !res.Changed.empty();
}

bool TRozIRIRenum::RenumPointsClick() {
  if (!W.BeginSectorCommand()) return false;
  TFileUAT& uat = W.Editor().FileUAT();
  if (!uat.HasPoints()) {
    ShowMsgVUD(kRenMsgNoPoints);
    return false;
  }
  QString start;
  if (!AskTextUAT(UATText(9233, "Numărul de la care începe renumerotarea punctelor:"), start) ||
      start.trimmed().isEmpty())
    return false;
  W.HostWindow().repaint();
  // One step of the work's history (and of the limits' when their points
  // were renamed too).
  return uat.RenumPoints(start.trimmed());
}

// ---- filling the selected cells -------------------------------------------------------

bool TRozIRIRenum::ToolButtonCompletSelRubClick() {
  if (W.IsBusy()) return false;
  W.PrepareAction();
  TXStringGrid* g = &W.Table();
  const TGridRect sel = g->SelRect();
  QString text = W.WorkRows().Cell(sel.Left, sel.Top);
  if (!AskTextUAT(UATText(9234, "Textul ce va fi trecut în toate căsuţele selectate:"), text)) return false;
  TWorkUndoStack* undo = W.WorkRows().UndoStack();
  if (undo) undo->BeginMacro();
  W.SnapSectorNumbers();
  const int n = UATFillCells(W.WorkRows(), {sel.Left, sel.Top, sel.Right, sel.Bottom}, text);
  if (n > 0) W.SectNrChanged();
  if (W.FormCheck()) W.FormCheck()->ClearAllMsg();
  if (sel.Left <= kUATColFile && sel.Right >= kUATColFile) W.Cells().UpdateRowsOfChangedFilesUAT();
  if (undo) undo->EndMacro();
  return n > 0;
}

// ---- finding -----------------------------------------------------------------------------

// A report into the check window: lines bound to their cells, the marked
// parts bold, a child line that names an existing file opens it.
void TRozIRIRenum::ShowReportUAT(const QList<TCMReportLine>& report, bool expand) {
  if (!W.FormCheck()) return;
  // The window opens every group after a check when its option says so;
  // for this report the report's own option decides.
  const bool extAllNode = W.FormCheck()->ExtAllNode;
  W.FormCheck()->ExtAllNode = expand;
  W.FormCheck()->HoldUpdates(true);
  sc::TMsgNodeSC top = nullptr, last = nullptr;
  for (const TCMReportLine& l : report) {
    sc::TMsgLineSC m;
    m.Text = l.text;
    m.IsBold = l.bold;
    m.IsChild = l.child && top;
    m.Expand = expand;
    if (l.row > 0) {
      m.Form = sc::TMsgLineSC::lfFile;
      m.Col = l.col;
      m.Row = l.row;
    } else if (m.IsChild && QFileInfo(l.text.trimmed()).isFile()) {
      m.TextIsFile = true;
    }
    if (!l.marked.isEmpty()) {
      m.StrPartBold = l.marked;
      m.IsPartBold = true;
    }
    if (m.IsChild) m.AddToNode = top;
    last = W.FormCheck()->AddLine(m);
    if (!m.IsChild) top = last;
  }
  W.FormCheck()->HoldUpdates(false);
  W.FormCheck()->ExtAllNode = extAllNode;
  if (last) W.FormCheck()->ScrollIntoView(last);
}

bool TRozIRIRenum::FindAllInGrid(const QString& text, bool onlyAscii, bool caseSensitive, bool inSelection) {
  if (W.IsBusy()) return false;
  W.PrepareAction();
  W.OpenCheckWindow();
  if (!W.FormCheck()) return false;
  W.FormCheck()->ClearAllMsg();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  W.FormCheck()->HoldUpdates(true);
  int count = 0;
  TGridCoordArray cells;
  const bool found = W.Table().FindTextInAllCeels(text, onlyAscii, caseSensitive, inSelection, false, count, cells);
  QList<TCMFindHit> hits;
  // The area is marked in the text the column shows.
  for (const TGridCoord& c : cells)
    hits.append({c.X, c.Y, c.X == kUATColArea ? W.Table().GetFormatedCells(c.X, c.Y) : W.WorkRows().Cell(c.X, c.Y)});
  QList<TCMReportLine> rep = CMFindReport(text, hits, onlyAscii, caseSensitive);
  // The count is of the texts found, two in a cell counting twice.
  const QString countHead = QStringLiteral("Număr texte găsite: ");
  for (TCMReportLine& l : rep)
    if (l.text.startsWith(countHead)) l.text = countHead + QString::number(found ? count : 0);
  ShowReportUAT(rep);
  W.FormCheck()->HoldUpdates(false);
  W.FormCheck()->FullExpand();
  QApplication::restoreOverrideCursor();
  return found;
}

void TRozIRIRenum::FindPropertiesUAT(bool byTitle) {
  if (!W.BeginSectorCommand()) return;
  W.OpenCheckWindow();
  if (!W.FormCheck()) return;
  QString& remembered = byTitle ? FLastFindTP : FLastFindIdTeren;
  QString answer = remembered;
  // The separators are put in as characters: the language file's texts hold no ";".
  const QString seps = QString::fromUtf8("„,”, „;”, „ ”");
  const QString prompt =
      byTitle ? UATText(9235, "Numere de titluri de proprietate căutate:") + u'\n' +
                    UATText(9257, "(folosiţi caracterele despărţitoare %1)").arg(seps)
              : UATText(9236, "Identificatorii teren căutaţi:") + u'\n' +
                    UATText(9258, "(folosiţi caracterele despărţitoare %1 iar pentru a defini un interval caracterul „-”)")
                        .arg(seps);
  if (!AskTextUAT(prompt, answer)) return;
  remembered = answer;
  if (answer.trimmed().isEmpty()) return;
  QList<int64_t> ids;
  QStringList titles;
  if (byTitle) {
    titles = UATParseTitleList(answer);
    if (titles.isEmpty()) return;
  } else {
    ids = UATParseIdTerenList(answer);
    if (ids.isEmpty()) {
      ShowMsgVUD(kRenMsgNoPositiveIds);
      return;
    }
  }
  W.Sync().GatherSectorData(TUATGatherKind::Imob);
  W.FormCheck()->ClearAllMsg();
  W.Status().StartTimeElapsed();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The check button shows the search and Stop in the check window ends it.
  std::optional<TUATReportView> view;
  view.emplace(W.FormCheck(), W.FormCheck()->ExtAllNode);
  const bool was = ProcessRunning.exchange(true);
  sc::BeginProcessSC(W.Check().ProcessButtonUAT(), tmUAT, 1);
  W.Status().StartProgress(W.WorkRows().RowCount() - W.WorkRows().FixedRows());
  TUATFindPropsIn in;
  in.ByTitle = byTitle;
  in.Answer = answer;
  in.Ids = ids;
  in.Titles = titles;
  in.NrZecSup = NrZecSup;
  const TUATFindProps found = FindPropertiesReportUAT(
      W.WorkRows(), W.Editor().SectorData().Imob, in, UATText,
      [this](int r) {
        if (!ProcessRunning) return false;
        W.Status().StepProgress();
        if (r % 100 == 0) QApplication::processEvents();
        return true;
      },
      [this] { return W.ElapsedOfRun(); });
  const QList<TCMReportLine>& rep = found.Lines;
  const int count = found.Count;
  const bool stopped = found.Stopped;
  sc::EndProcessSC(W.Check().ProcessButtonUAT(), tmUAT, 0);
  view.reset();
  ShowReportUAT(rep, GenValueOptVUD.OptUAT.ExtAllNodeFind);
  if (!stopped)
    ui::ShowColorHint(&W.Table(), UATText(9242, "Număr imobile identificate: %1").arg(count), 0, true, false, 0);
  ProcessRunning = was;
  W.Status().EndProgress();
  QApplication::restoreOverrideCursor();
  LastFindCount = stopped ? -1 : count;
}

}  // namespace plovit::cadastre::gui
