#include "UnitRows.h"

#include <algorithm>
#include <limits>

#include "CodesVUD.h"
#include "ConvVal.h"
#include "FctMat.h"
#include "FctStr.h"
#include "MsgVUD.h"
#include "QuotaVUD.h"
#include "VudGlobals.h"

namespace plovit::cadastre {

namespace {

const char16_t kEmptyKeyChar = 0xDBFF;

bool Blank(const QString& s) { return TrimBlanks(s).isEmpty(); }

QString Caption(const char* utf8) { return QString::fromUtf8(utf8); }

bool ColumnHasText(const TUnitRows& rows, int col) {
  for (const TUnitRow& r : rows)
    if (!Blank(r[size_t(col)])) return true;
  return false;
}

// The denominator of a share written as a fraction, or of an area share
// turned into one; 0 when there is none.
int64_t ShareBase(const QString& share, int8_t kind) {
  const QString t = TrimBlanks(share);
  QString frac;
  if (kind == kQuotaFraction)
    frac = t;
  else if (kind == kQuotaArea)
    frac = ConvertQuotaStr(t, kQuotaArea, kQuotaFraction, 0);
  else
    return 0;
  int64_t n = 0, d = 0;
  return ParseFractionInt(frac, n, d) ? d : 0;
}

}  // namespace

QString UnitColumnCaption(int col, bool sistematic) {
  switch (col) {
    case ucIdent: return Caption("Ident.\r\ncada-\r\nstral");
    case ucCfVeche: return sistematic ? Caption("Nr.\r\nCF\r\nVeche") : Caption("Nr.CF\r\nindividuală");
    case ucCadVechi: return sistematic ? Caption("Nr.\r\nCAD\r\nVechi") : Caption("Nr.Cad.\r\n(Cod UI)");
    case ucTopo: return Caption("Nr.\r\nTopo-\r\ngrafic");
    case ucTronson: return Caption("Tron-\r\nson");
    case ucSc: return Caption("Scara");
    case ucEt: return Caption("Etaj");
    case ucAp: return Caption("Nr. aparta-\r\nment");
    case ucSconstr: return Caption("Suprafaţa construită\r\n(mp)");
    case ucCamere: return Caption("Număr camere");
    case ucSutila: return Caption("Suprafaţa utilă\r\n(mp)");
    case ucTipCota: return Caption("Tip cotă");
    case ucCotaPC: return Caption("Cotă părţi comune");
    case ucCotaTI: return Caption("Cotă teren indiviză*");
    case ucMent: return Caption("Menţiuni / Descriere\r\nunitate individuală");
    default: return {};
  }
}

bool UnitColumnBold(int col, bool sistematic) {
  switch (col) {
    case ucIdent: case ucAp: case ucSutila: case ucMent: return true;
    case ucCamere: case ucTipCota: case ucCotaPC: case ucCotaTI: return sistematic;
    default: return false;
  }
}

QString UnitColumnTitle(int col, bool sistematic) {
  QString s = UnitColumnCaption(col, sistematic);
  s.remove(QStringLiteral("-\r\n"));
  s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  return TrimBlanks(CollapseSpaces(s));
}

QString UnitColumnSortTitle(int col, bool sistematic) {
  QString s = UnitColumnCaption(col, sistematic);
  s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  s = TrimBlanks(CollapseSpaces(s));
  s.remove(QStringLiteral("- "));
  return s;
}

QStringList QuotaTypeLabels() {
  return {QuotaTypeLabel(0), QuotaTypeLabel(1), QuotaTypeLabel(2)};
}

QString QuotaTypeLabel(int8_t kind) {
  if (kind < 0 || kind > 2) return {};
  return GetItemShRec(ctQuotaType, kind).Name;
}

int8_t RowQuotaType(const TUnitRow& row) {
  const uint8_t t = QuotaTypeFromLabel(TrimBlanks(row[ucTipCota]));
  return t <= 2 ? int8_t(t) : int8_t(-1);
}

// ---- records -----------------------------------------------------------

TUnitRow UnitToRow(const TIUinfo& u) {
  TUnitRow r;
  if (u.Identifier >= 1) r[ucIdent] = QString::number(u.Identifier);
  r[ucCfVeche] = u.NrCfVeche;
  r[ucCadVechi] = u.NrCadVechi;
  r[ucTopo] = u.NrTopo;
  r[ucTronson] = u.Tronson;
  r[ucSc] = u.Sc;
  r[ucEt] = u.Et;
  r[ucAp] = u.NrAp;
  if (u.Sconstr > 1e-8) r[ucSconstr] = RealToStrFix(u.Sconstr, cadastre::NrZecSupUI);
  if (u.NrCamere > 0) r[ucCamere] = QString::number(u.NrCamere);
  if (u.Sutila > 1e-8) r[ucSutila] = RealToStrFix(u.Sutila, cadastre::NrZecSupUI);
  r[ucTipCota] = QuotaTypeLabel(u.TipCota);
  r[ucCotaPC] = u.CotaPartCom;
  r[ucCotaTI] = u.CotaTerenIndiv;
  r[ucMent] = u.Mentiuni;
  return r;
}

bool RowIsEmpty(const TUnitRow& row) {
  for (int c = 1; c < kUnitCols; ++c)
    if (!Blank(row[size_t(c)])) return false;
  return true;
}

TIUinfo RowToUnit(const TUnitRow& r) {
  TIUinfo u;
  u.Identifier = StrToIntDefRange(TrimBlanks(r[ucIdent]), 0, std::numeric_limits<int32_t>::max(), 0);
  u.NrCamere = StrToIntDefRange(TrimBlanks(r[ucCamere]), 0, std::numeric_limits<int32_t>::max(), 0);
  u.NrCfVeche = TrimBlanks(r[ucCfVeche]);
  u.NrCadVechi = TrimBlanks(r[ucCadVechi]);
  u.NrTopo = TrimBlanks(r[ucTopo]);
  u.Tronson = TrimBlanks(r[ucTronson]);
  u.Sc = TrimBlanks(r[ucSc]);
  u.Et = TrimBlanks(r[ucEt]);
  u.NrAp = TrimBlanks(r[ucAp]);
  u.Sconstr = StrToRealOr0(r[ucSconstr]);
  u.Sutila = StrToRealOr0(r[ucSutila]);
  u.TipCota = RowQuotaType(r);
  u.CotaPartCom = TrimBlanks(r[ucCotaPC]);
  u.CotaTerenIndiv = TrimBlanks(r[ucCotaTI]);
  u.Mentiuni = TrimBlanks(CollapseSpaces(r[ucMent]));
  return u;
}

// Empty rows give no unit. The grid always keeps one data row, so a record
// per row, empty ones included, would hand a building without units one
// empty unit each time the dialog is saved; an empty unit fails the unit
// check (no identifier, no apartment number), and the building could then
// never be made valid again through the dialog.
TLstIUinfo RowsToUnits(const TUnitRows& rows) {
  TLstIUinfo out;
  for (const TUnitRow& r : rows)
    if (!RowIsEmpty(r)) out.append(RowToUnit(r));
  return out;
}

// ---- sorting -------------------------------------------------------------

int UnitSortKeyLength(const TUnitRows& rows) {
  qsizetype l = 0;
  for (const TUnitRow& r : rows)
    for (int c : {ucTronson, ucSc, ucEt, ucAp}) l = std::max(l, r[size_t(c)].size());
  return int(l);
}

QString UnitSortKey(const TUnitRow& row, int length) {
  QString key;
  for (int c : {ucTronson, ucSc, ucEt, ucAp}) {
    const QString& cell = row[size_t(c)];
    QString part;
    if (cell.isEmpty()) {
      part = QChar(kEmptyKeyChar);
    } else if (cell == QStringLiteral("-")) {
      part = QChar(kEmptyKeyChar) + QStringLiteral("-");
    } else {
      part = cell;
      if (c == ucEt) {
        // The floors below the numbered ones: basement, semi-basement,
        // ground floor and mezzanine, in that order.
        const QChar first = cell[0].unicode() < 128 ? cell[0].toUpper() : cell[0];
        if (first == u'S')
          part = QStringLiteral("!");
        else if (first == u'D')
          part = QStringLiteral("#");
        else if (first == u'P')
          part = QStringLiteral("/");
        else if (cell.left(3).toUpper() == QStringLiteral("MEZ"))
          part = QStringLiteral("0");
      }
    }
    if (part.size() < length) part = QString(length - part.size(), u'0') + part;
    key += part;
  }
  return key;
}

QList<int> UnitSortOrder(const TUnitRows& rows) {
  const int length = UnitSortKeyLength(rows);
  QStringList keys;
  for (const TUnitRow& r : rows) keys << UnitSortKey(r, length);
  QList<int> order(rows.size());
  for (int i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return QString::compare(keys[a], keys[b], Qt::CaseSensitive) < 0;
  });
  return order;
}

