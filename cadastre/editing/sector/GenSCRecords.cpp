#include "GenSCRecords.h"
#include "GenSCRows.h"

#include <QHash>
#include <cmath>
#include <memory>

#include "DescImobRows.h"
#include "FctConv.h"
#include "FctStr.h"
#include "FileDocCad.h"
#include "GenCMRecords.h"
#include "Imobil.h"
#include "ModelSettings.h"
#include "Parcela.h"
#include "TextNormVUD.h"
#include "WorkLspData.h"
#include "WorkMigrate.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {
namespace {

constexpr QChar kRecCsv = u',';
constexpr int kColNewId = 16, kColLast = kSectorColCount - 1;
// More properties than a sector holds: the rest of the list is not read.
constexpr int kMaxPropRecords = 200000;
// More buildings than a property holds.
constexpr int kMaxBuildings = 100000;

bool RecToInt(const QString& s, int& v) {
  bool ok = false;
  v = s.trimmed().toInt(&ok);
  return ok;
}
int RecIntOr0(const QString& s) {
  int v = 0;
  return RecToInt(s, v) ? v : 0;
}

// The reader's position in the lines; every read past the end gives "".
class TRecLines {
 public:
  explicit TRecLines(const QStringList& l) : F(l) {}
  bool AtEnd() const { return FAt >= F.size(); }
  QString Next() { return AtEnd() ? QString() : F[FAt++]; }
  qsizetype Left() const { return F.size() - FAt; }

