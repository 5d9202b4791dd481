// The four editors' cores (sector, multiple cadastre, UAT, CP documentation)
// over their documents, walked through the same table: a recorded edit, undo,
// redo, undo, save, undo past the save, a change no step keeps. At every step
// the modified answer, the caption's mark, the close question and the notice
// that every change was undone agree with the one expected.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>
#include <memory>

#include "CPTestKit.h"
#include "GenCMEditor.h"
#include "GenCMEditorSteps.h"
#include "GenCPEditor.h"
#include "GenSCEditor.h"
#include "GenUATEditor.h"
#include "GenUATRules.h"
#include "Imobil.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "WorkCols.h"
#include "WorkDocument.h"
#include "WorkFileFormat.h"
#include "WorkTestKit.h"
#include "WorkUndo.h"

namespace plovit::cadastre::editing {
namespace {

// Every question answered No, and counted.
class TAskSink : public TMsgSink {
 public:
  int questions = 0;
  void ShowErrMsg(const QString&, bool, bool, bool) override {}
  int ShowConfirmMsg(const QString&, bool, bool, bool, bool) override { return ++questions, mrNo; }
  void ShowAtentMsg(const QString&, bool, bool) override {}
  int ShowMsgCont(bool, bool, const QString&, bool, bool& checked) override { return checked = false, mrNo; }
  void ShowInfoMsg(const QString&, bool, bool, bool) override {}
  void Sleep(int) override {}
};

// What the table asks of one editor.
struct TEditorUnderTest {
  std::unique_ptr<TWorkDocument> doc;
  std::function<void()> edit;         // a recorded edit, marked as the window marks it
  std::function<void()> changeNoStep;  // a change no step keeps, marked
  std::function<bool(const QString&)> save;
  std::function<bool()> modified;
  std::function<void()> ask;           // the close question (answered No)
  std::function<bool(bool*)> undo;     // the window's undo, and its notice
  std::function<bool()> redo;
  QString caption;
  std::shared_ptr<void> editor;
};

class EditorsModified : public ::testing::Test {
 protected:
  void SetUp() override { SetMsgSink(&Sink); }
  void TearDown() override { SetMsgSink(nullptr); }
  TAskSink Sink;
  QTemporaryDir Tmp;
};

TEditorUnderTest Sector() {
  TEditorUnderTest t;
  t.doc = std::make_unique<TWorkDocument>(TWorkKind::Sector);
  TWorkDocument& doc = *t.doc;
  doc.Rows().SetRowCount(2);
  doc.Rows().SetCell(wcIdTeren, 1, QStringLiteral("101"));
  doc.SetClean();
  auto ed = std::make_shared<TSCEditor>(TSCEditorFiles{}, doc);
  ed->CaptionChanged = [p = &t.caption](const QString& c) { *p = c; };
  TSCEditor* e = ed.get();
  t.edit = [&doc, e] {
    doc.Rows().SetCellRecorded(wcStrada, 1, doc.Rows().Cell(wcStrada, 1) + QStringLiteral("a"));
    e->MarkModified();
  };
  t.changeNoStep = [&doc, e] {
    doc.Rows().SetCell(wcTarla, 1, QStringLiteral("direct"));
    e->MarkModified();
  };
  t.save = [e](const QString& f) { return e->SaveFileSC(f + QStringLiteral(".SCxml")); };
  t.modified = [e] { return e->Modified(); };
  t.ask = [e] { e->AskSaveChanges([] { return QString(); }); };
  t.undo = [&doc](bool* all) { return doc.Undo(all); };
  t.redo = [&doc] { return doc.Redo(); };
  t.editor = ed;
  return t;
}

TEditorUnderTest MultiCad() {
  TEditorUnderTest t;
  t.doc = std::make_unique<TWorkDocument>(TWorkKind::MultiCad);
  TWorkDocument& doc = *t.doc;
  doc.Rows().SetRowCount(2);
  doc.Rows().SetCell(wcIdTeren, 1, QStringLiteral("5"));
  doc.SetClean();
  auto ed = std::make_shared<TCMEditor>(TCMEditorFiles{}, doc);
  ed->CaptionChanged = [p = &t.caption](const QString& c) { *p = c; };
  TCMEditor* e = ed.get();
  t.edit = [&doc, e] {
    doc.Rows().SetCellRecorded(wcIdTeren, 1, doc.Rows().Cell(wcIdTeren, 1) + QStringLiteral("0"));
    e->MarkModified();
  };
  t.changeNoStep = [&doc, e] {
    doc.Rows().SetCell(wcTarla, 1, QStringLiteral("direct"));
    e->MarkModified();
  };
  t.save = [e](const QString& f) { return e->SaveFileCM(f + QStringLiteral(".CMxml"), false, false, true); };
  t.modified = [e] { return e->Modified(); };
  t.ask = [e] { e->AskSaveChanges(false); };
  t.undo = [&doc](bool* all) { return doc.Undo(all); };
  t.redo = [&doc] { return doc.Redo(); };
  t.editor = ed;
  return t;
}

TEditorUnderTest UAT() {
  TEditorUnderTest t;
  t.doc = std::make_unique<TWorkDocument>(TWorkKind::UAT);
  TWorkDocument& doc = *t.doc;
  doc.Rows().SetRowCount(2);
  doc.Rows().SetCell(kUATColSectNr, 1, QStringLiteral("1"));
  doc.SetClean();
  auto ed = std::make_shared<TUATEditor>(TUATEditorFiles{}, doc);
  ed->CaptionChanged = [p = &t.caption](const QString& c) { *p = c; };
  TUATEditor* e = ed.get();
  t.edit = [&doc, e] {
    doc.Rows().SetCellRecorded(kUATColObs, 1, doc.Rows().Cell(kUATColObs, 1) + QStringLiteral("n"));
    e->MarkModified();
  };
  t.changeNoStep = [&doc, e] {
    doc.Rows().SetCell(kUATColObs, 1, QStringLiteral("direct"));
    e->MarkModified();
  };
  t.save = [e](const QString& f) { return e->SaveToFileUAT(f + QStringLiteral(".UATxml")); };
  t.modified = [e] { return e->Modified(); };
  t.ask = [e] { e->AskSaveModif([] { return QString(); }); };
  t.undo = [&doc](bool* all) { return doc.Undo(all); };
  t.redo = [&doc] { return doc.Redo(); };
  t.editor = ed;
  return t;
}

TEditorUnderTest CP() {
  TEditorUnderTest t;
  t.doc = std::make_unique<TWorkDocument>(TWorkKind::Documentation);
  TWorkDocument& doc = *t.doc;
  auto frame = std::make_shared<cptest::TFakeFrame>();
  auto ed = std::shared_ptr<TCPEditor>(new TCPEditor(TCPEditorFiles{}, frame.get(), doc), [frame](TCPEditor* p) { delete p; });
  ed->CaptionChanged = [p = &t.caption](const QString& c) { *p = c; };
  TCPEditor* e = ed.get();
  e->SetClean();
  // The documentation's edits are steps of its document's stack.
  auto value = std::make_shared<int>(0);
  t.edit = [e, value] {
    e->UndoStack().Push(std::make_unique<TSetValueCommand<int>>(*value, *value + 1, [value](const int& v) { *value = v; }));
    e->RefreshModifiedMark();
  };
  t.changeNoStep = [e] { e->MarkModified(); };
  t.save = [e](const QString& f) { return e->SaveCPxmlToFile(f + QStringLiteral(".CPxml"), false); };
  t.modified = [e] { return e->Modified(); };
  t.ask = [e] { e->AskSaveChanges(); };
  t.undo = [e](bool* all) { return e->Undo(all); };
  t.redo = [e] { return e->Redo(); };
  t.editor = ed;
  return t;
}

TEST_F(EditorsModified, TheMarkTheCloseQuestionAndTheNoticeAgreeAtEveryStep) {
  struct TStep {
    const char* name;
    bool modified;
    int notice;  // -1: no undo at this step; else whether "all undone" is told
  };
  const struct {
    const char* name;
    std::function<TEditorUnderTest()> make;
  } editors[] = {{"sector", Sector}, {"multicad", MultiCad}, {"uat", UAT}, {"cp", CP}};
  for (const auto& kind : editors) {
    SCOPED_TRACE(kind.name);
    TEditorUnderTest t = kind.make();
    ASSERT_FALSE(t.modified());
    const QString file = Tmp.filePath(QLatin1String(kind.name));
    const auto check = [&](const TStep& s, int notice) {
      SCOPED_TRACE(s.name);
      EXPECT_EQ(t.modified(), s.modified);
      EXPECT_EQ(t.doc->Modified(), s.modified) << "the document's answer";
      EXPECT_EQ(t.caption.endsWith(QLatin1Char('*')), s.modified) << t.caption.toStdString();
      if (s.notice >= 0) { EXPECT_EQ(notice, s.notice); }
      const int asked = Sink.questions;
      t.ask();
      EXPECT_EQ(Sink.questions - asked, s.modified ? 1 : 0) << "the close question";
    };
    const auto undo = [&] {
      bool all = false;
      EXPECT_TRUE(t.undo(&all));
      return int(all);
    };
    t.edit();
    check({"typed", true, -1}, -1);
    check({"undone", false, 1}, undo());
    ASSERT_TRUE(t.redo());
    check({"redone", true, -1}, -1);
    check({"undone again", false, 1}, undo());
    ASSERT_TRUE(t.redo());
    ASSERT_TRUE(t.save(file));
    check({"saved", false, -1}, -1);
    check({"undone past the save", true, 0}, undo());
    ASSERT_TRUE(t.redo());
    check({"redone to the save", false, -1}, -1);
    t.edit();
    t.changeNoStep();
    check({"a change without a step", true, -1}, -1);
    check({"its step undone", true, 0}, undo());
    check({"undone past the save", true, 0}, undo());
    ASSERT_TRUE(t.save(file));
    check({"saved again", false, -1}, -1);
  }
}

// The edits whose step also rewrites the property's description (the sector's
// typed cells, the multiple cadastre's per-row window saved): undone, the work
// is the saved one again for the mark, the close question and the notice, and
// redone it is marked again.
TEST_F(EditorsModified, AnEditWhoseStepRewritesTheDescriptionIsUndoneToTheSavedState) {
  const auto propertyRow = [](TWorkDocument& doc) {
    doc.Rows().SetRowCount(2);
    doc.Rows().SetCell(wcIdTeren, 1, QStringLiteral("101"));
    TImobil im;
    auto land = wftest::Square(500000, 600000, 10, QStringLiteral("T"));
    land->SetIsTeren(true);
    im.Parcele.Add(land.release());
    doc.Rows().SetPart(1, im);
    doc.SetClean();
  };
  struct TCase {
    const char* name;
    bool sector;
    int col;
    QString text;
  };
  const TCase cases[] = {
      {"sector street", true, wcStrada, QStringLiteral("Str. Lungă")},
      {"sector tarla", true, wcTarla, QStringLiteral("12")},
      {"sector legal area", true, wcSupActe, QStringLiteral("250")},
      {"sector title number", true, wcNrTitlu, QStringLiteral("77")},
      {"multiple cadastre per-row window", false, wcStrada, QStringLiteral("Str. Mare")},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TWorkDocument doc(c.sector ? TWorkKind::Sector : TWorkKind::MultiCad);
    propertyRow(doc);
    const QString desc = doc.Rows().Cell(wcImobil, 1);
    QString caption;
    std::shared_ptr<void> keep;
    std::function<bool()> modified;
    std::function<void()> ask;
    if (c.sector) {
      auto ed = std::make_shared<TSCEditor>(TSCEditorFiles{}, doc);
      ed->CaptionChanged = [&caption](const QString& t) { caption = t; };
      ed->ShowMsgNotIdStrada = false;
      ed->CellExit(c.col, 1, true, c.text, true, true);
      modified = [e = ed.get()] { return e->Modified(); };
      ask = [e = ed.get()] { e->AskSaveChanges([] { return QString(); }); };
      keep = ed;
    } else {
      auto ed = std::make_shared<TCMEditor>(TCMEditorFiles{}, doc);
      ed->CaptionChanged = [&caption](const QString& t) { caption = t; };
      ASSERT_TRUE(OnRowWindowSavedCM(*ed, c.col, 1, c.text));
      modified = [e = ed.get()] { return e->Modified(); };
      ask = [e = ed.get()] { e->AskSaveChanges(false); };
      keep = ed;
    }
    ASSERT_EQ(doc.UndoStack().Count(), 1) << "one step";
    EXPECT_TRUE(modified());
    EXPECT_TRUE(caption.endsWith(QLatin1Char('*')));
    bool all = false;
    ASSERT_TRUE(doc.Undo(&all));
    EXPECT_EQ(doc.Rows().Cell(wcImobil, 1), desc);
    EXPECT_FALSE(modified());
    EXPECT_FALSE(caption.endsWith(QLatin1Char('*'))) << caption.toStdString();
    EXPECT_TRUE(all) << "the notice that every change was undone";
    const int asked = Sink.questions;
    ask();
    EXPECT_EQ(Sink.questions, asked) << "closing does not ask";
    ASSERT_TRUE(doc.Redo());
    EXPECT_TRUE(modified());
    EXPECT_TRUE(caption.endsWith(QLatin1Char('*')));
    ask();
    EXPECT_EQ(Sink.questions, asked + 1) << "closing asks again";
  }
}

}  // namespace
}  // namespace plovit::cadastre::editing
