// A message sink that records every message with its kind and answers the
// questions from a queue (No when the queue is empty).
#pragma once

#include <QList>
#include <QString>

#include "MsgSink.h"

namespace vocabtest {

struct TShown {
  QString kind;  // "error", "warning", "info", "note", "question"
  QString text;
  bool topMost = false;
  bool beep = false;
  bool withCancel = false;
};

class TRecordingSink : public plovit::TMsgSink {
 public:
  QList<TShown> shown;
  QList<int> answers;
  TRecordingSink() { plovit::SetMsgSink(this); }
  ~TRecordingSink() override { plovit::SetMsgSink(nullptr); }
  void ShowErrMsg(const QString& t, bool, bool top, bool beep) override {
    shown.push_back({"error", t, top, beep, false});
  }
  int ShowConfirmMsg(const QString& t, bool, bool, bool cancel, bool top) override {
    shown.push_back({"question", t, top, false, cancel});
    return answers.isEmpty() ? plovit::mrNo : answers.takeFirst();
  }
  void ShowAtentMsg(const QString& t, bool, bool top) override { shown.push_back({"warning", t, top}); }
  void ShowInfoMsg(const QString& t, bool, bool, bool top) override { shown.push_back({"info", t, top}); }
  void ShowConfirmNote(const QString& t, bool, bool top) override { shown.push_back({"note", t, top}); }
  void Sleep(int) override {}
};

}  // namespace vocabtest
