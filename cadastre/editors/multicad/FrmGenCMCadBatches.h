// The drawing batches of the multiple-cadastre window: the PAD annexes, the DWG
// and PIT drawings the CAD makes one file at a time, their report, and the
// drawings of the current row. Made by the window, which it knows through
// TCMCadBatchesHost alone.
#pragma once

#include "FrmGenCM.h"

namespace plovit::cadastre::editing {
struct TCMDrawCfg;
}

namespace plovit::cadastre::gui {

class TCMCadBatches {
 public:
  explicit TCMCadBatches(TCMCadBatchesHost& host) : W(host) {}

  // The dialog of the drawings (tests replace it), the question after a CAD
  // that did not answer in time (true goes on), the template (empty: the
  // program folder's "PAD.dwg"), the configuration model the PAD drawings
  // may load (empty: "Configurare PAD.cfg" of the models folder) and the
  // wait's limit (0: the setting).
  std::function<bool(const TPadBatchIn& in, QStringList& names, TPadBatchOptions& options)> DrawPadDialog;
  std::function<bool(const TCMDrawJob& job)> CadTimeoutQuestion;
  QString PadTemplateFile;
  QString PadCfgModelFile;
  int CadWaitLimitMs = 0;
  // The CAD's "FILE_SAVED" and "FILE_CLOSED" as the window receives them:
  // the waits of the batches (only the awaited row's CAD window answers)
  // and whether the answer came.
  TCMCadAnswers FSavedAnswers, FClosedAnswers;
  bool FFileSavedReply = false, FFileClosedReply = false;

