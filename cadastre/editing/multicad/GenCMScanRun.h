// The scanned deeds of a folder attached to the rows of the multiple-cadastre
// table by their file names: each person's identity card by its CNP/CUI,
// each deed by its number (a property-title scan only to a property title),
// the land-book extract ("CF") by the land-book or cadastral number, the file
// of all deeds ("ACTE") by the electronic identifier, else by the street
// type, street name and postal number of a built-up-area address held as
// words of the name, and the work documents
// ("CHIT", "FISC", "ADIT") by the work number. A row that already holds
// another file asks (questions 361-368/384 with the apply-to-all box); the
// same file counts as recognised. One undo step; the report lists what was
// attached, bound to the cells, and the files no row took.
#pragma once

#include "EditingNames.h"

#include <QString>
#include <QStringList>
#include <functional>

#include "FilterVUD.h"
#include "GenCMFromFiles.h"

namespace plovit::cadastre {
class TWorkRowStore;
}

namespace plovit::cadastre::editing {

struct TCMScanRunIn {
  QString caleActe;  // the scanned-deeds folder (absolute, ends with "/"); references are kept relative to it
  QString caleLucr;  // the works folder, the second base
  // The caption of the folder's label in the options panel (without its
  // "&"), named before the folder at the head of the report.
  QString caleActeCaption = QStringLiteral("Calea actelor scanate");
  TFilterAttDeed filter;
  std::function<bool()> poll;  // false: Stop
  std::function<void(int col, int row)> goCell;  // selects the cell a question is about (when given)
  std::function<qint64()> elapsedMs;
};

struct TCMScanRun {
  int Recognised = 0;
  int Attached = 0;
  bool Missing = false;    // a listed file does not exist (error 2751)
  bool Cancelled = false;  // Cancel at a question
  bool Stopped = false;
  QStringList Unused;      // files no row took
  TCMReport Report;
};

// Nothing for a list without scan files; message 30 for a table without works.
TCMScanRun AttachScanFilesToRows(TWorkRowStore& rows, const QStringList& files, const TCMScanRunIn& in);

}  // namespace plovit::cadastre::editing
