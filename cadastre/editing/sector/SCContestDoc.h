// The rectification request of one contestation: the eleven attributes
// filled from the contestation, its contestant and the property into the
// model of the contest options (RTF, HTML or text, each value escaped the
// model's own way), saved through the safe save as "<model> - nr <N>" in the
// requests' sub-folder of the sector's folder, optionally turned into a PDF
// (the RTF removed after a good one, kept and the reason told after a
// failed one), then shown and opened. No widgets.
#pragma once

#include "EditingNames.h"

#include <QString>
#include <functional>

#include "AttribTable.h"
#include "Contested.h"
#include "Person.h"

namespace plovit::cadastre {
struct TOptContest;
}

namespace plovit::cadastre::editing {

// n full stops separated by single blanks.
QString SCDots(int n);

struct TSCRectifData {
  QString NrSect, IdTeren;
  int32_t Siruta = 0;
  TContested Contest;
  TPerson Contestant;   // a cleared person when there is none
  QString Marker;       // the documentation options' bullet (ChMarc)
};
// The eleven attributes in their order, missing values dotted.
TContestAtribs SCRectifAtribs(const TSCRectifData& d);

// Where the request goes: the sector file's folder, else the folder of the
// file named on the command line, else documents; the sub-folder sub of it,
// made when missing (the base itself when it cannot be made or sub is empty).
QString SCRectifFolder(const QString& sectorFile, const QString& cmdLineFile, const QString& documents,
                       const QString& sub);
// folder/<model's base name> - nr <number>.<model's extension>
QString SCRectifFileName(const QString& folder, const QString& model, int32_t number);

struct TSCRectifRun {
  QString SectorFile, CmdLineFile, ProgramDir, DocumentsDir;
  bool OpenDirSaved = true;
  // The RTF-to-PDF conversion (true: a good PDF; false: why in *why);
  // empty: the office converter.
  std::function<bool(const QString& rtf, const QString& pdf, QString* why)> ToPdf;
  // The finished document shown in its folder (when asked) and opened;
  // empty: the desktop's programs.
  std::function<void(const QString& file, bool showFolder)> Open;
};
// The request made; the document written (empty: none, the reason told).
QString GenCerRectifSC(const TSCRectifData& d, const TOptContest& opt, const TSCRectifRun& run);

}  // namespace plovit::cadastre::editing
