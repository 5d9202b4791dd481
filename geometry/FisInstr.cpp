#include "FisInstr.h"

#include "FctConv.h"
#include "FctStr.h"
#include "FisUtil.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace plovit {

namespace {
bool g_loaded = false;
}

QList<InstrRec>& InstrList() {
  static QList<InstrRec> list;
  return list;
}

QString& InstrumentDefFileName() {
  static QString name;
  return name;
}

void InitInstrRec(InstrRec& r) { r = InstrRec(); }

QList<InstrRec> ParseInstrumentDef(const QStringList& lines) {
  QList<InstrRec> list;
  for (int i = 0; i < lines.size(); ++i) {
    if (lines[i] != u"Instrument") continue;
    InstrRec r;
    r.Nume.clear();
    r.Ext.clear();
    r.Baudrate = r.DataBits = r.StopBits = 0;
    if (i + 16 < lines.size()) {
      const QStringList v = lines.mid(i + 1, 16);
      auto b = [](const QString& s) { return s == u"1"; };
      r.Nume = v[0];
      r.Descr = v[1];
      r.Ext = v[2];
      r.Port = StrToIntDefRange(v[3], 0, 7, 0);
      r.Baudrate = StrToIntDefRange(v[4], 0, 14, 6);
      r.DataBits = StrToIntDefRange(v[5], 0, 3, 3);
      r.StopBits = StrToIntDefRange(v[6], 0, 2, 0);
      r.Parity = StrToIntDefRange(v[7], 0, 4, 0);
      r.FlowCtrl = StrToIntDefRange(v[8], 0, 2, 0);
      r.AcceptAlphaChar = b(v[9]);
      r.FormatData = v[10];
      r.TextMask1 = v[11];
      r.TextMask2 = v[12];
      r.Supress0 = b(v[13]);
      r.LinIniTx = v[14];
      r.LinFinTx = v[15];
    }
    list.append(r);
  }
  return list;
}

QStringList InstrumentDefLines(const QList<InstrRec>& list) {
  QStringList out;
  auto b = [](bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); };
  for (const InstrRec& r : list) {
    out << QStringLiteral("Instrument") << r.Nume << r.Descr << r.Ext << QString::number(r.Port)
        << QString::number(r.Baudrate) << QString::number(r.DataBits) << QString::number(r.StopBits)
        << QString::number(r.Parity) << QString::number(r.FlowCtrl) << b(r.AcceptAlphaChar)
        << r.FormatData << r.TextMask1 << r.TextMask2 << b(r.Supress0) << r.LinIniTx << r.LinFinTx;
  }
  return out;
}

bool LoadInstrumentDefFile() {
  if (g_loaded) return true;
  const QString name = InstrumentDefFileName();
  if (name.isEmpty() || !QFileInfo(name).isFile()) return false;
  QStringList lines;
  TEncodingType enc = etUnicode;
  if (!LoadListFromFileEnc(name, &lines, enc)) return false;
  InstrList() = ParseInstrumentDef(lines);
  g_loaded = true;
  return true;
}

bool SaveInstrumentDefFile() {
  const QString name = InstrumentDefFileName();
  if (name.isEmpty()) return true;
  return SaveListToFile(InstrumentDefLines(InstrList()), name, etUnicode);
}

QString InstrumentFileFilter(int index) {
  if (index < 0 || index >= InstrList().size()) return QString();
  const InstrRec& r = InstrList()[index];
  return r.Nume + QStringLiteral(" (*") + r.Ext + QStringLiteral(")|*") + r.Ext;
}

}  // namespace plovit