 private:
  const QStringList& F;
  qsizetype FAt = 0;
};

// Thrown for a list that cannot be what the CAD side wrote.
struct TRecMalformed {
  QString why;
};

// Point lines up to "END" (or the end of the lines).
TLstParcPoint RecReadPoints(TRecLines& in, const TSCRecordDefaults& d) {
  TLstParcPoint pts;
  while (!in.AtEnd()) {
    const QString line = in.Next().trimmed();
    if (line == QLatin1String("END")) break;
    TParcPoint p;
    if (ReadRecordsPoint(line, d.roundCoo, d.nrZecCoo, p)) pts.push_back(p);
  }
  return pts;
}

QString RecWithDelim(const QString& dir) {
  return dir.isEmpty() || dir.endsWith(u'/') || dir.endsWith(u'\\') ? dir : dir + u'/';
}

void RecReadHeader(TRecLines& in, TSCRecordsRead& res, const TSCRecordDefaults& d) {
  QStringList v;
  for (int i = 1; i <= kInfoLstStrCount; ++i) v << in.Next();
  res.version = SCVersionFromText(v[0]);
  if (res.version < kSCRecordsMinVersion || res.version > kSCRecordsMaxVersion) {
    res.refusedMsg = res.version < kSCRecordsMinVersion ? 291 : 2911;
    res.refused = true;
    res.why = QStringLiteral("the drawing's data are of version \"%1\", outside %2 .. %3")
                  .arg(v[0].trimmed())
                  .arg(kSCRecordsMinVersion)
                  .arg(kSCRecordsMaxVersion);
    return;
  }
  TInfo& i = res.info;
  const auto at = [&](int line) { return v[line - 1]; };
  ReadRecordsAuthor(v, i.PersAut);
  i.LucrNr = at(10);
  i.LucrData = at(11);
  i.SectNr = at(12);
  i.Siruta = RecIntOr0(at(13));
  i.DestTerenType = uint8_t(RecIntOr0(at(14)));
  i.ImobImprej = at(15);
  i.ZonaCoop = at(16);
  i.CategFol = at(17);
  i.MentTeren = at(18);
  i.XmlFile = at(19);
  i.CaleActe = RecWithDelim(at(20));
  i.CaleDocs = RecWithDelim(at(21));
  i.PersAut.FisSemn = at(22);
  i.PersAut.ResFis = RecIntOr0(at(23));
  i.MdbFile = at(24);
  i.CsvFile = at(25);
  if (d.hasOptPers && i.PersAut.IsSamePers(d.optPers)) i.SetPersAut(d.optPers);
  i.AcceptGoluri = at(26).trimmed().startsWith(u'T', Qt::CaseInsensitive);
  int fix = 0;
  i.FixNrZecCoo = RecToInt(at(27), fix) ? fix : (d.roundCoo ? d.nrZecCoo : -1);
  i.OmitDblNrCad = at(28);
  i.OmitDblNrCF = at(29);
  i.OmitDblNrIE = at(30);
  res.hasHeader = true;
}

struct TRecNewIds {
  bool toColNewId = false;
  QHash<QString, QString> ids;
};

void RecReadNewIds(TRecLines& in, TRecNewIds& n) {
  n.toColNewId = in.Next().trimmed().startsWith(u'T', Qt::CaseInsensitive);
  const QString countText = in.Next();
  int count = 0;
  if (!RecToInt(countText, count) || count < 0)
    throw TRecMalformed{QStringLiteral("\"NEW_ID\" announces \"%1\" pairs").arg(countText.trimmed())};
  if (in.Left() < 2 * qsizetype(count))
    throw TRecMalformed{QStringLiteral("\"NEW_ID\" announces %1 pairs; the list ends before them").arg(count)};
  for (int k = 0; k < count; ++k) {
    const QString old = in.Next().trimmed();
    n.ids.insert(old, in.Next().trimmed());
  }
}

struct TRecSectVote {
  QStringList numbers;
  QList<int> sirutas;
};

// Failed: a compressed field did not inflate.
QString RecFieldText(const QString& raw, int col, bool& failed) {
  if (col >= wcImobil && col <= wcContestatii && raw.endsWith(QChar(u'\t'))) {
    QString inflated;
    if (!InflateDrawingText(raw, inflated)) {
      failed = true;
      return QString();
    }
    return UnescapeStr(inflated);
  }
  return UnescapeStr(raw);
}

// One "IMOB_DATA" record into row; false when it was refused (the row left
// for the caller to drop).
bool RecReadProperty(TRecLines& in, int row, TWorkRowStore& rows, const TSCRecordDefaults& d, const TRecNewIds& newIds,
                  TRecSectVote& vote, TSCRecordsRead& res) {
  QString labelName, code;
  double lx = 0, ly = 0, lo = 0;
  const bool hasLabel = ParseFreePointLineOut(in.Next().trimmed(), labelName, lx, ly, lo, code, false) &&
                        labelName.trimmed() == QLatin1String("T");
  int version = res.hasHeader ? res.version : kSCRecordsDefVersion;
  bool inflateFailed = false;
  if (in.Next().trimmed() == QLatin1String("T")) {
    const QString countText = in.Next();
    int t = 0;
    if (!RecToInt(countText, t) || t < 1)
      throw TRecMalformed{QStringLiteral("the property of row %1 announces \"%2\" fields").arg(row).arg(countText.trimmed())};
    if (in.Left() < qsizetype(t - 1))
      throw TRecMalformed{QStringLiteral("the property of row %1 announces %2 fields; the list ends before them")
                           .arg(row)
                           .arg(t - 1)};
    QStringList values;
    for (int k = 1; k < t; ++k) values << in.Next();
    if (t == 13) {
      const int cols[] = {1, 2, -1, -1, -1, -1, -1, -1, -1, -1, kColNewId, kColLast};
      for (int k = 1; k <= 12; ++k)
        if (cols[k - 1] >= 0) rows.SetCell(cols[k - 1], row, UnescapeStr(values[k - 1]));
    } else {
      for (int k = 1; k <= values.size() && k <= kColLast; ++k)
        rows.SetCell(k, row, RecFieldText(values[k - 1], k, inflateFailed));
      if (t == 17) {
        const QString desc = rows.Cell(wcImobil, row);
        if (!desc.isEmpty() && desc.section(kRecCsv, 0, 0) != QLatin1String("CG")) {
          rows.SetCell(kColLast, row, rows.Cell(kColNewId, row));
          rows.SetCell(kColNewId, row, rows.Cell(wcPlansa, row));
          rows.SetCell(wcPlansa, row, QString());
          if (IsIdMarker(rows.Cell(wcContestatii, row))) rows.SetCell(wcContestatii, row, QString());
          if (IsDeedCodePrivate(rows.Cell(wcInscrieri, row))) rows.SetCell(wcInscrieri, row, QString());
        }
      }
    }
    const QString sectNr = in.Next().trimmed();
    const QString sirVer = in.Next();
    const int siruta = RecIntOr0(sirVer.section(u',', 0, 0));
    if (!sectNr.isEmpty()) {
      vote.numbers << sectNr;
      vote.sirutas << siruta;
    }
    int v = 0;
    if (sirVer.contains(u',') && RecToInt(sirVer.section(u',', 1, 1), v) && v > 0) version = v;
  } else {
    rows.SetCell(wcHandle, row, in.Next().trimmed());
    rows.SetCell(wcIdTeren, row, CleanNrParcela(in.Next()));
    QString owners = in.Next().trimmed();
    if (owners.startsWith(QLatin1String("PROP."), Qt::CaseInsensitive)) owners = owners.mid(5).trimmed();
    rows.SetCell(wcPersoane, row, owners);
  }
  if (const auto it = newIds.ids.constFind(rows.Cell(wcHandle, row)); it != newIds.ids.constEnd())
    rows.SetCell(newIds.toColNewId ? kColNewId : wcIdTeren, row, *it);

  // The land outline.
  auto outline = std::make_unique<TParcela>();
  outline->FNumar = 0;
  outline->SetIsTeren(true);
  outline->FCadHnd = rows.Cell(wcHandle, row);
  outline->SetDefaultColor(false);
  outline->AddPoints(RecReadPoints(in, d));
  outline->ClearStartEndComune();
  if (hasLabel) {
    outline->FHasXYeti = true;
    outline->FXeti = lx;
    outline->FYeti = ly;
    bool okCode = false;
    const double o = code.trimmed().toDouble(&okCode);
    outline->FOeti = okCode ? o : lo;
  }
  if (outline->CountPoint() > 0) outline->SetCentroid(false);
  const TLstParcPoint outlinePts = outline->LstPoint();
  rows.SetCell(wcSupMas, row, outline->CountPoint() > 0 ? RealToStrGen(outline->Area()) : QString());
  rows.SetOutline(row, std::move(outline));

  // The buildings.
  const QString wText = in.Next();
  int w = 0;
  if (!RecToInt(wText, w) || w < 0 || w > kMaxBuildings)
    throw TRecMalformed{QStringLiteral("the property of row %1 announces \"%2\" buildings").arg(row).arg(wText.trimmed())};
  if (w > 0) {
    auto imp = std::make_unique<TImobil>();
    const int32_t savedVer = CsvDataVersion;
    CsvDataVersion = version;
    const QString desc = rows.Cell(wcImobil, row);
    bool loaded = false;
    if (!desc.isEmpty() && desc.section(kRecCsv, 0, 0) != QLatin1String("CG")) {
      // A multiple-cadastre description: its first property, of the sector
      // kind, taken whole from the list.
      if (std::unique_ptr<TImobil> first = SectorPropertyOfRow(rows, row)) {
        imp = std::move(first);
        loaded = true;
      } else {
        loaded = rows.ReadProperty(row, *imp);
      }
    } else {
      loaded = !desc.isEmpty() && rows.ReadProperty(row, *imp);
    }
    CsvDataVersion = savedVer;
    if (!loaded) {
      TRowSCInput r =
          RowDescInput(rows, row, res.info.CategFol, res.info.MentTeren, res.info.Siruta, res.info.DestTerenType);
      r.Outline = outlinePts;
      const auto index = [](const QString& text, const char* a, const char* b) {
        return text == QString::fromUtf8(a) ? 0 : text == QString::fromUtf8(b) ? 1 : 255;
      };
      r.IndexImprej = index(res.info.ImobImprej, "Împrejmuit", "Neîmprejmuit");
      r.IndexZonaCoop = index(res.info.ZonaCoop, "Cooperativizată", "Necooperativizată");
      imp = std::make_unique<TImobil>();
      imp->FImobilType = kImobCadGen;
      SetDescImobFromRowSC(r, *imp);
    }
    TImobil& im = *imp;
    std::vector<TParcela*> own;
    for (int i = 0; i < im.Parcele.Count(); ++i)
      if (TParcela* p = im.Parcele.GetParcela(i); p && !p->IsTeren()) own.push_back(p);
    for (int k = 1; k <= w && !in.AtEnd(); ++k) {
      if (in.Next().trimmed() != QLatin1String("CONSTR_IMOB")) continue;  // consumed, counts as building k
      TParcela* p = size_t(k) <= own.size() ? own[size_t(k - 1)] : nullptr;
      if (!p) {
        p = new TParcela;
        p->FNumar = k;
        im.Parcele.Add(p);
        own.push_back(p);
      }
      p->FCadHnd = in.Next().trimmed();
      p->SetIsTeren(false);
      if (!p->Address().IsValid()) p->EditAddress() = im.FAddress;
      p->ClearPoints();
      p->AddPoints(RecReadPoints(in, d));
    }
    rows.SetPart(row, im);
  }
  if (inflateFailed) return false;
  if (version <= kSCRecordsDefVersion) UpgradeWorkRowCsv(rows, row, true, version, kSCRecordsMaxVersion);
  return true;
}

bool RecIsPositiveInt(const QString& s) {
  int v = 0;
  return RecToInt(s, v) && v > 0 && s.trimmed() == QString::number(v);
}

}  // namespace

