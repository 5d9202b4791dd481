#include "CodPostVUD.h"

#include <memory>

#include "ConvVal.h"
#include "FctStr.h"
#include "RegisterLines.h"
#include "StrList.h"

namespace plovit::cadastre {

namespace {

std::unique_ptr<TObjCodPost>& CodPostInstance() {
  static std::unique_ptr<TObjCodPost> inst = std::make_unique<TObjCodPost>();
  return inst;
}

// A searched text in capitals (a..z only) and in 7-bit capitals.
struct CodPostKey {
  QString Up, Ascii;
};
CodPostKey CodPostMakeKey(const QString& text) {
  return {UpperAscii(text), UpperAscii(QString::fromLatin1(UnicodeToAscii(text)))};
}

bool CodPostNameMatches(const QString& rowName, const CodPostKey& key) {
  if (key.Up.isEmpty()) return false;
  const qsizetype comma = rowName.indexOf(u',');
  const QString main = TrimBlanks(comma >= 0 ? rowName.left(comma) : rowName);
  const CodPostKey nat = CodPostMakeKey(NaturalStreetName(rowName));
  const CodPostKey mk = CodPostMakeKey(main);
  if (nat.Up == key.Up || nat.Ascii == key.Ascii) return true;
  if (!mk.Up.isEmpty() && (key.Up.contains(mk.Up) || key.Ascii.contains(mk.Ascii))) return true;
  return ContainsAllWords(mk.Up, key.Up, false, true) || ContainsAllWords(mk.Ascii, key.Ascii, false, true);
}

// Start and end of a range item ("-" after its first character), each split
// into letters before, number, letters after.
struct CodPostRange {
  QString P1, S1, P2, S2, End;
  int F = 0, G = 0;
};
bool CodPostSplitRange(const QString& item, CodPostRange& r) {
  if (item.indexOf(u'-', 1) < 1) return false;
  const QString start = TrimBlanks(item.left(item.indexOf(u'-')));
  r.End = TrimBlanks(item.mid(item.lastIndexOf(u'-') + 1));
  QString n1, n2;
  SplitNameNumber(start, r.P1, n1, r.S1);
  SplitNameNumber(r.End, r.P2, n2, r.S2);
  r.F = StrToIntDefRange(n1, 0, 1000000000, 0);
  r.G = StrToIntDefRange(n2, 0, 1000000000, 0);
  return true;
}

bool CodPostOneLetterRange(const QString& a, const QString& b, const QString& q) {
  return a.size() == 1 && b.size() == 1 && a.at(0) < b.at(0) && q.size() == 1 && q.at(0) >= a.at(0) &&
         q.at(0) <= b.at(0);
}

bool CodPostRowMatches(const TCodPostRec& row, const CodPostKey& street, const QString& nr,
                       const QString& bl, const QString& sc, bool extended) {
  if (!CodPostNameMatches(row.StrName, street)) return false;
  const bool bare = TrimBlanks(row.NrEnum).isEmpty() && TrimBlanks(row.BlEnum).isEmpty();
  if (!nr.isEmpty() && !bl.isEmpty())
    return bare || NrInNrEnum(row.NrEnum, nr, extended) || BlInBlEnum(row.BlEnum, bl, sc);
  if (!nr.isEmpty()) return bare || NrInNrEnum(row.NrEnum, nr, extended);
  if (!bl.isEmpty()) return BlInBlEnum(row.BlEnum, bl, sc);
  return true;
}

bool CodPostIsStreetRow(const TCodPostRec& r) {
  return (r.TipStr >= 0 && r.TipStr <= 15) || r.TipStr == kTipStrText;
}

QString CodPostSeriesToText(int first, int last, int step, const QString& before, const QString& after,
                            bool open) {
  const int n = step > 0 ? (last - first) / step + 1 : 1;
  const bool all = n <= 5 && !open;
  const int shown = all ? n : 3;
  QString s = QStringLiteral("(");
  for (int i = 0; i < shown; ++i) s += before + IntStr(first + i * step) + after + u',';
  if (open) {
    s += QStringLiteral("etc.");
  } else if (!all) {
    s += QStringLiteral("...,") + before + IntStr(last) + after;
  } else {
    s.chop(1);
  }
  return s + u')';
}

}  // namespace

TObjCodPost& ObjCodPost() { return *CodPostInstance(); }
void ResetCodPostRegister() { CodPostInstance() = std::make_unique<TObjCodPost>(); }

const TStreetTypeTable& StreetTypeTable() {
  static const TStreetTypeTable table = [] {
    TStreetTypeTable t;
    t.append(TItemRecOr{});
    for (int k = 0; k < CodeTableSize(ctStreetType); ++k)
      t.append({CodeText(ctStreetType, k, 0), CodeText(ctStreetType, k, 1), CodeText(ctStreetType, k, 2)});
    return t;
  }();
  return table;
}

QString NaturalStreetName(const QString& name) {
  if (!name.contains(u',')) return name;
  return TrimBlanks(name.mid(name.lastIndexOf(u',') + 1)) + u' ' + TrimBlanks(name.left(name.indexOf(u',')));
}

bool NrInNrEnum(const QString& nrEnum, const QString& nr, bool extended) {
  QString list = nrEnum;
  for (const char16_t* m : {u"(cas\u0103)", u"(case)", u"(blocuri)", u"(grup firme)"})
    list = ReplaceAll(list, QString::fromUtf16(m), QString());
  list = UpperAscii(TrimBlanks(list));
  const QString q = UpperAscii(TrimBlanks(nr));
  if (list.isEmpty() || q.isEmpty()) return false;
  QString qp, qn, qs;
  SplitNameNumber(q, qp, qn, qs);
  const int b = StrToIntDefRange(qn, 0, 1000000000, 0);
  const QStringList items = list.split(u',');
  for (const QString& it : items)
    if (TrimBlanks(it) == q) return true;
  if (b <= 0) return false;
  for (const QString& raw : items) {
    CodPostRange r;
    if (!CodPostSplitRange(TrimBlanks(raw), r)) continue;
    const bool sameLetters = extended || (qp == r.P1 && qs == r.S1);
    if (r.End.startsWith(u'T')) {
      if (b >= r.F && (b % 2) == (r.F % 2) && sameLetters) return true;
    } else if (r.F > 0 && r.G > r.F && b >= r.F && b <= r.G) {
      const bool odd = r.F % 2 == 1 && r.G % 2 == 1, even = r.F % 2 == 0 && r.G % 2 == 0;
      if (sameLetters && (!odd || b % 2 == 1) && (!even || b % 2 == 0)) return true;
    } else if (r.F > 0 && r.G == r.F && CodPostOneLetterRange(r.S1, r.S2, qs)) {
      return true;
    }
  }
  return false;
}

bool BlInBlEnum(const QString& blEnum, const QString& bl, const QString& sc) {
  const QString list = UpperAscii(TrimBlanks(blEnum));
  const QString q = UpperAscii(TrimBlanks(bl));
  const QString s = UpperAscii(TrimBlanks(sc));
  if (list.isEmpty() || q.isEmpty()) return false;
  QString qp, qn, qs;
  SplitNameNumber(q, qp, qn, qs);
  const int a = StrToIntDefRange(qn, 0, 1000000000, 0);
  const QStringList items = list.split(u',');
  for (const QString& raw : items) {
    const QString it = TrimBlanks(raw);
    if (it == q || (!s.isEmpty() && it == q + QStringLiteral(" SC. ") + s)) return true;
  }
  if (a <= 0) return false;
  for (const QString& raw : items) {
    CodPostRange r;
    if (!CodPostSplitRange(TrimBlanks(raw), r)) continue;
    if (r.F > 0 && r.G > r.F && r.P1 == r.P2 && r.S1 == r.S2) {
      if (a >= r.F && a <= r.G && qp == r.P1 && qs == r.S1) return true;
    } else if (r.F > 0 && r.G == r.F && r.P1 == r.P2 && r.S1.size() == 1 && r.S2.size() == 1 &&
               r.S1.at(0) < r.S2.at(0)) {
      if (CodPostOneLetterRange(r.S1, r.S2, qs)) return true;
    } else if (r.F > 0 && r.G == r.F && r.S1 == r.S2 && CodPostOneLetterRange(r.P1, r.P2, qp)) {
      return true;
    }
  }
  return false;
}

QString NrEnumToText(const QString& nrEnum) {
  QString out;
  for (const QString& raw : nrEnum.split(u',')) {
    const QString it = TrimBlanks(raw);
    CodPostRange r;
    if (!CodPostSplitRange(it, r)) {
      out += it + QStringLiteral(", ");
      continue;
    }
    if (r.End.startsWith(u'T') || r.End.startsWith(u't')) {
      out += CodPostSeriesToText(r.F, r.F + 4, 2, r.P1, r.S2, true) + QStringLiteral(", ");
    } else if (r.F > 0 && r.G > r.F) {
      const int step = (r.F % 2) == (r.G % 2) ? 2 : 1;
      out += CodPostSeriesToText(r.F, r.G, step, r.P2, r.S2, false) + QStringLiteral(", ");
    } else if (r.F > 0 && r.G == r.F && r.S1.size() == 1 && r.S2.size() == 1 &&
               UpperAscii(r.S2).at(0) > UpperAscii(r.S1).at(0)) {
      out += it + QStringLiteral(", ");
    }
  }
  if (out.endsWith(QStringLiteral(", "))) out.chop(2);
  return out;
}

// ---------------------------------------------------------------- register

bool TObjCodPost::LoadFromFile(const QString& fileName, QChar chCsv) {
  if (FLoaded) return true;
  FLstCodPost.clear();
  QStringList lines;
  if (!LoadRegisterLines(fileName, lines)) return false;
  if (lines.size() >= 2) {
    for (int k = 1; k < lines.size(); ++k) {
      TStringsArray f;
      TCodPostRec r;
      if (SplitCsvLine(lines.at(k), chCsv, f) == 6 && f.size() == 6) {
        r.Siruta = StrToIntDefRange(TrimBlanks(f.at(0)), 0, 2147483647, 0);
        r.TipStr = StrToIntD(f.at(1), kTipStrText);
        int32_t probe = 0;
        if (!TryStrToInt(f.at(1), probe)) r.TipStr = kTipStrText, r.ExTipStr = f.at(1);
        r.StrName = f.at(2), r.NrEnum = f.at(3), r.BlEnum = f.at(4), r.CodPost = f.at(5);
      }
      FLstCodPost.append(r);
    }
  }
  if (FLstCodPost.isEmpty()) return false;
  FLoaded = true;
  return true;
}

TCodPostRec TObjCodPost::GetRec(int index) const {
  if (index < 0 || index >= FLstCodPost.size()) return {};
  return FLstCodPost.at(index);
}

QString TObjCodPost::GetCodPost(int index) const { return GetRec(index).CodPost; }

bool TObjCodPost::FindCodPost(int32_t siruta, const QString& cartier, int tipStr, const QString& str,
                              const QString& nr, const QString& bl, const QString& sc,
                              const TStreetTypeTable& strTypes, TStringList* outLines, QString& codPost,
                              bool& isExtFind) const {
  codPost.clear();
  isExtFind = false;
  if (outLines) outLines->Clear();
  if (FLstCodPost.isEmpty() || siruta == 0 || !outLines) return false;
  const CodPostKey street = CodPostMakeKey(str);
  const QString number = UpperAscii(QString(nr).remove(u' '));
  const QString block = UpperAscii(TrimBlanks(bl));
  const QString stair = UpperAscii(TrimBlanks(sc));
  QList<int> cand;
  // A named district: the district row of that name, else the first one
  // (the first row alone would give the address another district's code).
  bool districtDone = false;
  if (!cartier.isEmpty()) {
    const CodPostKey dk = CodPostMakeKey(cartier);
    int first = -1, named = -1;
    for (int i = 0; i < FLstCodPost.size() && named < 0; ++i) {
      const TCodPostRec& r = FLstCodPost.at(i);
      if (r.Siruta != siruta || r.TipStr != kTipStrCartier) continue;
      if (first < 0) first = i;
      if (CodPostNameMatches(r.NrEnum, dk)) named = i;
    }
    if (first >= 0) cand.append(named >= 0 ? named : first), districtDone = true;
  }
  if (!districtDone) {
    for (int i = 0; i < FLstCodPost.size(); ++i) {
      const TCodPostRec& r = FLstCodPost.at(i);
      if (r.Siruta != siruta) continue;
      if (r.TipStr == kTipStrLocalitate || r.TipStr == kTipStrCartier) {
        cand.append(i);
      } else if (!str.isEmpty() && (r.TipStr == tipStr || r.TipStr == kTipStrText) &&
                 CodPostRowMatches(r, street, number, block, stair, false)) {
        cand.append(i);
      }
    }
  }
  if (!cand.isEmpty()) {
    bool same = true;
    for (int i : cand) same = same && FLstCodPost.at(i).CodPost == FLstCodPost.at(cand.first()).CodPost;
    if (same) {
      codPost = FLstCodPost.at(cand.first()).CodPost;
      return true;
    }
  }
  if (cand.isEmpty() && !str.isEmpty()) {
    for (int i = 0; i < FLstCodPost.size(); ++i) {
      const TCodPostRec& r = FLstCodPost.at(i);
      if (r.Siruta == siruta && CodPostIsStreetRow(r) && CodPostRowMatches(r, street, number, block, stair, true))
        cand.append(i);
    }
    if (!cand.isEmpty()) isExtFind = true;
  }
  if (cand.isEmpty() && !str.isEmpty() && (!nr.isEmpty() || !bl.isEmpty())) {
    for (int i = 0; i < FLstCodPost.size(); ++i) {
      const TCodPostRec& r = FLstCodPost.at(i);
      if (r.Siruta == siruta && CodPostIsStreetRow(r) && CodPostNameMatches(r.StrName, street)) cand.append(i);
    }
    if (!cand.isEmpty()) isExtFind = true;
  }
  if (cand.isEmpty()) return false;
  for (int i : cand) {
    const TCodPostRec& r = FLstCodPost.at(i);
    QString line = QStringLiteral("Cod po\u015Ftal: ") + r.CodPost;
    if (r.TipStr == kTipStrLocalitate) {
      line += QStringLiteral("; Localitatea: ") + NaturalStreetName(r.NrEnum);
    } else if (r.TipStr == kTipStrCartier) {
      line += QStringLiteral("; Cartier/Zon\u0103: ") + NaturalStreetName(r.NrEnum);
    } else {
      if (r.TipStr >= 0) {
        if (r.TipStr + 1 < strTypes.size())
          line += QStringLiteral("; ") + strTypes.at(r.TipStr + 1).Name + QStringLiteral(": ") +
                  NaturalStreetName(r.StrName);
        else
          line += QStringLiteral("; ") + NaturalStreetName(r.StrName);
      } else if (r.TipStr == kTipStrText) {
        line += QStringLiteral("; ") + r.ExTipStr + QStringLiteral(": ") + NaturalStreetName(r.StrName);
      }
      if (!r.NrEnum.isEmpty()) line += QStringLiteral("; Numere po\u015Ftale: ") + NrEnumToText(r.NrEnum);
      if (!r.BlEnum.isEmpty()) line += QStringLiteral("; Blocuri: ") + r.BlEnum;
    }
    outLines->Add(line, i);
  }
  return true;
}

QString TObjCodPost::FindUnicCodPostal(int32_t siruta, const QString& cartier, int tipStr, const QString& str,
                                       const QString& nr, const QString& bl, const QString& sc,
                                       const TStreetTypeTable& strTypes) const {
  TStringList lines;
  QString code;
  bool ext = false;
  if (FindCodPost(siruta, cartier, tipStr, str, nr, bl, sc, strTypes, &lines, code, ext)) return code;
  return {};
}

bool TObjCodPost::FindSirutaCodPostal(const QString& codPost, int32_t siruta, bool& codExist) const {
  codExist = false;
  if (codPost.isEmpty()) return false;
  bool found = false;
  for (const TCodPostRec& r : FLstCodPost) {
    if (r.CodPost != codPost) continue;
    codExist = true;
    if (r.Siruta == siruta) found = true;
  }
  return found;
}

bool TObjCodPost::CodPostalExist(const QString& codPost) const {
  if (codPost.isEmpty()) return false;
  for (const TCodPostRec& r : FLstCodPost)
    if (r.CodPost == codPost) return true;
  return false;
}

bool TObjCodPost::StreetExist(int32_t siruta, int tipStr, const QString& str, bool& hasStreet) const {
  hasStreet = false;
  bool found = false;
  for (const TCodPostRec& r : FLstCodPost) {
    if (r.Siruta != siruta || !CodPostIsStreetRow(r)) continue;
    hasStreet = true;
    if ((r.TipStr == tipStr || r.TipStr == kTipStrText) && NaturalStreetName(r.StrName) == str) found = true;
  }
  return found;
}

QString TObjCodPost::FindStreet(int32_t siruta, int tipStr, const QString& str, int& tipStrOut) const {
  tipStrOut = tipStr;
  if (str.isEmpty() || FLstCodPost.isEmpty()) return str;
  const CodPostKey key = CodPostMakeKey(str);
  for (const TCodPostRec& r : FLstCodPost)
    if (r.Siruta == siruta && r.TipStr == tipStr && CodPostNameMatches(r.StrName, key))
      return NaturalStreetName(r.StrName);
  for (const TCodPostRec& r : FLstCodPost)
    if (r.Siruta == siruta && CodPostIsStreetRow(r) && CodPostNameMatches(r.StrName, key)) {
      tipStrOut = r.TipStr == kTipStrText ? -1 : r.TipStr;
      return NaturalStreetName(r.StrName);
    }
  return str;
}

}  // namespace plovit::cadastre
