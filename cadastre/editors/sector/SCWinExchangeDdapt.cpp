// The sector window's commands over the land-title extract: the search
// window (plain or with filters from the selected cells), the import of the
// selected rows and the comparison of the whole table. The runs are headless
// (SCDdapt); here are the menu, the choice dialog, questions 908 and 910,
// the person address, the progress and Stop, and the message window.
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QToolButton>
#include <QComboBox>

#include "FormCheckTabSC.h"
#include "DdaptDB.h"
#include "FisUtil.h"
#include "FrmDlgCheckGridItem.h"
#include "FrmFindDBT.h"
#include "FrmIntAdr.h"
#include "FrmRidAV.h"
#include "SCWinHints.h"
#include "SCWinOptions.h"
#include "SCWinChecks.h"
#include "SCWinRows.h"
#include "SCWinExchange.h"
#include "HintWindows.h"
#include "MsgListSC.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "SCDdapt.h"
#include "GenValueOptVUD.h"
#include "VudGlobals.h"
#include "WorkGridStore.h"
#include "WorkPathsVUD.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

namespace {
// Events are handled every this many rows of a run (Stop is read at every row).
constexpr int kDdaptPumpRows = 100;

// The database could not be read: the user's message, the reader's reason on stderr.
void TellDdaptUnreadSC(const QString& why) {
  ShowMsgVUD(295);
  std::fprintf(stderr, "DDAPT: %s\n", qPrintable(why));
}
}  // namespace

void TSCWinExchange::BuildDdaptMenuSC(QMenu* parent) {
  QMenu* m = parent->addMenu(SCText(9960, "Baza de date DDAPT"));
  m->setObjectName(QStringLiteral("ToolBarDB"));
  const auto add = [&](const char* name, int line, const char* ro, std::function<void()> fn) {
    QAction* a = m->addAction(SCText(line, ro), &FContext, std::move(fn));
    a->setObjectName(QLatin1String(name));
    return a;
  };
  add("ToolButtonFindDB", 9961, "Preluaţi parcele din baza de date extrasă din DDAPT", [this] { ToolButtonFindDBClick(); });
  QAction* sel = add("ToolButtonSelFindDBT", 9962, "Căutaţi în DDAPT folosind căsuţele selectate",
                     [this] { ToolButtonSelFindDBTClick(); });
  sel->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
  add("ToolButtonImportDB", 9963,
      "Importaţi date despre parcele, acte, titulari şi înscrieri din baza de date extrasă din DDAPT",
      [this] { ToolButtonImportDBClick(); });
  add("ToolButtonCompareInDB", 9964,
      "Comparaţi parcelele şi titlurile sectorului cadastral cu cele din baza de date extrasă din DDAPT",
      [this] { ToolButtonCompareInDBClick(); });
  // Ctrl+D from the table as from the menu.
  H.AddWindowShortcut(QKeySequence(Qt::CTRL | Qt::Key_D), [this] { ToolButtonSelFindDBTClick(); });
}

TCMParcChoice TSCWinExchange::AskParcChoiceSC(const TCMParcAsk& a) {
  if (Dialogs.ParcChoice) return Dialogs.ParcChoice(a);
  TCMParcChoice c;
  H.SelectRows(a.row, a.row);
  TStringList items;
  for (const QString& l : a.lines) items.Add(l, 0);
  QPoint pos = H.Table().mapToGlobal(H.Table().CellRect(wcTarla, a.row).bottomLeft());
  bool other = a.otherSetting;
  // During the land-title runs the cancel button ignores the one row.
  ui::TDlgCheckGridItemTexts& texts = ui::DlgCheckGridItemTexts();
  const ui::TDlgCheckGridItemTexts old = texts;
  texts.Caption = SCText(9971, "Selectaţi din listă ...");
  texts.Select = SCText(9972, "Selectaţi");
  texts.Cancel = SCText(9965, "&Ignoraţi");
  texts.Abort = SCText(9973, "Abandonaţi");
  texts.CheckAll = SCText(9974, "Bifaţi totul");
  texts.SetOther = SCText(9975, "Blocaţi modificarea suprafeţelor");
  const int r = ui::DlgCheckGridItems(H.DialogParent(), pos, H.DialogFontFamily(), SCText(9966, "parcela sau parcelele"), a.text,
                                      a.columns, u'\u2022', true, items, false, false, true, a.showOtherSetting,
                                      a.otherSettingEnabled, true, other);
  texts = old;
  c.otherSetting = other;
  if (r == QDialog::Accepted) {
    c.answer = cpaSelect;
    for (int i = 0; i < items.Count(); ++i) c.ticked << (items.Objects(i) == 1);
  } else if (r == QDialog::Rejected) {
    c.answer = cpaIgnore;
  } else {
    c.answer = cpaAbort;
  }
  return c;
}

