#include "GenCMBatch.h"

#include "AncpiXml.h"
#include "FileDocCad.h"
#include "Parcela.h"
#include "PersAutVUD.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::gui {

namespace {

constexpr QChar kBatchCsv = u',';
constexpr int kBatchColInfoSupl = 13;

bool BatchOmittedScanErr(int errNo, const TLstOmitErr& omit) {
  if ((errNo == 125 || errNo == 126) && omit[oetNoScanFile]) return true;
  if ((errNo == 127 || errNo == 128) && omit[oetDblScanFile]) return true;
  return false;
}

bool BatchFail(TCMRowFault* fault, int msg, int col, const QString& t1 = {}, const QString& t2 = {},
          const QString& t3 = {}) {
  if (fault) *fault = TCMRowFault{msg, col, t1, t2, t3};
  return false;
}

}  // namespace

void LoadRowWorkInfoCM(const TWorkRowStore& rows, int row, double dataLucr, TInfoSuplLucr& info) {
  info.Clear();
  const QString text = rows.Cell(kBatchColInfoSupl, row);
  if (!text.isEmpty()) info.LoadFromCsvString(text, kBatchCsv, true);
  info.NrLucr = rows.Cell(wcIdTeren, row);
  info.DataLucr = dataLucr;
}

bool LoadRowDataCM(const TWorkRowStore& rows, int row, bool check, bool checkScan, const TLstOmitErr& omit,
                   double dataLucr, TCMRowData& d, TCMRowFault* fault) {
  if (fault) *fault = {};
  QString why;
  if (!d.Imobile.LoadFromCsvString(rows.Cell(wcImobil, row), kBatchCsv, &why))
    return BatchFail(fault, 77, wcImobil, rows.Cell(wcIdTeren, row), why);
  if (!d.Persons.LoadFromCsvString(rows.Cell(wcPersoane, row), kBatchCsv)) return BatchFail(fault, 77, wcPersoane, rows.Cell(wcIdTeren, row));
  d.Deeds.LoadFromCsvString(rows.Cell(wcActe, row), kBatchCsv);
  LoadRowWorkInfoCM(rows, row, dataLucr, d.InfoSupl);
  if (!check) return true;
  const TParcela* outline = rows.Outline(row);
  {
    TImobileErr e;
    if (!d.Imobile.IsValidCoordParcele(e)) return BatchFail(fault, e.ErrNo, wcImobil, e.StrErr1, e.StrErr2, e.StrErr3);
  }
  {
    TImobileErr e;
    if (!d.Imobile.IsValidAll(e))
      return BatchFail(fault, e.ErrNo, wcImobil, rows.Cell(wcIdTeren, row), e.StrErr1, e.StrErr2);
  }
  if (outline && outline->CountPoint() > 0 && d.Imobile.Count() > 0) {
    const TImobil* first = d.Imobile.GetImobil(0);
    const TParcela* land = first ? first->GetParcelaTeren() : nullptr;
    if (!land || !land->IsSamePoints(outline->LstPoint()))
      return BatchFail(fault, kCMMsgOutlineDiffers, wcImobil, rows.Cell(wcIdTeren, row));
  }
  {
    int i1 = -1, i2 = -1;
    int32_t errNo = 0, chk = 0;
    QString s1, s2;
    if (!d.Persons.IsValidAll(checkScan, i1, i2, errNo, chk, s1, s2) && !BatchOmittedScanErr(errNo, omit))
      return BatchFail(fault, errNo, wcPersoane, s1, s2);
  }
  {
    int i1 = -1, i2 = -1, errCol = -1;
    int32_t errNo = 0, chk = 0;
    QString s1, s2;
    if (!d.Deeds.IsValidAll(uint8_t(d.Imobile.FOperType), checkScan, i1, i2, errCol, errNo, chk, s1, s2) &&
        !BatchOmittedScanErr(errNo, omit))
      return BatchFail(fault, errNo, wcActe, s1, s2);
  }
  return true;
}

TCMCPxmlSave SaveRowsToCPxmlCM(const TWorkRowStore& rows, int top, int bottom, const TPersAut& aut,
                               double dataLucr, const QString& infoSuplPP, const QString& fileName,
                               const std::function<bool(int)>& poll) {
  TCMCPxmlSave r;
  TImobile all;
  TPersonList persons;
  TDeedList deeds;
  TInfoSuplLucr info;
  int count = 0;
  bool first = true;
  top = std::max(top, 1);
  bottom = std::min(bottom, rows.RowCount() - 1);
  for (int row = top; row <= bottom; ++row) {
    if (poll && !poll(row)) {
      r.Stopped = true;
      r.Why = QStringLiteral("Operaţia a fost oprită; fişierul nu a fost scris.");
      return r;
    }
    TImobile im;
    TPersonList pl;
    TDeedList dl;
    if (!im.LoadFromCsvString(rows.Cell(wcImobil, row), kBatchCsv)) continue;
    pl.LoadFromCsvString(rows.Cell(wcPersoane, row), kBatchCsv);
    dl.LoadFromCsvString(rows.Cell(wcActe, row), kBatchCsv);
    if (first) {
      all.FOperType = im.FOperType;
      LoadRowWorkInfoCM(rows, row, dataLucr, info);
      first = false;
    }
    all.Add(&im);
    persons.Add(&pl, true);
    deeds.Add(&dl, true);
    count += im.Count();
    ++r.Rows;
  }
  if (!infoSuplPP.isEmpty()) info.LoadFromCsvString(infoSuplPP, kBatchCsv, true);
  TAncpiXmlFile xml;
  if (!xml.SetAllData(fileName, aut, &persons, &deeds, nullptr, nullptr, &all, &info)) {
    r.Why = xml.BuildError();
    return r;
  }
  QString why;
  TFileHandle lock;
  if (!xml.SaveToFile(fileName, false, lock, &why)) {
    r.Why = why;
    return r;
  }
  r.Written = true;
  r.Imobile = count;
  return r;
}

}  // namespace plovit::cadastre::gui
