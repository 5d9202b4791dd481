// The drawing scripts of a sector or multiple-cadastre work (module
// WorkLsp): one AutoLISP script, written only through TLspContainer, that
// draws or updates in the CAD every row's land outline with its labels,
// buildings and (multiple cadastre) further properties, leaves the drawing
// data on each outline and the work's records in the named object
// dictionary, and at its end writes the answer file (UTF-16, the handles of
// each outline with its row) and sends "DONE" to the editor. The closing
// call runs from the error handler too, so a cancelled run still answers.
//
// The row writer changes the rows: column 3 gets the outline's area, the
// outline of column 1 becomes the one drawn. Every writer returns false when
// its script could not be written whole, so the caller never sends the CAD
// command for a stale script.
#pragma once

#include "Geometry.h"
#include "OptWorkVUD.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace plovit::documents { class TLspContainer; }

namespace plovit::cadastre {

class TFileDocCad;
struct TParcPoint;

// The drawing data's format version, kept in every data list and record.
inline constexpr const char* kWorkDataVersion = "17.3";
// Rows of one part file of the old-host mode.
inline constexpr int kWorkLspPartRows = 1000;

struct TWorkLspParams {
  qint64 SenderHandle = 0;  // the editor's window
  QString FileName;         // the script
  QString FileTmp;          // the answer file
  int32_t SirSupUAT = 0;
  QString FontNameTtfEti, FontFileTtfEti;
  QString FontNameTtfEtiHbDr, FontFileTtfEtiHbDr;
  QString FontNameTtfPct, FontFileTtfPct;
  QString DenBloc;
  double HtxtEti = 2, WtxtEti = 1, Deti = 0.5, Geti = 0.25;
  double HtxtPct = 1.5, WtxtPct = 1, UtxtPct = 0, Dpct = 1;
  double HtxtHbDr = 2.5, WtxtHbDr = 1.2;
  double FactRedLaScPl = 1, ScPlan = 1000;
  int TipFontPct = 0, tipplanPct = 0, PDmode = 0, nrzeccotaPct = 2;
  // The old-host mode (part files of 1000 rows); by default from the CAD.
  int OldHost = -1;  // -1: ask the CAD link, 0 off, 1 on
  // Where the part files go (the run's private temporary folder when empty).
  QString PartDir;
};

// The script of the whole work. False when there are no rows, a row was
// refused (the script is saved as far as it was written) or the script
// could not be saved.
bool SaveToLspFile(TFileDocCad& doc, const TWorkLspParams& p);
class TWorkRowStore;
// A cell holding a NUL, which no drawing text can carry: told with its row
// and column (and on stderr), true. The script writers refuse the run then.
bool WorkLspRefuseNul(const TWorkRowStore& rows);

// The handles the rows already know: one AddPolyEntToLst call over the
// polylines of the drawing.
void SaveEntHndToLspStr(TFileDocCad& doc, bool ClearHndConstr, documents::TLspContainer& lsp);

// The zoom text of points in drawing axes (x east, y north); empty when they
// have no extent.
QString LspZoomOnPoints(const TPoint2DArray& points);

// The lines of one work record in the named object dictionary: the old
// record deleted, the strings (escaped as stored data) made a new XRECORD.
// The list variable is LstInfoPP for "PLOVIT_PP", LstAnt otherwise.
void LspWriteWorkRecord(const QString& key, const QStringList& strings, documents::TLspContainer& lsp);

// The role variables of the layers and the option flags the row writer reads.
struct TWorkLspRowParams {
  QString LayTerPoly, LayConstrPoly, LaySubParcPoly, LayTerText, LayConstrText, LaySubParcText,
      LayToponimText;  // the layer names; empty: the current layer
  bool DrawInfoParc = false, DrawNrConstr = false, DrawSupConstr = false, OnlyFirstPers = false,
       OnlyMaxSupPers = false;
  bool IsShxFontEti = false, IsShxFontEtiHbDr = false;
  bool ClearHndConstr = false;
  bool IsOldBricsCAD = false;
  double RHtxt = 2, RDeti = 0.5, Wtxt = 1, RHTxtHbDr = 2.5, WtxtHbDr = 1.2;
  QString FontNameTtfEti, FontNameTtfEtiHbDr;
  int32_t CadColorImob = 256;
  int NrZec = 3;
  // When given: the points of the outlines the rows draw (land, buildings,
  // sub-parcels), with their names, for the points of the work.
  std::vector<TParcPoint>* DrawnPoints = nullptr;
};

// The block of one row. False stops the whole script (an outline of one or
// two points: message 56; a text of columns 10 to 14 ending with a TAB:
// message 2754). A row without outline points writes nothing and is true.
bool SaveImobToLspStr(TFileDocCad& doc, int ARow, int FromCol, int ToCol, const TWorkLspRowParams& rp,
                      TPoint2DArray& Coo, documents::TLspContainer& lsp, int& Nimob);

// ---- pieces shared by the work and UAT scripts
// The colour of a sector row: the contested colour when the options ask for
// it and the row's contestations (column 14) match the chosen state, else
// by layer (256).
int32_t WorkLspRowColour(const cadastre::TOptSectCad& os, const QString& contestCsv);
// The prologue with the closing call "(FinalizeSaveImob T)" (the answer
// file fileTmp, "DONE" to senderHandle) and the routines the row writer
// calls (with blocks, also the block routines of the UAT script).
void WorkLspPrologue(documents::TLspContainer& lsp, qint64 senderHandle, const QString& fileTmp, double mmpl, bool blocks);
// The label sizes and fonts of the rows at the plan's scale (mm a drawing
// unit: mmpl) that the sector and the all-properties scripts share.
TWorkLspRowParams WorkLspRowSizes(const TWorkLspParams& p, double mmpl, bool oldHost);
// The run's counters, its outline list emptied (the drawing keeps those of an
// earlier run), the label settings and the message-box identifier.
void WorkLspRunCounters(documents::TLspContainer& lsp, const TWorkLspParams& p, const TWorkLspRowParams& rp);
// The handles the drawing already knows: one AddPolyEntToLst call (20
// handles a line); nothing for an empty list.
void WorkLspKnownHandles(documents::TLspContainer& lsp, const QStringList& hnd);
// Colour by layer, model space, plan view, the text styles of the given
// fonts (name, file; an empty name skipped) and an empty line for the zoom,
// whose index comes back.
int WorkLspDrawingState(documents::TLspContainer& lsp, std::initializer_list<std::pair<QString, QString>> fonts);
// The points of a work drawn with the point settings of p.
void WorkLspPoints(documents::TLspContainer& lsp, const std::vector<TParcPoint>& pts, const TWorkLspParams& p);

}  // namespace plovit::cadastre
