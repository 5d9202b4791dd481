#include "SCAcceptedMsgs.h"

#include "LstInteger.h"
#include "MsgVUD.h"

namespace plovit::cadastre::editing {

namespace {
constexpr QChar kMsgSep = u',';
}

QList<int32_t> SCMsgAcceptNumbers(const QString& cell) {
  TIntegerList l;
  l.LoadFromCsvString(cell, kMsgSep, false, true);
  return l.Values();
}

TStringList SCMsgAcceptItems(const QString& cell) {
  TStringList items;
  const QList<int32_t> nrs = SCMsgAcceptNumbers(cell);
  const QString dots = QStringLiteral("...");
  for (int i = 0; i < nrs.size(); ++i) items.Add(GetWarningVUD(nrs[i], dots, dots, dots), i);
  return items;
}

QString SCMsgAcceptFromItems(const QString& cell, const TStringList& items) {
  const QList<int32_t> nrs = SCMsgAcceptNumbers(cell);
  TIntegerList out;
  for (int i = 0; i < items.Count(); ++i) {
    const int pos = items.ObjectInt(i);
    if (pos >= 0 && pos < nrs.size()) out.Add(nrs[pos]);
  }
  return out.SaveToCsvString(kMsgSep, 0);
}

}  // namespace plovit::cadastre::editing
