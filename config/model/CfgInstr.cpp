#include "CfgInstr.h"

#include <QFile>
#include <QStringDecoder>

#include "CfgLang.h"
#include "SafeSave.h"

namespace plovit::config {

namespace {

const QString kAllowedFormatDate = QStringLiteral("PNnEeZzCs.,;: ^/");

QString Flag(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }

int IndexOf(const QString& s) {
  bool ok = false;
  const int v = s.trimmed().toInt(&ok);
  return ok ? v : 0;
}

}  // namespace

QString InstrClipboardText(const InstrRec& r) {
  const QStringList lines = {QStringLiteral("Instrument"),
                             r.Nume,
                             r.Descr,
                             r.Ext,
                             QString::number(r.Port),
                             QString::number(r.Baudrate),
                             QString::number(r.DataBits),
                             QString::number(r.StopBits),
                             QString::number(r.Parity),
                             QString::number(r.FlowCtrl),
                             Flag(r.AcceptAlphaChar),
                             r.FormatData,
                             r.TextMask1,
                             r.TextMask2,
                             Flag(r.Supress0),
                             r.LinIniTx,
                             r.LinFinTx};
  QString out;
  for (const QString& l : lines) out += l + QStringLiteral("\r\n");
  return out;
}

bool IsInstrClipboardText(const QString& text) { return text.left(10) == QLatin1String("Instrument"); }

std::optional<InstrRec> ParseInstrClipboard(const QString& text) {
  if (!text.startsWith(QLatin1String("Instrument"))) return std::nullopt;
  QString t = text;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList l = t.split(QLatin1Char('\n'));
  if (t.endsWith(QLatin1Char('\n'))) l.removeLast();
  if (l.size() <= 16) return std::nullopt;
  while (l.size() < 17) l.append(QString());
  InstrRec r;
  r.Nume = l[1];
  r.Descr = l[2];
  r.Ext = l[3];
  r.Port = IndexOf(l[4]);
  r.Baudrate = IndexOf(l[5]);
  r.DataBits = IndexOf(l[6]);
  r.StopBits = IndexOf(l[7]);
  r.Parity = IndexOf(l[8]);
  r.FlowCtrl = IndexOf(l[9]);
  r.AcceptAlphaChar = l[10] == QLatin1String("1");
  r.FormatData = l[11];
  r.TextMask1 = l[12];
  r.TextMask2 = l[13];
  r.Supress0 = l[14] == QLatin1String("1");
  r.LinIniTx = l[15];
  r.LinFinTx = l[16];
  return r;
}

bool IsFormatDateChar(QChar c) { return kAllowedFormatDate.contains(c); }

QString FormatDateAllowedText() {
  QStringList parts;
  for (QChar c : kAllowedFormatDate)
    parts << (c == QLatin1Char(' ') ? QStringLiteral("[Space]") : QStringLiteral("[%1]").arg(c));
  return parts.join(QStringLiteral(", "));
}

QString CleanFormatDate(const QString& text) {
  QString t = text;
  for (QChar& c : t)
    if (!IsFormatDateChar(c)) c = QLatin1Char(' ');
  return t;
}

// ---- the list ---------------------------------------------------------------------

TInstrTable::TInstrTable(QList<InstrRec>& list, int selected, QStringList* ports) : FList(list), FPorts(ports) {
  if (FPorts) {
    while (FPorts->size() < FList.size()) FPorts->append(QString());
    while (FPorts->size() > FList.size()) FPorts->removeLast();
  }
  Select(selected);
}

// A new definition, named in the interface's language.
static InstrRec NewInstrRec() {
  InstrRec r;
  r.Nume = CfgLangText(kCfgNewInstrument, r.Nume);
  return r;
}

InstrRec TInstrTable::Shown() const { return FSel >= 0 ? FList[FSel] : NewInstrRec(); }

int TInstrTable::Add() {
  FList.append(NewInstrRec());
  if (FPorts) FPorts->append(QString());
  FSel = Count() - 1;
  return FSel;
}

bool TInstrTable::Delete() {
  if (FSel < 0) return false;
  FList.removeAt(FSel);
  if (FPorts) FPorts->removeAt(FSel);
  if (FSel >= Count()) FSel = Count() - 1;
  return true;
}

bool TInstrTable::MoveUp() {
  if (!CanMoveUp()) return false;
  FList.swapItemsAt(FSel, FSel - 1);
  if (FPorts) FPorts->swapItemsAt(FSel, FSel - 1);
  --FSel;
  return true;
}

bool TInstrTable::MoveDown() {
  if (!CanMoveDown()) return false;
  FList.swapItemsAt(FSel, FSel + 1);
  if (FPorts) FPorts->swapItemsAt(FSel, FSel + 1);
  ++FSel;
  return true;
}

bool TInstrTable::Rename(const QString& name) {
  const QString t = name.trimmed();
  if (FSel < 0 || t.isEmpty()) return false;
  FList[FSel].Nume = t;
  return true;
}

void TInstrTable::Store(const InstrRec& shown) {
  if (FSel >= 0) FList[FSel] = shown;
}

bool TInstrTable::Paste(const QString& text) {
  const std::optional<InstrRec> r = ParseInstrClipboard(text);
  if (!r) return false;
  Add();
  FList[FSel] = *r;
  return true;
}

// ---- ports ------------------------------------------------------------------------

TInstrPortShown ResolveInstrPort(int storedIndex, const QString& storedName, const QStringList& ports) {
  TInstrPortShown s;
  if (!storedName.isEmpty()) {
    s.Index = int(ports.indexOf(storedName));
    if (s.Index < 0) s.Missing = storedName;
    return s;
  }
  s.Index = storedIndex >= 0 && storedIndex < ports.size() ? storedIndex : -1;
  return s;
}

QString InstrPortsFileName(const QString& instrDefFile) {
  if (instrDefFile.isEmpty()) return {};
  QString f = instrDefFile;
  if (f.endsWith(QLatin1String(".def"), Qt::CaseInsensitive)) f.chop(4);
  return f + QStringLiteral(".ports");
}

QStringList ReadInstrPorts(const QString& file, int count) {
  QStringList names;
  QFile f(file);
  if (!file.isEmpty() && f.open(QIODevice::ReadOnly)) {
    QString t = QString::fromUtf8(f.readAll());
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    names = t.split(QLatin1Char('\n'));
  }
  while (names.size() < count) names.append(QString());
  while (names.size() > count) names.removeLast();
  for (QString& n : names) n = n.trimmed();
  return names;
}

bool WriteInstrPorts(const QString& file, const QStringList& ports) {
  QByteArray bytes;
  for (const QString& p : ports) {
    QString n = p;
    n.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    bytes += n.toUtf8() + '\n';
  }
  return SaveFileSafely(file, bytes).Ok();
}

}  // namespace plovit::config
