// The CP editor's history without a window: a typed value of a property, a
// holder added and a deed removed, each one step; undone and redone, saved
// and read again, the files compared byte for byte. The same case runs once
// more in a process without a QApplication, where a widget made on its way
// would end it.
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "CPTestKit.h"
#include "PlovitTest.h"
#include "WorkUndo.h"

namespace plovit::cadastre::editing {
namespace {

using CPUndo = cptest::CPFixture;

// The Person and Deed elements of a CPXML file counted, and whether an
// element holds the text "4711", by python3's xml.
QString XmlCounts(const QString& file) {
  const QString py = QStringLiteral(
      "import sys, xml.etree.ElementTree as E\n"
      "r = E.parse(sys.argv[1]).getroot()\n"
      "n = {'Person': 0, 'Deed': 0}\n"
      "has = 0\n"
      "for e in r.iter():\n"
      "    t = e.tag.split('}')[-1]\n"
      "    if t in n: n[t] += 1\n"
      "    if (e.text or '').strip() == '4711': has = 1\n"
      "print('persons %d deeds %d 4711 %d' % (n['Person'], n['Deed'], has))\n");
  const test::ProcResult r = test::Run("python3", {"-c", py, file}, {}, 60000);
  EXPECT_TRUE(r.finished && r.exitCode == 0) << r.err.toStdString();
  return QString::fromUtf8(r.out).trimmed();
}

TEST_F(CPUndo, TypedValueHolderAndDeedUndoneRedoneSavedAndReadAgain) {
  if (!qEnvironmentVariableIsEmpty("PLOVIT_TEST_NO_WIDGETS")) {
    ASSERT_STREQ(QCoreApplication::instance()->metaObject()->className(), "QCoreApplication");
  }
  TCPEditor& ed = Editor();
  int shown = 0;
  ed.DataChanged = [&] { ++shown; };
  const QString work = WriteCpWork(QStringLiteral("Lucrare.cpxml"));
  ASSERT_TRUE(ed.OpenFile(work)) << ed.LastError().toStdString();
  EXPECT_FALSE(ed.CanUndo());
  const int persons = ed.Persons().Count(), deeds = ed.Deeds().Count();
  ASSERT_GE(deeds, 2);
  QStringList saved;  // the file after 0, 1, 2 and 3 edits
  // Each save under the same name (the file holds its name), in a folder of its own.
  const auto save = [&](const QString& stem) {
    EXPECT_TRUE(QDir(Path(QString())).mkpath(stem));
    const QString f = Path(stem + QStringLiteral("/Doc.cpxml"));
    EXPECT_TRUE(ed.SaveCPxmlToFile(f, false)) << ed.LastError().toStdString();
    return f;
  };
  saved << save(QStringLiteral("s0"));

  ed.Edit([&] { frame.imobile.GetImobil(0)->FNrCad = QStringLiteral("4711"); });
  saved << save(QStringLiteral("s1"));
  ed.Edit([&] {
    ed.Persons().Add(perstest::MakePerson(pkFizica, QStringLiteral("Ionescu"), QStringLiteral("Dan"), QString()));
  });
  saved << save(QStringLiteral("s2"));
  const QString deedGone = ed.Deeds().GetDeed(0).Number;
  ed.Edit([&] { ed.Deeds().Delete(0); });
  saved << save(QStringLiteral("s3"));
  // An edit that changes nothing is no step.
  ed.Edit([] {});
  EXPECT_EQ(ed.UndoStack().Count(), 3);
  EXPECT_EQ(ed.Persons().Count(), persons + 1);
  EXPECT_EQ(ed.Deeds().Count(), deeds - 1);
  for (int i = 1; i < saved.size(); ++i)
    EXPECT_NE(ReadAll(saved[i]), ReadAll(saved[i - 1])) << "edit " << i << " reached the file";

  // Back step by step: each save is the file of the step before.
  for (int i = 2; i >= 0; --i) {
    const int before = shown;
    ASSERT_TRUE(ed.Undo());
    EXPECT_GT(shown, before) << "the window is told";
    EXPECT_TRUE(ed.Modified());
    EXPECT_EQ(ReadAll(save(QStringLiteral("u%1").arg(i))), ReadAll(saved[i])) << "undone to " << i;
  }
  EXPECT_FALSE(ed.Undo());
  EXPECT_EQ(ed.Persons().Count(), persons);
  EXPECT_EQ(ed.Deeds().GetDeed(0).Number, deedGone);
  for (int i = 1; i <= 3; ++i) {
    ASSERT_TRUE(ed.Redo());
    EXPECT_EQ(ReadAll(save(QStringLiteral("r%1").arg(i))), ReadAll(saved[i])) << "redone to " << i;
  }
  EXPECT_FALSE(ed.Redo());

  // A change after an undo drops what could be redone.
  ASSERT_TRUE(ed.Undo());
  ed.Edit([&] { ed.Deeds().Delete(1); });
  EXPECT_FALSE(ed.CanRedo());
  ASSERT_TRUE(ed.Undo());
  EXPECT_EQ(ReadAll(save(QStringLiteral("u2b"))), ReadAll(saved[2]));

  // Read again by a new editor and by python: the three edits are there.
  const QString last = saved[3];
  editor.reset();
  frame.imobile.Clear();
  TCPEditor& again = Editor();
  ASSERT_TRUE(again.OpenFile(last)) << again.LastError().toStdString();
  EXPECT_EQ(frame.imobile.GetImobil(0)->FNrCad, QStringLiteral("4711"));
  EXPECT_EQ(again.Persons().Count(), persons + 1);
  EXPECT_EQ(again.Deeds().Count(), deeds - 1);
  EXPECT_FALSE(again.CanUndo()) << "a file read begins a new history";
  PLOVIT_REQUIRE_TOOL("python3");
  const QString c0 = XmlCounts(saved[0]), c3 = XmlCounts(last);
  EXPECT_TRUE(c0.endsWith(QStringLiteral("4711 0"))) << c0.toStdString();
  EXPECT_EQ(c3, QStringLiteral("persons %1 deeds %2 4711 1")
                    .arg(c0.section(u' ', 1, 1).toInt() + 1)
                    .arg(c0.section(u' ', 3, 3).toInt() - 1))
      << c0.toStdString() << " / " << c3.toStdString();
}

// Saving marks the step clean; a failed save does not.
TEST_F(CPUndo, SaveMarksTheStepClean) {
  TCPEditor& ed = Editor();
  ASSERT_TRUE(ed.OpenFile(WriteCpWork(QStringLiteral("W.cpxml"))));
  ed.Edit([&] { ed.Deeds().Delete(0); });
  EXPECT_FALSE(ed.UndoStack().IsClean());
  EXPECT_FALSE(ed.SaveCPxmlToFile(Path(QStringLiteral("no/such/dir/x.cpxml")), false));
  EXPECT_FALSE(ed.UndoStack().IsClean());
  chosenFile = Path(QStringLiteral("W2.cpxml"));
  ASSERT_TRUE(ed.SaveCPxml(true));
  EXPECT_TRUE(ed.UndoStack().IsClean());
  EXPECT_FALSE(ed.Modified());
  ASSERT_TRUE(ed.Undo());
  EXPECT_TRUE(ed.Modified());
  EXPECT_FALSE(ed.UndoStack().IsClean());
}

// Edits recorded as they are made: the edits of one cell, one after the
// other, are one step; another cell, a save or an undo between them begins a
// new one; an edit recorded without a key merges with nothing.
TEST_F(CPUndo, EditsOfOneCellMergeIntoOneStep) {
  TCPEditor& ed = Editor();
  ASSERT_TRUE(ed.OpenFile(WriteCpWork(QStringLiteral("W.cpxml"))));
  TImobil& p = *frame.imobile.GetImobil(0);
  const QString topo0 = p.FNrTopo, cad0 = p.FNrCad;
  const auto type = [&](QString& field, const QString& text, const QString& key) {
    field = text;
    ed.MarkModified();
    return ed.RecordEdits(key);
  };
  TWorkUndoStack& stack = ed.UndoStack();
  // Typed into the topographic number's cell, one character after another.
  EXPECT_TRUE(type(p.FNrTopo, QStringLiteral("8"), QStringLiteral("values/3")));
  EXPECT_TRUE(type(p.FNrTopo, QStringLiteral("88"), QStringLiteral("values/3")));
  EXPECT_TRUE(type(p.FNrTopo, QStringLiteral("88/1"), QStringLiteral("values/3")));
  EXPECT_FALSE(ed.RecordEdits(QStringLiteral("values/3"))) << "nothing changed: no step";
  EXPECT_EQ(stack.Count(), 1);
  // Another cell: a step of its own; the first cell again: another one.
  EXPECT_TRUE(type(p.FNrCad, QStringLiteral("4711"), QStringLiteral("values/1")));
  EXPECT_TRUE(type(p.FNrTopo, QStringLiteral("88/2"), QStringLiteral("values/3")));
  EXPECT_EQ(stack.Count(), 3);
  // No key: no merge.
  EXPECT_TRUE(type(p.FNrTopo, QStringLiteral("88/3"), QString()));
  EXPECT_TRUE(type(p.FNrTopo, QStringLiteral("88/4"), QString()));
  EXPECT_EQ(stack.Count(), 5);
  // Back step by step: the typing of the first cell went in one step.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(ed.Undo());
  EXPECT_EQ(frame.imobile.GetImobil(0)->FNrTopo, QStringLiteral("88/1"));
  EXPECT_EQ(frame.imobile.GetImobil(0)->FNrCad, cad0);
  ASSERT_TRUE(ed.Undo());
  EXPECT_EQ(frame.imobile.GetImobil(0)->FNrTopo, topo0);
  EXPECT_FALSE(ed.CanUndo());
  // After an undo the same cell begins a new step (the redo steps dropped).
  ASSERT_TRUE(ed.Redo());
  TImobil& q = *frame.imobile.GetImobil(0);
  EXPECT_TRUE(type(q.FNrTopo, QStringLiteral("9"), QStringLiteral("values/3")));
  EXPECT_EQ(stack.Count(), 2);
  // A save between two edits of one cell: two steps, the first one clean.
  chosenFile = Path(QStringLiteral("W2.cpxml"));
  ASSERT_TRUE(ed.SaveCPxml(true));
  EXPECT_TRUE(type(q.FNrTopo, QStringLiteral("99"), QStringLiteral("values/3")));
  EXPECT_EQ(stack.Count(), 3);
  ASSERT_TRUE(ed.Undo());
  EXPECT_TRUE(stack.IsClean());
  EXPECT_EQ(frame.imobile.GetImobil(0)->FNrTopo, QStringLiteral("9"));
}

// The history is the document's stack, and a step keeps the property, holder
// or deed it changed, not the documentation: a documentation of 41
// properties grows by about one property for a typed value.
TEST_F(CPUndo, StepsAreCommandsOnTheDocumentsStackKeepingOnlyWhatChanged) {
  TCPEditor& ed = Editor();
  ASSERT_TRUE(ed.OpenFile(WriteCpWork(QStringLiteral("W.cpxml"))));
  TWorkUndoStack& stack = doc.UndoStack();
  EXPECT_EQ(&ed.UndoStack(), &stack);
  ed.Edit([&] {
    for (int i = 0; i < 40; ++i) frame.imobile.AddNew(frame.imobile.GetImobil(0));
  });
  ASSERT_EQ(stack.Count(), 1);
  EXPECT_TRUE(doc.Modified());
  QBuffer b;
  b.open(QIODevice::WriteOnly);
  frame.imobile.GetImobil(0)->SaveToStream(&b);
  const uint64_t property = uint64_t(b.data().size());
  ASSERT_GT(property, 100u);
  struct TCase {
    const char* Name;
    std::function<void()> Change;
  };
  const TCase cases[] = {
      {"a value typed", [&] { frame.imobile.GetImobil(20)->FNrTopo = QStringLiteral("20/1"); }},
      {"a property removed", [&] { frame.imobile.Delete(7); }},
      {"a holder added",
       [&] { ed.Persons().Add(perstest::MakePerson(pkFizica, QStringLiteral("Pop"), QStringLiteral("Ana"), QString())); }},
      {"a deed removed", [&] { ed.Deeds().Delete(0); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const uint64_t before = stack.MemSize();
    const int steps = stack.Count();
    ed.Edit(c.Change);
    EXPECT_EQ(stack.Count(), steps + 1);
    EXPECT_LT(stack.MemSize() - before, 3 * property) << "the documentation kept whole";
  }
  chosenFile = Path(QStringLiteral("W2.cpxml"));
  ASSERT_TRUE(ed.SaveCPxml(true));
  EXPECT_FALSE(doc.Modified());
  // The steps act on the editor's data: they go with it.
  editor.reset();
  EXPECT_EQ(stack.Count(), 0);
}

// Edits at the start and in the middle of the lists, each undone and redone:
// the file saved is the one before and after, byte for byte.
TEST_F(CPUndo, EditsAnywhereInTheListsUndoneAndRedoneGiveBackTheFile) {
  const QString work = WriteCpWork(QStringLiteral("W.cpxml"));
  int saves = 0;
  const auto save = [&](TCPEditor& ed) {
    const QString stem = QStringLiteral("c%1").arg(++saves);
    EXPECT_TRUE(QDir(Path(QString())).mkpath(stem));
    const QString f = Path(stem + QStringLiteral("/Doc.cpxml"));
    EXPECT_TRUE(ed.SaveCPxmlToFile(f, false)) << ed.LastError().toStdString();
    return ReadAll(f);
  };
  // Three properties told apart by their cadastral numbers.
  const auto three = [&] {
    for (int i = 1; i <= 2; ++i) {
      frame.imobile.AddNew(frame.imobile.GetImobil(0));
      frame.imobile.GetImobil(i)->FNrCad = QStringLiteral("90%1").arg(i);
    }
  };
  struct TCase {
    const char* Name;
    std::function<void(TCPEditor&)> Change;
  };
  const TCase cases[] = {
      {"the middle property removed", [&](TCPEditor&) { frame.imobile.Delete(1); }},
      {"the first two properties swapped", [&](TCPEditor&) { frame.imobile.Swap(0, 1); }},
      {"a property put first",
       [&](TCPEditor&) {
         frame.imobile.AddNew(frame.imobile.GetImobil(2));
         for (int j = frame.imobile.Count() - 1; j > 0; --j) frame.imobile.Swap(j, j - 1);
       }},
      {"the middle property's parcels and number changed",
       [&](TCPEditor&) {
         frame.imobile.GetImobil(1)->FNrCad = QStringLiteral("4711");
         frame.imobile.GetImobil(1)->FNrTopo = QStringLiteral("11/2");
       }},
      {"a holder put first",
       [&](TCPEditor& ed) {
         ed.Persons().Insert(0, perstest::MakePerson(pkFizica, QStringLiteral("Pop"), QStringLiteral("Ana"), QString()));
       }},
      {"the first holder removed", [&](TCPEditor& ed) { ed.Persons().Delete(0); }},
      {"a deed put between the two", [&](TCPEditor& ed) {
         ed.Deeds().Insert(1, perstest::MakeDeed(2, QStringLiteral("555"), 45100, QStringLiteral("BNP Pop")));
       }},
      {"a holder and a deed in one change",
       [&](TCPEditor& ed) {
         ed.Persons().Delete(1);
         ed.Deeds().Delete(1);
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    editor.reset();
    frame.imobile.Clear();
    TCPEditor& ed = Editor();
    ASSERT_TRUE(ed.OpenFile(work)) << ed.LastError().toStdString();
    ed.Edit(three);
    const QByteArray before = save(ed);
    ed.Edit([&] { c.Change(ed); });
    const QByteArray after = save(ed);
    ASSERT_NE(after, before);
    ASSERT_TRUE(ed.Undo());
    EXPECT_TRUE(save(ed) == before) << "undone";
    ASSERT_TRUE(ed.Redo());
    EXPECT_TRUE(save(ed) == after) << "redone";
    ASSERT_TRUE(ed.Undo());
    ASSERT_TRUE(ed.Undo());
    EXPECT_EQ(frame.imobile.Count(), 1);
    ASSERT_TRUE(ed.Redo());
    EXPECT_TRUE(save(ed) == before) << "undone twice and redone";
  }
}

// The same cell of another property is another step: typing merges only
// into the step of the property it was typed into.
TEST_F(CPUndo, TheSameCellOfAnotherPropertyIsAStepOfItsOwn) {
  TCPEditor& ed = Editor();
  ASSERT_TRUE(ed.OpenFile(WriteCpWork(QStringLiteral("W.cpxml"))));
  ed.Edit([&] { frame.imobile.AddNew(frame.imobile.GetImobil(0)); });
  const QString topo0 = frame.imobile.GetImobil(0)->FNrTopo;
  const auto type = [&](int property, const QString& text) {
    frame.imobile.GetImobil(property)->FNrTopo = text;
    ed.MarkModified();
    return ed.RecordEdits(QStringLiteral("values/3"));
  };
  EXPECT_TRUE(type(0, QStringLiteral("1")));
  EXPECT_TRUE(type(0, QStringLiteral("12")));
  EXPECT_TRUE(type(1, QStringLiteral("7")));
  EXPECT_EQ(ed.UndoStack().Count(), 3);
  ASSERT_TRUE(ed.Undo());
  EXPECT_EQ(frame.imobile.GetImobil(0)->FNrTopo, QStringLiteral("12"));
  EXPECT_EQ(frame.imobile.GetImobil(1)->FNrTopo, topo0);
  ASSERT_TRUE(ed.Undo());
  EXPECT_EQ(frame.imobile.GetImobil(0)->FNrTopo, topo0);
}

// The modified mark follows the saved step: undone back to it, the
// documentation is not modified and closing asks nothing; a change of the
// header, which keeps no history, keeps it modified whatever is undone.
TEST_F(CPUndo, ModifiedMarkFollowsTheSavedStep) {
  TCPEditor& ed = Editor();
  ASSERT_TRUE(ed.OpenFile(WriteCpWork(QStringLiteral("W.cpxml"))));
  int told = 0;
  ed.HistoryChanged = [&] { ++told; };
  ed.Edit([&] { ed.Deeds().Delete(0); });
  EXPECT_GT(told, 0) << "the window hears of the step";
  chosenFile = Path(QStringLiteral("W2.cpxml"));
  ASSERT_TRUE(ed.SaveCPxml(true));
  EXPECT_FALSE(ed.Caption().endsWith(QLatin1Char('*')));
  ed.Edit([&] {
    ed.Persons().Add(perstest::MakePerson(pkFizica, QStringLiteral("Pop"), QStringLiteral("Ana"), QString()));
  });
  EXPECT_TRUE(ed.Modified());
  EXPECT_TRUE(ed.Caption().endsWith(QLatin1Char('*')));
  ASSERT_TRUE(ed.Undo());
  EXPECT_FALSE(ed.Modified()) << "back at the saved step";
  EXPECT_FALSE(doc.Modified());
  EXPECT_FALSE(ed.Caption().endsWith(QLatin1Char('*')));
  EXPECT_EQ(ed.AskSaveChanges(), 0);
  EXPECT_TRUE(cpSink.questions.isEmpty());
  ASSERT_TRUE(ed.Undo());
  EXPECT_TRUE(ed.Modified()) << "before the saved step";
  ASSERT_TRUE(ed.Redo());
  EXPECT_FALSE(ed.Modified());
  ASSERT_TRUE(ed.Redo());
  EXPECT_TRUE(ed.Modified());
  // The work number changed: modified, also back at the saved step.
  ed.HeaderEnter(QStringLiteral("77"));
  ed.HeaderExit(QStringLiteral("78"));
  ASSERT_TRUE(ed.Undo());
  EXPECT_TRUE(ed.Modified());
  EXPECT_TRUE(ed.Caption().endsWith(QLatin1Char('*')));
  ASSERT_TRUE(ed.SaveCPxml(false));
  EXPECT_FALSE(ed.Modified());
  EXPECT_TRUE(ed.CanRedo()) << "a save keeps the steps";
}

// An edit told by its part is a step of that part: the others are not read,
// so a typed deed does not stream the properties. Typing into one deed's
// cell is one step; undone, redone, and a new edit after an undo drops the
// steps that could be redone.
TEST_F(CPUndo, AnEditToldByItsPartReadsOnlyThatPart) {
  TCPEditor& ed = Editor();
  ASSERT_TRUE(ed.OpenFile(WriteCpWork(QStringLiteral("W.cpxml"))));
  TWorkUndoStack& stack = ed.UndoStack();
  const QString number0 = ed.Deeds().GetDeed(0).Number;
  const int holders0 = ed.Persons().Count();
  const auto typeDeed = [&](const QString& text) {
    TDeed d = ed.Deeds().GetDeed(0);
    d.Number = text;
    ed.Deeds().SetDeed(0, d);
    ed.MarkEdited(TCPEditor::epDeeds);
    return ed.RecordEdits(QStringLiteral("XStringGridActe/1/1"));
  };
  frame.imobileReads = 0;
  EXPECT_TRUE(typeDeed(QStringLiteral("7")));
  EXPECT_TRUE(typeDeed(QStringLiteral("77")));
  EXPECT_TRUE(typeDeed(QStringLiteral("771")));
  EXPECT_EQ(stack.Count(), 1) << "the typing of one cell is one step";
  ed.Edit(TCPEditor::epHolders, [&] {
    ed.Persons().Add(perstest::MakePerson(pkFizica, QStringLiteral("Pop"), QStringLiteral("Ana"), QString()));
  });
  EXPECT_EQ(stack.Count(), 2);
  EXPECT_EQ(frame.imobileReads, 0) << "the properties were read for an edit of the deeds or the holders";
  // Undone, each part as it was; redone, as it was made.
  ASSERT_TRUE(ed.Undo());
  EXPECT_EQ(ed.Persons().Count(), holders0);
  ASSERT_TRUE(ed.Undo());
  EXPECT_EQ(ed.Deeds().GetDeed(0).Number, number0);
  EXPECT_FALSE(ed.Modified()) << "back at the file as opened";
  ASSERT_TRUE(ed.Redo());
  EXPECT_EQ(ed.Deeds().GetDeed(0).Number, QStringLiteral("771"));
  EXPECT_TRUE(ed.Modified());
  EXPECT_TRUE(ed.CanRedo());
  // The deed typed again after the undo: a new step, nothing to redo.
  EXPECT_TRUE(typeDeed(QStringLiteral("772")));
  EXPECT_FALSE(ed.CanRedo());
  EXPECT_EQ(stack.Count(), 2);
  ASSERT_TRUE(ed.Undo());
  EXPECT_EQ(ed.Deeds().GetDeed(0).Number, QStringLiteral("771")) << "the redone step stays, the new one undone";
  // The header keeps no history and reads no part.
  const int beforeHeader = frame.imobileReads;
  ed.HeaderEnter(QStringLiteral("77"));
  ed.HeaderExit(QStringLiteral("78"));
  EXPECT_FALSE(ed.RecordEdits());
  EXPECT_EQ(frame.imobileReads, beforeHeader) << "the properties were read for a change of the header";
  // The properties told changed by their frame: read, one step.
  const int reads = frame.imobileReads;
  frame.imobile.GetImobil(0)->FNrCad = QStringLiteral("4711");
  frame.modified = true;
  EXPECT_TRUE(ed.RecordEdits());
  EXPECT_GT(frame.imobileReads, reads);
  ASSERT_TRUE(ed.Undo());
  EXPECT_NE(frame.imobile.GetImobil(0)->FNrCad, QStringLiteral("4711"));
}

// Typing merges into the step of the cell only while the rows stay as they
// are: a row removed or added under the same cell's key is a step of its
// own, and undoing it gives back the row with what was typed into it.
// The step is the mark: a change through the core that changes nothing
// leaves the work as opened unmodified; the header's change, which no step
// keeps, stays a change after every step is undone.
TEST_F(CPUndo, AnEditThatChangesNothingMarksNothingAndTheHeaderOutlastsTheUndos) {
  TCPEditor& ed = Editor();
  ASSERT_TRUE(ed.OpenFile(WriteCpWork(QStringLiteral("W.cpxml"))));
  ed.Edit([] {});
  EXPECT_FALSE(ed.Modified()) << "nothing changed";
  EXPECT_FALSE(ed.Caption().endsWith(QLatin1Char('*')));
  EXPECT_EQ(ed.UndoStack().Count(), 0);
  ed.Edit([&] { ed.Deeds().Delete(0); });
  EXPECT_TRUE(ed.Modified());
  bool allUndone = false;
  ASSERT_TRUE(ed.Undo(&allUndone));
  EXPECT_TRUE(allUndone);
  EXPECT_FALSE(ed.Modified());
  ASSERT_TRUE(ed.Redo());
  EXPECT_TRUE(ed.Modified());
  ed.SetNrLucr(QStringLiteral("4242"));
  ed.MarkChangedWithoutStep();
  allUndone = true;
  ASSERT_TRUE(ed.Undo(&allUndone));
  EXPECT_FALSE(allUndone);
  EXPECT_TRUE(ed.Modified()) << "the work number keeps no step";
  EXPECT_TRUE(ed.Caption().endsWith(QLatin1Char('*')));
}

TEST_F(CPUndo, ARowAddedOrRemovedUnderTheTypedCellIsAStepOfItsOwn) {
  struct TCase {
    const char* Name;
    std::function<void(TPersonList&)> Change;
  };
  const TCase cases[] = {
      {"the typed holder removed", [](TPersonList& l) { l.Delete(1); }},
      {"a holder put before it",
       [](TPersonList& l) {
         l.Insert(1, perstest::MakePerson(pkFizica, QStringLiteral("Pop"), QStringLiteral("Ana"), QString()));
       }},
  };
  const QString work = WriteCpWork(QStringLiteral("W.cpxml"));
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    editor.reset();
    frame.imobile.Clear();
    TCPEditor& ed = Editor();
    ASSERT_TRUE(ed.OpenFile(work)) << ed.LastError().toStdString();
    ASSERT_GE(ed.Persons().Count(), 2);
    const int holders0 = ed.Persons().Count();
    const QString key = QStringLiteral("XStringGridPers/7/2");
    TPerson p = ed.Persons().GetPerson(1);
    p.SetLastName(QStringLiteral("Tastat"));
    ed.Persons().SetPerson(1, p);
    ed.MarkEdited(TCPEditor::epHolders);
    ASSERT_TRUE(ed.RecordEdits(key));
    c.Change(ed.Persons());
    ed.MarkEdited(TCPEditor::epHolders);
    ASSERT_TRUE(ed.RecordEdits(key));
    EXPECT_EQ(ed.UndoStack().Count(), 2);
    ASSERT_TRUE(ed.Undo());
    ASSERT_EQ(ed.Persons().Count(), holders0);
    EXPECT_EQ(ed.Persons().GetPerson(1).LastName(), QStringLiteral("Tastat"));
  }
}

// A locality the loaded register lacks: its address keeps what the file said
// of it (destination, the code above it), and so does each step.
using CPUndoAddresses = cptest::CPFixture;

TEST_F(CPUndoAddresses, ALocalityOutsideTheRegisterKeepsItsAddressThroughUndoAndRedo) {
  const QString work = WriteCpWork(QStringLiteral("Lucrare.cpxml"));
  ResetVocabRegisters();
  TCPEditor& ed = Editor();
  ASSERT_TRUE(ed.OpenFile(work)) << ed.LastError().toStdString();
  ASSERT_TRUE(frame.imobile.GetImobil(0)->FAddress.IsValid());
  const auto save = [&](const QString& stem) {
    EXPECT_TRUE(QDir(Path(QString())).mkpath(stem));
    const QString f = Path(stem + QStringLiteral("/Doc.cpxml"));
    EXPECT_TRUE(ed.SaveCPxmlToFile(f, false)) << ed.LastError().toStdString();
    return ReadAll(f);
  };
  const QByteArray opened = save(QStringLiteral("s0"));
  ASSERT_TRUE(opened.contains("<ADDRESSID>")) << opened.toStdString();
  ed.Edit([&] { frame.imobile.GetImobil(0)->FNrTopo = QStringLiteral("88/1"); });
  const QByteArray edited = save(QStringLiteral("s1"));
  ASSERT_NE(edited, opened);
  ASSERT_TRUE(ed.Undo());
  EXPECT_TRUE(save(QStringLiteral("u0")) == opened) << "undone, the file saved is the one opened";
  ASSERT_TRUE(ed.Redo());
  EXPECT_TRUE(save(QStringLiteral("r1")) == edited) << "redone, the file saved is the edited one";
}

TEST(CPUndoHeadless, RunWithoutAnyWidget) {
  if (!qEnvironmentVariableIsEmpty("PLOVIT_TEST_NO_WIDGETS")) GTEST_SKIP() << "the child itself";
  const auto r = test::Run(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=CPUndo.*")}, {},
                           180000, {QStringLiteral("PLOVIT_TEST_NO_WIDGETS=1"), QStringLiteral("QT_QPA_PLATFORM=")});
  ASSERT_TRUE(r.finished);
  EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  EXPECT_TRUE(r.out.contains("[  PASSED  ] 10 tests")) << r.out.toStdString();
}

}  // namespace
}  // namespace plovit::cadastre::editing