bool TSCWinExchange::FindDBTArgsSC(bool allowEmpty, TFindDBTArgsSC& a) {
  if (H.IsProcessBusy()) return false;
  HideHintsSC();
  TakeCellEditSC(H.Table());
  const TSCWorkData d = H.Checks().WorkDataSC();
  if (!H.Checks().GuardsSC().CheckFisMdb(d, allowEmpty)) return false;
  H.Options().SetOptPanelOpen(false, false);
  // The configuration as it is now on disk: the window's CSV character.
  H.ApplyCfgToReports();
  H.Checks().GuardsSC().SetAttachBaseDirs(d, false);
  a.first = TSCGuards::GetCaleActeSC(d);
  a.second = BaseDirAttach2;
  const QString mdb = H.Options().FisMdbEdit()->text();
  a.mdb = mdb.trimmed().isEmpty() ? QString() : SCMdbPath(H.Editor().CurFileSC(), mdb);
  a.settings = H.Editor().Files().iniFile;
  a.chCsv = ChCsvRap;
  return true;
}

bool TSCWinExchange::ToolButtonFindDBClick() {
  TFindDBTArgsSC a;
  if (!FindDBTArgsSC(true, a)) return false;
  Dialogs.LastFindDBTInputs = {};
  return ShowFormFindDBT(a.mdb, a.first, a.second, a.chCsv, a.settings) != nullptr;
}

bool TSCWinExchange::ToolButtonSelFindDBTClick() {
  TFindDBTArgsSC a;
  if (!FindDBTArgsSC(false, a)) return false;
  const TGridRect s = H.Table().Selection();
  Dialogs.LastFindDBTInputs = CMFindDBTInputs(H.Editor().Rows(), s.Left, s.Top, s.Right, s.Bottom);
  const TCMFindDBTInputs& in = Dialogs.LastFindDBTInputs;
  if (!in.Any()) {
    ShowMsgVUD(kCMMsgNoFindData);
    return false;
  }
  return ShowFormFindDBTFilter(a.mdb, a.first, a.second, a.chCsv, a.settings, &in.Tarla, &in.Parcela, &in.Titlu,
                               &in.Persons, in.SupMin, in.SupMax, in.UseSup) != nullptr;
}

namespace {

// The extract opened under the wait cursor; message 294 when it does not open.
bool ConnectDdaptSC(TddaptDB& db, const QString& mdb) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool connected = db.Connect();
  QApplication::restoreOverrideCursor();
  if (!connected) ShowMsgVUD(294, mdb);
  return connected;
}

// Stop read at every row, events handled every kDdaptPumpRows rows and the
// count shown beside the table.
class TDdaptPoll {
 public:
  TDdaptPoll(TSCTableHost& table, QString what) : FTable(table), FWhat(std::move(what)) {}
  bool operator()(int done, int total) {
    if (done % kDdaptPumpRows == 0) {
      if (total > 0 && done > 0)
        FTable.ShowTableHint(FWhat + QStringLiteral(": %1 / %2").arg(done).arg(total), 0, true, true, 0);
      QApplication::processEvents();
    }
    return sc::ProcessRunningSC().load();
  }

