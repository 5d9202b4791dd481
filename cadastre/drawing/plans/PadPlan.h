// PadPlan: the PAD plan of one work (one row) of a multiple-cadastre table,
// drawn into the DWG the editor opened: the land and buildings of its
// property (or of a lot of a split) with their labels, the neighbouring
// properties of the other rows (or the other lots) sharing a side with it,
// the neighbour texts on the free sides, dimensions, points, an inserted
// drawing, then the save, the answer and the close of the property drawer.
// The sizes come from the one PAD settings reader, the layers from "VUD CP
// options".
//
// DrawPadPlanLsp returns true only when a saved script was sent: a row that
// cannot be drawn sends nothing, so the editor's batch skips it instead of
// waiting for an answer that never comes.
#pragma once

#include <QString>

#include <cstdint>

namespace plovit::cadastre { class TImobile; class TWorkRowStore; struct TWorkRecord; }
namespace plovit::cadastre {


// The options of one PAD plan drawing (the batch dialog's and the
// configuration's), in the order the drawing uses them.
struct TPadPlanArgs {
  double HtxtEti = 2.5, WtxtEti = 0.9, HtxtHbDr = 2.5, WtxtHbDr = 0.9, Deti = 1.0, Geti = 0.25;
  double HtxtPct = 1.5, WtxtPct = 1.0, UtxtPct = 100, Dpct = 1.0;
  double DimSize = 2.5;      // paper mm; the dimension line 0.9 x it off the side
  double FactRed = 1000;
  double ScPlan = 500;
  double DistMaxVec = 20;    // paper mm
  double GrosPoly = 0.2;     // paper mm, with ChgPolyImob
  int TipFontPct = 0, TipPlan = 0, TipPct3 = 0, NrZecCota = 2;
  int32_t IdxCulPoly = 0;
  bool RoadName = false;     // a road with a street name labelled with it
  bool IncEti = true;
  bool DrawPers = false, DrawNrCatFol = true, UseTextPers = true, DrawOriz = false, DimPoly = true, DrawPts = true,
       OptPts = true, InsFisBlk = false, ExplBlk = true, PurgeDwg = false, ChgPolyImob = false;
  bool AddCmdSave = true, AddCmdClose = true;
  quint64 AnswerRequest = 0;  // a batch's request number carried by the answer; 0 the plain answer
  QString DFblk;           // the drawing inserted with InsFisBlk
  QString DenBloc;         // the point block file
  QString FontEti;         // "name;file"
  QString FontEtiHbDr;     // the water-and-road labels' font
  QString FontPct;         // the point names' font
  QString FNent;           // the script file
  QString DFbak;           // the drawing made the backup at the end
  QString IniFile;         // the documentation-options file (empty: the program's)
};

// The owners' text of a label: with the water-and-road flag the street name
// of a road (category index 4) and nothing for water; otherwise, with
// DrawPers, the row's holders' names joined by the documentation's
// separator, the characters the font lacks as plain letters, trimmed.
QString GetPadOwnersLabel(const QString& streetName, const cadastre::TWorkRecord& row, const QString& fontName,
                          int firstCategory, bool waterRoad, bool drawPers);
// The three label texts of a parcel and whether the first gets a box (see
// the rules in PadPlan.cpp); nmPers comes in set and may be replaced.
void ComposePadLabels(const QString& labelText, const QString& firstId, const QString& secondId,
                      const QString& categText, bool drawNrCatFol, bool useTextPers, bool boxFlag, QString& etiTeren,
                      QString& nmPers, QString& infoParc, bool& incEti);
// A land parcel labelled in the water-and-road style: with the road-name
// option a road ("DR") with a street name; otherwise waters ("HB", "HR").
bool PadWaterRoadFlag(bool roadNameOption, int firstCategory, const QString& streetName);

// The PAD plan of the work of a row; lotIndex -1 for the whole property,
// else the first property of lots is the lot to draw.
bool DrawPadPlanLsp(qint64 senderHandle, bool bringToFront, const cadastre::TWorkRowStore* rows, int row, int lotIndex,
                    cadastre::TImobile* lots, const TPadPlanArgs& a);

}  // namespace plovit::cadastre
