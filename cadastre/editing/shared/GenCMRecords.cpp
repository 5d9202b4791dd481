#include "GenCMRecords.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "DescImobRows.h"
#include "FctConv.h"
#include "FctStr.h"
#include "FileDocCad.h"
#include "GenCMRows.h"
#include "Imobil.h"
#include "Imobile.h"
#include "ModelSettings.h"
#include "MsgSink.h"
#include "Parcela.h"
#include "TextNormVUD.h"
#include "WorkLspData.h"
#include "WorkMigrate.h"
#include "WorkRecord.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {
namespace {

constexpr int kColObsCM = 15, kColMsgCM = 16;
// More rows than a table of works holds: the rest of an answer is not read.
constexpr int kMaxWorkRecords = 200000;

int IntOr0(const QString& s) {
  bool ok = false;
  const int v = s.trimmed().toInt(&ok);
  return ok ? v : 0;
}

struct TPts {
  QString handle;
  TLstParcPoint points;
};

// The reader's position in the lines; every read past the end gives "".
class TLines {
 public:
  explicit TLines(const QStringList& l) : F(l) {}
  bool AtEnd() const { return FAt >= F.size(); }
  QString Next() { return AtEnd() ? QString() : F[FAt++]; }
  QString Peek() const { return AtEnd() ? QString() : F[FAt]; }
  qsizetype At() const { return FAt; }

