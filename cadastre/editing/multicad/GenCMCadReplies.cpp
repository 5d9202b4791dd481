#include "GenCMCadReplies.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "FisUtil.h"
#include "GenCMRows.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::gui {

namespace {
// Emptied in place: the CAD side keeps the name.
void EmptyExchangeFile(const QString& f) {
  QFile out(f);
  if (QFileInfo(f).isFile() && out.open(QIODevice::ReadWrite)) out.resize(0);
}
}  // namespace

TCMDrawAnswerTaken TakeDrawAnswerCM(TWorkRowStore& rows, const QString& exchFile, const QString& currentDwg,
                                    bool clearLabels, bool modifiedBefore, bool dataIsFromCad) {
  TCMDrawAnswerTaken t;
  t.Modified = modifiedBefore;
  QStringList lines;
  if (exchFile.isEmpty() || !QFileInfo(exchFile).isFile() || !LoadListFromFile(exchFile, &lines)) return t;
  t.Read = true;
  EmptyExchangeFile(exchFile);
  TCMDrawAnswer answer;
  if (!ParseDrawAnswerCM(lines, answer, &t.Why)) {
    t.Refused = true;
    return t;
  }
  t.Applied = ApplyDrawAnswerCM(rows, answer, currentDwg, clearLabels);
  t.DwgFile = answer.dwgFile;
  t.Modified = CMModifiedAfterDrawing(modifiedBefore, t.Applied.changed, dataIsFromCad);
  return t;
}

int TakeDeletedAnswerCM(TWorkRowStore& rows, const QString& exchFile, int top, int bottom) {
  const int n = ClearDeletedEntsCM(rows, ReadDeletedHandlesCM(exchFile), top, bottom);
  EmptyExchangeFile(exchFile);
  return n;
}

bool TakeFileClosedCM(const TCMCadAnswers& closed, quint64 sender, quint64 request, bool savedReply, QString* why) {
  QString setAside;
  if (!closed.Take(sender, request, &setAside)) {
    if (why) *why = setAside;
    return false;
  }
  if (closed.Awaiting() && closed.Request() != 0 && request == 0 && !savedReply) {
    if (why)
      *why = QStringLiteral("a late \"FILE_CLOSED\" of the CAD window %1 was ignored: it came before the answer of "
                            "the drawing awaited (request %2)")
                 .arg(sender)
                 .arg(closed.Request());
    return false;
  }
  return true;
}

bool CMSayOnce(QString& said, const QString& why) {
  if (why == said) return false;
  said = why;
  return true;
}

}  // namespace plovit::cadastre::gui
