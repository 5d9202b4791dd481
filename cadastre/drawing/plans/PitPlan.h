// PitPlan: the two scripts of a PIT plan (the property inside its tarla),
// run in the CAD on the copy of the base drawing that the editor opened:
// DrawPitPlanLsp fills the six placeholder texts of the base drawing, draws
// the first property's land and buildings with their labels, hatch,
// dimensions and points, puts the coordinate table in place of its
// placeholder, saves, answers and closes; DrawPitPlanLspFromRow does the same
// for one row of a multiple-cadastre work; PlotPitPlanLsp plots the open
// drawing to a PDF file with the previous plot settings and closes it.
//
// Each operation returns true only when a saved script was sent to the CAD:
// the editor's batch waits for "FILE_SAVED" only then, and skips the work
// otherwise. Every text from the work reaches the drawing through the LISP
// escape; the temporary view's name keeps only the characters a view name
// may hold.
#pragma once

#include <QString>
#include <QtGlobal>

#include <cstdint>

namespace plovit::cadastre { class TImobile; class TWorkRowStore; }
namespace plovit::cadastre { struct TOptCadMulti; struct TGenValueOptVUD; }
namespace plovit::cadastre {


// The settings of a PIT drawing (the same for every work of a batch).
struct TPitPlanArgs {
  // Labels: text height (paper mm), width factor, distance (mm) and the gap
  // of the number frame.
  double HtxtEti = 2.5, WtxtEti = 0.9, Deti = 1.0, Geti = 0.25;
  // Points: text height, width factor, angle, symbol size; the unit
  // reduction factor (1000 metric, 12 imperial).
  double HtxtPct = 1.5, WtxtPct = 1.0, UtxtPct = 100, Dpct = 1.0, FactRed = 1000;
  double HtxtDim = 2.5;  // dimension text height (paper mm)
  double ScPlan = 1000;  // plan scale denominator
  int TipFontPct = 0, TipPlan = 0, PDmode = 0, NrZecCota = 2;
  int32_t SirSup = 0, Siruta = 0;
  QString NumeUAT;
  const cadastre::TOptCadMulti* Opt = nullptr;         // layers and label options (not owned)
  const cadastre::TGenValueOptVUD* OptVUD = nullptr;   // executant, separators (not owned)
  // The placeholder texts of the base drawing; an empty one skips its step.
  QString TextIdDesc = QStringLiteral("DESCRIERE_IMOBIL"), TextIdSupraf = QStringLiteral("SUPRAFATA_IMOBIL"),
          TextIdPers = QStringLiteral("TITULARI_IMOBIL"), TextIdTabCoo = QStringLiteral("TABEL_COORDONATE"),
          TextIdExec = QStringLiteral("EXECUTANT"), TextIdDataLucr = QStringLiteral("DATA_LUCRARE");
  bool AddCategFol = false, AddAdrTarPar = false, AddAdrExtrav = false, AddAdrIntrav = false;
  bool DrawImob = true, DrawEti = true, DrawOriz = false, DimPoly = true, HasPoly = true, DrawPers = true,
       DrawPts = true, OptPts = true, DrawTabCoo = true, PurgeDwg = false, ChgPolyImob = false;
  bool Save = true, Close = true;
  double GrosPoly = 0.2;  // outline width (mm) with ChgPolyImob
  int32_t ColorPoly = 0;  // 0 by layer, else a CAD colour
  QString DenBloc;        // the point block
  QString FontEti;        // label font "name;file"
  QString FontPct;        // point font "name;file"
  QString FNent;          // the script file
  QString FNtmp;          // where the editor moved the older version of the DWG
  QString DateStr;        // the work date as text
  quint64 AnswerRequest = 0;  // a batch's request number carried by the answer (0: the plain answer)
};

// The texts of one work.
struct TPitWork {
  QString NrLucr;   // names the temporary view
  QString Tarla;
  QString NrParc;   // the label when the property has no IE and no cadastral number
  QString Titluri;
  QString Owners;   // joined by the enumeration separator
  double Area = 0;  // measured land area, m²
};

// The PIT drawing script of the first property of imobile; false (nothing
// written or sent) without a property, or when the script was not saved.
bool DrawPitPlanLsp(qint64 answerWindow, bool bringToFront, cadastre::TImobile* imobile, const TPitWork& work,
                    const TPitPlanArgs& a);
// The same for a row of a multiple-cadastre work: the properties of column
// 10, the work number of column 2, the area of column 3, tarla, parcels and
// titles of columns 7 to 9, the owners of the persons of column 11.
bool DrawPitPlanLspFromRow(qint64 answerWindow, bool bringToFront, const cadastre::TWorkRowStore* rows, int row,
                           const TPitPlanArgs& a);
// The script that plots the open drawing to pdfFile with the previous plot
// settings, answers and closes it; false when it was not saved. A request
// number other than 0 rides on the answer ("FILE_SAVED 17").
bool PlotPitPlanLsp(qint64 answerWindow, bool bringToFront, const QString& scriptFile, const QString& pdfFile,
                    quint64 answerRequest = 0);

// The name of the temporary view of a work: "TEMP_" and the work number with
// every character a view name cannot hold as "_".
QString PitViewName(const QString& nrLucr);

}  // namespace plovit::cadastre
