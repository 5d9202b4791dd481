// Word lists, message blocks, CAD text widths and small arrays of FctStr.
#include "FctStr.h"

#include <cmath>

namespace plovit {

namespace {
QStringList& JoinList(int which) {
  static QStringList lists[2];
  return lists[which];
}

void AddWord(QStringList& list, const QString& word, bool allowDuplicates, bool allowEmpty) {
  if (word.isEmpty() && !allowEmpty) return;
  if (!allowDuplicates && list.contains(word)) return;
  list.append(word);
}

QString JoinWords(const QStringList& list, const QString& sep, const QString& lastSep) {
  QString r;
  const qsizetype n = list.size();
  for (qsizetype i = 0; i < n; ++i) {
    r += list.at(i);
    if (i < n - 2) r += sep;
    else if (i == n - 2) r += lastSep;
  }
  return r;
}

QString Block(TStringsArray& lines) {
  int n = 0;
  for (const QString& l : lines) n = qMax(n, int(l.size()));
  const int m = n < 50 ? (60 - n) / 2 : n < 60 ? (70 - n) / 2 : 4;
  int w = 0;
  for (QString& l : lines) {
    l = QString(m, u' ') + l;
    w = qMax(w, int(l.size()));
  }
  w += m;  // the margin on the right as well: 2M + N
  const QString crlf = QStringLiteral("\r\n");
  QString r = crlf;
  for (QString& l : lines) {
    l = PadRightCh(l, u' ', w);
    r += l + crlf;
  }
  return r;
}

QString FillIfAny(const QString& line, const QString& value) {
  return value.isEmpty() ? line : FillMsg(line, value);
}
}  // namespace

void ClearJoinList() { JoinList(0).clear(); }
void ClearJoinList2() { JoinList(1).clear(); }
void AddToJoinList(const QString& word, bool allowDuplicates, bool allowEmpty) {
  AddWord(JoinList(0), word, allowDuplicates, allowEmpty);
}
void AddToJoinList2(const QString& word, bool allowDuplicates, bool allowEmpty) {
  AddWord(JoinList(1), word, allowDuplicates, allowEmpty);
}
QString GetJoinListText(const QString& sep, const QString& lastSep) {
  return JoinWords(JoinList(0), sep, lastSep);
}
QString GetJoinList2Text(const QString& sep, const QString& lastSep) {
  return JoinWords(JoinList(1), sep, lastSep);
}

QString MsgBlock1(const QString& line, const QString& value1, const QString& value2) {
  QString l = line;
  if (!value1.isEmpty()) {
    l = FillMsg(l, value1);
    if (!value2.isEmpty()) l = FillMsg(l, value2);
  }
  const QString crlf = QStringLiteral("\r\n");
  return crlf + QStringLiteral("    ") + TrimBlanks(l) + QStringLiteral("    ") + crlf;
}

QString MsgBlock2(const QString& line1, const QString& line2, const QString& value1,
                  const QString& value2) {
  TStringsArray lines{FillIfAny(line1, value1), FillIfAny(line2, value2)};
  return Block(lines);
}

QString MsgBlock3(const QString& line1, const QString& line2, const QString& line3,
                  const QString& value1, const QString& value2, const QString& value3) {
  TStringsArray lines{FillIfAny(line1, value1), FillIfAny(line2, value2), FillIfAny(line3, value3)};
  return Block(lines);
}

QString MsgBlockN(TStringsArray& lines, const TStringsArray& values) {
  if (lines.isEmpty() || lines.size() != values.size()) return QString();
  for (qsizetype i = 0; i < lines.size(); ++i) lines[i] = FillIfAny(lines.at(i), values.at(i));
  return Block(lines);
}

// -------------------------------------------------------------- text widths
int CadFontKind(const QString& fontName) {
  if (fontName.contains(QLatin1String("STANDARD")) || fontName.contains(QLatin1String("TXT"))) return 0;
  if (fontName.contains(QLatin1String("ROMANS"))) return 1;
  if (fontName.contains(QLatin1String("ROMAND"))) return 2;
  if (fontName.contains(QLatin1String("ROMANT"))) return 3;
  return 4;
}

namespace {
struct WidthRow {
  const char* chars;  // the characters of the set; "\x01" stands for the blank
  double width;
};

// Kind 0 (STANDARD and TXT).
const WidthRow kWidths0[] = {
    {"()12I[]{}\"", 0.63333333333333}, {"0>?jn", 0.8}, {"!,.:;i|", 0.3},
    {"'l`", 0.46666666666666},         {" ", 1},
};
const double kOther0 = 0.9666666666666;

// Kinds 1 (ROMANS) and 2 (ROMAND).
const WidthRow kWidths1[] = {
    {"$0123456789SXZ", 0.95}, {"?AFVYce", 0.855},     {" #BCDGKPR", 1},
    {"*JTvy", 0.762},         {"Iil|", 0.38},         {"/HNOQU\\^w", 1.047},
    {"%<>MW_", 1.142},        {"Lksxz", 0.809},       {"Eabdghnopqu", 0.9},
    {"m", 1.426},             {"!',.:;j`", 0.475},    {"ft", 0.57},
    {"r", 0.618},             {"()[]{}", 0.665},      {"\"", 0.713},
    {"&+-=~", 1.237},         {"@", 1.284},
};
const double kOther1 = 1;

// Kinds 3 (ROMANT) and 4 (any other font).
const WidthRow kWidths3[] = {
    {"%<>HNUWw", 1.14419914}, {"/Ghnu", 1.09608581},  {"BDKOPQRY\\^k", 1.04797249},
    {" #CEbdp", 1},           {"&M~", 1.23721824},    {"?cegy", 0.90363251},
    {"Lvz", 0.85872674},      {"s", 0.81061341},      {"m", 1.61891729},
    {"*", 0.76250009},        {"t\"", 0.71438676},    {"()[]f{}", 0.66627343},
    {"j", 0.61816011},        {"Iil", 0.57004678},    {"!',.:;`", 0.52514101},
    {"|", 0.38080104},        {"@", 1.28533156},
};
const double kOther3 = 0.95174583;

template <size_t N>
double UnitWidth(char16_t u, const WidthRow (&rows)[N], double other) {
  if (u > 0xFF) return other;
  for (const WidthRow& r : rows)
    for (const char* p = r.chars; *p; ++p)
      if (char16_t(static_cast<unsigned char>(*p)) == u) return r.width;
  return other;
}
}  // namespace

double TextWidthFactor(int kind, const QString& text) {
  if (kind < 0 || kind > 4) return 0;
  double sum = 0;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (kind == 0) sum += UnitWidth(u, kWidths0, kOther0);
    else if (kind <= 2) sum += UnitWidth(u, kWidths1, kOther1);
    else sum += UnitWidth(u, kWidths3, kOther3);
  }
  return kind == 2 ? sum * 1.01055 : sum;
}

