#include "FisInstr.h"

#include "FctStr.h"
#include "FisUtil.h"

#include <QFileInfo>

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
