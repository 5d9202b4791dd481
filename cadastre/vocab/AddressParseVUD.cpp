// The free-text parser of TAddress (AddressVUD.h): Romanian keyword prefixes
// ("Jud.", "Com.", "Sat", "Str.", "nr.", "bl." ...) are looked for anywhere in
// the text folded to 7-bit capitals (positions match the text, one character
// per character); county, UAT and locality names are resolved in the SIRUTA
// register; what was recognised is blanked in a copy of the text, and the rest
// goes back to the caller.
#include "AddressVUD.h"
#include "CodPostVUD.h"
#include "ConvVal.h"
#include "FctStr.h"
#include "SirutaVUD.h"

namespace plovit::cadastre {

namespace {

using AddrKeys = std::initializer_list<const char*>;

// The working state of one parse.
struct AddrParse {
  QString Norm;    // the normalised text
  QString Search;  // the same, 7-bit capitals
  QString Rem;     // the remainder: recognised parts blanked
  QChar Sep;

  // The first keyword of the list that has a value.
  bool Find(AddrKeys keys, int32_t& keyPos, int32_t& valPos, int32_t& valLen) const {
    int32_t keyLen = 0;
    for (const char* k : keys)
      if (FindTaggedValue(Search, QString::fromLatin1(k), Sep, keyPos, keyLen, valPos, valLen)) return true;
    return false;
  }
  QString Value(int32_t valPos, int32_t valLen) const { return TrimBlanks(Norm.mid(valPos - 1, valLen)); }
  // Blanks the keyword, the value and the separator right after it.
  void Blank(int32_t keyPos, int32_t valPos, int32_t valLen) {
    int32_t last = valPos + valLen - 1;  // 1-based, inclusive
    if (last < Rem.size() && Rem.at(last) == Sep) ++last;
    for (int32_t i = keyPos - 1; i < last && i < Rem.size(); ++i) Rem[i] = u' ';
  }
  // The first occurrence of a word (any case) in the remainder made blanks.
  void BlankWord(const QString& word) {
    const qsizetype p = UpperAscii(QString::fromLatin1(UnicodeToAscii(Rem))).indexOf(
        UpperAscii(QString::fromLatin1(UnicodeToAscii(word))));
    if (p >= 0) Rem.replace(p, word.size(), QString(word.size(), u' '));
  }
  void BlankFirstDash() {
    const qsizetype p = Rem.indexOf(u'-');
    if (p >= 0) Rem[p] = u' ';
  }
  // A value that runs on with " BIS." or " BIS" takes it in.
  void GrowBis(int32_t valPos, int32_t& valLen) const {
    const QString v = Search.mid(valPos - 1, valLen);
    if (Search.indexOf(v + QStringLiteral(" BIS.")) == valPos - 1) valLen += 5;
    else if (Search.indexOf(v + QStringLiteral(" BIS")) == valPos - 1) valLen += 4;
  }
};

struct AddrTypedKeys {
  int8_t Type;
  AddrKeys Keys;
};

}  // namespace

bool TAddress::LoadFromTextLine(const QString& textLine, QString& remText) {
  QString t = TrimBlanks(textLine);
  if (t.isEmpty()) return false;
  t = CollapseSpaces(JoinLines(t, true));
  t = ReplaceAll(t, QStringLiteral(", ,"), QStringLiteral(","));
  t = CollapseRepeatChar(t, u',');
  AddrParse p;
  p.Norm = t;
  p.Rem = t;
  p.Sep = t.contains(u',') ? QChar(u',') : QChar(u' ');
  p.Search = UpperAscii(QString::fromLatin1(UnicodeToAscii(t)));
  const TObjSiruta& reg = ObjSiruta();
  int32_t kp = 0, vp = 0, vl = 0;
  int32_t cand = 0;
  bool found = false;

  if (p.Find({"JUDETUL:", "JUDETUL ", "JUDET:", "JUDET ", "JUD:", "JUD.", "JUD "}, kp, vp, vl)) {
    const int32_t c = reg.GetSirutaJudet(p.Value(vp, vl));
    if (c > 0) cand = c, p.Blank(kp, vp, vl);
  }
  if (p.Find({"UAT:", "UAT ", "MUNICIPIUL:", "MUNICIPIUL ", "MUN.", "ORAS:", "ORAS ", "ORASUL:", "ORASUL ",
              "COMUNA:", "COMUNA ", "COM."},
             kp, vp, vl)) {
    const int32_t c = reg.GetSirutaTeritAdm(cand, p.Value(vp, vl));
    if (c > 0) cand = c, p.Blank(kp, vp, vl);
  }
  if (p.Find({"LOCALITATE:", "LOCALITATE ", "LOCALITATEA:", "LOCALITATEA ", "LOC:", "LOC.", "SAT:", "SAT ",
              "DEN. ZONA "},
             kp, vp, vl)) {
    QString v = p.Value(vp, vl);
    for (const char* w : {"MUNICIPIUL", "MUN.", "ORAS ", "ORASUL "}) v = DelSubNoCase(v, QString::fromLatin1(w));
    if (SirutaFoldName(v) == QLatin1String("NEIDENTIFICATA")) {
      p.Blank(kp, vp, vl);
      p.BlankWord(QStringLiteral("NEIDENTIFICATA"));
      p.BlankWord(QStringLiteral("NEIDENTIFICAT\u0102"));
      IsLocNeident = true;
    } else {
      const int32_t c = reg.GetSirutaLoc(cand, v);
      if (c > 0) cand = c, p.Blank(kp, vp, vl);
    }
  }
  if (cand == 0 || reg.SirJudIsBuc(cand)) {
    const AddrKeys sectKeys = {"SECTORUL:", "SECTORUL ", "SECTOR:", "SECTOR ", "SECT."};
    bool bucNamed = false;
    if (p.Find({"MUNICIPIUL:", "MUNICIPIUL ", "MUN.", "LOCALITATE ", "LOCALITATEA ", "LOC."}, kp, vp, vl)) {
      QString v = p.Value(vp, vl);
      for (const char* w : {"SECTORUL", "SECTOR", "SECT."}) v = CutAtSubNoCase(v, QString::fromLatin1(w));
      bucNamed = SirutaFoldName(v) == QLatin1String("BUCURESTI");
    }
    if (bucNamed) {
      if (p.Find({"SECTORUL:", "SECTORUL ", "SECTOR:", "SECTOR ", "SECT.", "JUD."}, kp, vp, vl)) {
        p.Blank(kp, vp, vl);
        const int32_t c = reg.GetSirutaLocBuc(StrToIntOr0(p.Value(vp, vl)));
        if (c > 0) cand = c;
      }
    } else if (p.Find(sectKeys, kp, vp, vl)) {
      const int32_t c = reg.GetSirutaLocBuc(StrToIntOr0(p.Value(vp, vl)));
      if (c > 0) cand = c, p.Blank(kp, vp, vl);
    }
  }
  SetAddressSiruta(cand);
  found = FSiruta > 0;

  // District and street: the groups in table order, the first keyword found.
  auto findTyped = [&](std::initializer_list<AddrTypedKeys> groups, int8_t& type) {
    for (const AddrTypedKeys& g : groups)
      if (p.Find(g.Keys, kp, vp, vl)) {
        type = g.Type;
        return true;
      }
    return false;
  };
  int8_t type = -1;
  if (findTyped({{0, {"CAREUL:", "CAREUL "}},
                 {1, {"CARTIERUL:", "CARTIERUL ", "CARTIER: ", "CARTIER ", "CART:", "CART."}},
                 {2, {"CVARTALUL:", "CVARTALUL ", "CVARTAL:", "CVARTAL ", "CVART.", "CVART:", "CVART "}},
                 {3, {"MICRO:", "MICRO "}}},
                type)) {
    p.Blank(kp, vp, vl);
    DistrictType = type;
    SetDistrictName(p.Value(vp, vl));
    if (FDistrictName == QLatin1String("-")) {
      p.BlankFirstDash();
      DistrictType = -1;
      FDistrictName.clear();
    }
    found = found || !FDistrictName.isEmpty();
  }
  if (findTyped({{13, {"STRADA:", "STRADA ", "STR.", "STR "}},
                 {1, {"BULEVARDUL:", "BULEVARDUL ", "BDUL.", "BDUL ", "B-DUL ", "BLD.", "BD."}},
                 {2, {"CALEA:", "CALEA ", "CAL."}},
                 {11, {"SOSEAUA:", "SOSEAUA ", "SOS."}},
                 {0, {"ALEEA:", "ALEEA ", "AL."}},
                 {4, {"DRUMUL:", "DRUMUL "}},
                 {3, {"CAREUL:", "CAREUL "}},
                 {7, {"INTRAREA:", "INTRAREA ", "INTR."}},
                 {8, {"PRELUNGIREA:", "PRELUNGIREA ", "PREL."}},
                 {10, {"PIATA:", "PIATA ", "P-TA ", "P-TA.", "PTA."}},
                 {9, {"PASAJUL:", "PASAJUL ", "PSJ."}},
                 {12, {"SPLAIUL:", "SPLAIUL "}},
                 {5, {"FUNDATURA:", "FUNDATURA ", "FND."}},
                 {6, {"FUNDACUL:", "FUNDACUL ", "FNDC."}},
                 {14, {"STRADELA:", "STRADELA ", "STRD."}},
                 {15, {"ZONA:", "ZONA "}}},
                type)) {
    p.Blank(kp, vp, vl);
    StreetType = type;
    SetStreetName(p.Value(vp, vl));
    if (FStreetName == QLatin1String("-")) {
      p.BlankFirstDash();
      StreetType = -1;
      FStreetName.clear();
    }
    if (!FStreetName.isEmpty())
      for (const char* w : {"NUMARUL", "NR.", "NR:", "NR "}) FStreetName = CutAtSubNoCase(FStreetName, QString::fromLatin1(w));
    found = found || !FStreetName.isEmpty();
  }

  // Number, section, block, entry, floor, apartment.
  auto takeSimple = [&](AddrKeys keys, bool bis, QString& field) {
    if (!p.Find(keys, kp, vp, vl)) return false;
    if (bis) p.GrowBis(vp, vl);
    p.Blank(kp, vp, vl);
    const QString v = p.Value(vp, vl);
    if (v != QLatin1String("-")) {
      p.BlankFirstDash();
      field = v;
      found = true;
    }
    return true;
  };
  takeSimple({"NUMARUL:", "NUMARUL ", "NR. POSTAL ", "NR.", "NR:", "NR "}, true, PostalNumber);
  takeSimple({"TRONSON:", "TRONSON "}, false, Section);
  takeSimple({"BLOC:", "BLOC ", "BL:", "BL."}, true, Block);
  takeSimple({"SC.", "SC:", "SCARA:", "SCARA "}, false, Entry);
  if (!takeSimple({"ETJ.", "ETJ:", "ET.", "ET:", "ETAJ:", "ETAJ "}, false, Floor) &&
      p.Search.contains(QLatin1String("PARTER"))) {
    p.BlankWord(QStringLiteral("PARTER"));
    Floor = QStringLiteral("Parter");
    found = true;
  }
  takeSimple({"AP.", "APT.", "AP:", "APT:", "APARTAMENT:", "APARTAMENT "}, false, ApNo);

  // The postal code as written (leading zeros kept); a code the register does
  // not hold stays in the remainder.
  if (p.Find({"COD POSTAL:", "COD POSTAL "}, kp, vp, vl)) {
    const QString code = p.Value(vp, vl);
    if (!code.isEmpty() && IsAllDigits(code) && ObjCodPost().CodPostalExist(code)) {
      p.Blank(kp, vp, vl);
      ZipCode = code;
      found = true;
    }
  }
  if (IsIntravilan() && ZipCode.isEmpty())
    ZipCode = ObjCodPost().FindUnicCodPostal(FSiruta, FDistrictName, StreetType, FStreetName, PostalNumber, Block,
                                             Entry, StreetTypeTable());
  remText = TrimBlanks(p.Rem);
  return found;
}

}  // namespace plovit::cadastre
