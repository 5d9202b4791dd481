// A message sink for tests: records what the user would have seen, answers
// questions from a queue (No when it is empty) and counts the time slept
// without sleeping (or sleeping 1 ms a step, so other processes can run).
#pragma once

#include <QProcess>
#include <QStringList>
#include <QThread>

#include <deque>

#include "MsgSink.h"

namespace plovit::test {

struct FakeSink : TMsgSink {
  QStringList errors, questions;
  std::deque<int> answers;
  std::deque<bool> checks;  // ticked box of ShowMsgCont answers
  int sleptMs = 0;

  FakeSink() { SetMsgSink(this); }
  ~FakeSink() override { SetMsgSink(nullptr); }

  void ShowErrMsg(const QString& text, bool, bool, bool) override { errors << text; }
  int ShowConfirmMsg(const QString& text, bool, bool, bool, bool) override {
    questions << text;
    return Next();
  }
  int ShowMsgCont(bool, bool, const QString& text, bool, bool& checked) override {
    questions << text;
    checked = checks.empty() ? false : checks.front();
    if (!checks.empty()) checks.pop_front();
    return Next();
  }
  void Sleep(int ms) override {
    sleptMs += ms;
    QThread::msleep(1);
  }

 private:
  int Next() {
    if (answers.empty()) return mrNo;
    const int a = answers.front();
    answers.pop_front();
    return a;
  }
};

// Holds an exclusive lock on a file with util-linux flock(1) until destroyed.
class FlockHolder {
 public:
  explicit FlockHolder(const QString& file) {
    m_proc.start(QStringLiteral("sh"),
                 {QStringLiteral("-c"),
                  QStringLiteral("exec 9<\"$1\"; flock -x 9; echo locked; exec sleep 60"),
                  QStringLiteral("sh"), file});
    m_ok = m_proc.waitForReadyRead(10000) && m_proc.readAll().contains("locked");
  }
  ~FlockHolder() {
    m_proc.kill();
    m_proc.waitForFinished(5000);
  }
  bool ok() const { return m_ok; }

 private:
  QProcess m_proc;
  bool m_ok = false;
};

}  // namespace plovit::test