QList<int> UnitIdentifierOrder(const TUnitRows& rows, bool ascending) {
  QList<double> v;
  for (const TUnitRow& r : rows) v << StrToRealOr0(TrimBlanks(r[ucIdent]));
  QList<int> order(rows.size());
  for (int i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return ascending ? v[a] < v[b] : v[a] > v[b]; });
  return order;
}

TUnitRows ReorderRows(const TUnitRows& rows, const QList<int>& order) {
  TUnitRows out;
  for (int i : order) out.append(rows[i]);
  return out;
}

QStringList RenumberTexts(const QString& start, int count) {
  QStringList out;
  int end = int(start.size());
  while (end > 0 && !start[end - 1].isDigit()) --end;
  int begin = end;
  while (begin > 0 && start[begin - 1].isDigit()) --begin;
  if (begin == end) {
    for (int i = 0; i < count; ++i) out << (i == 0 ? start : start + QStringLiteral(" %1").arg(i));
    return out;
  }
  const QString head = start.left(begin), tail = start.mid(end);
  const int width = end - begin;
  const qlonglong first = start.mid(begin, width).toLongLong();
  for (int i = 0; i < count; ++i)
    out << head + QStringLiteral("%1").arg(first + i, width, 10, QLatin1Char('0')) + tail;
  return out;
}

