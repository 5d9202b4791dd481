#include "GenUATHandOver.h"

#include <algorithm>
#include <charconv>

#include "CodesVUD.h"
#include "FctConv.h"
#include "FctMat.h"
#include "FctStr.h"
#include "FileUAT.h"
#include "GenUATRules.h"
#include "Parcela.h"
#include "WorkMigrate.h"

namespace plovit::cadastre::editing {

namespace {

constexpr int kHeaderLines = 36;

bool FirstLetterTrue(const QString& s) {
  const QString t = s.trimmed();
  return !t.isEmpty() && t.at(0).toUpper() == u'T';
}

int IntOr0(const QString& s) {
  bool ok = false;
  const int v = s.trimmed().toInt(&ok);
  return ok ? v : 0;
}

// A plain number of a point line: an optional minus, digits, and a dot with
// digits after it. Any other form is left to the full point-line reader.
bool PlainNumber(QStringView t, double& v) {
  if (t.isEmpty() || t.size() > 40) return false;
  char buf[48];
  int k = 0, dots = 0, digitsAfterDot = 0, digits = 0;
  for (QChar c : t) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') {
      ++digits;
      if (dots) ++digitsAfterDot;
    } else if (u == u'.') {
      if (dots++ || digits == 0) return false;
    } else if (u == u'-') {
      if (k != 0) return false;
    } else {
      return false;
    }
    buf[k++] = char(u);
  }
  if (digits == 0 || (dots && digitsAfterDot == 0)) return false;
  const auto r = std::from_chars(buf, buf + k, v);
  return r.ec == std::errc() && r.ptr == buf + k;
}

// The outline's point lines are mostly "name x y" with a plain name and plain
// numbers: read here directly, with the same name and values the full reader
// gives them. False leaves the line to the full reader.
bool PlainPointLine(const QString& s, QString& name, double& x, double& y) {
  const qsizetype n = s.size();
  qsizetype i = 0;
  const auto alnum = [](char16_t u) {
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
  };
  while (i < n && alnum(s.at(i).unicode())) ++i;
  if (i == 0 || i >= n || s.at(i) != u' ') return false;
  const qsizetype nameEnd = i;
  const auto token = [&](QStringView& t) {
    while (i < n && s.at(i) == u' ') ++i;
    const qsizetype b = i;
    while (i < n && s.at(i) != u' ') ++i;
    t = QStringView(s).mid(b, i - b);
  };
  QStringView tx, ty;
  token(tx);
  if (i >= n) return false;
  token(ty);
  if (i != n) return false;
  if (!PlainNumber(tx, x) || !PlainNumber(ty, y)) return false;
  name = s.left(nameEnd);
  return true;
}

class TReader {
 public:
  TReader(const QStringList& lines, TUATHandOver& out, int coordDecimals)
      : L(lines), R(out), FDec(coordDecimals) {}

  void Run() {
    int i = 0;
    while (i < L.size()) {
      const QString key = L.at(i).trimmed();
      if (key == QLatin1String("PLOVIT_UAT")) {
        if (!Header(i)) return;
        i += kHeaderLines;
      } else if (key == QLatin1String("IMOB_DATA")) {
        i = Entity(i);
      } else {
        ++i;
      }
    }
  }

 private:
  QString At(int i) const { return i < L.size() ? L.at(i) : QString(); }

  bool Header(int i) {
    int32_t ver = 0;
    const QString verText = At(i + 1).trimmed();
    if (i + kHeaderLines > L.size()) {
      R.MsgNo = kMsgUATOlder;
      R.Refused = QStringLiteral("The drawing's data header is cut short (%1 of %2 lines).")
                      .arg(L.size() - i)
                      .arg(kHeaderLines);
      return false;
    }
    if (!UATVersionFromText(verText, ver) || ver < kUATVersionMin) {
      R.MsgNo = kMsgUATOlder;
      R.Refused = QStringLiteral("The drawing's data have the version \"%1\", older than %2 or unreadable.")
                      .arg(verText)
                      .arg(kUATVersionMin);
      return false;
    }
    if (ver > kUATVersionMax) {
      R.MsgNo = kMsgUATNewer;
      R.Refused = QStringLiteral("The drawing's data have the version \"%1\", newer than %2.")
                      .arg(verText)
                      .arg(kUATVersionMax);
      return false;
    }
    TInfoUAT& in = R.Info;
    in.Clear();
    TPersAut& p = in.PersAut;
    p.TipPers = At(i + 2).trimmed() == QLatin1String("PJA") ? tpaJuridica : tpaFizica;
    p.Nume = At(i + 3);
    p.Prenume = At(i + 4);
    p.CnpCui = At(i + 5);
    p.SerAut = At(i + 6);
    p.NrAut = At(i + 7);
    p.CatClsIdx = IntOr0(At(i + 8));
    p.CatCls = At(i + 9);
    in.LucrNr = At(i + 10);
    in.LucrData = At(i + 11);
    in.Siruta = IntOr0(At(i + 13));
    in.XmlFile = At(i + 19);
    in.CaleFisSC = At(i + 20);
    in.CaleDocs = At(i + 21);
    p.FisSemn = At(i + 22);
    p.ResFis = IntOr0(At(i + 23));
    in.MdbFile = At(i + 24);
    in.AcceptIzolate = FirstLetterTrue(At(i + 26));
    bool ok = false;
    const int fix = At(i + 27).trimmed().toInt(&ok);
    in.FixNrZecCoo = ok ? fix : FDec;
    in.OmitDblNrCad = At(i + 28);
    in.HasValidGeom = FirstLetterTrue(At(i + 29));
    in.AcceptGoluri = FirstLetterTrue(At(i + 30));
    in.OmitDblNrCF = At(i + 31);
    in.OmitDblNrIE = At(i + 32);
    R.HasHeader = true;
    R.HeaderVersion = ver;
    return true;
  }