 private:
  const QStringList& F;
  qsizetype FAt = 0;
};

// Point lines up to "END" (or the end of the lines).
TLstParcPoint ReadPoints(TLines& in, const TCMRecordDefaults& d) {
  TLstParcPoint pts;
  while (!in.AtEnd()) {
    const QString line = in.Next();
    if (line.trimmed() == QLatin1String("END")) break;
    TParcPoint p;
    if (ReadRecordsPoint(line, d.roundCoo, d.nrZecCoo, p)) pts.push_back(p);
  }
  return pts;
}

void SetPoints(TParcela& p, const TLstParcPoint& pts) {
  p.ClearPoints();
  for (const TParcPoint& pt : pts) p.AddPoint(pt);
  // A closing point that repeats the first is dropped.
  const TLstParcPoint& l = p.LstPoint();
  if (l.size() > 1 && l.front().X == l.back().X && l.front().Y == l.back().Y) {
    TLstParcPoint open(l.begin(), l.end() - 1);
    p.ClearPoints();
    for (const TParcPoint& pt : open) p.AddPoint(pt);
  }
}

// The building records of a property ("CONSTR_IMOB" or "CONSTR_SUBPARC").
std::vector<TPts> ReadBuildings(TLines& in, int count, const char* tag, const TCMRecordDefaults& d) {
  std::vector<TPts> out;
  for (int j = 0; j < count && !in.AtEnd(); ++j) {
    if (in.Next().trimmed() != QLatin1String(tag)) continue;  // not the record: consumed, skipped
    TPts b;
    b.handle = in.Next().trimmed();
    b.points = ReadPoints(in, d);
    out.push_back(std::move(b));
  }
  return out;
}

// The buildings of a property take the records' handles and points: the
// j-th building parcel is reused, or made with number j.
void ApplyBuildings(TImobil& im, const std::vector<TPts>& buildings) {
  std::vector<TParcela*> own;
  for (int i = 0; i < im.Parcele.Count(); ++i)
    if (TParcela* p = im.Parcele.GetParcela(i); p && !p->IsTeren()) own.push_back(p);
  for (size_t j = 0; j < buildings.size(); ++j) {
    TParcela* p = j < own.size() ? own[j] : nullptr;
    if (!p) {
      p = new TParcela;
      p->FNumar = int32_t(j + 1);
      im.Parcele.Add(p);
    }
    p->FCadHnd = buildings[j].handle;
    p->SetIsTeren(false);
    SetPoints(*p, buildings[j].points);
  }
}

QString DecodeValue(const QString& raw, int col, int row, TCMRecordsRead& res) {
  if ((col == wcImobil || col == wcPersoane || col == wcActe) && raw.endsWith(QChar(u'\t'))) {
    QString inflated;
    if (!InflateDrawingText(raw, inflated)) {
      res.inflateFailed.push_back(QPoint(col, row));
      return QString();
    }
    return UnescapeStr(inflated);
  }
  return UnescapeStr(raw);
}

void ReadHeader(TLines& in, TCMRecordsRead& res) {
  QStringList v;
  for (int i = 1; i < 36; ++i) v << in.Next();
  res.version = CMVersionFromText(v[0]);
  if (res.version < kCMRecordsMinVersion) {
    res.refusedMsg = 291;
    return;
  }
  if (res.version > kCMRecordsMaxVersion) {
    res.refusedMsg = 2911;
    return;
  }
  TInfo& i = res.info;
  const auto at = [&](int line) { return v[line - 1]; };
  ReadRecordsAuthor(v, i.PersAut);
  i.LucrData = at(11);
  i.Siruta = IntOr0(at(13));
  i.DestTerenType = uint8_t(IntOr0(at(14)));
  i.OperType = uint8_t(IntOr0(at(16)));
  i.CategFol = at(17);
  i.MentTeren = at(18);
  i.XmlFile = at(19);
  i.CaleActe = at(20);
  i.CaleDocs = at(21);
  i.PersAut.FisSemn = at(22);
  i.PersAut.ResFis = IntOr0(at(23));
  i.MdbFile = at(24);
  i.CsvFile = at(25);
  bool ok = false;
  const int fix = at(27).trimmed().toInt(&ok);
  i.FixNrZecCoo = ok ? fix : (RoundCoo ? NrZecCoo : -1);
  i.BazaDwgPIT = at(31);
  // The folders re-based below the data's XML file when they are found there.
  if (!i.XmlFile.isEmpty()) {
    const QString acte = i.CaleActe, docs = i.CaleDocs;
    i.SetCaleActe(i.XmlFile, acte);
    i.SetCaleDocs(i.XmlFile, docs);
  }
  res.hasHeader = true;
}

void ReadWork(TLines& in, int row, TWorkRowStore& rows, const TCMRecordDefaults& d, TCMRecordsRead& res) {
  const size_t failedBefore = res.inflateFailed.size();
  // The label line, the layout marker, the values.
  QString labelName, code;
  double lx = 0, ly = 0, lo = 0;
  const bool hasLabel = ParseFreePointLineOut(in.Next(), labelName, lx, ly, lo, code, false) &&
                        labelName.trimmed() == QLatin1String("T");
  int version = res.version;
  if (in.Next().trimmed() == QLatin1String("T")) {
    const int n = IntOr0(in.Next());
    QStringList values;
    for (int t = 1; t < n && !in.AtEnd(); ++t) values << in.Next();
    in.Next();  // not read
    const QString ver = in.Next();
    const qsizetype comma = ver.indexOf(u',');
    if (comma >= 0) {
      const int wv = IntOr0(ver.mid(comma + 1).section(u',', 0, 0));
      if (wv != 0) version = wv;
    }
    if (n == 13) {
      const int cols[] = {1, 2, -1, -1, -1, -1, -1, -1, -1, -1, kColObsCM, kColMsgCM};
      for (int t = 1; t <= values.size() && t <= 12; ++t)
        if (cols[t - 1] >= 0) rows.SetCell(cols[t - 1], row, UnescapeStr(values[t - 1]));
    } else {
      for (int t = 1; t <= values.size(); ++t)
        if (t < rows.ColCount()) rows.SetCell(t, row, DecodeValue(values[t - 1], t, row, res));
      if (n == 18 && values.size() >= 17) {
        const QString desc = rows.Cell(wcImobil, row);
        if (desc.section(u',', 0, 0) == QLatin1String("TP")) {
          rows.SetCell(kColObsCM, row, rows.Cell(kColMsgCM, row));
          rows.SetCell(kColMsgCM, row, UnescapeStr(values[16]));
        }
      }
      static const QStringList infoMarks{"IS", "ISL", "ISI", "IST", "ISN"};
      if (!infoMarks.contains(rows.Cell(13, row).section(u',', 0, 0))) rows.SetCell(13, row, QString());
      if (rows.Cell(14, row).section(u',', 0, 0) != QLatin1String("ID")) rows.SetCell(14, row, QString());
    }
  } else {
    rows.SetCell(wcHandle, row, in.Next().trimmed());
    rows.SetCell(wcParcela, row, CleanNrParcela(in.Next()));
    QString owners = in.Next().trimmed();
    if (owners.startsWith(QLatin1String("PROP."), Qt::CaseInsensitive)) owners = owners.mid(5).trimmed();
    rows.SetCell(wcPersoane, row, owners);
  }
  // The outline.
  auto outline = std::make_unique<TParcela>();
  outline->FNumar = 0;
  outline->SetIsTeren(true);
  outline->FCadHnd = rows.Cell(wcHandle, row);
  SetPoints(*outline, ReadPoints(in, d));
  if (hasLabel) {
    outline->FHasXYeti = true;
    outline->FXeti = lx;
    outline->FYeti = ly;
    outline->FOeti = lo;
  }
  // Sub-properties and the first property's buildings.
  const int subFlag = IntOr0(in.Next());
  const int subCount = IntOr0(in.Next());
  std::vector<std::pair<TPts, std::vector<TPts>>> subs;
  if (subFlag >= 1)
    for (int i = 0; i < subCount && !in.AtEnd(); ++i) {
      if (in.Next().trimmed() != QLatin1String("SUBPARC_IMOB")) continue;
      TPts land;
      land.handle = in.Next().trimmed();
      land.points = ReadPoints(in, d);
      const int c = IntOr0(in.Next());
      subs.emplace_back(std::move(land), ReadBuildings(in, c, "CONSTR_SUBPARC", d));
    }
  const int b = IntOr0(in.Next());
  const std::vector<TPts> buildings = ReadBuildings(in, b, "CONSTR_IMOB", d);

  const TLstParcPoint outlinePts = outline->LstPoint();
  if (outline->CountPoint() > 0) rows.SetCell(wcSupMas, row, RealToStrGen(outline->Area()));
  rows.SetOutline(row, std::move(outline));

  // The description: the row's own, else one made from the row.
  const int32_t savedVer = CsvDataVersion;
  CsvDataVersion = version;
  TImobile list;
  const QString own = rows.Cell(wcImobil, row);
  bool loaded = !own.isEmpty() && rows.ReadPropertyList(row, list);
  if (!loaded && rows.Cell(wcImobil, row).startsWith(QLatin1String("CG"))) {
    auto one = std::make_unique<TImobil>();
    if (rows.ReadProperty(row, *one)) {
      one->FImobilType = 255;
      list.Add(one.release());
      loaded = true;
    }
  }
  CsvDataVersion = savedVer;
  // A text that reads as no property at all did not read either.
  if (loaded && list.Count() == 0) loaded = false;
  if (!loaded) {
    TRowSCInput in2 =
        RowDescInput(rows, row, res.info.CategFol, res.info.MentTeren, res.info.Siruta, res.info.DestTerenType);
    in2.Outline = outlinePts;
    list.Clear();
    SetDescImobFromRowCM(in2, d.operType, d.imobType, list);
  }
  if (!subs.empty()) {
    while (list.Count() < int(subs.size()) + 1) list.Add(new TImobil);
    list.FOperType = 5;
    list.GetImobil(0)->FImobilType = kImobVechi;
    for (size_t i = 0; i < subs.size(); ++i) {
      TImobil* im = list.GetImobil(int(i) + 1);
      im->FImobilType = kImobNou;
      TParcela* land = im->GetParcelaTeren();
      if (!land) {
        land = new TParcela;
        im->Parcele.Add(land);
      }
      land->FCadHnd = subs[i].first.handle;
      land->SetIsTeren(true);
      if (!land->Address().IsValid()) land->EditAddress() = im->FAddress;
      SetPoints(*land, subs[i].first.points);
      ApplyBuildings(*im, subs[i].second);
    }
  }
  if (!buildings.empty() && list.Count() > 0) ApplyBuildings(*list.GetImobil(0), buildings);
  // The row's own description was there and did not inflate, or inflated
  // into a text that does not read: the one made from the row waits for the
  // user's word, the cell stays as read.
  const bool ownLost = std::any_of(res.inflateFailed.begin() + qsizetype(failedBefore), res.inflateFailed.end(),
                                   [](const QPoint& c) { return c.x() == wcImobil; });
  if (ownLost || (!loaded && !own.isEmpty())) {
    QString csv = list.Count() > 0 ? TWorkRecord::Text(list) : QString();
    if (version <= 14200 && !csv.isEmpty()) csv = UpgradeImobCsvWithUnits(csv, false, version, kCMRecordsMaxVersion);
    res.descRebuilt.push_back({row, csv, ownLost ? QString() : own});
    return;
  }
  if (list.Count() > 0)
    rows.SetPart(row, list);
  else
    rows.SetCell(wcImobil, row, QString());
  if (version <= 14200) UpgradeWorkRowCsv(rows, row, false, version, kCMRecordsMaxVersion);
}

}  // namespace