// ---- common parts ---------------------------------------------------------

QStringList CommonPartLabels() {
  QStringList l;
  for (int i = 0; i < CodeTableSize(ctCommonPart); ++i) l << CodeText(ctCommonPart, i, 0);
  return l;
}

void DistributeCommonParts(const TLstPartiComInfo& parts, QStringList& chosen, QStringList& others) {
  for (const TPartiComInfo& p : parts) {
    const uint8_t k = CommonPartFromName(p.TipParteCom);
    if (k != kCodeNone && k < CodeTableSize(ctCommonPart))
      chosen << CodeText(ctCommonPart, k, 0);
    else
      others << p.TipParteCom;
  }
}

QStringList AvailableCommonParts(const QStringList& chosen) {
  QStringList l;
  for (const QString& s : CommonPartLabels())
    if (!chosen.contains(s)) l << s;
  return l;
}

TLstPartiComInfo CollectCommonParts(const QStringList& chosen, const QStringList& others) {
  TLstPartiComInfo out;
  for (const QString& s : chosen) out.append(TPartiComInfo{QString::fromLatin1(UnicodeToAscii(s)).toLower()});
  for (const QString& s : others)
    if (!Blank(s)) out.append(TPartiComInfo{TrimBlanks(CollapseSpaces(s))});
  return out;
}

