#include "MsgSink.h"

#include <QDebug>
#include <QFileInfo>
#include <QThread>
#include <typeinfo>

#include "FctStr.h"
#include "SafeSave.h"

namespace plovit {

TMsgSink::~TMsgSink() = default;

bool TMsgSink::TakesFormlessMessages() const { return typeid(*this) != typeid(TMsgSink); }

void TMsgSink::ShowErrMsg(const QString& text, bool, bool, bool) {
  if (!text.isEmpty()) qWarning().noquote() << text;
}

int TMsgSink::ShowConfirmMsg(const QString& text, bool, bool, bool, bool) {
  qWarning().noquote() << text << "-> No";
  return mrNo;
}

int TMsgSink::ShowMsgCont(bool, bool, const QString& text, bool, bool& checked) {
  qWarning().noquote() << text << "-> No";
  checked = false;
  return mrNo;
}

int TMsgSink::ShowMsgContAt(const QPoint&, bool, const QString& text, bool applyForAll, bool& checked) {
  return ShowMsgCont(false, true, text, applyForAll, checked);
}

int TMsgSink::ShowNoticeCont(bool keepLastPosition, bool topMost, const QString& text, const QString&,
                             const QString&, bool& checked) {
  return ShowMsgCont(keepLastPosition, topMost, text, false, checked);
}

void TMsgSink::ShowAtentMsg(const QString& text, bool, bool) {
  if (!text.isEmpty()) qWarning().noquote() << text;
}

void TMsgSink::ShowInfoMsg(const QString& text, bool, bool, bool) {
  if (!text.isEmpty()) qInfo().noquote() << text;
}

void TMsgSink::ShowConfirmNote(const QString& text, bool, bool) {
  if (!text.isEmpty()) qInfo().noquote() << text;
}

void TMsgSink::Sleep(int ms) {
  if (ms > 0) QThread::msleep(static_cast<unsigned long>(ms));
}

namespace {
TMsgSink g_defaultSink;
TMsgSink* g_sink = nullptr;
}  // namespace

TMsgSink& MsgSink() { return g_sink ? *g_sink : g_defaultSink; }
void SetMsgSink(TMsgSink* sink) { g_sink = sink; }

QString TxtErrSaveFile = QString::fromUtf8(
    "Unable to save the file „...” in directory „...”! Check the write permissions in "
    "this directory for this file or disk write access.");

QString FillDots(const QString& msg, std::initializer_list<QString> args) {
  return FillMsgArgs(msg, TStringsArray(args), true);
}

void ShowErrSaveFile(const QString& fileName) {
  const QFileInfo fi(fileName);
  MsgSink().ShowErrMsg(FillDots(TxtErrSaveFile, {fi.fileName(), fi.absolutePath()}), true,
                       true, true);
}

void ShowErrSaveResult(const QString& fileName, const TSaveResult& result) {
  if (result.Ok()) return;
  // What the writer refused to write is no fault of the folder or the disk:
  // its reason (the place and the character) comes alone.
  if (result.Fault == TSaveFault::Refused && !result.Reason.isEmpty()) {
    MsgSink().ShowErrMsg(result.Reason, true, true, true);
    return;
  }
  // The English box gives the save's own reason; another interface language
  // tells what became of the file in its own words.
  const QFileInfo fi(fileName);
  const QString told = SaveTexts().English ? result.Reason : SaveFailureOutcome(result, fi.exists());
  // A known cause replaces the general advice: the first sentence of the
  // message names the file, the cause and the reason follow.
  const QString cause = SaveFailureCause(result);
  if (!cause.isEmpty()) {
    QString lead = FillDots(TxtErrSaveFile, {fi.fileName(), fi.absolutePath()});
    const qsizetype end = lead.indexOf(u'!');
    if (end > 0) lead.truncate(end + 1);
    QString text = lead + QLatin1Char('\n') + cause;
    if (!told.isEmpty()) text += QLatin1Char('\n') + told;
    MsgSink().ShowErrMsg(text, true, true, true);
    return;
  }
  if (result.CreateFailed() || result.Reason.isEmpty()) {
    ShowErrSaveFile(fileName);
    return;
  }
  MsgSink().ShowErrMsg(FillDots(TxtErrSaveFile, {fi.fileName(), fi.absolutePath()}) + QLatin1Char('\n') + told,
                       true, true, true);
}

}  // namespace plovit
