// DeliveryUAT: the deliverables of every sector of a UAT in one run, and the
// shapefile plan of the whole UAT.
//
// SaveDocsAllSectors goes over the sector files the UAT table lists, top to
// bottom: each file is loaded read-only into a sector work, whose delivery
// (SaveDocsSC) writes its folders; its PDF conversions are awaited in a local
// event loop (completion events keep arriving, the window keeps answering)
// with a time-out, its PDFs are signed and its package is zipped. Then the
// seven layers of the UAT plan are written in "NAME_Plan_cadastral/shp".
//
// Before anything is written the caller's gate runs (the whole-unit check):
// a false answer ends the run with nothing written. The run is stopped by
// clearing ProcessRunning (the Stop command); it notices between steps and
// while a sector's PDF conversions are awaited. A sector whose documents are
// not all made (a PDF, a signature that failed) is not packed into its
// upload archive; the summary names it.
//
// What the run says goes to the caller's report lines. A sector that cannot
// be read, is stopped in, or whose documents fail is named with its reason;
// "Salvare finalizată" closes the report only when every sector of the run
// got its deliverables and something was written, otherwise the closing
// line says the run is incomplete (a run that wrote nothing and had nothing
// wrong has no closing block). The counters always keep what was written. The run deletes
// only files it is about to write again (the plan's seven layers).
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Geometry.h"
#include "OptWorkVUD.h"
#include "PersAutVUD.h"

namespace plovit::documents {
class TPdfSign;
class TPdfDataList;
}

namespace plovit::cadastre {

class TFileDocCad;
class TWorkProgress;

// One row of the UAT table.
struct TDeliveryUATSector {
  int Row = 0;          // the table row
  QString SectNr;       // the table's sector number (the report names it)
  QString File;         // the sector file's full name; empty: the table names none that exists
  int ImobCount = 0;    // the table's count of properties (progress only)
  TPoly2D Outline;      // the sector outline of the table (X north, Y east)
  // The rectification run: the rows of the sector file whose documents are
  // made again (from the check window's lines), in that order.
  std::vector<int> RectifRows;
};

// One row of the limits window: kind 1 built-up area, 2 tarla; others are
// not part of the plan.
struct TDeliveryUATLimit {
  int Kind = 0;
  QString Descr;         // the limit's description (column 2)
  QString Tarla;         // tarla numbers (column 5)
  int32_t SirutaLoc = 0; // the locality's SIRUTA of a built-up area
  TPoly2D Outline;
};

// What the run is given; nothing of it is changed.
struct TDeliveryUATWork {
  QString Folder;            // the chosen documents folder
  QString TeritAdm, Jud;     // the UAT and county texts
  int32_t Siruta = 0, Sirsup = 0;
  TPersAut PersAut;          // of the UAT work (its signature picture lends to sectors without one)
  TOptNrPost OptNrPost;
  TOptSectCad OptSectCad;
  TOptUAT OptUAT;
  bool AddCategFol = false, AddAdrTarPar = false, AddAdrExtrav = false, AddAdrIntrav = false;
  // The documents the authorised person's signing settings sign (register,
  // owners' index, data sheets), as the documentation options decide.
  bool SignRegCad = false, SignOpisAlfa = false, SignFisaDate = false;
  bool OnlySelected = false; // the report's first line says which rows
  // The rectification run: for each sector with RectifRows, the exchange
  // files and data sheets of those properties into its "(rectificate)"
  // folder, signed and zipped; no plan.
  bool Rectif = false;
  std::vector<TDeliveryUATSector> Sectors;
  TPoly2D ConturUAT;         // the UAT's outer contour; empty: no "_LIMITA"
  std::vector<TDeliveryUATLimit> Limits;
};

// The run's flags, as the options decide them.
struct TDeliveryUATFlags {
  bool SaveShpAny = false, SaveNrPostUAT = false, SaveNrPostSect = false, SaveShpSectOnly = false;
  bool SaveDocsSect = false, SavePlanUAT = false;
};
TDeliveryUATFlags DeliveryUATFlags(const TOptSectCad& sc, const TOptUAT& uat);

// The plan folder FOLDER + NAME + "_Plan_cadastral/shp/" and the layers'
// base name SIRUTA + "_" + NAME (NAME: the UAT text in upper case, blanks
// kept, what file names cannot hold as "_").
QString DeliveryUATPlanDir(const QString& folder, const QString& teritAdm);
QString DeliveryUATBaseName(int32_t siruta, const QString& teritAdm);
// The seven suffixes in their order of writing.
extern const char* const kDeliveryUATLayers[7];

struct TDeliveryUATRun {
  // The whole-unit check: false ends the run before anything is written.
  std::function<bool()> Gate;
  // A report line: level 0 a top line (a sector's own line), 1 under the
  // last sector line.
  std::function<void(const QString& text, int level, bool bold)> Line;
  // Pending window events processed between steps.
  std::function<void()> ProcessMessages;
  TWorkProgress* Progress = nullptr;
  // The signer of a sector's PDFs (a new one per sector); none: not signed.
  std::function<std::unique_ptr<documents::TPdfSign>()> MakeSigner;
  // How long a sector's PDF conversions are waited for.
  int PdfWaitMs = 30 * 60 * 1000;
  // The line of the time taken after the counts of a run that was not
  // stopped (none: the report has no such line).
  std::function<QString()> ElapsedLine;
  // Saved PDFs short of pages: the warning and one line per file ("N pages
  // are missing from ..."); none: told through the message sink.
  std::function<void(const QString& warning, const QString& pages)> PagesMissing;

