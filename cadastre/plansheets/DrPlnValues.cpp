#include "DrPlnValues.h"

#include "FisLay.h"
#include "MyIniFis.h"

#include <algorithm>

namespace plovit::cadastre {

std::vector<int> DrPlnDesignWidths() { return {25, 100, 52, 52, 52, 52, 52, 52, 52}; }

QString CleanViewName(const QString& text) {
  QString r;
  for (const QChar c : text)
    if (!c.isDigit()) r += CadLayerChar(c);
  return r.left(31);
}

TDrPlnValues ReadDrPlnValues(const TIniFis& ini, int cfgUnit, int formDpi) {
  const QString& s = kDrPlnSection;
  TDrPlnValues v;
  v.GridFP = DrPlnDesignWidths();
  const int dpi = ini.ReadInteger(s, QStringLiteral("DPI"), formDpi);
  // The numbering column keeps its design width.
  for (size_t i = 1; i < v.GridFP.size(); ++i) {
    const QString key = QStringLiteral("GridFP%1").arg(i);
    if (!ini.ValueExists(s, key)) continue;
    const int w = ini.ReadInteger(s, key, v.GridFP[i]);
    if (w > 0 && dpi > 0) v.GridFP[i] = int((qint64(w) * formDpi + dpi / 2) / dpi);
  }
  v.PageTabIndex = std::clamp(ini.ReadInteger(s, QStringLiteral("PageTabIndex"), 0), 0, 2);
  v.TipUM = ini.ReadInteger(s, QStringLiteral("TipUM"), cfgUnit) == 1 ? 1 : 0;
  v.IndexFormPag = std::max(-1, ini.ReadInteger(s, QStringLiteral("IndexFormPag"), -1));
  v.ChenW = ini.ReadFloat(s, QStringLiteral("ChenW"), v.ChenW);
  v.ChenH = ini.ReadFloat(s, QStringLiteral("ChenH"), v.ChenH);
  v.ChenGr = ini.ReadFloat(s, QStringLiteral("ChenGr"), v.ChenGr);
  v.SetOrgMidCJ = ini.ReadBool(s, QStringLiteral("SetOrgMidCJ"), v.SetOrgMidCJ);
  v.ModAranjChen = std::clamp(ini.ReadInteger(s, QStringLiteral("ModAranjChen"), 0), 0, 2);
  v.MakeNrPlns = ini.ReadBool(s, QStringLiteral("MakeNrPlns"), v.MakeNrPlns);
  v.FontTxt = ini.ReadString(s, QStringLiteral("FontTxt"), v.FontTxt);
  v.Htxt = std::clamp(ini.ReadFloat(s, QStringLiteral("Htxt"), v.Htxt), 0.5, 50000.0);
  v.NrStart = ini.ReadString(s, QStringLiteral("NrStart"), v.NrStart);
  v.PosNrPlns = std::clamp(ini.ReadInteger(s, QStringLiteral("PosNrPlns"), 0), 0, 2);
  v.KeepNr = ini.ReadBool(s, QStringLiteral("KeepNr"), v.KeepNr);
  v.KeepNrValue = std::clamp(ini.ReadInteger(s, QStringLiteral("KeepNrValue"), 4), 0, 1000);
  v.SaveView = ini.ReadBool(s, QStringLiteral("SaveView"), v.SaveView);
  v.ViewName = CleanViewName(ini.ReadString(s, QStringLiteral("ViewName"), v.ViewName));
  v.GridRow = std::max(0, ini.ReadInteger(s, QStringLiteral("GridRow"), 0));
  return v;
}

void WriteDrPlnValues(TIniFis& ini, const TDrPlnValues& v, int formDpi) {
  const QString& s = kDrPlnSection;
  ini.WriteInteger(s, QStringLiteral("DPI"), formDpi);
  for (size_t i = 0; i < v.GridFP.size(); ++i)
    ini.WriteInteger(s, QStringLiteral("GridFP%1").arg(i), v.GridFP[i]);
  ini.WriteInteger(s, QStringLiteral("PageTabIndex"), v.PageTabIndex);
  ini.WriteInteger(s, QStringLiteral("TipUM"), v.TipUM);
  ini.WriteInteger(s, QStringLiteral("IndexFormPag"), v.IndexFormPag);
  ini.WriteFloat(s, QStringLiteral("ChenW"), v.ChenW);
  ini.WriteFloat(s, QStringLiteral("ChenH"), v.ChenH);
  ini.WriteFloat(s, QStringLiteral("ChenGr"), v.ChenGr);
  ini.WriteBool(s, QStringLiteral("SetOrgMidCJ"), v.SetOrgMidCJ);
  ini.WriteInteger(s, QStringLiteral("ModAranjChen"), v.ModAranjChen);
  ini.WriteBool(s, QStringLiteral("MakeNrPlns"), v.MakeNrPlns);
  ini.WriteString(s, QStringLiteral("FontTxt"), v.FontTxt);
  ini.WriteFloat(s, QStringLiteral("Htxt"), v.Htxt);
  ini.WriteString(s, QStringLiteral("NrStart"), v.NrStart);
  ini.WriteInteger(s, QStringLiteral("PosNrPlns"), v.PosNrPlns);
  ini.WriteBool(s, QStringLiteral("KeepNr"), v.KeepNr);
  ini.WriteInteger(s, QStringLiteral("KeepNrValue"), v.KeepNrValue);
  ini.WriteBool(s, QStringLiteral("SaveView"), v.SaveView);
  ini.WriteString(s, QStringLiteral("ViewName"), v.ViewName);
  ini.WriteInteger(s, QStringLiteral("GridRow"), v.GridRow);
}

QString DrPlnChangeKey(const TDrPlnKeyInput& k) {
  const auto tf = [](bool b) { return b ? QStringLiteral("T") : QStringLiteral("F"); };
  QStringList items{QString::number(k.PageIndex), k.Scara, k.ChenW, k.ChenH, k.ChenGr, k.OrgX,
                    k.OrgY, tf(k.SetOrgMidCJ), QString::number(k.ModAranjChen), tf(k.MakeNrPlns),
                    k.FontTxt, k.Htxt, k.NrStart, QString::number(k.PosNrPlns), tf(k.KeepNr),
                    QString::number(k.KeepNrValue), QString::number(k.ZonaCount),
                    k.ZonaTag.toString(QUuid::WithBraces), QString::number(k.Cuts.size())};
  for (const auto& [n, tag] : k.Cuts) items << QString::number(n) << tag.toString(QUuid::WithBraces);
  QString r;
  for (const QString& i : items) r += i + u',';
  return r;
}

}  // namespace plovit::cadastre
