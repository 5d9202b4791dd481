// The batches of the sector editor's window behind its save menu and its
// works register menu: the documents run, the parcel-plan documents, the
// deliverables and exports, the value-of-services report, the split into
// sector files, and the works register's commands.
#pragma once

#include "FrmRidAV.h"
#include "SCWinBatchesHost.h"

namespace plovit::cadastre::gui {

class TSCWinBatches {
 public:
  explicit TSCWinBatches(TSCBatchesHost& host) : H(host) {}
  TSCBatchesDialogs Dialogs;

  // "Salvează documente", its menu the documents and exports.
  QToolButton* DocsButton() const { return SizeButtonSaveDocsCG; }
  // The value-of-services report over the sector table (false: refused).
  bool RapCalcValClick();
  // The deliverables of the save menu (SCWinBatchesDocs.cpp): the contests file
  // for the agency (736 before any file is asked for) and one index of
  // holders over chosen sector files. False when nothing was written.
  bool SaveContestCsvClick();
  bool SaveOpisMultSCClick();
  // The register of contests as a workbook ("Evidenta_contestatiilor")
  // handed to the user's spreadsheet program (30, 592, 736 refusals).
  bool ExpRegContestToXLClick();
  // The parcel table and the identification table of holders as workbooks,
  // opened for the user; a row that does not read is made current and named.
  bool ExportTabParcToXLClick();
  bool ExportTabIdentToXLClick();
  const QString& LastDocsFile() const { return FLastDocsFile; }
  const cadastre::TOpisMultResult& LastOpisResult() const { return FLastOpisResult; }
  // The documents run of the save menu (SCWinBatchesDelivery.cpp): the whole
  // table checked first, then the folder asked and the sector's
  // deliverables written (all of them, or the properties the message
  // window's lines name, as rectified). True when the check was started;
  // the last run's outcome is kept below.
  bool SizeButtonSaveDocsCGClick();
  bool SizeButtonSaveDocsCGKeyPress(int key);
  const cadastre::TDeliveryUATRun* LastSaveDocsRun() const { return FLastSaveDocsRun.get(); }
  bool SaveDocsPlanParcClick();
  int SavedDocsPP() const { return FSavedDocsPP; }
  // The titles of the last run as "number=date" ("-": no date found).
  const QStringList& LastPlanParcTitles() const { return FLastPlanParcTitles; }
  // The works register menu (SCWinBatchesRegLucr.cpp): a new number into the
  // work-number edit (the panel opened), the work recorded under its number
  // (the register's answer, 0 nothing written), the work's row exported to a
  // workbook shown to the user (or saved as saveAs).
  bool AlocaNrLucrClick();
  int SaveLucrInRegLucrClick();
  // The register button: its menu dropped down under it.
  bool LucrExpToXLClick(const QString& saveAs = QString());
  // "Salvaţi imobile în fişiere SCxml": the table split into one sector
  // file per sector number (the split dialog, or Dialogs.SplitRun in its
  // place); the number saved shown beside the table and the folder opened
  // after 3 s when the option says so. The number of files written, -1
  // when nothing ran.
  int SaveMultiSCClick();
  QString LastSplitFolder() const { return FLastSplitFolder; }
  // The deliverable commands' common entry and what they last wrote.
  QToolButton* BuildRegLucrMenu(QWidget* parent);
  // The register's items again in a submenu of the table's menu, each
  // running its twin's command and showing its twin's caption and state.
  void AddRegLucrTwins(QMenu* tableMenu);
  // The documents run (SCWinBatchesDelivery.cpp).
  void WireSaveDocsSC(QMenu* menu);
  // The end of a documents run (complete: every document written).
  void WireSaveDocsPlanParcSC(QMenu* menu, QAction* before);
  QToolButton* BuildSaveDocsButtonSC(QWidget* parent, QMenu* save);

 private:
  bool SaveRectifFromMsgClick();
  const QString& SavedCaleDocs() const { return FSavedCaleDocs; }
  const QString& SavedCaleDocsPP() const { return FSavedCaleDocsPP; }
  void ToolButtonMenuRegLucrClick();
  bool PrepareDocsCommand();
  bool SpreadsheetExportReady();
  bool ExportTableToXLSC(bool ident);
  void PrepareRegLucrCommand();
  bool SaveDocsEntrySC(TSCTabCheckCaller caller);
  bool StartSaveDocsSC(bool rectif);
  void SaveDocsAfterCheckRunSC(bool rectif);
  void EndSaveDocs(bool complete);
  // The end of a documents run that saved something: the program, which the
  // user may have left for another while it ran, comes to the front with a
  // beep; with the message window out of sight the counts (filled lines)
  // stand in a colour hint over the table, left in sight 3000 ms before the
  // folder (when one is given) opens over them.
  void EndSavedDocsSC(QStringList counts, const QString& folder);
  void SaveDocsPlanParcAfterCheck();
  TSCBatchesHost& H;
  // The receiver of the part's menu items, buttons and timers: their
  // connections end with the part.
  QObject FContext;
  QToolButton* ToolButtonMenuRegLucr = nullptr;
  QAction* ItemRegOpen = nullptr;
  QAction* ItemRegExplorer = nullptr;
  QString FLastDocsFile, FSavedCaleDocs;
  cadastre::TOpisMultResult FLastOpisResult;
  QString FSavedCaleDocsPP;
  int FSavedDocsPP = 0;
  QStringList FLastPlanParcTitles;
  std::vector<int> FSaveDocsRows;
  // The signing check of the documents run in progress (a TDocsSignCheck).
  int FSaveDocsSign = 0;
  bool FIsDefCaleDocs = false;
  std::unique_ptr<cadastre::TDeliveryUATRun> FLastSaveDocsRun;
  bool FLastSaveDocsRectif = false;
  QString FLastSplitFolder;
  QToolButton* SizeButtonSaveDocsCG = nullptr;
};

// Where the documents' folder dialog opens: the last documents folder while
// it exists, else the folder of the sector file, else nowhere in particular.
QString DocsFolderStart(const QString& lastDocs, const QString& sectorFile);
// The bold heading of the sector's check ("Verificare sector cadastral
// numărul ..."), and, once it passed, that heading with the time it took and
// an empty line, above the lines of the documents that follow it.
QString SectorCheckHeadingSC(const QString& nr);
void AddPassedCheckLinesSC(TFormCheckTabSC& w, const QString& nr, qint64 elapsedMs);

}  // namespace plovit::cadastre::gui
