#include "GenCMRowMenu.h"

#include <QDir>
#include <QFileInfo>

#include "CodesVUD.h"
#include "DeedList.h"
#include "FileDocCad.h"
#include "FisUtil.h"
#include "GenCMAttach.h"
#include "Imobil.h"
#include "Imobile.h"
#include "Parcela.h"
#include "MsgVUD.h"
#include "StrList.h"
#include "TextNormVUD.h"
#include "WorkPathsVUD.h"
#include "WorkRecord.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {

namespace {

constexpr QChar kRowCsv = u',';

bool RowInRange(const TWorkRowStore& rows, int row) { return row >= rows.FixedRows() && row < rows.RowCount(); }

bool RowIsEmpty(const TWorkRowStore& rows, int row) {
  for (int c = 1; c < rows.ColCount(); ++c)
    if (!rows.Cell(c, row).trimmed().isEmpty()) return false;
  return true;
}

// The scan of a deed made a full name; empty when it is not an existing file.
QString ExistingScan(const QString& ref, const TCMScanFolders& f) {
  if (ref.trimmed().isEmpty()) return {};
  const QString full = CMResolveAttached(ref.trimmed(), f.First, f.Second);
  return QFileInfo(full).isFile() ? full : QString();
}

QString FindTitlePdf(const QString& number, const TCMScanFolders& f, QString* error) {
  QString mask, folder;
  const QString found = FindPdfByIdInFolders(f.First, f.Second, number, mask, folder);
  if (found.isEmpty() && error) *error = GetMsgVUD(kCMMsgNoTitleDoc, mask, folder);
  return found;
}

}  // namespace

QStringList CMRowTitleNumbers(const TWorkRowStore& rows, int row) {
  if (!RowInRange(rows, row)) return {};
  TStringList list;
  SplitListToStrings(rows.Cell(wcNrTitlu, row).trimmed(), &list, true);
  QStringList r;
  for (int i = 0; i < list.Count(); ++i) {
    const QString t = list.Strings(i).trimmed();
    if (!t.isEmpty() && !r.contains(t)) r << t;
  }
  return r;
}

TCMTitleDocs CMRowTitleDocs(const TWorkRowStore& rows, int row, const TCMScanFolders& folders) {
  TCMTitleDocs r;
  QStringList left = CMRowTitleNumbers(rows, row);
  if (left.isEmpty()) return r;
  const TWorkRecord& rec = rows.Record(row);
  const TDeedList& deeds = rec.Deeds;
  if (!rows.Cell(wcActe, row).trimmed().isEmpty() && !rec.Unread[TWorkRecord::rpDeeds]) {
    for (int i = 0; i < deeds.Count() && !left.isEmpty(); ++i) {
      const TDeed d = deeds.GetDeed(i);
      const int at = left.indexOf(d.Number.trimmed());
      if (at < 0) continue;
      const QString scan = ExistingScan(d.ScanFile, folders);
      if (scan.isEmpty()) continue;
      r.Files << scan;
      left.removeAt(at);
    }
  }
  for (const QString& n : left) {
    QString error;
    const QString pdf = FindTitlePdf(n, folders, &error);
    if (pdf.isEmpty())
      r.Errors << error;
    else
      r.Files << pdf;
  }
  return r;
}

QString GetRowTitleFile(const TWorkRowStore& rows, int row, const TCMScanFolders& folders, QString* error) {
  if (error) error->clear();
  const QStringList numbers = CMRowTitleNumbers(rows, row);
  if (numbers.isEmpty()) return {};
  const TWorkRecord& rec = rows.Record(row);
  const TDeedList& deeds = rec.Deeds;
  if (!rows.Cell(wcActe, row).trimmed().isEmpty() && !rec.Unread[TWorkRecord::rpDeeds]) {
    for (int i = 0; i < deeds.Count(); ++i) {
      const TDeed d = deeds.GetDeed(i);
      if (!numbers.contains(d.Number.trimmed())) continue;
      const QString scan = ExistingScan(d.ScanFile, folders);
      if (!scan.isEmpty()) return scan;
    }
  }
  for (const QString& n : numbers) {
    const QString pdf = FindTitlePdf(n, folders, error);
    if (!pdf.isEmpty()) {
      if (error) error->clear();
      return pdf;
    }
  }
  return {};
}

TCMRowMenuState RowMenuStateCM(const TWorkRowStore& rows, int row) {
  TCMRowMenuState s;
  if (!RowInRange(rows, row)) return s;
  const bool f = !RowIsEmpty(rows, row) && !rows.Cell(wcImobil, row).trimmed().isEmpty();
  s.OpenDir = s.OpenDwg = s.DrawImobToDwg = s.DrawPIT = s.PrevDocFin = f;
  s.PrevTitlu = !rows.Cell(wcNrTitlu, row).trimmed().isEmpty();
  s.SaveImobDocs = f || !rows.Cell(wcPersoane, row).trimmed().isEmpty() ||
                   !rows.Cell(wcActe, row).trimmed().isEmpty() || !rows.Cell(wcInscrieri, row).trimmed().isEmpty();
  const TWorkRecord& rec = rows.Record(row);
  const TImobile& im = rec.Imobile;
  if (!rec.ImobileRead || im.Count() == 0) return s;
  const uint8_t op = uint8_t(im.FOperType);
  s.DrawPADLotNr = f && im.FOperType == 5 && im.GetCountNou() > 0;
  s.DrawToGE = true;
  s.DrawPAD = s.PrevPAD = f && im.FOperType >= 0 && IsOperTypeImob(op);
  s.DrawPlnsRel = s.PrevPlnsRel = f && im.FOperType >= 0 && IsOperTypeOnUI(op);
  s.DrawParcAndTitl = im.HasParcele() && im.HasPoints();
  return s;
}

TCMCreateDirs CreateRowFoldersCM(const TWorkRowStore& rows, const TCMPlanIn& in) {
  TCMCreateDirs r;
  const std::vector<TCMPlanRow> plan = MakeBatchPlanCM(rows, rows.FixedRows(), rows.RowCount() - 1, in);
  QStringList seen;
  for (const TCMPlanRow& p : plan) {
    if (!p.OwnFolder || seen.contains(p.Folder)) continue;
    seen << p.Folder;
    if (QFileInfo(p.Folder).isDir()) {
      ++r.Existing;
    } else if (QDir().mkpath(p.Folder)) {
      ++r.Created;
    } else {
      r.Failed << p.Folder;
    }
  }
  return r;
}

uint8_t CMInfoSuplStart(const TWorkRecord& rec, TParcela& parc) {
  if (!rec.ImobileRead) return 255;
  const TImobile& im = *rec.Imobile;
  const uint8_t operType = im.FOperType < 0 ? uint8_t(255) : uint8_t(im.FOperType);
  if (IsOperTypeOneImob(operType) && im.Count() > 0 && im.GetImobil(0) && im.GetImobil(0)->HasTeren())
    parc.CopyFrom(im.GetImobil(0)->GetParcelaTeren());
  return operType;
}

}  // namespace plovit::cadastre::editing
