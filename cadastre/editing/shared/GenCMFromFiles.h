// Rows of the multiple-cadastre table filled from the exchange files of
// single works (CP, CPXML, CGXML): one file into one row with its change
// report (SetRowFromFileCM), with the report lines and the run's counts that
// the editors' runs over many files share (the multiple-cadastre editor's,
// AddImobFromFiles and UpdateImobFromFiles, are in GenCMEditorSteps).
//
// Every run is one undo step; a chosen file that no longer exists ends it
// with error 2751 before anything changes. Questions go through the message
// sink; the report comes back as lines for the message window (a bold
// title, lines bound to cells, the totals after 60 "_").
#pragma once

#include "EditingNames.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace plovit::cadastre {
struct TPersAut;
class TWorkRowStore;
class TDeedList;
class TImobile;
class TInfoSuplLucr;
}  // namespace plovit::cadastre

namespace plovit::cadastre::editing {

// One line of a report in the message window.
struct TCMReportLine {
  QString text;
  bool child = false;
  bool bold = false;
  int col = -1, row = -1;  // the cell the line leads to (-1: none)
  int32_t idChkSum = 0;    // the record inside the cell
  QString marked = {};     // the text with "<b>" marks, shown with those parts bold (empty: none)
  // A line of a deeper tree: the index in the report of the line it hangs
  // under (-1: a top line, or a child of the last top line when child is set).
  int parent = -1;
  bool expand = true;
  int otherRow = 0;  // the row of the compared file the line also leads to (0: none)
};
using TCMReport = QList<TCMReportLine>;

// The text in Romanian quotes („text”).
QString CMQuoted(const QString& text);
void CMReportAdd(TCMReport& r, const QString& text, bool child = false, bool bold = false, int col = -1,
                 int row = -1, int32_t idChkSum = 0);
// A line under a row for each deed of a file whose type the program did not
// recognise (the deed's number and the text it could not read), leading to
// the row's deeds cell.
void CMDeedIdentLines(const TDeedList& deeds, int row, TCMReport& r);
// The end of a report: 60 "_", the bold "Indicatori finali", each count line
// indented by five blanks, "Timp scurs: " with the time and an empty line.
// A stopped run first gets the bold "Oprire forţată. Aşteptaţi ...".
void CMReportTotals(TCMReport& r, const QStringList& counts, qint64 elapsedMs, bool stopped = false);

// The lines that tell the CGXML import settings ("Setări privind importul
// datelor din fişierele CGxml:", each option with "[✔]" or "[    ]"), then an
// empty line; a run over files adds them when a CGXML file is among them.
void AddImportSettingsMsg(TCMReport& r);

// The work number a file's name was made with (the CPXML name format of the
// surveyor, or the form series); empty when the name is of neither kind.
QString CMNrLucrFromFileName(const QString& file, const TImobile& imobile, const TInfoSuplLucr& info,
                             const TPersAut& aut, const QString& optFile);

// The first name of the list that is not empty and does not exist (empty
// when all exist).
QString CMFirstMissingFile(const QStringList& files);

// The work of a file written into a data row. skipProperty leaves columns 2
// to 10 alone (the description columns locked); takeFileParcels off keeps
// the parcels the row described. The persons and deeds are read from the
// file itself (a CP file has none: both columns stay). With report and
// compare, the row line ("Rândul: …, Număr lucrare: …, Fişier utilizat: „…”")
// and one line per change (or "nu au fost făcute modificări …") are added;
// with report alone, the row line is added only for the deeds of the file
// whose type is not recognised, each named on a line under it (those lines
// come in both cases). Edits are recorded: the caller brackets them in one
// undo step. invalid: the file's properties fail their check; warned: they
// pass it but raise warnings of their data or coordinates. True when a cell
// changed. workOperType: the operation type chosen for the work (255 none);
// a file without one takes it (beyond the first type), reported as a change.
bool SetRowFromFileCM(TWorkRowStore& rows, int row, TImobile& imobile, const TInfoSuplLucr& info,
                      const QString& fileName, bool skipProperty, bool takeFileParcels, TCMReport* report,
                      bool* invalid = nullptr, bool* warned = nullptr, bool compare = true,
                      uint8_t workOperType = 255);

struct TCMFilesRun {
  int Files = 0;       // files given
  int Added = 0;       // rows written at the end of the table
  int Identified = 0;  // rows found for a file
  int Modified = 0;    // identified rows that changed
  bool Missing = false;  // error 2751: nothing was done
  bool Stopped = false;
  bool Invalid = false;  // a written row's properties fail their check
  bool Warned = false;   // a written row's properties raise warnings
  // The land destination of the work after the run (the work's own place
  // counted when the table held works, then each written row's first
  // property): 0 extravilan, 1 intravilan, 2 mixed, 255 nothing counted;
  // and the unit of the first written property with a SIRUTA code, for a
  // work that had none.
  uint8_t DestKind = 255;
  int32_t FirstSiruta = 0;
  TCMReport Report;
};

// poll (when given) is asked before each file; false stops the run (the
// rows written so far stay). elapsed gives the time shown in the totals.
struct TCMFilesRunIn {
  std::function<bool()> poll;
  // The unidentified files to be added at the end: the progress counts them
  // from here on (when given).
  std::function<void(int count)> restartProgress;
  std::function<qint64()> elapsedMs;
  int32_t workSiruta = 0;  // the work's unit (0: none chosen yet)
  uint8_t workDest = 255;  // the work's land destination
  uint8_t workOperType = 255;  // the work's operation type, given to files without one (255: none)
  // The surveyor: a file without a work number takes the one its name was
  // made with (the CPXML name format or the form series), read back through
  // the attribute names of optFile. None: the number stays empty.
  const TPersAut* aut = nullptr;
  QString optFile;
};

}  // namespace plovit::cadastre::editing