// ---- totals ------------------------------------------------------------------

QString TotalArea(const TUnitRows& rows, int col) {
  if (!ColumnHasText(rows, col)) return {};
  double sum = 0;
  for (const TUnitRow& r : rows) sum += StrToRealOr0(r[size_t(col)]);
  return RealToStrFix(sum, cadastre::NrZecSupUI);
}

int8_t CommonQuotaType(const TUnitRows& rows) {
  if (rows.isEmpty() || !ColumnHasText(rows, ucTipCota)) return -1;
  const int8_t first = RowQuotaType(rows[0]);
  for (int i = 1; i < rows.size(); ++i)
    if (RowQuotaType(rows[i]) != first) return -1;
  return first;
}

QString QuotaOverflowText() {
  return QString::fromUtf8("suma exactă depăşeşte numerele de calcul");
}

TQuotaTotal CalcTotalQuota(TUnitRows& rows, int col, bool detect, bool exact) {
  TQuotaTotal t;
  auto rowNotation = [&](const TUnitRow& r) -> int8_t {
    const int8_t type = RowQuotaType(r);
    if (!detect) return type;
    const uint8_t k = GetQuotaType(r[size_t(col)], type < 0 ? kQuotaNone : uint8_t(type));
    return k <= 2 ? int8_t(k) : int8_t(-1);
  };
  int8_t n = 0;
  if (!exact && !rows.isEmpty()) {
    n = rowNotation(rows[0]);
    for (const TUnitRow& r : rows)
      if (rowNotation(r) != n) {
        n = -1;
        break;
      }
  }
  const bool hasText = ColumnHasText(rows, col);
  double whole = 0;
  if (!exact && n == kQuotaArea) {
    bool first = true;
    for (const TUnitRow& r : rows) {
      double part = 0, w = 0;
      int dec = 0;
      if (!ParseFraction(TrimBlanks(r[size_t(col)]), part, w, dec)) continue;
      if (first) {
        whole = w;
        first = false;
        if (std::abs(whole) < 1e-6) break;
      } else if (std::abs(w - whole) >= 1e-6) {
        whole = 0;
        break;
      }
    }
  }
  if (!exact && n == kQuotaPercent) {
    double sum = 0;
    for (const TUnitRow& r : rows)
      if (!Blank(r[size_t(col)])) sum += StrToRealOr0(TrimBlanks(r[size_t(col)]));
    t.text = hasText ? FormatRealFixNoDot0(sum, 0, 8) : QString();
    t.notation = n;
    return t;
  }
  if (!exact && n == kQuotaArea && whole > 0) {
    double a = 0;
    int decimals = 0;
    for (TUnitRow& r : rows) {
      double part = 0, w = 0;
      int dec = 0;
      if (!ParseFraction(TrimBlanks(r[size_t(col)]), part, w, dec)) continue;
      a += part;
      decimals = std::max(decimals, dec);
      r[size_t(col)] = FormatQuotaStr(TrimBlanks(r[size_t(col)]), QString(), kQuotaArea, QString());
    }
    if (std::abs(a - std::round(a)) < 1e-8 && std::abs(whole - std::round(whole)) < 1e-8) decimals = 0;
    t.text = RealToStrFix(a, decimals) + QStringLiteral(" din ") + RealToStrFix(whole, decimals);
    t.notation = n;
    return t;
  }
  // A fraction or a real sum of the parts of the whole.
  t.notation = 0;
  int64_t sn = 0, sd = 1;
  double real = 0;
  for (TUnitRow& r : rows) {
    QString share = TrimBlanks(r[size_t(col)]);
    if (share.isEmpty()) continue;
    const int8_t rn = rowNotation(r);
    if (exact) {
      if (rn == kQuotaPercent || rn == kQuotaArea) {
        if (rn == kQuotaArea)
          r[size_t(col)] = FormatQuotaStr(share, QString(), kQuotaArea, QString());
        share = ConvertQuotaStr(share, uint8_t(rn), kQuotaFraction, 0);
      }
      int64_t num = 0, den = 0;
      if (!ParseFractionInt(share, num, den)) continue;
      int64_t n2 = 0, d2 = 0;
      bool incomplete = false;
      AddFractions(sn, sd, num, den, n2, d2, incomplete);
      if (incomplete || n2 < 0 || d2 <= 0) {
        t.overflow = true;
        t.text = QuotaOverflowText();
        return t;
      }
      sn = n2, sd = d2;
    } else {
      real += rn < 0 ? 0.0 : ParseQuotaValue(share, uint8_t(rn));
    }
  }
  if (!hasText)
    t.text.clear();
  else if (exact)
    t.text = FractionToStr(sn, sd);
  else
    t.text = FormatRealFix(real, 0, 12);
  if (!exact && t.text.contains(u'.')) {
    // Trailing zeros dropped down to one decimal digit.
    while (t.text.endsWith(u'0') && t.text.indexOf(u'.') < t.text.size() - 2) t.text.chop(1);
  }
  return t;
}

