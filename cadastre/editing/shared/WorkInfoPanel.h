// What the work information panels of the sector and the UAT editors hold
// alike: the authorised person, the work number, the numbers whose doubles
// are let through, the holes box and the documents' folder, moved from a
// work record into a panel and back (with the unit's code, the coordinate
// decimals and the extract's file on the way back), and the work file a
// record names. The rest of each record is the editor's own.
#pragma once

#include "EditingNames.h"

#include <QFileInfo>
#include <QString>
#include <cstdint>

namespace plovit::cadastre::editing {

template <class Info, class Panel>
void WorkInfoToPanel(const Info& info, Panel& p) {
  p.PersAut = info.PersAut;
  p.NrLucr = info.LucrNr;
  p.OmitDblNrIE = info.OmitDblNrIE;
  p.OmitDblNrCad = info.OmitDblNrCad;
  p.OmitDblNrCF = info.OmitDblNrCF;
  p.AcceptGoluri = info.AcceptGoluri;
  p.CaleDocs = info.CaleDocs;
}

// fixNrZecCoo: the coordinate decimals when coordinates are rounded, else -1.
template <class Panel, class Info>
void PanelToWorkInfo(const Panel& p, int32_t siruta, int fixNrZecCoo, Info& info) {
  info.PersAut = p.PersAut;
  info.LucrNr = p.NrLucr;
  info.Siruta = siruta;
  info.OmitDblNrIE = p.OmitDblNrIE;
  info.OmitDblNrCad = p.OmitDblNrCad;
  info.OmitDblNrCF = p.OmitDblNrCF;
  info.AcceptGoluri = p.AcceptGoluri;
  info.FixNrZecCoo = fixNrZecCoo;
  info.CaleDocs = p.CaleDocs;
  info.MdbFile = p.MdbFile;
}

// The record's work file for the panel: kept only when it exists.
inline QString WorkFileFromRecord(const QString& xmlFile) {
  return !xmlFile.isEmpty() && QFileInfo(xmlFile).isFile() ? xmlFile : QString();
}
// The work file for the record: the open file when it exists, else the one
// the data came from.
inline QString WorkFileForRecord(const QString& openFile, const QString& fromRecord) {
  return !openFile.isEmpty() && QFileInfo(openFile).isFile() ? openFile : fromRecord;
}

}  // namespace plovit::cadastre::editing
