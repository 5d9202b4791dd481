#include "SCDdapt.h"

#include <QFileInfo>

#include "DdaptDB.h"
#include "FisUtil.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {

QString SCMdbPath(const QString& sectorFile, const QString& edited) {
  const QString dir = sectorFile.isEmpty() ? QString() : DirWithSlash(QFileInfo(sectorFile).absolutePath());
  return PrependIfNoDrive(dir, edited.trimmed());
}

namespace {

TCMIdentOpts IdentOpts(TSCDdaptVariant variant, const TSCDdaptOpts& o) {
  TCMIdentOpts c;
  c.forImport = variant == TSCDdaptVariant::Import;
  c.lockDesc = o.lockDesc;
  c.procIntvSup = o.procIntvSup;
  c.sortOwners = o.sortOwners;
  c.stopChgSup = o.stopChgSup;
  c.showNotFound = o.warnNoParcels;
  c.notFound = o.notFound;
  c.rowLabel = QString::fromUtf8(kSCDdaptRowLabel);
  c.dbLabel = QString::fromUtf8(kSCDdaptDbLabel);
  c.titlesOf = QStringLiteral(" ale sectorului cadastral");
  c.countRows = true;
  c.singleProperty = true;
  return c;
}

}  // namespace

TRowParcelsDB FindRowParcelsInDB(const TWorkRowStore& rows, int row, TCMParcSource& src, TSCDdaptVariant variant,
                                 const TSCDdaptOpts& opts, const TCMParcChooser& choose, TCMReport* report) {
  TCMIdentOpts o = IdentOpts(variant, opts);
  int hits = 0;
  o.identified = &hits;
  TCMIdentResult id = RowParcelIdentification(rows, row, src, o, choose, report);
  TRowParcelsDB r;
  r.NrCad = id.nrCad;
  r.SubParcels = id.subList;
  r.FoundParcels = id.accepted;
  r.FoundTitles = id.titles;
  r.Intervals = id.intervals;
  r.HasLegalArea = id.hasSupActe;
  r.HasDescAreas = variant == TSCDdaptVariant::Import && id.hasSubArea;
  r.LegalAreaChangeable = id.allTakeArea;
  r.AnyKept = id.anyAccepted;
  r.AnyHits = hits > 0;
  r.Aborted = id.stop;
  r.Skipped = id.skipped;
  r.Failed = id.failed;
  r.Why = id.why;
  return r;
}

TCMImportIn SCDdaptImportIn(bool specificDeedTypes) {
  TCMImportIn in;
  in.rowLabel = QString::fromUtf8(kSCDdaptRowLabel);
  in.dbLabel = QString::fromUtf8(kSCDdaptDbLabel);
  in.countRows = true;
  in.deedType = specificDeedTypes ? 469 : 0;
  in.withRegistrations = true;
  in.removedDeedsInFull = true;
  in.singleProperty = true;
  return in;
}

TCMImportRun ImportFromDdaptSC(TWorkRowStore& rows, int top, int bottom, TCMParcSource& src, const TCMImportIn& in,
                               const TCMParcChooser& choose, const QString& dbPath) {
  return ImportFromDdaptCM(rows, top, bottom, src, in, choose, dbPath);
}

TCMDdaptCompareRun CompareWithDdaptSC(const TWorkRowStore& rows, TCMParcSource& src, const TSCDdaptOpts& opts,
                                      const TCMParcChooser& choose, const QString& dbPath,
                                      const std::function<bool()>& poll) {
  return CompareWithDdaptCM(rows, src, IdentOpts(TSCDdaptVariant::Comparison, opts), choose, dbPath, poll);
}

}  // namespace plovit::cadastre::editing
