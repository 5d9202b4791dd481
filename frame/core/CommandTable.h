// The command codes and switches of the main program: which dialog or action
// each one starts, which parameters it reads (kind, range, default) and the
// run values it sets before the dialog is created.
//
// Module prefixes and abbreviations of names (Zec, Cota, VUD, …): docs/GLOSSARY.md.
#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace plovit::frame {

// How a code is linked to the CAD: none; P2 is the CAD window handle; P2 the
// handle and P3 the CAD font folder.
enum class CadLink { None, Cad, CadFonts };

struct CommandInfo {
  const char* code;         // as compared, upper case ("CFG", "/SC")
  CadLink link;
  const char* windowClass;  // class of the dialog (empty for formless actions)
  const char* what;         // what the code does, in a few words
};

// The table in the order of comparison (60 rows).
const CommandInfo* CommandTable(int* count);
// Index of the code in the table (exact text of the upper-cased first
// parameter); -1 when none matches (an empty code too).
int FindCommand(const QString& upperCode);

// The values a run hands to its dialog; each starts at its initial value.
struct RunValues {
  QString code;
  QString cmdFile, cmdFile2, workFile, vudDir;
  QString imgOutCooFile, imgInCooFile;
  QString pendingCadCall;
  QString cmdText1, cmdText2, cmdText3, cmdText5 = QStringLiteral("AD");
  QString cmdListSep;  // the locale's list separator unless a code sets it
  QString cadFontDir;
  double volFactor = 1, areaFactor = 1;
  double tabDetSupMax = 0, tabDetDstMax = 0;
  int calcRadMode = 1;
  int modelColor = 256, modelColor1 = 256, modelColor2 = 256;
  int modelSource = 0;
  int tabDetDstDec = 3;
  int areaDec = 2, volDec = 2;
  int tcoOption = 0, tiffOption = 0, gridCol = 0, gridRow = 0;
  qint64 uatWindowHandle = 0;
  bool tabDetShowDst = false, volFlag1 = false, volFlag2 = false, volFlag3 = false, volFlag4 = false;
  bool volFlag5 = true;
  bool viewModelFromM3D = false, viewVolume = false, joinPctFlag = false, geNoticeKind = false;
  bool tiffTwoColours = false, redrawPointsMode = false;
  int model3DMode = 0, viewModelPage = 0;
  int cfgStartPage = -1, vudStartPage = -1;
  int nrZecCoo = 3;
  int cadKind = 4, cadVersion = 0;
  QPoint infoScreenPoint;
  // The formless transformations (DGE, TCO).
  QString placeName, modelFileName;
  int modelNumber = 1;
  bool modelReverse = false, saveEntitiesToFile = false;
  double epochT0 = 0, epochT = 0;
  int entityCount = 0;  // UPI
  // The CAD main window given in P2 (0: none or invalid text).
  quint64 cadWindow = 0;
};

// The pending CAD call of the run under way, sent to the CAD window when the
// run ends: the run's own pendingCadCall once the start-up has bound it, a
// text of the process until then. A dialog that leaves a call for the end of
// the run (the configuration dialog's "(SetPlovCfg)") sets it here; a runner
// that sets or clears the run's value after its dialog closes has the last
// word.
QString& PendingCadCall();
// Binds the run's value (nullptr: the process's own text again).
void BindRunPendingCadCall(QString* call);

// What the command line of the run named, kept program-wide by the start-up
// for the dialogs that name their output after it: the file the command
// reads, the file it writes, and the CAD's font folder (empty when not given).
struct CmdLineFiles {
  QString inputFile, outputFile, cadFontDir;
};
CmdLineFiles& CmdLineFileNames();
// The names the run's values hold from the command line; the program's own
// exchange and result files (the program's name with another extension),
// which a code sets without their being named, are no input.
CmdLineFiles CmdLineFilesOfRun(const RunValues& values, const QString& exeFileName);

// The list separator of the user's locale, as a one-character text.
QString LocaleListSeparator();

// Reads the parameters of the code at index (args[0] is the program, args[1]
// the code) into values. Relative file names are expanded against
// programFolder, but TCO's point file, as a command-line program's, against
// startFolder (the folder current at the start) when it is given;
// exeFileName gives the derived names some codes set.
void ReadParameters(int index, const QStringList& args, const QString& programFolder,
                    const QString& exeFileName, RunValues& values, const QString& startFolder = QString());

// The class of the dialog the run shows: the row's class, except M3D and VOL
// that show the viewer when asked and RPT that redraws unattended.
QString DialogClassOfRun(int index, const RunValues& values);

// Every run value as "name=value" lines, for tests and diagnosis.
QString RunValuesReport(const RunValues& values);

// Parameter kinds shared with other parts of the start-up.
bool Flag01(const QString& text);          // true when the text begins with "1"
bool FlagT(const QString& text);           // true when the text is exactly "T"
QString ExpandFile(const QString& text, const QString& programFolder);

}  // namespace plovit::frame