int SCVersionFromText(const QString& text) {
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  return ok && std::isfinite(v) && std::fabs(v) < 1e6 ? int(std::lround(v * 1000)) : 0;
}

bool VoteSectorNumberSC(const QStringList& numbers, const QList<int>& sirutas, QString& winner, int& siruta) {
  QHash<QString, int> count;
  int best = 0;
  for (const QString& n : numbers) best = std::max(best, ++count[n]);
  for (qsizetype i = 0; i < numbers.size(); ++i)
    if (count.value(numbers[i]) == best) {
      winner = numbers[i];
      siruta = sirutas.value(i);
      return true;
    }
  return false;
}

TSCRecordsRead ReadCadRecordsSC(const QStringList& lines, TWorkRowStore& rows, const TSCRecordDefaults& d) {
  TSCRecordsRead res;
  TRecLines in(lines);
  TRecNewIds newIds;
  TRecSectVote vote;
  int row = rows.FixedRows();
  try {
    while (!in.AtEnd()) {
      const QString tag = in.Next().trimmed();
      if (tag == QLatin1String("PLOVIT_SC")) {
        RecReadHeader(in, res, d);
        if (res.refused) return res;
      } else if (tag == QLatin1String("PLOVIT_PP")) {
        res.infoSuplCsv = in.Next();
        res.hasInfoSupl = true;
      } else if (tag == QLatin1String("NEW_ID")) {
        RecReadNewIds(in, newIds);
      } else if (tag == QLatin1String("IMOB_DATA")) {
        if (res.props + res.badRecords.size() >= kMaxPropRecords)
          throw TRecMalformed{QStringLiteral("more than %1 properties").arg(kMaxPropRecords)};
        while (row >= rows.RowCount()) rows.InsertRow(rows.RowCount());
        if (RecReadProperty(in, row, rows, d, newIds, vote, res)) {
          ++res.props;
          ++row;
        } else {
          res.badRecords << QStringLiteral("rând %1 (%2)").arg(row).arg(rows.Cell(wcHandle, row));
          (void)rows.TakeRow(row);
        }
      }
    }
  } catch (const TRecMalformed& m) {
    res.refused = true;
    res.why = m.why;
    return res;
  }
  // Rows the table had beyond the records go.
  while (rows.RowCount() > row) (void)rows.TakeRow(rows.RowCount() - 1);
  const QString own = res.info.SectNr.trimmed();
  if ((!res.hasHeader || own.isEmpty() || RecIsPositiveInt(own)) &&
      VoteSectorNumberSC(vote.numbers, vote.sirutas, res.votedSectNr, res.votedSiruta)) {
    res.voted = true;
    if (res.hasHeader) {
      res.info.SectNr = res.votedSectNr;
      res.info.Siruta = res.votedSiruta;
    }
  }
  return res;
}

}  // namespace plovit::cadastre::editing
