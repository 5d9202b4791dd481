#include "InfoSuplKit.h"

#include "WinFct.h"

namespace plovit::cadastre::infosupl {

QString TakeQ(QString& str, QChar sep) { return TakeFieldChar(str, sep, true, true); }
QString TakeP(QString& str, QChar sep) { return TakeFieldChar(str, sep, false, false); }
int32_t TakeCount(QString& str, QChar sep) { return StrToIntDefRange(TakeP(str, sep), 0, 2147483647, 0); }

QString DateText(double date) { return DateToStrOrEmpty(date, FormatSettings()); }
double DateRead(const QString& text) { return StrToDateOr0(text, FormatSettings()); }

void AddrMarkerRow(TAddrValues& values, int32_t addrId, const char* districtType, const char* streetType) {
  for (QString& v : values) v.clear();
  values[cpaAddressId] = QString::number(addrId);
  values[cpaSirSup] = QStringLiteral("1");
  values[cpaSiruta] = QStringLiteral("1");
  values[cpaIntravilan] = QStringLiteral("false");
  values[cpaDistrictType] = QString::fromLatin1(districtType);
  values[cpaStreetType] = QString::fromLatin1(streetType);
}

TXmlNode XmlChildElem(const TXmlNode& node, const QString& name) {
  if (!node) return {};
  for (TXmlNode c = node.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && XmlLocalName(c) == name) return c;
  return {};
}

TXmlNode XmlNewElem(TXmlNode node, const QString& name) {
  if (!node) return {};
  return node.append_child(name.toUtf8().constData());
}

int XmlElemCount(const TXmlNode& node) {
  int n = 0;
  for (TXmlNode c = node.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element) ++n;
  return n;
}

void XmlAddEsc(TXmlNode node, const QString& name, const QString& text) {
  XmlAddChildText(node, name, ReplaceCtrlChars(text));
}
QString XmlGetEsc(const TXmlNode& node, const QString& name) { return RestoreCtrlChars(XmlChildText(node, name)); }

void AddDif(bool differs, const QString& wording) {
  if (differs) AddToJoinList2(wording, true, false);
}

QString Dots(int n) {
  if (n < 1) return {};
  QString s = RepeatStr(QStringLiteral(". "), n);
  s.chop(1);
  return s;
}

}  // namespace plovit::cadastre::infosupl