namespace plovit {

namespace {

QStringList CutLines(const QString& text, bool mask) {
  QStringList out;
  for (QString piece : text.split(u'/')) {
    if (piece.isEmpty()) continue;
    if (mask) {
      piece.replace(u'^', u' ');
      out.append(piece + u' ');
    } else {
      out.append(piece + u'/');
    }
  }
  return out;
}

QString CrLf(QString s) {
  s.replace(u'^', u'\r');
  s.replace(u'/', u'\n');
  return s;
}

}  // namespace

TTradCoo::TTradCoo(int nrInstrUtil) {
  if (nrInstrUtil >= 0 && nrInstrUtil < InstrList().size()) FInstr = InstrList()[nrInstrUtil];
  Init();
}

TTradCoo::TTradCoo(const InstrRec& instr) : FInstr(instr) { Init(); }

void TTradCoo::Init() {
  FModelStr = CutLines(FInstr.FormatData, false);
  FMask1Str = CutLines(FInstr.TextMask1, true);
  FMask2Str = CutLines(FInstr.TextMask2, true);
}

QString TTradCoo::GetLinIniTx() const { return CrLf(FInstr.LinIniTx); }
QString TTradCoo::GetLinFinTx() const { return CrLf(FInstr.LinFinTx); }

QString TTradCoo::GetLinCooTx(int lin, bool& errNoSpace) const {
  errNoSpace = false;
  if (lin < 0 || lin >= FModelStr.size()) return QString();
  const QString w = FModelStr[lin];
  const QString m = lin < FMask1Str.size() ? FMask1Str[lin] : QString();
  const bool alpha = FInstr.AcceptAlphaChar, sup0 = FInstr.Supress0;
  auto runWidth = [&](QChar c) { return int(w.count(c)); };
  QString out, mask;
  int i = 0;
  const int n = int(w.size());
  auto zeroFill = [](QString s) { return s.replace(u' ', u'0'); };
  auto textField = [&](const QString& value, int width, bool leftAlign) {
    if (width == 1) return value;
    if (leftAlign) return value.leftJustified(width, u' ', true);
    return zeroFill(value.rightJustified(width, u' ', true));
  };
  while (i < n) {
    const QChar c = w.at(i);
    int width = 1;
    QString text;
    if (c == u'P' || c == u'C') {
      width = runWidth(c);
      if (c == u'P') {
        QString name = DP;
        if (!alpha) {
          bool ok = false;
          const qlonglong v = DP.trimmed().toLongLong(&ok);
          name = QString::number(ok ? v : 0);
          if (width > 1) name = name.rightJustified(width, u' ');
        }
        text = textField(name, width, sup0);
      } else {
        text = textField(CP, width, sup0 || !alpha);
      }
    } else if (c == u'N' || c == u'E' || c == u'Z' ||
               (c == u's' && i + 1 < n && QStringView(u"NEZ").contains(w.at(i + 1)))) {
      const bool sign = c == u's';
      const QChar cap = sign ? w.at(i + 1) : c;
      const QChar small = cap.toLower();
      width = runWidth(cap);
      const double v = cap == u'N' ? N : cap == u'E' ? E : Z;
      const double a = std::fabs(v);
      const int d = int(w.count(small));
      QString num, frac;
      if (d > 0) {
        const double scale = std::pow(10.0, d);
        const long long q = std::llround(a * scale);
        num = QString::number(q / (long long)scale);
        frac = QString::number(q % (long long)scale).rightJustified(d, u'0');
        if (num.size() > width) errNoSpace = true;
        num = num.rightJustified(width, u' ');
      } else {
        num = QString::number(a, 'f', NrZecCoo);
        if (width > 1) {
          if (num.size() > width) errNoSpace = true;
          num = num.rightJustified(width, u' ');
        }
      }
      if (errNoSpace) return QString();
      if (!sup0) num = zeroFill(num);
      if (v < 0 && !sign) {
        if (width == 1) {
          num.prepend(u'-');
        } else if (num.startsWith(u'0')) {
          num[0] = u'-';
        } else if (num.startsWith(u' ')) {
          int k = 0;
          while (k + 1 < num.size() && num.at(k + 1) == u' ') ++k;
          num[k] = u'-';
        } else {
          errNoSpace = true;  // no column left for the sign
          return QString();
        }
      }
      text = (sign ? QString(v < 0 ? u'-' : u'+') : QString()) + num + frac;
      // The sign column, the capital run and the adjacent small run are consumed.
      int consumed = (sign ? 1 : 0) + width;
      int j = i + consumed;
      int smallHere = 0;
      while (j < n && w.at(j) == small) ++j, ++smallHere;
      if (smallHere != d) {
        text = (sign ? QString(v < 0 ? u'-' : u'+') : QString()) + num;  // small run elsewhere
        smallHere = 0;
      }
      consumed += smallHere;
      out += text;
      mask += consumed == text.size() ? m.mid(i, consumed) : QString(text.size(), u' ');
      i += consumed;
      continue;
    } else if ((c == u'n' || c == u'e' || c == u'z')) {
      // A small run away from its capital run: the decimal digits alone.
      const QChar cap = c.toUpper();
      const int d = runWidth(c);
      const double v = std::fabs(cap == u'N' ? N : cap == u'E' ? E : Z);
      const double scale = std::pow(10.0, d);
      text = QString::number(std::llround(v * scale) % (long long)scale).rightJustified(d, u'0');
      width = d;
    } else {
      out += c;
      mask += i < m.size() ? m.at(i) : QChar(u' ');
      ++i;
      continue;
    }
    out += text;
    mask += width == text.size() ? m.mid(i, width) : QString(text.size(), u' ');
    i += width;
  }
  for (int k = 0; k < out.size() && k < mask.size(); ++k)
    if (out.at(k) == u' ' && mask.at(k) != u' ') out[k] = mask.at(k);
  return CrLf(out);
}

// ---- receiving ------------------------------------------------------------------

namespace {

constexpr int kMaxReceivedLine = 256;

// A field of a template line: its letter, first column and width, the sign
// column before it (-1 when none) and the run of its decimal digits.
struct TField {
  QChar letter;
  int col = 0, width = 1, signCol = -1, smallCol = -1, smallWidth = 0;
};

QList<TField> TemplateFields(const QString& w) {
  QList<TField> out;
  for (QChar c : {QChar(u'P'), QChar(u'N'), QChar(u'E'), QChar(u'Z'), QChar(u'C')}) {
    const int col = int(w.indexOf(c));
    if (col < 0) continue;
    TField f;
    f.letter = c;
    f.col = col;
    f.width = int(w.count(c));
    if (c == u'N' || c == u'E' || c == u'Z') {
      if (col > 0 && w.at(col - 1) == u's') f.signCol = col - 1;
      const QChar small = c.toLower();
      f.smallCol = int(w.indexOf(small));
      f.smallWidth = int(w.count(small));
    }
    out.append(f);
  }
  std::sort(out.begin(), out.end(), [](const TField& a, const TField& b) { return a.col < b.col; });
  return out;
}

bool IsTextFieldChar(QChar c) {
  return c.isLetterOrNumber() || c == u' ' || c == u'+' || c == u'-' || c == u'.' || c == u'_';
}

QString DropLeadingZeros(const QString& s) {
  int k = 0;
  while (k < s.size() && s.at(k) == u'0') ++k;
  return s.mid(k);
}

}  // namespace

int TTradCoo::MatchMask(const QStringList& masks, const QString& r) const {
  for (int i = 0; i < masks.size(); ++i) {
    const QString& m = masks[i];
    bool ok = true;
    for (int k = 0; k < m.size() && k < r.size() && ok; ++k) {
      const QChar c = m.at(k);
      if (c != u' ' && c != u'/' && c != u'^' && c != r.at(k)) ok = false;
    }
    if (ok) return i;
  }
  return -1;
}

bool TTradCoo::AddCh(QChar c) {
  if (c.isNull()) return false;
  if (FSkipToLf) {
    // The rest of an overlong line: its tail is not a line of its own.
    if (c == u'\n') FSkipToLf = false;
    return false;
  }
  if (FB.size() >= kMaxReceivedLine) {
    FB.clear();
    FSkipToLf = c != u'\n';
    return false;
  }
  FB += c;
  if (c != u'\n') return false;
  const QString r = FB;
  FB.clear();
  int n = 0;
  if (!FMask1Str.isEmpty() || !FMask2Str.isEmpty()) {
    const int i = MatchMask(FMask1Str, r);
    n = MatchMask(FMask2Str, r);
    if (n < 0) n = i;
    if (n < 0) return false;
  }
  if (n + 1 == FModelStr.size()) LoadedDP = LoadedCP = true;
  ParseLine(r, n);
  if (LoadedDP && LoadedN && LoadedE) {
    LoadedDP = LoadedN = LoadedE = LoadedZ = LoadedCP = false;
    FNewPoint = true;
    return true;
  }
  return false;
}

void TTradCoo::ParseLine(QString r, int lin) {
  // A height received on an earlier line of the same point is kept; a point
  // without a height gets 0.
  if (FNewPoint) Z = 0;
  FNewPoint = false;
  if (lin < 0 || lin >= FModelStr.size()) return;
  const QList<TField> fields = TemplateFields(FModelStr[lin]);
  // The text of a variable-width field is cut out of r and replaced by one
  // blank, so that the later columns line up with the template again.
  auto variable = [&](int col, bool number) {
    int b = col, e = col;
    if (number)
      while (e < r.size() && r.at(e) == u' ') ++e;
    const int start = e;
    while (e < r.size() && (number ? IsNumberChar(r.at(e)) : IsTextFieldChar(r.at(e)))) ++e;
    const QString piece = r.mid(start, e - start);
    if (b <= r.size()) r.replace(b, e - b, QStringLiteral(" "));
    return piece;
  };
  for (const TField& f : fields) {
    const QChar L = f.letter;
    if (L == u'P' || L == u'C') {
      const QString t = f.width > 1 ? r.mid(f.col, f.width).trimmed() : variable(f.col, false).trimmed();
      if (L == u'P') {
        const QString name = DropLeadingZeros(t);
        if (!name.isEmpty()) {
          DP = name;
          LoadedDP = true;
        } else {
          DP = QString::number(NrPctGol++);
        }
      } else {
        QString code = t;
        if (!FInstr.Supress0 && FInstr.AcceptAlphaChar && !code.isEmpty()) {
          code = DropLeadingZeros(code);
          if (code.isEmpty()) code = QStringLiteral("0");
        }
        if (!code.isEmpty()) {
          CP = FCPultim = code;
          LoadedCP = true;
        } else {
          CP = FCPultim;
        }
      }
      continue;
    }
    bool& loaded = L == u'N' ? LoadedN : L == u'E' ? LoadedE : LoadedZ;
    if (loaded) continue;
    const QString t = f.width > 1 ? r.mid(f.col, f.width).trimmed() : variable(f.col, true);
    if (t.isEmpty()) continue;
    double v = 0;
    if (!StrToFloatDot(t, v)) continue;
    bool negative = t.startsWith(u'-') ||
                    (f.signCol >= 0 && f.width >= 2 && f.signCol < r.size() && r.at(f.signCol) == u'-');
    double a = std::fabs(v);
    if (f.smallWidth > 0) {
      const QString digits = r.mid(f.smallCol, f.smallWidth).trimmed();
      double frac = 0;
      if (!digits.isEmpty() && StrToFloatDot(digits, frac)) a += std::fabs(frac) / std::pow(10.0, f.smallWidth);
    }
    v = negative ? -a : a;
    (L == u'N' ? N : L == u'E' ? E : Z) = v;
    loaded = true;
  }
}

}  // namespace plovit