  // ---- what the run did
  int SavedCGxml = 0, SavedDocs = 0, SavedShp = 0;
  bool AnySaved() const { return SavedCGxml > 0 || SavedDocs > 0 || SavedShp > 0; }
  QStringList ZipFiles;      // the archives written
  QStringList Incomplete;    // "Sector N: reason", one per sector without all its deliverables
  bool GateFailed = false;
  bool Cancelled = false;    // Cancel at an overwrite question of the plan ended the run
  bool Stopped = false;
  bool Complete = false;     // every sector's deliverables and the plan written
  QString Failure;           // why the run could not start (a folder), empty else
};

// A sector's PDF conversions ended: the list's failure in the words of its
// kind, shown once (and on stderr), empty when every conversion and page went
// in. A document whose files could not be appended is not written. The run's
// counters keep what was written.
QString PdfListsComplete(const documents::TPdfDataList* data);
// After conversions without a failure: a saved PDF that lacks pages it was
// given (a disk or a virus scanner that could not keep up) is told with
// warning 601 and its files (on stderr too); false then.
bool PdfPagesComplete(documents::TPdfDataList& data, const TDeliveryUATRun& run);

// The run; true when it ended complete.
bool SaveDocsAllSectors(const TDeliveryUATWork& work, TDeliveryUATRun& run);

// The deliverables of one sector whose work is in memory (the sector
// editor's own table): the same per-sector steps as the UAT run — its
// documents, the PDF conversions awaited, signing, the ZIP — into the
// chosen folder itself, with the sector's own layers when SaveShp is set
// and no UAT plan. work.Sectors holds the one sector (its number, and for
// the rectification run the rows to write again). The report ends with the
// counters and the archives written; the rectification run reports no
// shapefile count. True when every deliverable asked for was written.
bool SaveDocsSector(TFileDocCad& sc, const TDeliveryUATWork& work, TDeliveryUATRun& run);

// ---- the overwrite rule of the UAT's document files: 6 (mrYes) write,
// 7 (mrNo) do not write this file, 2 (mrCancel) stop everything. The
// question (with its answer for all files) is asked only when ConfirmScr is
// on, ClearDir is off and the file exists; otherwise 6 when the file is free
// or the user frees it when asked, else 7.
int AskWriteDocFileUAT(const TOptUAT& opt, const QString& fileName);
int AskWriteDocFileSC(const TOptSectCad& opt, const QString& fileName);
// The three files of the owners index: RTF when SaveRTF, PDF when SavePDF,
// the workbook when wantXls, SaveOpisXLS and a spreadsheet program is
// there. Each wanted file is asked in that order (AskWriteDocFileSC): 2
// stops at once, 7 drops that file. The answer is the last one given, 7
// when nothing was asked; doRtf, doPdf, doXls tell what is to be written.
int AskWriteOpisFiles(const TOptSectCad& opt, const QString& rtfName, const QString& pdfName,
                      const QString& xlsName, bool wantXls, bool& doRtf, bool& doPdf, bool& doXls);
// The sector's archive for upload: only with SaveImobZIP and SaveCGxml, a
// CGxml list that is not empty and the archive's file answered 6
// (AskWriteDocFileSC; 2 sets cancelled). The step's line goes to line, then
// the files are written in volumes of MaxSizeZIP, each CGxml file in the
// volume of its data sheets (the PDFs of its name and of its units). True
// when the archive was written (why says what failed); both lists are
// emptied in every case.
bool SaveZipCGxml(const TOptSectCad& opt, const QString& zipName, QStringList& lstCGxmlToZip,
                  QStringList& lstPdfToZip, const std::function<void(const QString&)>& line, bool& cancelled,
                  QString& why);

// ---- the owners index of the UAT: the holders of every property of every
// sector file in one alphabetical index.
struct TOpisUATWork {
  QString Folder;            // the chosen folder
  QString TeritAdm, Jud;
  int32_t Siruta = 0;        // the UAT's code (also in the folder template's COD_SIRUTA)
  QDate DataLucr;
  TOptSectCad OptSectCad;    // formats, template, overwrite rule
  bool AddCategFol = false, AddAdrTarPar = false, AddAdrExtrav = false, AddAdrIntrav = false;
  std::vector<TDeliveryUATSector> Sectors;  // File and SectNr are used
};

struct TOpisUATRun {
  std::function<void(const QString& text, int level, bool bold)> Line;
  std::function<void()> ProcessMessages;
  TWorkProgress* Progress = nullptr;
  // The signer of the index's PDF; none: not signed.
  std::function<std::unique_ptr<documents::TPdfSign>()> MakeSigner;
  // ---- what the run did
  QStringList Damaged;       // "Sector cadastral N, ID: reason", properties left out
  QStringList Written;       // the index files written
  bool Stopped = false;
  QString Failure;           // why nothing was written
};

// The index's folder and base name (no extension).
QString OpisUATBaseName(const TOpisUATWork& work);
// Holders gathered file by file (a file that cannot be read fails the run,
// a property whose texts are damaged is left out and named); the index
// written as RTF / PDF / .xlsx as the options ask. Only the files this run
// writes are replaced, each after the overwrite question when the options
// ask it. True when the index was written.
bool SaveOpisUAT(const TOpisUATWork& work, TOpisUATRun& run);

}  // namespace plovit::cadastre