// ---- notation changes ------------------------------------------------------------

void ChangeRowQuotaType(TUnitRow& row, int8_t to) {
  const int8_t from = RowQuotaType(row);
  if (to >= 0 && to <= 2 && from >= 0 && from != to) {
    const QString pc = TrimBlanks(row[ucCotaPC]);
    const double basePC = double(ShareBase(pc, from));
    if (!pc.isEmpty()) row[ucCotaPC] = ConvertQuotaStr(pc, uint8_t(from), uint8_t(to), basePC);
    const QString ti = TrimBlanks(row[ucCotaTI]);
    if (!ti.isEmpty() && GetQuotaType(ti, uint8_t(from)) == uint8_t(from))
      row[ucCotaTI] = ConvertQuotaStr(ti, uint8_t(from), uint8_t(to), double(ShareBase(ti, from)));
  }
  row[ucTipCota] = QuotaTypeLabel(to);
}

bool ChangeAllQuotaType(TUnitRows& rows, int8_t x) {
  if (x < 0 || x > 2 || !ColumnHasText(rows, ucSutila)) return false;
  for (TUnitRow& r : rows) ChangeRowQuotaType(r, x);
  return true;
}

void NormaliseTypedCommonShare(TUnitRow& row) {
  const int8_t type = RowQuotaType(row);
  const QString text = TrimBlanks(row[ucCotaPC]);
  if (type < 0 || text.isEmpty()) return;
  const uint8_t typed = GetQuotaType(text, uint8_t(type));
  if (typed <= 2 && typed != uint8_t(type)) row[ucCotaPC] = ConvertQuotaStr(text, typed, uint8_t(type), 0);
}

// ---- check ------------------------------------------------------------------------

QString TUnitFault::Text() const { return GetMsgVUD(msgNo, arg1, arg2, arg3); }