  int32_t BlockVersion(const QString& line) const {
    const int comma = line.indexOf(u',');
    int32_t v = 0;
    if (comma >= 0 && UATVersionFromText(line.mid(comma + 1), v)) return v;
    return DefaultVersion();
  }
  int32_t DefaultVersion() const { return R.HasHeader ? R.HeaderVersion : kUATVersionNoHeader; }

  int Entity(int i) {
    const bool isLim = At(i + 1).trimmed() == QLatin1String("IS_LIM");
    TMemRowStore& t = isLim ? R.Limits : R.Sectors;
    int& count = isLim ? R.LimitRows : R.SectorRows;
    const int row = ++count;
    while (t.RowCount() <= row) t.InsertRow(t.RowCount());
    const int lastCol = t.ColCount() - 1;
    int32_t version = DefaultVersion();
    int j = i + 3;
    if (At(i + 2).trimmed() == QLatin1String("T")) {
      const int n = IntOr0(At(j));
      ++j;
      QStringList fields;
      for (int k = 1; k < n && j < L.size(); ++k, ++j) fields << UnescapeStr(At(j));
      const auto field = [&](int k) { return k >= 1 && k <= fields.size() ? fields.at(k - 1) : QString(); };
      if (isLim) {
        for (int k = 1; k <= std::min(lastCol, int(fields.size())); ++k) t.SetCell(k, row, field(k));
        t.SetCellTag(0, row, IntOr0(At(j)));
        version = BlockVersion(At(j + 1));
        j += 2;
      } else if (n == 18 || n == 17) {
        const int ks[5] = {1, 2, 3, n == 18 ? 16 : 15, n == 18 ? 17 : 16};
        const int cs[5] = {1, 2, 3, kUATColObs, kUATColMsgAccept};
        for (int m = 0; m < 5; ++m) t.SetCell(cs[m], row, field(ks[m]));
        if (n == 18) {
          version = BlockVersion(At(j + 1));
          j += 2;
        }
      } else {
        for (int k = 1; k <= std::min(lastCol, int(fields.size())); ++k) t.SetCell(k, row, field(k));
        bool ok = false;
        const qint64 stamp = At(j).trimmed().toLongLong(&ok);
        t.SetCellTag(kUATColFile, row, ok ? stamp : 0);
        version = BlockVersion(At(j + 1));
        R.CurrentLayoutSectors = true;
        j += 2;
      }
    } else {
      t.SetCell(kUATColHandle, row, At(j).trimmed());
      j += 3;
    }
    if (isLim) {
      const uint8_t kind = GetLimitTypeIndex(t.Cell(kUATLimitColKind, row));
      t.SetCell(kUATLimitColKind, row, kind <= 4 ? CodeText(ctLimitType, kind, 0) : QString());
    }
    auto outline = std::make_unique<TParcela>();
    outline->FNumar = 0;
    outline->SetIsTeren(true);
    outline->FCadHnd = t.Cell(kUATColHandle, row);
    outline->FColor = 1;
    const int dec = isLim ? 8 : FDec;
    for (; j < L.size(); ++j) {
      const QString line = L.at(j).trimmed();
      if (line == QLatin1String("END")) {
        j += 2;  // "END" and the line after it
        break;
      }
      QString name, code;
      double x = 0, y = 0, z = 0;
      if (line.isEmpty()) continue;
      if (!PlainPointLine(line, name, x, y) && !ParseFreePointLineOut(line, name, x, y, z, code, false)) continue;
      if (dec >= 0) x = RoundToDec(x, dec), y = RoundToDec(y, dec);
      TParcPoint pt;
      pt.SetNoPt(name);
      pt.X = x;
      pt.Y = y;
      outline->AddPoint(pt);
    }
    const int np = outline->CountPoint();
    if (np > 1 && outline->GetPoint(0).X == outline->GetPoint(np - 1).X &&
        outline->GetPoint(0).Y == outline->GetPoint(np - 1).Y)
      outline->SetCountPoint(np - 1);
    if (outline->CountPoint() > 0) {
      R.Vertices += outline->CountPoint();
      outline->SetCentroid(false);
      t.SetCell(isLim ? kUATLimitColArea : kUATColArea, row, RealToStrGen(outline->Area()));
      t.SetOutline(row, std::move(outline));
    }
    if (isLim && version <= kWorkVersionMigrate) UpgradeUATLimitRowCsv(t, row, version, kWorkVersionCurrent);
    return j;
  }

  const QStringList& L;
  TUATHandOver& R;
  int FDec;
};

}  // namespace

TUATHandOver::TUATHandOver() : Sectors(kUATSectorColCount, 1), Limits(kUATLimitColCount, 1) {}

std::unique_ptr<TUATHandOver> ParseUATHandOver(const QStringList& lines, int coordDecimals) {
  auto out = std::make_unique<TUATHandOver>();
  TReader(lines, *out, coordDecimals).Run();
  // The limits in their order.
  if (out->LimitRows > 1) {
    std::vector<std::pair<int64_t, int>> order;
    for (int r = 1; r <= out->LimitRows; ++r) order.emplace_back(out->Limits.CellTag(0, r), r);
    std::stable_sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first < b.first; });
    TMemRowStore sorted(kUATLimitColCount, 1);
    std::vector<TWorkRow> taken(out->LimitRows + 1);
    for (int r = out->LimitRows; r >= 1; --r) taken[r] = out->Limits.TakeRow(r);
    for (auto& o : order) sorted.PutRow(sorted.RowCount(), std::move(taken[o.second]));
    out->Limits.TakeRows(sorted);
  }
  return out;
}

}  // namespace plovit::cadastre::editing
