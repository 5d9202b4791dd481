#include "SCAcceptedMsgs.h"

#include "GenCMCells.h"

namespace plovit::cadastre::editing {

// The sector table keeps them as the multiple-cadastre table does.
QList<int32_t> SCMsgAcceptNumbers(const QString& cell) { return AcceptedMsgNumbers(cell); }

TStringList SCMsgAcceptItems(const QString& cell) { return AcceptedMsgItems(cell); }

QString SCMsgAcceptFromItems(const QString& cell, const TStringList& items) {
  return AcceptedMsgsFromItems(cell, items);
}

}  // namespace plovit::cadastre::editing
