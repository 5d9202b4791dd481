#include "StartUsage.h"

#include <cstdio>

#include <QFileInfo>

#include "CommandTable.h"
#include "ProgramPaths.h"

namespace plovit::app {

namespace {

// The codes whose dialog or action this version builds, with their arguments
// (P2 is the CAD window handle where the code takes one; 0 for none).
// The codes of a row are the words of its call before the first argument
// ("UPD [CAD window]  |  /UP" stands for UPD and /UP).
struct StartUsageRow {
  const char* call;
  const char* what;
};
const StartUsageRow kStartUsageRows[] = {
    {"COD [CAD window] FILE.cod", "point-code file editor"},
    {"/C FILE.cod", "point-code file editor, started from the program's own menu"},
    {"LAY [CAD window] FILE.lay", "layer file editor"},
    {"/L FILE.lay", "layer file editor, started from the program's own menu"},
    {"ABO [CAD window] [CAD font folder]", "about the program"},
    {"MSG [CAD window]", "first-installation message"},
    {"/H", "choose the language, then the first-installation message"},
    {"UPD [CAD window]  |  /UP", "update dialog"},
    {"INI [CAD window] [CAD font folder] [CAD kind 0-4] [CAD version]", "start-up update check"},
    {"/RF", "file-renaming tool"},
    {"TCO MODEL REVERSE(F/T) FILE [SEPARATOR] [OPTION 0/1] [MODEL FILE] [EPOCH T0] [EPOCH T]",
     "transforms the coordinate file FILE in place"},
    {"DGE PLACE MODEL REVERSE(F/T) SAVE(F/T) FILE [SEPARATOR] [MODEL FILE] [EPOCH T0] [EPOCH T]",
     "draws the entity list FILE in Google Earth (a KML file)"},
    {"IGT [CAD window] [F/T]", "notice shown before drawing in Google Earth"},
    {"ARR [CAD window] FILE", "RTF table report of the exchange file, written as arr.rtf in the folder of FILE"},
    {"VUD [CAD window] [CAD font folder] [blocks folder]",
     "documentation options dialog (VUD.ini beside the program)"},
    {"CFG [CAD window] [CAD font folder] [page -1..11]",
     "configuration dialog (the configuration, instrument and layer files beside the program)"},
    {"M3D [CAD window] [colour 1..256] [viewer 0]  |  VOL [CAD window] [viewer 0] ...  |  TRM [CAD window] [kind 0..2] "
     "[colour]  |  JNM [CAD window] [kind 0..2] [colour] [colour 2]  |  CHM [CAD window] [kind 0..2]",
     "terrain job dialog: reads the terrain request of the exchange file and says what an unusable one lacks; "
     "builds (M3D), trims (TRM), joins (JNM) and changes (CHM) a model, or computes its volumes (VOL), and draws "
     "the result through Entities.lsp; M3D and VOL with the viewer flag 1 open the 3D viewer, which runs the job "
     "first and shows its result"},
    {"UPI CAD-WINDOW - FILE CAD-KIND CAD-VERSION COUNT",
     "rewrites the drawing data of the COUNT outlines the exchange file lists, as the script Entities.lsp"},
    {"/DB [FILE.mdb]", "land-title parcel search window over the extract FILE.mdb, as the main window"},
    {"GCP CAD-WINDOW [CAD font folder] [drawing] [CAD kind 0-4] [CAD version]",
     "CP documentation editor over the properties the CAD wrote into the exchange file"},
    {"/CP FILE", "CP documentation editor on a .CP, .CPXML or .CGXML file"},
    {"GCM CAD-WINDOW [CAD font folder] [drawing] [CAD kind 0-4] [CAD version]",
     "multiple-cadastre editor: the table of works of a .CMxml or .CMxmz file"},
    {"/CM FILE", "multiple-cadastre editor on a .CMxml or .CMxmz file"},
    {"GSC CAD-WINDOW [CAD font folder] [drawing] [CAD kind 0-4] [CAD version] [count] [T]",
     "cadastral sector editor: the table of properties, one a row, over the drawing's data the CAD wrote into the "
     "exchange file (emptied once read)"},
    {"/SC FILE [COLUMN] [ROW] [WINDOW]", "cadastral sector editor on a .SCxml or .SCxmz file, the cell given selected"},
    {"GUA CAD-WINDOW [CAD font folder] [drawing] [CAD kind 0-4] [CAD version] [count] [T]",
     "UAT cadastre editor: the table of sector files over the drawing's data the CAD wrote into the exchange file "
     "(emptied once read; with T a whole UAT work file)"},
    {"/UA FILE", "UAT cadastre editor on a .UATxml or .UATxmz file"},
    {"INF CAD-WINDOW [CAD font folder] [drawing] [CAD kind 0-4] [CAD version] [x] [y]",
     "property information balloon at the screen point x, y: the property record the CAD wrote into the exchange "
     "file (emptied once read); closed when the program loses activation"},
    {"TBP CAD-WINDOW [CAD kind 0-4] [CAD version]",
     "parcel table: the parcels the CAD wrote into the exchange file with their total area, sorts, zoom to the "
     "selected parcel, saved as text"},
    {"DRP CAD-WINDOW [CAD font folder] [CAD kind 0-4] [CAD version]",
     "plan sheets: the sheet of the configured printer, a sheet of a page format of FormPlns.csv, or numbered "
     "frames over a zone picked in the drawing without its cut zones, with a named view per sheet, drawn by the "
     "CAD"},
    {"RAD CAD-WINDOW [CAD font folder] DRAWING  |  /R [FILE]",
     "radiated points: the measurement job beside the drawing (its name with .rad), or a measurement or raw "
     "instrument file; computes the points and reports them to the CAD"},
    {"RPT [CAD window] [CAD font folder] [T] [FILE]",
     "points report: points from FILE, dropped files or the total station in a grid, drawn by the CAD after "
     "(InsPlovPct); with T the points of FILE are redrawn unattended (FILE is deleted only when it ends in .TMP)"},
    {"TDS [CAD window] [FILE] [0|1: openings] [MAX AREA] [MAX OPENING] [AREA DECIMALS] [OPENING DECIMALS] [TEXT 2] [TEXT 1] [SEPARATOR]",
     "area table for multiple detachments, saved as the \".det\" file for the CAD"},
    {"RPL [CAD window] [-] [CAD kind 0-4] [CAD version]", "replaces the texts the CAD wrote into the exchange file"},
    {"JNP [CAD window] [T]",
     "joins the points of the exchange file by their codes (START, END, CLOSE, STARC, ENDARC, ONCIRCLE or their "
     "aliases of the point-code file) into polylines, arcs and circles drawn through Entities.lsp, then "
     "(SetModel3D); with T only lines that begin at a start code"},
    {"TAB [CAD window] [CAD font folder] FILE",
     "writes the coordinate table of the point file FILE as RTF, PDF or CSV after the save dialog (FILE is deleted "
     "only when it ends in .TMP)"},
    {"REC [FILE]  |  /RX",
     "receives what an instrument sends over a serial port and saves it as the bytes that came (REC: the save "
     "dialog opens in the folder of FILE)"},
    {"TXC [CAD window] [CAD font folder] [FILE]",
     "sends the points of the exchange file to an instrument over the serial port or into a file through its "
     "line templates (FILE proposes the output's name and folder)"},
    {"IMG [CAD window] [CAD font folder]",
     "transforms the images of TimgOut.coo by their control points; the results in TimgIn.coo"},
    {"IMI [CAD window] [-] [FILE] [CAD kind 0-4] [CAD version]",
     "choice of the georeferenced images of a folder by the boundary of the exchange file"},
    {"IMD [CAD window] [-] [FILE] [CAD kind 0-4] [CAD version]",
     "downloads the web map tiles over the area of the exchange file and draws them warped into the national system beside FILE"},
    {"TRI [CAD window]", "trims the image of the exchange file to its clip boundary or a drawing polygon"},
    {"JNI [CAD window]", "joins the images of the exchange file into the first one's file"},
    {"KML [CAD window]", "draws the points, lines, polygons and labels of a KML or KMZ file in the drawing's coordinates"},
    {"IMH [CAD window]", "changes the type, colours and orientation of the images of the exchange file"},
    {"RSI [CAD window]", "resizes the image of the exchange file, keeping its place in the drawing on request"},
    {"TIF [CAD window] [CAD font folder] FILE [TYPE FILE] [2: black and white] [DPI]",
     "compresses FILE to TIFF (G4 for one bit, LZW otherwise) or rewrites it in the type of TYPE FILE; the "
     "original kept as its backup"},
    {"VMD [FILE]  |  /V FILE.3ds",
     "3D model viewer: the model view list of the exchange file (emptied once read), or a 3DS file"},
    {"ENV",
     "post-installation set-up, run once by the installer after it put the program in place: records the "
     "program's path in Plovit.lsp beside the program (the CAD loads it), writes the layer file of the chosen "
     "language and brings the documentation options up to this version; prints what it did in one line"},
    {"/BK",
     "clean-up after an update, run by the program on itself when an installed update restarts it: removes the "
     "backups the update left (Plovit.bak and libCoordix.bak beside the program); prints what it removed"},
    {"/SF", "signing of PDF files: the files dropped or added are signed with the signer of the documentation options"},
    {"/SG FILE [DOCUMENT KIND]",
     "signs without a dialog the PDF files FILE names: a PDF file, a list of PDF files one a line, or a mask "
     "such as *.pdf"},
};

QStringList RowCodes(const StartUsageRow& r) {
  QStringList codes;
  const QStringList words = QString::fromLatin1(r.call).split(u' ', Qt::SkipEmptyParts);
  bool next = true;
  for (const QString& w : words) {
    if (w == QLatin1String("|")) next = true;
    else if (next) codes << w, next = false;
  }
  return codes;
}

}  // namespace

QString CommandCode(const QStringList& arguments) {
  return arguments.size() > 1 ? arguments.at(1).toUpper() : QString();
}

QStringList BuiltCodes() {
  QStringList codes;
  for (const StartUsageRow& r : kStartUsageRows) codes << RowCodes(r);
  return codes;
}

QString UsageText() {
  QString out = QStringLiteral("Usage: Plovit CODE [arguments]\n\nCodes and their arguments:\n");
  for (const StartUsageRow& r : kStartUsageRows)
    out += QStringLiteral("  %1\n      %2\n").arg(QLatin1String(r.call), QLatin1String(r.what));
  return out;
}

void ReportStartProblem(const QString& code, const QString& text) {
  const QString line = (code.isEmpty() ? QStringLiteral("Plovit: ") : QStringLiteral("Plovit %1: ").arg(code)) + text;
  std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
  std::fflush(stderr);
}

int CheckCommandCode(const QStringList& arguments) {
  const QString code = CommandCode(arguments);
  if (code == QLatin1String("--HELP") || code == QLatin1String("-H") || code == QLatin1String("-?") ||
      code == QLatin1String("/?")) {
    std::fputs(UsageText().toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
    return 0;
  }
  if (frame::FindCommand(code) >= 0) return -1;
  if (code.isEmpty())
    ReportStartProblem(QString(), QStringLiteral("no command code given; run \"Plovit --help\" for the codes "
                                                 "and their arguments"));
  else
    ReportStartProblem(QString(), QStringLiteral("unknown command code \"%1\"; run \"Plovit --help\" for the "
                                                 "codes and their arguments")
                                      .arg(arguments.at(1)));
  return kExitUsage;
}

int CheckCommandFile(const QStringList& arguments) {
  const QString code = CommandCode(arguments);
  // The signing without a dialog has nothing to sign without its files.
  if (code == QLatin1String("/SG") && (arguments.size() < 3 || arguments.at(2).trimmed().isEmpty())) {
    ReportStartProblem(code, QStringLiteral("no PDF file, list of PDF files or file mask given; run \"Plovit "
                                            "--help\" for the arguments"));
    return kExitUsage;
  }
  if (code != QLatin1String("COD") && code != QLatin1String("LAY") && code != QLatin1String("/C") &&
      code != QLatin1String("/L"))
    return -1;
  const frame::ProgramPaths paths = frame::DerivePaths(arguments.at(0));
  frame::RunValues values;
  frame::ReadParameters(frame::FindCommand(code), arguments, paths.caleProg, paths.exeFileName, values);
  if (values.cmdFile.trimmed().isEmpty()) {
    ReportStartProblem(code, QStringLiteral("no file given; run \"Plovit --help\" for the arguments"));
    return kExitMissingFile;
  }
  const QString file = frame::ExpandFile(values.cmdFile, paths.caleProg);
  if (QFileInfo(file).isFile()) return -1;
  ReportStartProblem(code, QStringLiteral("the file \"%1\" does not exist").arg(file));
  return kExitMissingFile;
}

}  // namespace plovit::app
