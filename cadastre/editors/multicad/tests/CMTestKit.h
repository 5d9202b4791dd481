// Shared pieces of the multiple-cadastre editor's tests: a message sink that
// answers the questions from a queue, and a fixture with the editor over an
// in-memory table and its files in a temporary folder.
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

#include "GenCMEditor.h"
#include "MsgSink.h"
#include "ProcessFlag.h"
#include "SirutaVUD.h"

namespace plovit::cadastre::gui::cmtest {

// Records every message; answers the questions in order (No when the queue is empty).
class TCMSink : public TMsgSink {
 public:
  QStringList errors, questions;
  std::deque<int> answers;
  std::function<void()> onQuestion;  // called as each question is asked
  void ShowErrMsg(const QString& t, bool, bool, bool) override { errors << t; }
  int ShowConfirmMsg(const QString& t, bool, bool, bool, bool) override {
    questions << t;
    if (onQuestion) onQuestion();
    if (answers.empty()) return mrNo;
    const int a = answers.front();
    answers.pop_front();
    return a;
  }
  void ShowAtentMsg(const QString& t, bool, bool) override { errors << t; }
  void ShowInfoMsg(const QString& t, bool, bool, bool) override { errors << t; }
  void Sleep(int) override {}
};

class CMFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp.isValid());
    SetMsgSink(&sink);
    ProcessRunning = false;
    files.iniFile = Path(QStringLiteral("Plovit.ini"));
    files.optFile = Path(QStringLiteral("VUD.ini"));
    files.exchFile = Path(QStringLiteral("Plovit.$$$"));
  }
  void TearDown() override {
    editor.reset();
    ProcessRunning = false;
    SetMsgSink(nullptr);
  }
  QString Path(const QString& name) const { return tmp.path() + QLatin1Char('/') + name; }
  TCMEditor& Editor() {
    if (!editor) {
      editor = std::make_unique<TCMEditor>(files, rows);
      editor->CaptionChanged = [this](const QString& c) { caption = c; };
      editor->ShowHint = [this](const QString& h) { hints << h; };
    }
    return *editor;
  }

  QTemporaryDir tmp;
  TCMSink sink;
  TCMEditorFiles files;
  TMemRowStore rows{kCadMultiColCount, 2};
  std::unique_ptr<TCMEditor> editor;
  QString caption;
  QStringList hints;
};

// The localities the exchange kit's works name, written to path and loaded
// as the SIRUTA register (ResetVocabRegisters() undoes it).
inline bool LoadKitSiruta(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  f.write("\xEF\xBB\xBF"
          "SIRUTA;SIRSUP;TIP;DENLOC;JUD;BCPI;CUI\n"
          "10;1;40;Cluj;12;;\n"
          "200;10;3;Flore\xC5\x9Fti;12;Cluj-Napoca;2\n"
          "202;200;23;Luna de Sus;12;;\n");
  f.close();
  ResetVocabRegisters();
  return ObjSiruta().LoadFromFile(path, u';');
}

}  // namespace plovit::cadastre::gui::cmtest
