#include "GenCMCompare.h"

#include <QElapsedTimer>

#include "DeedList.h"
#include "FileDocCad.h"
#include "Imobile.h"
#include "InfoDosar.h"
#include "InfoSuplLucr.h"
#include "PersonList.h"
#include "WorkRecord.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {

namespace {

constexpr int kCmpColInfoSupl = 13;
constexpr int kCmpColObsLucru = 15;
const QString kCmpIndent = QStringLiteral("     ");

// The records of one row, each with whether its text reads.
struct TCmpRecords {
  // The property list, read into the record's list.
  TWorkRecord List;
  TPersonList Persons;
  TDeedList Deeds;
  TInfoSuplLucr InfoSupl;
  TInfoDosar Dosar;
  bool okImob = false, okPers = false, okDeeds = false, okSupl = false, okDosar = false;
  QString Obs, NrLucr;

  // From another table's cells, each read by its part's own reader as a
  // row's record reads it.
  void Load(const QString& desc, const QString& pers, const QString& acte, const QString& supl,
            const QString& dosar, const QString& obs, const QString& nr) {
    List.ReadPropertyList(desc);
    okImob = List.ImobileRead && List.Imobile->Count() > 0;
    TWorkRecord rec;
    rec.ReadPart(TWorkRecord::rpPersons, pers);
    okPers = !pers.isEmpty() && !rec.Unread[TWorkRecord::rpPersons];
    Persons = *rec.Persons;
    rec.ReadPart(TWorkRecord::rpDeeds, acte);
    okDeeds = !acte.isEmpty() && !rec.Unread[TWorkRecord::rpDeeds];
    Deeds = *rec.Deeds;
    rec.Read(TWorkRecord::rdInfoSupl, supl);
    okSupl = rec.InfoSuplRead;
    InfoSupl = *rec.InfoSupl;
    rec.Read(TWorkRecord::rdDosar, dosar);
    okDosar = rec.DosarRead;
    Dosar = *rec.Dosar;
    Obs = obs;
    NrLucr = nr;
  }
  // The same from a row of the work (its record's readings).
  void Load(const TWorkRowStore& rows, int row) {
    okImob = rows.ReadPropertyList(row, *List.Imobile) && List.Imobile->Count() > 0;
    const TWorkRecord& rec = rows.Record(row);
    okPers = !rows.Cell(wcPersoane, row).isEmpty() && !rec.Unread[TWorkRecord::rpPersons];
    Persons = rec.Persons;
    okDeeds = !rows.Cell(wcActe, row).isEmpty() && !rec.Unread[TWorkRecord::rpDeeds];
    Deeds = rec.Deeds;
    okSupl = rec.InfoSuplRead;
    InfoSupl = rec.InfoSupl;
    okDosar = rec.DosarRead;
    Dosar = rec.Dosar;
    Obs = rows.Cell(kCmpColObsLucru, row);
    NrLucr = rows.Cell(wcIdTeren, row);
  }
  const TImobile& Imobile() const { return *List.Imobile; }
  QString NrIE() const { return okImob && Imobile().GetImobil(0) ? Imobile().GetImobil(0)->FNrIE : QString(); }
};

QString FirstNrIE(const QString& desc) {
  TWorkRecord rec;
  rec.ReadPropertyList(desc);
  const TImobile& im = *rec.Imobile;
  if (!rec.ImobileRead || im.Count() == 0 || !im.GetImobil(0)) return QString();
  return im.GetImobil(0)->FNrIE;
}

}  // namespace

void TCMOtherTable::ComputeNrIE() {
  NrIE.clear();
  for (int p = 0; p < RowCount; ++p) NrIE << FirstNrIE(DescImob.value(p));
}

bool LoadOtherTableCM(const QString& fileName, TCMOtherTable& o, int& msgNo, QString& why) {
  o = TCMOtherTable();
  TFileDocCad doc(false);
  int32_t count = 0;
  const TReadResult r = doc.LoadColsFromCMxmlFile(fileName, o.NrLucr, o.DescImob, o.TitlPers, o.Acte, o.InfoSupl,
                                                  o.InfoDosar, o.ObsLucru, count);
  msgNo = r.msgNo;
  why = r.reason;
  if (!r) return false;
  o.RowCount = count;
  o.ComputeNrIE();
  return true;
}

