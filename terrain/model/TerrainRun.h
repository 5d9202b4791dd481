// The run values of the terrain commands (M3D, VOL, TRM, JNM, CHM), the
// files a terrain job reads and writes, the job's error report and the texts
// of its messages.
//
// Only one terrain job runs at a time: the worker writes the results below
// while the dialog waits, and the dialog reads them after the worker ended.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

#include "LangFile.h"

namespace plovit::terrain {

// TerrainMode values.
enum TTerrainMode : int { tmNone = 0, tmBuild = 1, tmVolumes = 2, tmTrim = 3, tmJoin = 4, tmChange = 5 };

// The mode of a command code (M3D 1 … CHM 5), 0 for any other.
int TerrainModeOfCode(const QString& code);

// The 3D model options of the configuration ("CfgM3D") a job works with.
struct CfgM3DRec {
  int tipM3D = 0;  // 0 triangles and quadrilaterals, 1 triangles, 2 grid
  bool codNivCul = false;
  bool codVizModel = true;
  QByteArray palNivCul;
};

// The files of the program folder the terrain job uses.
struct TTerrainFiles {
  QString exchFile;     // the exchange file (".$$$")
  QString errFile;      // the terrain error file (".err")
  QString entitiesLsp;  // "Entities.lsp"
};

// Process-wide values of the terrain command.
struct TTerrainRun {
  int TerrainMode = 0;
  bool ViewerFlagM3D = false, ViewerFlagVol = false;
  int32_t ModelKindParam = 0;
  int32_t ModelColor = 256, ResultColor = 256, ResultColor2 = 256;
  // The VOL command's drawing options: the prism script, solids or polygon
  // meshes, the selection sets, the two options of the solid's making.
  bool VolDrawInCad = false, VolDrawSolids = false, VolGroupSelSets = false;
  bool VolExtrudeByDirection = false, VolSliceBy3Points = true;
  int32_t CalcM3DErrNo = 0;
  QString CalcM3DErrText;
  // A warning the job leaves for the dialog (0 when none) and its added text.
  int32_t CalcM3DWarnNo = 0;
  QString CalcM3DWarnText;
  bool SendSetModel3D = false;
  QString StepCaption;
  TTerrainFiles Files;
  // The request lines and the script lines of the running job.
  QStringList RequestLines, ScriptLines;
};

TTerrainRun& TerrainRun();
// Back to the start values (every field); the files are kept.
void ResetTerrainRun();

// Messages of the terrain job. Errors of the language file's error block
// (from 100), confirmations of the confirmation block (from 500), and the
// terrain block's own messages, which are language lines themselves.
inline constexpr int kMsgSaveFailed = 129;
inline constexpr int kMsgMeshPoint = 142;
inline constexpr int kMsgLimitSide = 143;
inline constexpr int kMsgMeshLocate = 144;
inline constexpr int kMsgOutOfMemory = 145;
inline constexpr int kMsgNoTriangle = 146;
inline constexpr int kMsgNewPoints = 147;
inline constexpr int kMsgLimitSideBuild = 148;
inline constexpr int kConfLooseTriangles = 508;
inline constexpr int kConfManyBreaklines = 515;
// The terrain block of the language file (lines 5300 to 5499).
inline constexpr int kTerrainBlockFirst = 5300, kTerrainBlockLast = 5499;
inline constexpr int kMsgExchEmpty = 5300;        // empty or missing exchange file
inline constexpr int kMsgExchInUse = 5301;        // the exchange file is held by another program
inline constexpr int kMsgWrongHeader = 5302;      // first line is not this command's request
inline constexpr int kMsgMeshEmpty = 5303;        // a mesh record with a zero count
inline constexpr int kMsgRecordCut = 5304;        // the request ends inside a record
inline constexpr int kMsgCountTooLarge = 5305;    // counts above what the remaining lines hold
inline constexpr int kMsgNeedBuild = 5306;        // the mode checks, one per need
inline constexpr int kMsgNeedVolumes = 5307;
inline constexpr int kMsgNeedVolumes2 = 5308;
inline constexpr int kMsgNeedTrim = 5309;
inline constexpr int kMsgNeedJoin = 5310;
inline constexpr int kMsgNeedChange = 5311;
inline constexpr int kMsgFacesSkipped = 5312;     // warning: polyface faces outside their record
inline constexpr int kMsgNotBuilt = 5313;         // the operation of the mode is not built
inline constexpr int kMsgJobFailed = 5314;        // the job ended by an unexpected failure
inline constexpr int kMsgStopWait = 5315;         // a stopped job still runs after the wait
inline constexpr int kMsgExchUnreadable = 5316;   // the exchange file cannot be read
inline constexpr int kMsgArcTooLarge = 5317;
inline constexpr int kMsgVolumeAreaCheck = 5318;  // warning: cut and fill areas differ from the common area      // an arc that would need more than a million chords

// The terrain block's language object: the file the program's language
// object has loaded, read without its line limit (loaded again when that
// file changes). Owner's thread only.
frame::TLangFile& TerrainLangFile();

// The text of a message of the table above with its added text, from the
// language file of the run; "Error N." (and the added text) when the
// language file has no such line.
QString TerrainMsgText(int nrMsg, const QString& adTxt);
// True for the confirmations (from 500 to 899).
bool IsTerrainConfirmation(int nrMsg);

// The error report of a failing operation (worker thread): clears the
// viewer flags, sets the message (the mesh's codes 1000 to 1003 become
// 142 to 145), asks for "(SetModel3D)" and writes the terrain error file:
// "Error", p1, p2 in UTF-16 with byte-order mark, replacing it. False when
// the error file could not be written.
bool ReportTerrainError(int nrMsg, const QString& text, const QString& p1, const QString& p2);

// Empties the exchange file (false when it could not be written).
bool EmptyExchangeFile();

// The real with 8 decimals, trailing decimal zeros dropped.
QString RealToText8(double x);

}  // namespace plovit::terrain