bool CheckUnits(TUnitRows& rows, const TUnitCheckInput& in, TUnitFault& fault) {
  fault = TUnitFault();
  QList<int> units;
  for (int i = 0; i < rows.size(); ++i)
    if (!RowIsEmpty(rows[i])) units << i;
  if (units.isEmpty()) return true;
  const bool firstReg = in.operType == 7;
  auto fail = [&](int msgNo, int row, int col) {
    fault.msgNo = msgNo;
    fault.row = row;
    fault.col = col;
    fault.arg1 = QString::number(row + 1);
    return false;
  };
  for (int i : units) {
    TUnitRow& r = rows[i];
    for (int c = 1; c < kUnitCols; ++c) r[size_t(c)] = TrimBlanks(JoinLines(r[size_t(c)], true));
    const int8_t type = RowQuotaType(r);
    if (!firstReg && r[ucIdent].isEmpty()) return fail(2131, i, ucIdent);
    if (r[ucAp].isEmpty()) return fail(213, i, ucAp);
    double useful = 0;
    if (!TryStrToReal(r[ucSutila], useful) || useful < 0.0001 || useful > 1.7976931348623157e308)
      return fail(215, i, ucSutila);
    const double built = StrToRealOr0(r[ucSconstr]);
    if (built > 0.0001 && useful >= built) return fail(228, i, ucSutila);
    if ((!r[ucCotaPC].isEmpty() || !r[ucCotaTI].isEmpty()) && type < 0) return fail(216, i, ucTipCota);
    if (r[ucCotaPC].isEmpty()) return fail(217, i, ucCotaPC);
    int errNo = -1;
    if (!CheckQuotaStr(r[ucCotaPC], uint8_t(type), false, errNo, kQuotaNone)) return fail(errNo, i, ucCotaPC);
    if (!r[ucCotaTI].isEmpty() && !CheckQuotaStr(r[ucCotaTI], uint8_t(type), true, errNo, kQuotaNone))
      return fail(errNo, i, ucCotaTI);
    if (r[ucMent].isEmpty()) return fail(219, i, ucMent);
    for (int c = 1; c < kUnitCols; ++c) {
      int limit = 0;
      if (c <= ucTopo)
        limit = 200;
      else if (c <= ucAp || c == ucCotaPC || c == ucCotaTI)
        limit = 50;
      else if (c == ucMent)
        limit = 2000;
      if (limit > 0 && r[size_t(c)].size() > limit) {
        fail(261, i, c);
        fault.arg1 = UnitColumnTitle(c, in.sistematic);
        fault.arg2 = QString::number(limit);
        return false;
      }
    }
  }
  if (units.size() == 1 && !firstReg) {
    fault.msgNo = 2125;
    fault.onAddButton = true;
    return false;
  }
  for (int a = 0; a < units.size(); ++a)
    for (int b = a + 1; b < units.size(); ++b) {
      const QString& id = rows[units[a]][ucIdent];
      if (!id.isEmpty() && id == rows[units[b]][ucIdent]) {
        fault.msgNo = 2191;
        fault.row = units[a];
        fault.row2 = units[b];
        fault.col = ucIdent;
        fault.arg1 = QString::number(units[a] + 1);
        fault.arg2 = id;
        fault.arg3 = QString::number(units[b] + 1);
        return false;
      }
    }
  const struct {
    const TQuotaTotal* total;
    int msgNo, col;
  } totals[] = {{&in.totalPC, 2120, utcCotaPC}, {&in.totalTI, 2121, utcCotaTI}};
  for (const auto& t : totals) {
    fault.inTotals = true;
    fault.col = t.col;
    if (t.total->overflow) {
      // Said as what it is: the sum could not be computed exactly.
      fault.msgNo = 0;
      fault.arg1 = QString::fromUtf8(
          "Suma exactă a cotelor nu poate fi calculată: numitorii sunt prea mari. Debifaţi „Calculează sume "
          "ca fracţii pentru cotele indiviză” pentru o sumă reală.");
      return false;
    }
    QString text = t.total->text;
    int8_t notation = t.total->notation;
    if (text.isEmpty() || notation < 0) continue;
    if (notation == 0 && !in.exact) {
      text = RealToStrGen(StrToRealOr0(text) * 100);
      notation = 1;
    }
    int errNo = -1;
    if (!CheckQuotaStr(text, uint8_t(notation), false, errNo, kQuotaNone)) {
      fault.msgNo = t.msgNo;
      return false;
    }
  }
  fault = TUnitFault();
  if (in.commonParts == 0) {
    fault.msgNo = 231;
    fault.onCommonParts = true;
    fault.arg1 = in.nrImob;
    fault.arg2 = in.numeConstr;
    return false;
  }
  return true;
}

}  // namespace plovit::cadastre