  // ---- the drawings the CAD makes, one file at a time (FrmGenCMDwg.cpp)
  // "Salvaţi DWG-uri imobile": the table checked, then through
  // EndCheckBeforeBatch the PAD drawings of the selected whole rows (else of
  // all rows); DrawImobToDwg1Click the current row alone. False when no check started.
  bool SaveDWGClick();
  bool DrawImobToDwg1Click();
  // "Salvaţi PIT-uri" and the row's "Desenaţi PIT": the same with the plans
  // within their tarla, from the base drawing chosen in their dialog.
  bool SavePITClick();
  bool DrawPIT1Click();
  // The gate every batch passes once the table check ended: false (the
  // messages kept, a beep) when the check was stopped or found errors;
  // true with the check's lines cleared and "Timp scurs: " written.
  bool EndCheckBeforeBatch();
  // The PAD drawings of rows top..bottom after the check: the dialog names
  // them, the template is copied for each and the CAD draws and saves it;
  // the report goes to the message window.
  TCMDrawBatch SaveDwgBatch(int top, int bottom);
  TCMDrawBatch SavePitBatch(int top, int bottom);
  std::function<bool(const TPitBatchIn& in, QString& baseDwg, QStringList& names, TPitPlanArgs& choices)>
      DrawPitDialog;
  // "Imprimaţi PIT-uri": after the table's first checks (not the checker's),
  // the PIT drawings the dialog lists printed to PDF one at a time by the CAD
  // (each PDF made beside its old one and renamed once the CAD closed the
  // drawing, "FILE_CLOSED" awaited within the wait's limit); the report in
  // the message window. PrintPitDialog replaces the dialog in tests.
  TCMDrawBatch PrintPITClick();
  std::function<bool(const TPitBatchIn& in, QStringList& names)> PrintPitDialog;
  // "Salvaţi PAD-uri": the signing settings checked when the annexes are to
  // be signed (a refusal told, then question 329), the table checked, then
  // SavePadBatch. False when no check started.
  bool SavePADClick();
  // After the check: every row of the selected whole rows (else of all rows)
  // must have its PAD drawing (and a division each plot's); then each
  // drawing is opened in the CAD, the annex drawn over it, printed to PDF,
  // its parcels exported to DXF, the drawing saved and closed, the answer
  // awaited within the wait's limit; the scale and paper used written back
  // to column 13 in one step of the history; the PDFs signed at the end.
  TCMPadRun SavePadBatch();
  // What the PAD annex pass asks of the window: the CAD (its drawings, its
  // settings read through cfg, the scripts and their answers), the
  // questions and the report.
  TCMPadLink PadBatchLinkCM(TCMDrawCfg& cfg, int waitLimitMs);
  // A drawing of the current row in its folder (made when missing) and its
  // sub-folders: kind 0 the PAD drawing (the name of the PAD annex entry
  // first, else one holding "PAD", plots' "LOT " drawings left out), 1 one
  // holding "RELEVEU", 2 one holding "VERBAL" (any letter case); ext with its
  // dot. Empty when none is found or the row's data do not load; folder gets
  // the row's folder.
  QString FindRowDrawingFile(int kind, const QString& ext, QString* folder = nullptr);
  // The PAD annex of row (lot 0: the whole row; k: the k-th new property of
  // a division alone) drawn into the row's PAD drawing open in the CAD (error
  // 268 when no CAD window holds it; without a drawing, into the CAD's open
  // drawing, 76 when no CAD runs); titleKind 255 keeps the row's operation
  // type, 5 is given for a plot. The drawing stays open; no answer awaited.
  // True when the script was handed to the CAD.
  bool DrawPadRow(int row, int lot, int titleKind, bool bringToFront);
  // The survey plan sheets of row drawn into its "RELEVEU" drawing open in
  // the CAD (2682 when no CAD window holds it; without such a drawing, into
  // the CAD's open drawing, 76 when no CAD runs) at the configuration's scale
  // (3053 when not accepted for survey plans). No answer awaited.
  bool DrawPlnsRelRow(int row, bool bringToFront);
  bool DrawPlnsRel1Click() { return DrawPlnsRelRow(W.Grid().Row(), true); }
  // The row's parcels with their holders' names drawn into the CAD's open drawing (the row's PAD
  // drawing when there is one, which must then be open).
  bool DrawParcAndTitlRow(int row, bool bringToFront);
  bool DrawParcAndTitl1Click() { return DrawParcAndTitlRow(W.Grid().Row(), true); }
  // "Desenaţi anexa PAD cu lotul ...": one line a new property of the current
  // row ("Desenează PAD-ul pentru lotul ... (...)"); the chosen one drawn by
  // DrawPadRow with the title kind of a plot. PickLotDialog (tests) returns
  // the line chosen, -1 for Cancel.
  bool DrawPADLotNr1Click();
  std::function<int(const QStringList& lines)> PickLotDialog;
  // Before a single-row drawing: nothing while a process runs, the table's
  // first checks (surveyor, place, works folder), the row's data with their
  // checks (their message, then 258).
  bool DrawRowReadyCM(int row);
  // The frame of the row drawing commands: the row made ready (DrawRowReadyCM),
  // the configuration read (from its file when there is one), the program's
  // command sender made for the run when it has none and freed after it, the
  // row's first folder handed to draw, the exchange file emptied at the end.
  // The command's result is draw's (false when the row is not ready).
  using TCMRowDraw = std::function<bool(TCMRowDrawCfg& c, const QString& folder, TAttribInterpret& ai,
                                        TCMRowData& d)>;
  bool RunRowDrawCM(int row, const TCMRowDraw& draw);
  // "Vizualizaţi planşă releveu": the current row's survey plan PDF opened
  // (1011 when none is found).
  bool PrevPlnsRel1Click();
  // "Desenaţi anexa PAD-ului": DrawPadRow for the current row, its own title kind.
  bool DrawPAD1Click() { return DrawPadRow(W.Grid().Row(), 0, 255, true); }
  // The annexes made and the rows processed by the last PAD annex batch.
  int FSavedPad = 0, FSavedRows = 0;
  // The drawing batches (FrmGenCMDwg.cpp).
  // The table checked on the checker's threads, then batch(top, bottom) once
  // EndCheckBeforeBatch lets it.
  // gate, when given, runs between the table check and the checker.
  bool StartBatchAfterCheckCM(const std::function<void(int top, int bottom)>& batch,
                              const std::function<bool()>& gate = {});
  // The table check before a batch (its fault's cell made current) and the
  // rows the batch runs over: the selected whole rows, else every data row.
  bool BatchRowsAfterCheckCM(int& top, int& bottom);
  // The drawings of jobs made by the CAD from tpl, the report written
  // (title bold, savedText with the count).
  TCMDrawBatch RunCadBatchCM(const std::vector<TCMDrawJob>& jobs, const QString& tpl, int limitMs,
                             const QString& title, const QString& savedText,
                             const std::function<bool(const TCMDrawJob& job)>& rowLoads,
                             const std::function<bool(const TCMDrawJob& job, bool first)>& send);
  // A CAD batch's run in the window: its title said, the running flag set,
  // the message window's Stop wired and the CAD's sender made when there is
  // none; its end undoes them and ends the bar.
  struct TCMCadBatchRun {
    QToolButton* Stop = nullptr;
    QMetaObject::Connection StopConn;
    bool OwnsSender = false;
  };
  TCMCadBatchRun BeginCadBatchCM(const QString& title);
  void EndCadBatchCM(TCMCadBatchRun& run);
  // The report's closing lines with the time spent.
  void CloseCadBatchReportCM(const TCMDrawBatch& result, bool stopped, const QString& savedText);

 private:
  TCMCadBatchesHost& W;
  bool FSignPadCM = false;  // the PAD annex batch signs its annex PDFs
};

}  // namespace plovit::cadastre::gui