 private:
  TSCTableHost& FTable;
  QString FWhat;
};

}  // namespace

bool TSCWinExchange::ToolButtonImportDBClick() {
  if (H.IsProcessBusy()) return false;
  HideHintsSC();
  TakeCellEditSC(H.Table());
  TWorkRowStore& rows = H.Editor().Rows();
  if (rows.IsEmpty()) {
    ShowMsgVUD(30);
    return false;
  }
  const TSCWorkData d = H.Checks().WorkDataSC();
  if (!H.Checks().GuardsSC().CheckFisMdb(d, false)) return false;
  H.Options().SetOptPanelOpen(false, false);
  const TGridRect s = H.Table().Selection();
  if (s.Top < rows.FixedRows() || s.Bottom < s.Top || s.Left > H.Table().FixedCols() ||
      s.Right < H.Table().ColCount() - 1) {
    ShowMsgVUD(152);
    return false;
  }
  if (!H.Checks().OpenFormCheckTabSC(H.Editor().Document().WorkFile().OptSectCad().SelFirstErr)) return false;
  // Stop in the message window ends the run.
  if (sc::MsgListViewSC() != H.FormCheck()) sc::SetMsgListViewSC(H.FormCheck());
  H.FormCheck()->ClearAllMsg();
  const QString mdb = SCMdbPath(H.Editor().CurFileSC(), H.Options().FisMdbEdit()->text());
  if (FLastPersAddress.IsEmpty()) FLastPersAddress.SetAddressSiruta(H.Address().SelSirsup());
  const bool addressGiven =
      Dialogs.PersAddress ? Dialogs.PersAddress(FLastPersAddress)
                          : ShowFormIntAdr(H.DialogParent(), atPerson, QStringLiteral("Address person setting"),
                                           SCText(9967, "Introduceţi adresa persoanelor fără adresă"), FLastPersAddress);
  if (!addressGiven) return false;
  TddaptDB db(mdb);
  if (!ConnectDdaptSC(db, mdb)) return false;
  TCMDdaptSource src(db);
  TCMImportIn in = SCDdaptImportIn(GWorkTipActSpec);
  in.lockDesc = Dialogs.DescColsLocked ? Dialogs.DescColsLocked() : H.Rows().DescLocked();
  in.procIntvSup = GenValueOptVUD.ProcIntvSup > 0 ? GenValueOptVUD.ProcIntvSup : 50;
  in.sortOwners = H.Editor().Document().WorkFile().OptSectCad().SortPersAnx2 || H.Editor().Document().WorkFile().OptSectCad().SortPersAnx4;
  in.stopChgSup = &FStopChgSup;
  in.operType = uint8_t(std::max(0, H.Options().ZonaCoopBox()->currentIndex()));
  in.imobType = uint8_t(std::max(0, H.Options().ImobImprejBox()->currentIndex()));
  in.defCategFol = H.Options().CategFolImplBox()->currentText();
  in.defMentiuni = H.Options().MentTerenImplEdit()->text();
  in.siruta = H.Address().SelSiruta();
  in.dest = H.Address().SelDestTeren();
  in.persAddress = FLastPersAddress;
  in.county = H.Options().JudBox()->currentText();
  FAskOverwriteDB = true;
  FNoToAllDB = false;
  FStopRunDB = false;
  in.canOverwriteCell = [this](const QString& what, int col, int row, bool& stop) {
    const bool ok = AskOverwriteCell(what, col, row);
    stop = FStopRunDB;
    return ok;
  };
  SetDdaptImportQuestions(in, [this](int row) { H.SelectRows(row, row); }, {},
                          [this](int col, int row) { return CellCornerSC(col, row); });
  in.poll = TDdaptPoll(H, SCText(9968, "Import DDAPT"));
  sc::BeginProcessSC(nullptr, tmSC, 1);
  const TCMImportRun run = ImportFromDdaptSC(rows, s.Top, s.Bottom, src, in,
                                             [this](const TCMParcAsk& a) { return AskParcChoiceSC(a); }, mdb);
  sc::EndProcessSC(nullptr, tmSC, 0);
  ui::HideColorHint();
  H.Rows().ShowReportSC(run.Report, true);
  // Whatever ended the run, the cells written are its step.
  if (run.Failed) TellDdaptUnreadSC(run.Why);
  return run.Written;
}

