#include "FisInstr.h"

#include "FctStr.h"
#include "FisUtil.h"

#include <QFileInfo>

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

}  // namespace plovit
