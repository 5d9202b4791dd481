// OpisMultSC: one alphabetical index of holders over several sector files of
// the same administrative unit, without checking them.
//
// The chosen files are read twice: first their sector number, SIRUTA code
// and work date (every file must have a sector number, 281, and a UAT, 282;
// all the UAT of the first file, 283), then their rows, whose land
// identifiers must not repeat across the files (284). Any of these ends the
// run before anything is written. The index folder and file are named from
// the joined sector numbers ("1_S2_S3"); when the path would pass the 260
// characters that the agency's Windows machines take, the sectors become the
// first and the last ("1..S9") in both.
//
// The editor's own sector file stays under its lock for the whole run: that
// file is read as it is; every other chosen file is read under a shared lock,
// so no editor can save it meanwhile (one that holds it ends the run with its
// name). Nothing is deleted in the output folder: only the index files of
// this run's names are written or replaced, after the overwrite question.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

#include "FisaDateImob.h"

namespace plovit::cadastre {

class TFileDocCad;

struct TOpisMultArgs {
  QStringList Files;   // the chosen sector files, in the order chosen
  QString OutDir;      // the chosen documents folder
  QString OwnFile;     // the editor's own sector file (held under its lock); may be empty
  bool SaveRtf = true, SavePdf = false, SaveXls = false;
  bool AskOverwrite = true;
  bool AddCategFol = false, AddAdrTarPar = false, AddAdrExtrav = false, AddAdrIntrav = false;
  // Pending window messages processed: between files and every 100 rows
  // (the Stop command clears ProcessRunning meanwhile).
  std::function<void()> ProcessMessages;
};

struct TOpisMultResult {
  int MsgNo = 0;        // the numbered message that ended the run; 0 none
  QString Message;      // its text (also said through the message sink)
  bool Stopped = false;  // Stop, or Cancel at the overwrite question
  QString Dir, FileRtf, FilePdf, FileXls;  // the names of the run (set once the files were read)
  QString JoinedSect;    // "1_S2_S3" or "1..S9" as used in the names
  QString TextSect;      // "1, 2 şi 3" for the document
  int Saved = 0;         // documents written
  int Holders = 0;       // index lines
};

// The sector numbers in natural order joined for a name: "1_S2_S3"; short:
// the first and the last, "1..S9".
QString JoinSectorsForName(const QStringList& sortedSect, bool shortForm);

// The index folder (with a trailing "/") and the RTF file of the sectors
// under outDir, by the sector options' folder template, shortened as above
// when the RTF path would pass 260 characters.
void OpisMultNames(const TFileDocCad& work, const QString& outDir, int32_t sirsup, int32_t siruta,
                   const QString& uatCaps, const QStringList& sortedSect, const QDate& workDate, QString& dir,
                   QString& fileRtf, QString& joined);

// The run. work: the editor's work file (its options, signature and message
// settings; its rows are not used). False when a message ended it, it was
// stopped, or a document failed; result says which.
bool SaveOpisMultSC(TDocCadOut& out, TFileDocCad& work, const TOpisMultArgs& args, TOpisMultResult& result);

}  // namespace plovit::cadastre
