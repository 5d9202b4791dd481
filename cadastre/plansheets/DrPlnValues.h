// The values of the plan sheets dialog without its widgets: the settings of
// the section "FormDrPln setting" with their defaults and bounds, and the
// change key that keeps the layout from being computed again when nothing
// that matters has changed.
#pragma once

#include <QString>
#include <QStringList>
#include <QUuid>

#include <vector>

namespace plovit {
class TIniFis;
}

namespace plovit::cadastre {

inline const QString kDrPlnSection = QStringLiteral("FormDrPln setting");

struct TDrPlnValues {
  std::vector<int> GridFP;  // page-format column widths at the form's resolution, column 0 first
  int PageTabIndex = 0;
  int TipUM = 0;  // the unit of the stored lengths: 0 mm, 1 inch
  int IndexFormPag = -1;
  double ChenW = 921, ChenH = 821, ChenGr = 0;
  bool SetOrgMidCJ = true;
  int ModAranjChen = 0;
  bool MakeNrPlns = true;
  QString FontTxt = QStringLiteral("Arial");
  double Htxt = 5;
  QString NrStart = QStringLiteral("1");
  int PosNrPlns = 0;
  bool KeepNr = true;
  int KeepNrValue = 4;
  bool SaveView = true;
  QString ViewName = QStringLiteral("PLAN_EXTRAV_");
  int GridRow = 0;
};

// The design widths of the page-format table's nine columns.
std::vector<int> DrPlnDesignWidths();
// Reads the section; absent keys keep their defaults; "TipUM" defaults to
// the configuration's unit; widths stored at another "DPI" are rescaled to
// formDpi; indexes and counts are kept within their ranges, the view name
// to 31 characters without digits.
TDrPlnValues ReadDrPlnValues(const TIniFis& ini, int cfgUnit, int formDpi);
void WriteDrPlnValues(TIniFis& ini, const TDrPlnValues& v, int formDpi);

// A view name as the field takes it: at most 31 characters, no digits, each
// other character one that a CAD name may hold.
QString CleanViewName(const QString& text);

// What the change key is made of beyond the values: the texts of the fields
// as shown and the outlines' counts and tags.
struct TDrPlnKeyInput {
  int PageIndex = 0;
  QString Scara, ChenW, ChenH, ChenGr, OrgX, OrgY;
  bool SetOrgMidCJ = true;
  int ModAranjChen = 0;
  bool MakeNrPlns = true;
  QString FontTxt, Htxt, NrStart;
  int PosNrPlns = 0;
  bool KeepNr = true;
  int KeepNrValue = 0;
  int ZonaCount = 0;
  QUuid ZonaTag;
  std::vector<std::pair<int, QUuid>> Cuts;  // vertex count and tag of each cut zone
};
// Every item followed by ","; Booleans as "T"/"F", tags as braced text.
QString DrPlnChangeKey(const TDrPlnKeyInput& k);

}  // namespace plovit::cadastre
