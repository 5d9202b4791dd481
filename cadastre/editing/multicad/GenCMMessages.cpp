#include "GenCMMessages.h"

#include <QStringList>

#include "CadCmdSender.h"

namespace plovit::cadastre::editing {

TCMCopyAction CMClassifyCopyData(quint64 code, const QString& text, const TCMCopyState& state) {
  TCMCopyAction a;
  a.result = code;
  const qsizetype zero = text.indexOf(QChar(0));
  const QString t = zero >= 0 ? text.left(zero) : text;
  static const struct {
    const char* text;
    TCMCopyKind kind;
  } kTexts[] = {{"DONE", ckDone},           {"POLY_SAVED", ckPolySaved}, {"DELETED", ckDeleted},
                {"CFG_SAVED", ckCfgSaved},  {"CFG_LOADED", ckCfgLoaded}, {"CMD_CANCEL", ckCmdCancel},
                {"FILE_SAVED", ckFileSaved}, {"FILE_CLOSED", ckFileClosed}};
  for (const auto& k : kTexts)
    if (t == QLatin1String(k.text)) {
      a.kind = k.kind;
      return a;
    }
  // A numbered answer of a batch's request.
  quint64 request = 0;
  const QString answer = CadAnswerOf(t, &request);
  if (request != 0 && (answer == QLatin1String("FILE_SAVED") || answer == QLatin1String("FILE_CLOSED"))) {
    a.kind = answer == QLatin1String("FILE_SAVED") ? ckFileSaved : ckFileClosed;
    a.request = request;
    return a;
  }
  switch (code) {
    case kCMCodeAskModified:
      a.kind = ckAskModified;
      a.sendModified = state.modified && !state.fileName.isEmpty() && state.fileExists;
      break;
    case kCMCodeSelectCell: {
      // "column;row;file": the file may itself hold ";".
      const qsizetype s1 = t.indexOf(u';'), s2 = s1 < 0 ? -1 : t.indexOf(u';', s1 + 1);
      if (s2 < 0) break;
      bool okC = false, okR = false;
      const int col = t.left(s1).trimmed().toInt(&okC), row = t.mid(s1 + 1, s2 - s1 - 1).trimmed().toInt(&okR);
      if (!okC || !okR || state.fileName.isEmpty() || t.mid(s2 + 1) != state.fileName) break;
      a.kind = ckSelectCell;
      a.col = col;
      a.row = row;
      a.result = kCMCodeHoldsFile;
      break;
    }
    case kCMCodeFileLoaded: a.kind = ckFileLoaded; break;
    case kCMCodeFormActive: a.kind = ckFormActive; break;
    case kCMCodeWhoHolds:
      if (!state.fileName.isEmpty() && t == state.fileName) {
        a.kind = ckHoldsFile;
        a.result = kCMCodeHoldsFile;
      }
      break;
  }
  return a;
}

}  // namespace plovit::cadastre::editing