void ReadRecordsAuthor(const QStringList& v, TPersAut& a) {
  const auto at = [&](int line) { return v.value(line - 1); };
  a.TipPers = at(2).trimmed() == QLatin1String("PJA") ? tpaJuridica : tpaFizica;
  a.Nume = at(3);
  a.Prenume = at(4);
  a.CnpCui = at(5);
  a.SerAut = at(6);
  a.NrAut = at(7);
  a.CatClsIdx = IntOr0(at(8));
  a.CatCls = at(9);
}

TRowSCInput RowDescInput(const TWorkRowStore& rows, int row, const QString& defCategFol, const QString& defMentiuni,
                         int32_t siruta, uint8_t dest) {
  TRowSCInput r;
  r.DefCategFol = defCategFol;
  r.DefMentiuni = defMentiuni;
  RowCellsToRowSCInput(rows, row, r);
  r.Csv = rows.Cell(wcImobil, row);
  r.Siruta = siruta;
  r.DestSector = dest <= 2 ? dest : 0;
  return r;
}

bool ReadRecordsPoint(const QString& line, bool roundCoo, int nrZecCoo, TParcPoint& p) {
  QString name, code;
  double x = 0, y = 0, z = 0;
  if (!ParseFreePointLineOut(line, name, x, y, z, code, false)) return false;
  if (roundCoo && nrZecCoo >= 0) x = RoundDec(x, nrZecCoo), y = RoundDec(y, nrZecCoo);
  p.FNoPt = name;
  p.X = x;
  p.Y = y;
  return true;
}