double ValueTextWidth(int format, int kind, int decimals, const QString& text, double value) {
  switch (format) {
    case 0:
    case 3:
      return TextWidthFactor(kind, text);
    case 1:
    case 4:
    case 2: {
      // The value in fixed notation with "." whatever the format in force.
      QString v = RealToStrFix(value, decimals);
      v.replace(u',', u'.');
      const double vw = TextWidthFactor(kind, TrimBlanks(v));
      return format == 2 ? qMax(vw, TextWidthFactor(kind, text)) : vw;
    }
    default:
      return 0;
  }
}

// ------------------------------------------------------------ arrays, grids
bool SameIntArrays(const TIntegerArray& a, const TIntegerArray& b) { return a == b; }

void InitIntArray(TIntegerArray& a, int count, int32_t value) {
  a.clear();
  if (count > 0) a.fill(value, count);
}

int IndexInIntArray(int32_t value, const TIntegerArray& a) { return int(a.indexOf(value)); }

void SetStrGridRows(TStringsGrid& grid, int rows) {
  if (rows < 0) {
    grid.clear();
    return;
  }
  grid.resize(rows);
}

void SetStrGridCols(TStringsGrid& grid, int cols) {
  for (TStringsArray& row : grid) row.resize(qMax(cols, 0));
}

int StrGridRowCount(const TStringsGrid& grid) { return int(grid.size()); }

void SetStrGridCol(TStringsGrid& grid, int col, const QString& text) {
  if (grid.isEmpty() || col < 0 || col >= grid.first().size()) return;
  for (TStringsArray& row : grid)
    if (col < row.size()) row[col] = text;
}

int IncInt(int32_t& n) { return ++n; }

}  // namespace plovit
