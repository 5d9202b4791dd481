#include "PersIdVUD.h"

#include <vector>

#include "ConvVal.h"
#include "FctStr.h"

namespace plovit::cadastre {

namespace {

const QString kPersIdZeros = QStringLiteral("0000000000000");
const QString kPersIdNines = QStringLiteral("9999999999999");

bool PersIdPlaceholder(const QString& code) { return code == kPersIdZeros || code == kPersIdNines; }

int PersIdTwo(const QString& code, int pos) { return code.mid(pos, 2).toInt(); }

}  // namespace

QString CnpErrMsg(int kind) {
  static const char16_t* const msgs[] = {
      u"Codul CNP este invalid! Num\u0103r incomplet.",
      u"Codul CNP este invalid! S-a dep\u0103\u015Fit num\u0103rul de caractere alocat.",
      u"Codul CNP este invalid! Sunt acceptate doar caractere numerice.",
      u"Codul CNP este invalid! Prima cifr\u0103 introdus\u0103 este gre\u015Fit\u0103.",
      u"Codul CNP este invalid! Caracterele 4 \u015Fi 5 ce reprezint\u0103 luna sunt gre\u015Fite.",
      u"Codul CNP este invalid! Caracterele 6 \u015Fi 7 ce reprezint\u0103 ziua sunt gre\u015Fite.",
      u"Codul CNP este invalid! Caracterele 8 \u015Fi 9 ce reprezint\u0103 codul jude\u0163ului sunt gre\u015Fite.",
      u"Codul CNP este invalid! Nu s-a putut realiza conversia numeric\u0103 a codului.",
      u"Codul CNP este invalid! Cifra de control (ultima cifr\u0103) nu \u00EEndepline\u015Fte condi\u0163iile de validare."};
  return kind >= 1 && kind <= 9 ? QString::fromUtf16(msgs[kind - 1]) : QString();
}

QString CuiErrMsg(int kind) {
  static const char16_t* const msgs[] = {
      u"Codul ... este invalid! Num\u0103r incomplet.",
      u"Codul ... este invalid! S-a dep\u0103\u015Fit num\u0103rul de caractere alocat.",
      u"Codul ... este invalid! Sunt acceptate doar caractere numerice.",
      u"Codul ... este invalid! Nu s-a putut realiza conversia numeric\u0103 a codului.",
      u"Codul ... este invalid! Cifra de control (ultima cifr\u0103) nu \u00EEndepline\u015Fte condi\u0163iile de validare."};
  return kind >= 1 && kind <= 5 ? QString::fromUtf16(msgs[kind - 1]) : QString();
}

QString EmailErrMsg(int kind) {
  static const char16_t* const msgs[] = {
      u"Adresa de email invalid\u0103! Lipse\u015Fte caracterul \"@\".",
      u"Adresa de email invalid\u0103! Caracterul \"@\" este pozi\u0163ionat gre\u015Fit.",
      u"Adresa de email invalid\u0103! Caracterul \"@\" este introdus de mai multe ori."};
  return kind >= 1 && kind <= 3 ? QString::fromUtf16(msgs[kind - 1]) : QString();
}

bool IsCnpCuiFilled(const QString& code) { return !code.isEmpty() && !PersIdPlaceholder(code); }

bool IsValidCnp(const QString& code, bool check, int& kind) {
  kind = 0;
  if (!check || PersIdPlaceholder(code)) return true;
  auto fail = [&kind](int k) {
    kind = k;
    return false;
  };
  if (code.size() <= 12) return fail(1);
  if (code.size() >= 14) return fail(2);
  if (code != KeepDigits(code)) return fail(3);
  // A first digit 9 is a foreign resident's code: a real holder's valid code is never refused.
  if (code.at(0) == u'0') return fail(4);
  const int month = PersIdTwo(code, 3), day = PersIdTwo(code, 5), county = PersIdTwo(code, 7);
  if (month < 1 || month > 12) return fail(5);
  if (day < 1 || day > 31) return fail(6);
  if (county < 1 || county > 52) return fail(7);
  int64_t value = 0;
  if (!TryStrToInt64(code, value)) return fail(8);
  static const int weights[12] = {2, 7, 9, 1, 4, 6, 3, 5, 8, 2, 7, 9};
  int sum = 0;
  for (int i = 0; i < 12; ++i) sum += (code.at(i).unicode() - u'0') * weights[i];
  int control = sum % 11;
  if (control == 10) control = 1;
  if (control != code.at(12).unicode() - u'0') return fail(9);
  return true;
}

bool IsValidCui(const QString& code, bool strict, int& kind) {
  kind = 0;
  if (code == kPersIdNines) return true;
  const QString t = UpperAscii(TrimBlanks(code));
  qsizetype n = 0;
  while (n < t.size() && t.at(n) >= u'A') ++n;
  const QString prefix = t.left(n);
  const QString rest = TrimBlanks(t.mid(n));
  if (!strict && ((!prefix.isEmpty() && prefix != QLatin1String("RO")) || rest.indexOf(u'-') >= 1))
    return true;
  auto fail = [&kind](int k) {
    kind = k;
    return false;
  };
  if (rest.size() < 2) return fail(1);
  if (rest.size() > 10) return fail(2);
  if (rest != KeepDigits(rest)) return fail(3);
  int64_t value = 0;
  if (!TryStrToInt64(rest, value)) return fail(4);
  static const int key[9] = {7, 5, 3, 2, 1, 7, 5, 3, 2};
  const int body = int(rest.size()) - 1;
  int sum = 0;
  for (int i = 0; i < body; ++i) sum += (rest.at(i).unicode() - u'0') * key[9 - body + i];
  int control = sum * 10 % 11;
  if (control == 10) control = 0;
  if (control != rest.at(body).unicode() - u'0') return fail(5);
  return true;
}

bool IsValidEmail(const QString& text, int& kind) {
  kind = 0;
  if (text.isEmpty()) return true;
  const qsizetype at = text.indexOf(u'@');
  if (at < 0) kind = 1;
  else if (at == 0 || text.endsWith(u'@')) kind = 2;
  else if (text.count(u'@') > 1) kind = 3;
  return kind == 0;
}

bool IsLegalEntityName(const QString& name) {
  static const char* const starts[] = {
      "COMUNA", "STATUL", "PARLAMENTUL", "CONSILIUL", "REGIA", "COMPANIA", "COMPLEXUL", "SOCIETATEA",
      "BANCA", "UZINA", "ELECTROCENTRALE", "HIDROELECTRICA", "TRANSELECTRICA", "TERMOELECTRICA",
      "TERMOCENTRALA", "FIRMA", "S.N.P.", "SNP", "B.N.P.", "BNP", "C.F.R.", "CFR", "CET", "C.N.T.E.E.",
      "CNTEE", "A.N.", "S.C.", "SC ", "S.C", "P.F.", "P.F.A.", " SNC", " S.N.C."};
  static const char* const foldedStarts[] = {"PRIMARIA", "JUDETUL", "DIRECTIA", "JUDECATORIA", "SCOALA",
                                             "ADMINISTRATIA"};
  static const char* const ends[] = {"SRL", "S.R.L.", "S.R.L", "SRL-D", "S.R.L.-D", "S.R.L.-D.", " SA", "S.A."};
  for (const char* s : starts)
    if (BeginsWith(QLatin1String(s), name, true)) return true;
  const QString folded = QString::fromLatin1(UnicodeToAscii(name));
  for (const char* s : foldedStarts)
    if (BeginsWith(QLatin1String(s), folded, true)) return true;
  if (name.startsWith(QLatin1String("CNADNR")) || name.startsWith(QLatin1String("C.N.A.D.N.R."))) return true;
  for (const char* s : ends)
    if (EndsWith(QLatin1String(s), name, true)) return true;
  return name.contains(QLatin1String("BANK"));
}

QString CnpToBirthDate(const QString& code, const QString& sep) {
  if (PersIdPlaceholder(code) || code.size() != 13 || code != KeepDigits(code)) return QString();
  const int first = code.at(0).unicode() - u'0';
  const int month = PersIdTwo(code, 3), day = PersIdTwo(code, 5);
  if (first < 1 || first > 9 || month < 1 || month > 12 || day < 1 || day > 31) return QString();
  const char* century = first <= 2 ? "19" : first <= 4 ? "18" : "20";
  return code.mid(5, 2) + sep + code.mid(3, 2) + sep + QLatin1String(century) + code.mid(1, 2);
}

// ---------------------------------------------------------------- RTF rows

QString TextToRtfEscapes(const QString& text, bool keepBreaks) {
  return EscapeRtfText(text, keepBreaks ? rbLine : rbBlank);
}

namespace {

enum TPersIdAlign { paLeft, paCenter, paRight };

struct TPersIdCell {
  int right;
  TPersIdAlign align;
  QString text;  // already RTF
};

QString PersIdRtfRow(const std::vector<TPersIdCell>& cells, int height, int gap, int left) {
  const QString border = QStringLiteral("\\brdrs\\brdrw15");
  QString r = QStringLiteral("\\trowd\\trgaph%1\\trleft%2\\trrh%3").arg(gap).arg(left).arg(height);
  for (const TPersIdCell& c : cells)
    r += QStringLiteral("\\clvertalc\\clbrdrt") + border + QStringLiteral("\\clbrdrl") + border +
         QStringLiteral("\\clbrdrb") + border + QStringLiteral("\\clbrdrr") + border +
         QStringLiteral("\\cellx") + QString::number(c.right);
  r += u'\n';
  for (const TPersIdCell& c : cells) {
    const char* al = c.align == paLeft ? "\\ql" : c.align == paRight ? "\\qr" : "\\qc";
    r += QStringLiteral("\\pard\\intbl\\lang1048") + QLatin1String(al) + u' ' + c.text + QStringLiteral("\\cell\n");
  }
  r += QStringLiteral("\\row\n");
  return r;
}

// The 13 digit cells of a code, their right edges spread evenly from first to last.
void PersIdDigitCells(std::vector<TPersIdCell>& cells, const QString& code, const std::vector<int>& edges) {
  for (int i = 0; i < 13; ++i)
    cells.push_back({edges[size_t(i)], paCenter, i < code.size() ? TextToRtfEscapes(code.mid(i, 1), false) : QString()});
}

std::vector<int> PersIdSpread(int first, int last) {
  std::vector<int> e;
  for (int i = 0; i < 13; ++i) e.push_back(int(std::lround(first + (last - first) * i / 12.0)));
  return e;
}

}  // namespace

QString GetRtfRowPers(const QString& surname, const QString& firstName, const QString& code) {
  std::vector<TPersIdCell> cells{{3261, paLeft, TextToRtfEscapes(surname, false)},
                                 {6986, paLeft, TextToRtfEscapes(firstName, false)}};
  PersIdDigitCells(cells, code, {7203, 7429, 7655, 7881, 8115, 8341, 8567, 8793, 9019, 9245, 9471, 9697, 9923});
  return PersIdRtfRow(cells, 305, 57, -57);
}

QString GetRtfRowPersCalit(const QString& surname, const QString& firstName, const QString& quality,
                           const QString& code, const QString& cuiCif) {
  std::vector<TPersIdCell> cells{{1701, paLeft, TextToRtfEscapes(surname, false)},
                                 {3544, paLeft, TextToRtfEscapes(firstName, false)},
                                 {6663, paCenter, TextToRtfEscapes(quality, false)}};
  PersIdDigitCells(cells, code, PersIdSpread(6826, 8789));
  cells.push_back({9924, paCenter, TextToRtfEscapes(cuiCif, false)});
  return PersIdRtfRow(cells, 305, 28, -57);
}

QString GetRtfRowPersObs(const QString& surname, const QString& firstName, const QString& quality,
                         const QString& code, const QString& cuiCif, const QString& notes) {
  std::vector<TPersIdCell> cells{{1711, paLeft, TextToRtfEscapes(surname, false)},
                                 {3554, paLeft, TextToRtfEscapes(firstName, false)},
                                 {5543, paCenter, TextToRtfEscapes(quality, true)}};
  PersIdDigitCells(cells, code, PersIdSpread(5706, 7678));
  cells.push_back({8810, paCenter, TextToRtfEscapes(cuiCif, false)});
  cells.push_back({9924, paLeft, TextToRtfEscapes(notes, true)});
  return PersIdRtfRow(cells, 305, 28, -57);
}

QString GetRtfRowVecin(const QString& side, const QString& length, const QString& material,
                       const QString& neighbours, const QString& neighbourParcelId, const QString& notes) {
  const std::vector<TPersIdCell> cells{{1169, paCenter, TextToRtfEscapes(side, false)},
                                       {2168, paRight, TextToRtfEscapes(length, false)},
                                       {4449, paLeft, TextToRtfEscapes(material, true)},
                                       {7300, paLeft, TextToRtfEscapes(neighbours, true)},
                                       {8725, paCenter, TextToRtfEscapes(neighbourParcelId, true)},
                                       {9979, paLeft, TextToRtfEscapes(notes, true)}};
  return PersIdRtfRow(cells, 298, 28, -28);
}

}  // namespace plovit::cadastre