TCMCadStart CMCadStartFromArgs(const QStringList& args) {
  TCMCadStart s;
  s.drawingFile = args.value(4).trimmed();
  s.announced = std::max(0, IntOr0(args.value(7)));
  const QString t = args.value(8).trimmed();
  s.documentMode = t.startsWith(u'T', Qt::CaseInsensitive);
  return s;
}

int OfferRebuiltDescsCM(const TCMRecordsRead& res, TWorkRowStore& rows) {
  if (res.descRebuilt.empty()) return 0;
  QStringList nrs;
  for (const TCMDescRebuild& r : res.descRebuilt) nrs << QString::number(r.row);
  const QString list = nrs.join(QStringLiteral(", "));
  const bool one = nrs.size() == 1;
  const bool unread = std::any_of(res.descRebuilt.begin(), res.descRebuilt.end(),
                                  [](const TCMDescRebuild& r) { return !r.kept.isEmpty(); });
  const QString question =
      (unread ? (one ? QString::fromUtf8("Descrierea imobilelor din rândul %1 nu a putut fi citită; textul ei a rămas cum "
                                         "a fost primit, celelalte date ale rândului sunt cele din desen.\r\n"
                                         "Se reface descrierea din celelalte date ale rândului?")
                     : QString::fromUtf8("Descrierea imobilelor din rândurile %1 nu a putut fi citită; textele ei au rămas "
                                         "cum au fost primite, celelalte date ale rândurilor sunt cele din desen.\r\n"
                                         "Se refac descrierile din celelalte date ale rândurilor?"))
       : one ? QString::fromUtf8("Descrierea imobilelor din rândul %1 nu a putut fi decomprimată; celula ei a rămas goală, "
                                 "celelalte date ale rândului sunt cele din desen.\r\n"
                                 "Se reface descrierea din celelalte date ale rândului?")
             : QString::fromUtf8("Descrierea imobilelor din rândurile %1 nu a putut fi decomprimată; celulele ei au rămas "
                                 "goale, celelalte date ale rândurilor sunt cele din desen.\r\n"
                                 "Se refac descrierile din celelalte date ale rândurilor?"))
          .arg(list);
  const bool yes = MsgSink().ShowConfirmMsg(question, true, false, false, true) == mrYes;
  int n = 0;
  if (yes)
    for (const TCMDescRebuild& r : res.descRebuilt)
      if (r.row >= rows.FixedRows() && r.row < rows.RowCount() && rows.Cell(wcImobil, r.row) == r.kept) {
        rows.SetCell(wcImobil, r.row, r.csv);
        ++n;
      }
  std::fprintf(stderr, "%s\n",
               qPrintable(yes ? QStringLiteral("The description of row(s) %1, which did not inflate or read, was made "
                                               "from the row's other cells.")
                                    .arg(list)
                              : QStringLiteral("The description of row(s) %1 did not inflate or read: kept as "
                                               "read.")
                                    .arg(list)));
  return n;
}

int CMVersionFromText(const QString& text) {
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  return ok ? int(std::lround(v * 1000)) : 0;
}

TCMRecordsRead ReadCadRecordsCM(const QStringList& lines, TWorkRowStore& rows, const TCMRecordDefaults& d) {
  TCMRecordsRead res;
  TLines in(lines);
  int row = rows.FixedRows();
  while (!in.AtEnd() && res.refusedMsg == 0) {
    const QString tag = in.Next();
    if (tag == QLatin1String("PLOVIT_CM")) {
      ReadHeader(in, res);
    } else if (tag == QLatin1String("PLOVIT_PP")) {
      res.infoSuplCsv = in.Next();
      res.hasInfoSupl = true;
    } else if (tag == QLatin1String("IMOB_DATA")) {
      if (res.works >= kMaxWorkRecords) break;
      while (row >= rows.RowCount()) rows.InsertRow(rows.RowCount());
      ReadWork(in, row, rows, d, res);
      ++res.works;
      ++row;
    }
  }
  return res;
}

}  // namespace plovit::cadastre::editing
