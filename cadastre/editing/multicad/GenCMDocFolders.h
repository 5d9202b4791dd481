// The folders the documents of the rows of the multiple-cadastre table are
// written to: each row's own folder (named by the template of the works'
// options under the works folder, made when missing), the folders of its PAD
// drawing and annex ("GridFilePdfDxfPAD"), of its generated files
// ("GridFilesGenProg" of the settings file) and of its document models ("GridFilesDocsModels" of its operation type).
#pragma once

#include "EditingNames.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "GenCMDocOpts.h"
#include "OptWorkVUD.h"
#include "PersAutVUD.h"

namespace plovit::cadastre {
class TWorkRowStore;
class TAttribInterpret;
class TImobil;
class TImobile;
}

namespace plovit::cadastre::editing {

struct TCMDocFoldersIn {
  QString caleLucr;  // the works folder (absolute)
  TOptCadMulti opt;  // the folder-name template
  int32_t sirSup = 0, siruta = 0;
  QString numeUAT;
  double dataLucr = 0;  // days since 30.12.1899
  TPersAut aut;
  QString iniFile;    // the settings file with the generated files and the model lists
  TCMDocOpts doc;      // the documentation options
  // The switches of the model lists (requests for information, neighbourhood
  // minutes, urbanism certificate, acts from the city hall).
  bool saveCerInfo = false, saveVecPV = false, saveCerCU = false, saveCerEA = false;
};

struct TCMRowData;

// The lot-th new property (from 1) of the row's properties all, made a
// one-property work of its own in plot (a plot of a division: operation 6);
// the property, or null (plot left empty) when there is no such lot.
const TImobil* CMPlotWork(const TImobile& all, int lot, TImobile& plot);
// The new properties of all as the choice of a lot lists them, in the
// order of their lots: format's %1 the property's lot, %2 its list name.
QStringList CMPlotChoiceLines(const TImobile& all, const QString& format);

// The CPXML name of a row (no extension): the interpreter's CPXML name
// format filled, else the work number cleaned as a file name.
QString CPxmlNameCM(const TAttribInterpret& ai, const QString& nrLucr);
// The final documentation's name (no extension): format filled, every
// character a file name cannot hold turned into "_".
QString DocFinNameCM(const TAttribInterpret& ai, const QString& format);

// Rows from..to whose data load, in order, each with its folder (made when
// missing; the works folder when it cannot be made), whether that folder is
// the row's own, the interpreter filled for the row and its records. false
// from onRow ends the walk.
using TCMRowFolderVisit = std::function<bool(int row, const QString& folder, bool ownFolder, TAttribInterpret& ai,
                                             TCMRowData& d)>;
void ForEachRowFolderCM(const TWorkRowStore& rows, int from, int to, const TCMDocFoldersIn& in,
                        const TCMRowFolderVisit& onRow);

// The folders of rows from..to, each once, in the order found; rows whose
// description or persons do not load give none.
QStringList CollectDocFoldersCM(const TWorkRowStore& rows, int from, int to, const TCMDocFoldersIn& in);

// The files the batches generate for rows from..to, each by its name (never
// a pattern): the CPXML, the final documentation (docFinFormat filled), the
// PAD drawing and annex, the general programme's files and the models marked
// "Da" (with their PDF twins when savePdf), and the sub-folders they go to.
// A row whose folder is the works folder itself (no name template) gives
// nothing: the user's own files live there. Nothing is created.
struct TCMGenFiles {
  QStringList Files;
  QStringList Folders;  // sub-folders of the rows' folders, ending with "/"
};
TCMGenFiles CollectGeneratedFilesCM(const TWorkRowStore& rows, int from, int to, const TCMDocFoldersIn& in,
                                    const QString& docFinFormat, bool savePdf);

// The same without the PAD drawings and annexes: the files the document
// batch itself writes.
TCMGenFiles CollectDocBatchFilesCM(const TWorkRowStore& rows, int from, int to, const TCMDocFoldersIn& in,
                                   const QString& docFinFormat, bool savePdf);

// The listed files that exist deleted when free (those in use named), then
// the listed folders that are left empty removed.
struct TCMDelGen {
  int Files = 0, Folders = 0;
  QStringList InUse;
};
TCMDelGen DeleteGeneratedFilesCM(const TCMGenFiles& g);
// The generated files of every data row deleted as above, gathered one row at
// a time (step, when given, called before each row).
TCMDelGen DeleteAllGeneratedFilesCM(const TWorkRowStore& rows, const TCMDocFoldersIn& in, const QString& docFinFormat,
                                    bool savePdf, const std::function<void()>& step = {});

// The old files a batch deletes before it writes, by the clear options of
// the works: of the planned files g (each by its name, so only inside the
// rows' own folders) those whose extension an option names (".cpxml",
// ".rtf", ".dxf", ".zip", ".pdf"), with ClearBak the planned files' backups
// (the same name with ".bak" or ".CPbak") and with ClearLog their ".log".
// No folder is removed.
TCMGenFiles ClearOldFilesPlanCM(const TCMGenFiles& g, const TOptCadMulti& opt);

// A line of a verification bound to its row.
struct TCMRowLine {
  int Row = 0;
  QString Text;  // "Rândul: n: " and the message
};
// Before the PAD batch: rows whose operation acts on whole properties and
// whose folder (made when missing) holds no PAD drawing (266), and the new
// properties of a division without their plot drawing (2661). poll (when
// given) is asked before each row; false ends the pass.
std::vector<TCMRowLine> VerifyPadDrawingsCM(const TWorkRowStore& rows, int from, int to, const TCMDocFoldersIn& in,
                                            const std::function<bool(int row)>& poll = {});
// Before final documents that take the PAD annex: rows whose PAD annex PDF
// (and a division's plot PDFs) is missing from its folder (267).
std::vector<TCMRowLine> CheckPadPdfsCM(const TWorkRowStore& rows, int from, int to, const TCMDocFoldersIn& in);

// The files the row menu opens for one row, its folder made when missing:
// the PAD drawing found in the folder's tree (the name of the PAD settings,
// else a drawing holding "PAD", drawings of plots left out), the PAD annex
// PDF by its name (a division's proposal name, else the plain one) and the
// final documentation PDF (docFinFormat filled). Loaded is false when the
// row's data do not load; a name is empty when nothing names it (PadPdf: the
// annex is not saved; PadDwg: no drawing found).
struct TCMRowPreview {
  bool Loaded = false;
  QString Folder, NrLucr, PadDwg, PadPdf, DocFinPdf;
};
// The drawings of a division's plots (operation type 5) beside the row's
// drawing rowDwg: one per new property in list order, counted 1, 2 …, named
// by the PAD annex entry with " - (Lot k)" and ".dwg" (its sub-folder made);
// an entry left empty when the annex is not saved. None for other rows.
QStringList PlotDrawingNamesCM(const TWorkRowStore& rows, int row, const TCMDocFoldersIn& in, const QString& rowDwg);

// The PAD drawings of rows from..to (found in each row's folder tree as the
// row menu finds them; plots of a division by "LOT k") given the names of
// their PAD annex PDFs with ".dwg". A drawing already so named, one in use
// and one whose new name is taken are left as they are (Kept names them).
struct TCMPadRename {
  int Renamed = 0;
  QStringList Kept;
};
TCMPadRename RenamePadDrawingsCM(const TWorkRowStore& rows, int from, int to, const TCMDocFoldersIn& in);
// The same over every data row, one at a time (step, when given, called
// before each row).
TCMPadRename RenameAllPadDrawingsCM(const TWorkRowStore& rows, const TCMDocFoldersIn& in,
                                    const std::function<void()>& step = {});

TCMRowPreview RowPreviewFilesCM(const TWorkRowStore& rows, int row, const TCMDocFoldersIn& in,
                                const QString& docFinFormat);

}  // namespace plovit::cadastre::editing
