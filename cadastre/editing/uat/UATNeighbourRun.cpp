#include "UATNeighbourRun.h"

#include <algorithm>

#include "FctConv.h"
#include "FisUtil.h"
#include "Parcela.h"
#include "VudGlobals.h"

namespace plovit::cadastre::editing {

int VecRowCommandUAT(TVecUATTables& t, int table, int kind, int row, const std::function<bool()>& confirmDelete) {
  const int i = row - 1;  // the row's index in its list
  const int count = table == 0 ? int(t.Names.size()) : int(t.Sides.size());
  const bool rowEmpty = table == 0 ? t.Names.value(i).isEmpty() : (i >= count || t.Sides[size_t(i)].Empty());
  switch (kind) {
    case vrAdd:
      if (table == 0) {
        if (t.Names.isEmpty()) t.Names << QString();
        InsertNeighbourUAT(t, std::min(i + 1, int(t.Names.size())));
      } else {
        if (t.Sides.empty()) t.Sides.push_back({});
        t.Sides.insert(t.Sides.begin() + std::min(i + 1, int(t.Sides.size())), TVecSideRow{});
      }
      return row + 1;
    case vrDelete:
      if (i >= count) return 0;
      if (!rowEmpty && !(confirmDelete && confirmDelete())) return 0;
      if (table == 0)
        DeleteNeighbourUAT(t, i);
      else
        t.Sides.erase(t.Sides.begin() + i);
      return std::max(1, std::min(row, count - 1));
    default: {  // move up / down
      const int j = kind == vrUp ? i - 1 : i + 1;
      if (i >= count || j < 0 || j >= count) return 0;
      if (table == 0)
        SwapNeighboursUAT(t, i, j);
      else
        std::swap(t.Sides[size_t(i)], t.Sides[size_t(j)]);
      return j + 1;
    }
  }
}

int KeptSideItemUAT(const QStringList& items, const QString& text, int kept, bool byRow) {
  if (text.isEmpty()) return -1;
  if (kept >= 0 && kept < items.size() && (byRow || items[kept] == text)) return kept;
  return int(items.indexOf(byRow ? text.trimmed() : text));
}

int ChosenSideItemUAT(const QStringList& items, const QString& text, int chosen, int keptBefore, bool userChose) {
  if (text.isEmpty()) return -1;
  // Left without choosing: the item kept stays, not the first of its label.
  if (!userChose && keptBefore >= 0 && items.value(keptBefore) == text) return keptBefore;
  if (chosen >= 0 && chosen < items.size() && items[chosen] == text) return chosen;
  return int(items.indexOf(text));
}

QStringList VecPointRequestUAT(quint64 mainHandle, quint64 own, const TParcela* outline, int index) {
  QStringList lines{QString::number(mainHandle), QString::number(own)};
  if (outline && index >= 0 && index < int(outline->LstPoint().size())) {
    const TParcPoint p = outline->GetPoint(index);
    lines << p.GetStrNoPt() + u'|' + RealToStrGen(p.Y) + u'|' + RealToStrGen(p.X);
  }
  return lines;
}

std::optional<int> TakePickedPointUAT(const QString& exchFile, const TParcela* outline) {
  QStringList lines;
  LoadListFromFile(exchFile, &lines);
  CreateEmptyFile(exchFile);
  QString name, code;
  double x = 0, y = 0, z = 0;
  if (!outline || lines.size() < 2 || lines[0].trimmed() != u"POINT" ||
      !ParseFreePointLineOut(lines[1].trimmed(), name, x, y, z, code, false))
    return std::nullopt;
  TParcPoint p;
  p.X = x, p.Y = y;
  return outline->FindPoint(p, 0.01);
}

QString VecPointHintUAT(const TParcela* outline, int index) {
  if (!outline || index < 0 || index >= int(outline->LstPoint().size())) return {};
  const TParcPoint& p = outline->LstPoint()[size_t(index)];
  const QString sep = cadastre::SepEnum.isEmpty() ? QStringLiteral(", ") : cadastre::SepEnum;
  return QLatin1Char('(') + QString::number(p.X, 'f', 3) + sep + QString::number(p.Y, 'f', 3) + QLatin1Char(')');
}

bool VecPointsChangedUAT(const TVecLimUAT& received, const TParcela* outline) {
  return outline && received.FParcPointChkSum != 0 && received.FParcPointChkSum != outline->GetParcPointChkSum();
}

}  // namespace plovit::cadastre::editing
