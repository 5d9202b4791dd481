// Shared pieces of the CP editor's tests: a property frame that keeps its
// properties and records what the editor asked of it, a message sink that
// answers the questions from a queue, and a fixture with the editor's files
// in a temporary folder.
#pragma once

#include "EditingNames.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <deque>

#include "AncpiTestKit.h"
#include "GenCPEditor.h"
#include "Imobile.h"
#include "MsgSink.h"
#include "ProcessFlag.h"

namespace plovit::cadastre::editing::cptest {

class TFakeFrame : public TCPPropertyFrame {
 public:
  TImobile imobile;
  bool modified = false;
  int operType = -100;
  bool lotIniAlip = false;
  int treeLoads = 0, clears = 0;
  bool polyTakes = true;
  QStringList polyFiles, areaFiles;

  // How often the editor reached for the properties.
  int imobileReads = 0;
  TImobile& Imobile() override {
    ++imobileReads;
    return imobile;
  }
  void LoadImobileInTreeView() override { ++treeLoads; }
  void ClearAll() override {
    ++clears;
    imobile.Clear();
  }
  // An outline taken changes the first property (its cadastral number
  // stands for the parcel's points here).
  bool LoadPolyFromTmpFile(const QString& f) override {
    polyFiles << f;
    if (polyTakes && imobile.Count() > 0) imobile.GetImobil(0)->FNrCad += QStringLiteral("1");
    return polyTakes;
  }
  bool LoadAreaFromTmpFile(const QString& f) override {
    areaFiles << f;
    return true;
  }
  void SetOperType(int t) override { operType = t; }
  void SetLotIniAlip(bool v) override { lotIniAlip = v; }
  bool GetModificat() const override { return modified; }
  void SetModificat(bool v) override { modified = v; }
  bool valid = true;
  int validations = 0;
  bool ValidateProperties() override {
    ++validations;
    return valid;
  }
};

// Records every message; answers the questions in order (No when the queue is empty).
class TCPSink : public TMsgSink {
 public:
  QStringList errors, questions;
  std::deque<int> answers;
  void ShowErrMsg(const QString& t, bool, bool, bool) override { errors << t; }
  int ShowConfirmMsg(const QString& t, bool, bool, bool, bool) override {
    questions << t;
    if (answers.empty()) return mrNo;
    const int a = answers.front();
    answers.pop_front();
    return a;
  }
  void ShowAtentMsg(const QString& t, bool, bool) override { errors << t; }
  void Sleep(int) override {}
};

class CPFixture : public ancpitest::AncpiFixture {
 protected:
  void SetUp() override {
    ancpitest::AncpiFixture::SetUp();
    SetMsgSink(&cpSink);
    ProcessRunning = false;
    files.progDir = tmp.path() + QLatin1Char('/');
    files.iniFile = Path(QStringLiteral("Plovit.ini"));
    files.optFile = Path(QStringLiteral("VUD.ini"));
    files.exchFile = Path(QStringLiteral("Plovit.$$$"));
    files.entitiesLsp = Path(QStringLiteral("Entities.lsp"));
  }
  void TearDown() override {
    editor.reset();
    ProcessRunning = false;
    SetMsgSink(nullptr);
    ancpitest::AncpiFixture::TearDown();
  }
  TCPEditor& Editor() {
    if (!editor) {
      editor = std::make_unique<TCPEditor>(files, &frame, doc);
      editor->SendClosedToCad = [this] { ++closedSent; };
      editor->ChooseSaveFile = [this](const QString&, const QString&) { return chosenFile; };
    }
    return *editor;
  }
  // A CPXML file of the full CP work, written by the exchange writer.
  QString WriteCpWork(const QString& name, const QString& nrLucr = QStringLiteral("77")) {
    ancpitest::TAncpiWork w;
    ancpitest::FillCpWork(w);
    w.info.NrLucr = nrLucr;
    w.info.DataLucr = 45000;  // 15.03.2023
    TAncpiXmlFile x;
    const QString path = Path(name);
    EXPECT_TRUE(x.SetAllData(path, w.aut, &w.persons, &w.deeds, nullptr, nullptr, &w.imobile, &w.info));
    EXPECT_TRUE(WriteAll(path, x.SaveToBytes()));
    return path;
  }

  TCPEditorFiles files;
  TFakeFrame frame;
  // The documentation's file and lock, as the window's.
  TWorkDocument doc{TWorkKind::Documentation};
  TCPSink cpSink;
  std::unique_ptr<TCPEditor> editor;
  QString chosenFile;
  int closedSent = 0;
};

}  // namespace plovit::cadastre::editing::cptest

// The windows' tests reach these helpers under their own namespace.
namespace plovit::cadastre::gui::cptest {
using namespace plovit::cadastre::editing::cptest;
}  // namespace plovit::cadastre::gui::cptest
