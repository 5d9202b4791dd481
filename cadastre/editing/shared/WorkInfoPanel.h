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

// The fields both directions carry, each as (the record's, the panel's):
// named once, so that the two copies keep the same fields.
template <class Info, class Panel, class Copy>
void ForEachWorkInfoField(Info& info, Panel& p, Copy copy) {
  copy(info.PersAut, p.PersAut);
  copy(info.LucrNr, p.NrLucr);
  copy(info.OmitDblNrIE, p.OmitDblNrIE);
  copy(info.OmitDblNrCad, p.OmitDblNrCad);
  copy(info.OmitDblNrCF, p.OmitDblNrCF);
  copy(info.AcceptGoluri, p.AcceptGoluri);
  copy(info.CaleDocs, p.CaleDocs);
}

template <class Info, class Panel>
void WorkInfoToPanel(const Info& info, Panel& p) {
  ForEachWorkInfoField(info, p, [](const auto& fromInfo, auto& toPanel) { toPanel = fromInfo; });
}

// fixNrZecCoo: the coordinate decimals when coordinates are rounded, else -1.
template <class Panel, class Info>
void PanelToWorkInfo(const Panel& p, int32_t siruta, int fixNrZecCoo, Info& info) {
  ForEachWorkInfoField(info, p, [](auto& toInfo, const auto& fromPanel) { toInfo = fromPanel; });
  info.Siruta = siruta;
  info.FixNrZecCoo = fixNrZecCoo;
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