QString TCMCompareRun::UnidentifiedLine() const {
  return QStringLiteral("Număr imobile neidentificate în fişier: %1").arg(Unidentified);
}
QString TCMCompareRun::IdentifiedLine() const {
  return QStringLiteral("Număr imobile identificate în fişier: %1").arg(Identified);
}

void AddCompareRowMsg(TCMReport& r, TCMCompareMode mode, const QString& nrIE, const QString& nrLucr, int row,
                      int otherRow, int parent) {
  TCMReportLine l;
  l.text = mode == cmpByNrIE ? QStringLiteral("Imobilul cu număr IE: ") + nrIE
                             : QStringLiteral("Imobilul cu număr lucrare: ") + nrLucr;
  l.child = parent >= 0;
  l.parent = parent;
  l.row = row;  // the whole row (no column)
  l.otherRow = otherRow > 0 ? otherRow : 0;
  r.append(l);
}

TCMCompareRun CompareWithOtherCM(const TWorkRowStore& rows, const TCMOtherTable& o, TCMCompareMode mode,
                                 const QString& fileName, const std::function<bool(int row)>& poll) {
  TCMCompareRun run;
  if (o.RowCount <= 0) return run;
  QElapsedTimer clock;
  clock.start();
  TCMReport& r = run.Report;
  CMReportAdd(r, QStringLiteral("DIFERENŢE IDENTIFICATE LA COMPARAREA CU IMOBILELE DIN FIŞIERUL:"), false, true);
  CMReportAdd(r, kCmpIndent + fileName);
  CMReportAdd(r, QString());
  const int g = int(r.size());
  CMReportAdd(r, QStringLiteral("IMOBILE IDENTIFICATE ÎN FIŞIER:"), false, true);
  const int n = int(r.size());
  CMReportAdd(r, QStringLiteral("IMOBILE NEIDENTIFICATE ÎN FIŞIER:"), false, true);
  // Lines under G and under N are kept apart and joined at the end, so that
  // each top line holds its own rows.
  TCMReport underG, underN;
  auto detail = [&](TCMReport& to, const QString& text, int col, int row, int otherRow) {
    TCMReportLine l;
    l.text = text;
    l.child = true;
    l.col = col;
    l.row = row;
    l.otherRow = otherRow;
    l.parent = -2;  // under the head line just added
    to.append(l);
  };
  for (int row = rows.FixedRows(); row < rows.RowCount(); ++row) {
    if (poll && !poll(row)) {
      run.Stopped = true;
      break;
    }
    TCmpRecords here;
    here.Load(rows, row);
    QString key;
    if (mode == cmpByNrIE) {
      if (!here.okImob || !here.Imobile().GetImobil(0)) continue;
      key = here.Imobile().GetImobil(0)->FNrIE;
    } else {
      key = here.NrLucr;
    }
    if (key.isEmpty()) continue;
    const QStringList& keys = mode == cmpByNrIE ? o.NrIE : o.NrLucr;
    bool matched = false;
    for (int p = 0; p < o.RowCount; ++p) {
      if (keys.value(p) != key) continue;
      matched = true;
      ++run.Identified;
      TCmpRecords there;
      there.Load(o.DescImob.value(p), o.TitlPers.value(p), o.Acte.value(p), o.InfoSupl.value(p),
                 o.InfoDosar.value(p), o.ObsLucru.value(p), o.NrLucr.value(p));
      QList<QPair<QString, int>> lines;
      if (here.NrLucr != there.NrLucr) lines.append({QStringLiteral("- numerele de lucrare sunt diferite"), wcIdTeren});
      if (here.Imobile().FOperType != there.Imobile().FOperType)
        lines.append({QStringLiteral("- tipurile de operaţiuni cadastrale sunt diferite"), wcImobil});
      if (here.okImob != there.okImob)
        lines.append({QStringLiteral("- imobil nedefinit într-unul din tabele"), wcImobil});
      else if (!here.Imobile().IsEqualWith(&there.Imobile()))
        lines.append({QStringLiteral("- imobile cu următoarele diferenţe pentru: ") +
                          here.Imobile().GetElemDifWith(&there.Imobile()),
                      wcImobil});
      if (here.okPers != there.okPers)
        lines.append({QStringLiteral("- persoane nedefinite într-unul din tabele"), wcPersoane});
      else if (!here.Persons.IsEqualWith(there.Persons))
        lines.append({QStringLiteral("- persoane cu următoarele diferenţe pentru: ") +
                          here.Persons.GetElemDifWith(there.Persons),
                      wcPersoane});
      if (here.okDeeds != there.okDeeds)
        lines.append({QStringLiteral("- acte nedefinite într-unul din tabele"), wcActe});
      else if (!here.Deeds.IsEqualWith(there.Deeds))
        lines.append(
            {QStringLiteral("- acte cu următoarele diferenţe pentru: ") + here.Deeds.GetElemDifWith(there.Deeds), wcActe});
      if (here.okSupl != there.okSupl)
        lines.append({QStringLiteral("- informaţii suplimentare nedefinite într-unul din tabele"), kCmpColInfoSupl});
      else if (!here.InfoSupl.IsEqualWith(there.InfoSupl))
        lines.append({QStringLiteral("- informaţii suplimentare cu următoarele diferenţe pentru: ") +
                          here.InfoSupl.GetElemDifWith(there.InfoSupl, true),
                      kCmpColInfoSupl});
      if (here.okDosar != there.okDosar)
        lines.append({QStringLiteral("- informaţii dosar nedefinite într-unul din tabele"), 14});
      else if (!here.Dosar.IsEqualWith(there.Dosar))
        lines.append({QStringLiteral("- informaţii dosar cu următoarele diferenţe pentru: ") +
                          here.Dosar.GetElemDifWith(there.Dosar),
                      14});
      if (here.Obs != there.Obs) lines.append({QStringLiteral("- observaţiile de lucru sunt diferite"), kCmpColObsLucru});
      if (lines.isEmpty()) continue;
      run.AnyDiff = true;
      AddCompareRowMsg(underG, mode, here.NrIE(), here.NrLucr, row, p + 1, g);
      for (const auto& [text, col] : lines) detail(underG, text, col, row, p + 1);
    }
    if (!matched) {
      ++run.Unidentified;
      AddCompareRowMsg(underN, mode, here.NrIE(), here.NrLucr, row, 0, n);
      detail(underN, QStringLiteral("- neidentificat în fişierul selectat"), -1, row, 0);
    }
  }
  // The rows under G come right after G, those under N after N; the head
  // lines keep pointing at their top line, the details at their head line.
  TCMReport out = r.mid(0, g);
  auto place = [&](const TCMReportLine& top, const TCMReport& under) {
    const int topIndex = int(out.size());
    out.append(top);
    int lastHead = topIndex;
    for (TCMReportLine l : under) {
      if (l.parent == -2) {
        l.parent = lastHead;
      } else {
        l.parent = topIndex;
        lastHead = int(out.size());
      }
      out.append(l);
    }
  };
  TCMReportLine topG = r[g], topN = r[n];
  topG.text += QStringLiteral(" [%1]").arg(run.Identified);
  topN.text += QStringLiteral(" [%1]").arg(run.Unidentified);
  place(topG, underG);
  place(topN, underN);
  r = out;
  QStringList counts{run.UnidentifiedLine(), run.IdentifiedLine()};
  if (run.Identified > 0 && !run.AnyDiff)
    counts << QStringLiteral("cele %1 imobile identificate sunt identice").arg(run.Identified);
  CMReportTotals(r, counts, clock.elapsed(), run.Stopped);
  return run;
}

}  // namespace plovit::cadastre::editing