QPoint TSCWinExchange::CellCornerSC(int col, int row) const {
  // The cell's rectangle is the table's viewport's.
  return H.Table().viewport()->mapToGlobal(H.Table().CellRect(col, row).bottomLeft());
}

bool TSCWinExchange::AskOverwriteCell(const QString& what, int col, int row) {
  if (H.Editor().Rows().Cell(col, row).isEmpty()) return true;
  if (!FAskOverwriteDB) return !FNoToAllDB;
  H.Table().SetCol(col);
  H.Table().SetRow(row);
  const QString text = GetAttentionVUD(908, what);
  bool applyAll = false;
  int answer = mrCancel;
  if (Dialogs.OverwriteQuestion) {
    answer = Dialogs.OverwriteQuestion(text, col, row, applyAll);
  } else {
    answer = MsgSink().ShowMsgContAt(CellCornerSC(col, row), false, text, true, applyAll);
  }
  if (applyAll) FAskOverwriteDB = false;
  if (answer == mrYes) return true;
  if (answer == mrNo) {
    if (applyAll) FNoToAllDB = true;
    return false;
  }
  FStopRunDB = true;
  return false;
}

bool TSCWinExchange::ToolButtonCompareInDBClick() {
  if (H.IsProcessBusy()) return false;
  HideHintsSC();
  TakeCellEditSC(H.Table());
  TWorkRowStore& rows = H.Editor().Rows();
  if (rows.IsEmpty()) {
    ShowMsgVUD(30);
    return false;
  }
  if (!H.Checks().GuardsSC().CheckFisMdb(H.Checks().WorkDataSC(), false)) return false;
  if (!H.Checks().OpenFormCheckTabSC(H.Editor().Document().WorkFile().OptSectCad().SelFirstErr)) return false;
  // Stop in the message window ends the run.
  if (sc::MsgListViewSC() != H.FormCheck()) sc::SetMsgListViewSC(H.FormCheck());
  H.FormCheck()->ClearAllMsg();
  H.Options().SetOptPanelOpen(false, false);
  const QString mdb = SCMdbPath(H.Editor().CurFileSC(), H.Options().FisMdbEdit()->text());
  TddaptDB db(mdb);
  if (!ConnectDdaptSC(db, mdb)) return false;
  TCMDdaptSource src(db);
  TSCDdaptOpts o;
  o.procIntvSup = GenValueOptVUD.ProcIntvSup > 0 ? GenValueOptVUD.ProcIntvSup : 50;
  o.sortOwners = H.Editor().Document().WorkFile().OptSectCad().SortPersAnx2 || H.Editor().Document().WorkFile().OptSectCad().SortPersAnx4;
  sc::BeginProcessSC(nullptr, tmSC, 1);
  TDdaptPoll poll(H, SCText(9970, "Comparare DDAPT"));
  int polls = 0;
  const int total = rows.RowCount() - rows.FixedRows();
  const TCMDdaptCompareRun run = CompareWithDdaptSC(
      rows, src, o, [this](const TCMParcAsk& a) { return AskParcChoiceSC(a); }, mdb,
      [&] { return poll(polls++, total); });
  sc::EndProcessSC(nullptr, tmSC, 0);
  ui::HideColorHint();
  H.Rows().ShowReportSC(run.Report, true);
  if (run.Failed) {
    TellDdaptUnreadSC(run.Why);
  } else if (run.NothingFound) {
    ShowMsgVUD(277, mdb);
  }
  return !run.Failed && !run.Stopped && !run.NothingFound;
}

}  // namespace plovit::cadastre::gui
