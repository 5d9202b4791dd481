// The report of the scanned documents attached to the properties of all
// sectors of a UAT work: every distinct file named by a property's
// description, its persons, its deeds (and the deed list's land-book extract
// and whole-deeds file) or its contestations, whether it exists, and the
// properties that name it. Relative names are looked for in the sector
// file's deeds folder and then in its own folder. Sector files that are
// missing or cannot be read are skipped without a message.
#pragma once

#include "EditingNames.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "InfoListsVUD.h"

namespace plovit::cadastre::editing {

// One row of the UAT table: its sector file (full name) and its row.
struct TUATReportSector {
  QString File;
  int Row = 0;
};

struct TUATAttachFile {
  QString Name;  // full name
  bool Exists = false;
  TInfoFileAtachList Records;  // sorted
};

struct TUATAttachReport {
  std::vector<TUATAttachFile> Files;  // in natural order of their names
  int Existing = 0;
  int FirstMissing = -1;  // index into Files
  bool Stopped = false;
};

// Progress: start(count) and step(); stop: asked between properties and
// between files (true stops; the report then holds what was gathered).
struct TUATReportHooks {
  std::function<void(int)> Start;
  std::function<void()> Step;
  std::function<bool()> Stop;
  std::function<void(int row)> RowScanned;
};

TUATAttachReport BuildAttachReport(const std::vector<TUATReportSector>& sectors, const TUATReportHooks& hooks = {});

// The kind name of a property column that holds an attachment (10, 11, 12,
// 14); empty for another column.
QString AttachKindName(int column);

// The report as the message window shows it, line by line: the title, each
// file (a missing one bold with " (inexistent)") with its properties under
// it, and the final indicators with the elapsed time text.
struct TUATReportLine {
  QString Text;
  bool Bold = false;
  int File = -1, Record = -1;  // the file's and the property's place, -1 none
};
std::vector<TUATReportLine> AttachReportLines(const TUATAttachReport& report, const QString& uatName,
                                              const QString& elapsed);

}  // namespace plovit::cadastre::editing
