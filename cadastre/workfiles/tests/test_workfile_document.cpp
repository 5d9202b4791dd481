// The document of an open work without any window: a sector, a
// multiple-cadastre and a UAT work saved, opened (the file locked against a
// second opening), edited through the document's rows and records, saved
// into another file (the lock follows), undone and redone back to the exact
// bytes of each saved state, and read again. The same cases run once more in
// a child process on a plain QCoreApplication, where the first widget made
// would abort the process.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include "CodesVUD.h"
#include "MsgSink.h"
#include "WorkDocument.h"
#include "WorkFileFormat.h"
#include "WorkTestKit.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::wftest;

namespace {

struct TDocSink : TMsgSink {
  void ShowErrMsg(const QString&, bool, bool, bool) override {}
};

struct TDocKindCase {
  const char* name;
  TWorkKind kind;
  const char* ext;
};

// The case by its name (the test's listed name stays the same in every build).
void PrintTo(const TDocKindCase& c, std::ostream* os) { *os << c.name; }

const TDocKindCase kDocKinds[] = {
    {"sector", TWorkKind::Sector, "SCxml"},
    {"multiple_cadastre", TWorkKind::MultiCad, "CMxml"},
    {"UAT", TWorkKind::UAT, "UATxml"},
};

void DocFillUat(TWorkDocument& d) {
  TMemRowStore s(kUATSectorColCount, 5);
  for (int r = 1; r <= 4; ++r) {
    if (r == 2) continue;
    for (int c = 1; c < kUATSectorColCount; ++c) s.SetCell(c, r, QStringLiteral("s%1c%2 <ş>").arg(r).arg(c));
    s.SetOutline(r, Square(500000 + r * 100, 600000.125, 100, "S", r * 4));
  }
  s.SetCell(kUATColFile, 1, "a.SCxml");
  s.SetCellTag(kUATColFile, 1, 1734567890);
  d.Rows().TakeRows(s);
  TMemRowStore l(kUATLimitColCount, 2);
  l.SetOutline(1, Outline({{"L1", 500000.5, 600000}, {"L2", 501000, 600000}, {"L3", 501000, 601000}}));
  l.SetCell(kUATLimitColKind, 1, CodeText(ctLimitType, 0, 0));
  d.Limits().TakeRows(l);
  d.WorkUAT()->Info().Siruta = 1234;
  d.WorkUAT()->Info().LucrNr = "9";
}

void DocFill(TWorkDocument& d) {
  if (d.Kind() == TWorkKind::UAT)
    DocFillUat(d);
  else
    FillWork(*d.Work(), 5);
}

// Three edits, each one step: a typed cell, a row deleted, and (sector and
// multiple cadastre) a record written back, else a second cell.
void DocEdit(TWorkDocument& d) {
  TMemRowStore& rows = d.Rows();
  rows.SetCellRecorded(d.Kind() == TWorkKind::UAT ? 2 : wcStrada, 1, QStringLiteral("Str. Nouă <&>"));
  rows.DeleteRowRecorded(rows.RowCount() - 1);
  if (d.Kind() == TWorkKind::UAT) {
    rows.SetCellRecorded(3, 3, QStringLiteral("altul"));
    return;
  }
  std::unique_ptr<TWorkRecord> rec = d.RecordCopy(2);
  rec->Imobil.FNrCad = QStringLiteral("4711");
  d.SetRecordRecorded(2, *rec);
}

class WorkDocument : public ::testing::TestWithParam<TDocKindCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Tmp.isValid());
    SetMsgSink(&Sink);
    if (!qEnvironmentVariableIsEmpty("PLOVIT_TEST_NO_WIDGETS")) {
      ASSERT_STREQ(QCoreApplication::instance()->metaObject()->className(), "QCoreApplication");
    }
  }
  void TearDown() override { SetMsgSink(nullptr); }
  QString Path(const QString& stem) const { return Tmp.filePath(stem + "." + GetParam().ext); }
  QTemporaryDir Tmp;
  TDocSink Sink;
  TGlobalsGuard Globals;
};

TEST_P(WorkDocument, OpenEditUndoSaveAndReadAgain) {
  const TWorkKind kind = GetParam().kind;
  const QString a = Path("a"), b = Path("b"), c = Path("c"), d = Path("d");
  QString why;
  {
    TWorkDocument first(kind);
    DocFill(first);
    ASSERT_TRUE(first.Save(a, &why)) << why.toStdString();
    EXPECT_FALSE(first.Modified());
    EXPECT_TRUE(first.Locked());
    EXPECT_EQ(first.FileName(), a);
  }  // the lock goes with the document

  TWorkDocument doc(kind);
  const TReadResult opened = doc.Open(a);
  ASSERT_TRUE(opened) << opened.reason.toStdString();
  EXPECT_FALSE(doc.Modified());
  const QByteArray rowsA = RowsState(doc.Rows());
  {
    TWorkDocument other(kind);
    EXPECT_FALSE(other.Open(a)) << "an open work's file is locked";
    EXPECT_TRUE(other.FileName().isEmpty());
  }
  DocEdit(doc);
  EXPECT_TRUE(doc.Modified());
  EXPECT_EQ(doc.UndoStack().Index(), 3) << "each edit is one step";
  ASSERT_TRUE(doc.Save(b, &why)) << why.toStdString();
  EXPECT_FALSE(doc.Modified());
  EXPECT_EQ(doc.FileName(), b);
  const QByteArray rowsB = RowsState(doc.Rows());
  ASSERT_NE(ReadBytes(a), ReadBytes(b));
  {
    TWorkDocument other(kind);
    EXPECT_FALSE(other.Open(b)) << "the lock went to the written file";
    EXPECT_TRUE(other.Open(a)) << "and left the first one";
  }

  while (doc.Undo()) {}
  EXPECT_TRUE(doc.Modified()) << "the clean index is the last save's";
  EXPECT_EQ(RowsState(doc.Rows()), rowsA);
  ASSERT_TRUE(doc.Save(c, &why)) << why.toStdString();
  EXPECT_EQ(ReadBytes(c), ReadBytes(a)) << "every step undone gives back the opened file's bytes";
  while (doc.Redo()) {}
  EXPECT_TRUE(doc.Modified());
  ASSERT_TRUE(doc.Save(d, &why)) << why.toStdString();
  EXPECT_EQ(ReadBytes(d), ReadBytes(b)) << "every step redone gives back the edited file's bytes";
  doc.Close();
  EXPECT_FALSE(doc.Locked());

  TWorkDocument again(kind);
  ASSERT_TRUE(again.Open(b));
  EXPECT_EQ(RowsState(again.Rows()), rowsB);
  if (kind == TWorkKind::UAT) {
    EXPECT_EQ(RowsState(again.Limits()), RowsState(doc.Limits()));
  }
}

TEST_P(WorkDocument, AFailedOpenOrSaveChangesNothing) {
  const TWorkKind kind = GetParam().kind;
  TWorkDocument doc(kind);
  DocFill(doc);
  const QString a = Path("a");
  ASSERT_TRUE(doc.Save(a));
  DocEdit(doc);
  const QByteArray before = RowsState(doc.Rows());
  const QString bad = Path("bad");
  ASSERT_TRUE(WriteBytes(bad, "<?xml version=\"1.0\"?><nothing/>"));
  EXPECT_FALSE(doc.Open(bad));
  EXPECT_FALSE(doc.Open(Path("missing")));
  EXPECT_EQ(RowsState(doc.Rows()), before);
  EXPECT_EQ(doc.FileName(), a);
  EXPECT_TRUE(doc.Locked());
  EXPECT_TRUE(doc.Modified());
  QString why;
  EXPECT_FALSE(doc.Save(Tmp.filePath("no/such/dir/x.") + GetParam().ext, &why));
  EXPECT_FALSE(why.isEmpty());
  EXPECT_EQ(doc.FileName(), a) << "a failed save keeps the name and the lock";
  EXPECT_TRUE(doc.Modified());
  TWorkDocument other(kind);
  EXPECT_FALSE(other.Open(a));
}

INSTANTIATE_TEST_SUITE_P(Kinds, WorkDocument, ::testing::ValuesIn(kDocKinds),
                         [](const auto& info) { return std::string(info.param.name); });

// A work whose file, or whose folder, cannot be written opens through the
// document for reading: no lock taken, a save over it refused with the
// read-only reason (save it as another file), its bytes kept; saved as
// another file it is that file's work, locked.
class WorkDocumentReadOnly : public WorkDocument {};

TEST_P(WorkDocumentReadOnly, AReadOnlyFileOrFolderOpensForReading) {
  const TWorkKind kind = GetParam().kind;
  for (const bool folder : {false, true}) {
    SCOPED_TRACE(folder ? "folder" : "file");
    const QString dir = Tmp.filePath(folder ? "rodir" : "rofile");
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString file = dir + "/w." + GetParam().ext;
    {
      TWorkDocument first(kind);
      DocFill(first);
      ASSERT_TRUE(first.Save(file));
    }
    const QByteArray before = ReadBytes(file);
    TUnwritable ro(folder ? dir : file);
    ASSERT_FALSE(QFileInfo(file).isWritable() && QFileInfo(dir).isWritable()) << "could not make it read-only";
    TWorkDocument doc(kind);
    const TReadResult opened = doc.Open(file);
    ASSERT_TRUE(opened) << opened.reason.toStdString();
    EXPECT_TRUE(doc.ReadOnly());
    EXPECT_FALSE(doc.Locked());
    DocEdit(doc);
    QString why;
    EXPECT_FALSE(doc.Save(QString(), &why));
    EXPECT_EQ(why, WorkReadOnlySaveRefusal(file));
    EXPECT_TRUE(why.contains(QString::fromUtf8("Salvaţi ca ..."))) << why.toStdString();
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_TRUE(doc.Modified());
    const QString copy = Tmp.filePath(QStringLiteral("copy%1.").arg(folder) + GetParam().ext);
    ASSERT_TRUE(doc.Save(copy, &why)) << why.toStdString();
    EXPECT_FALSE(doc.ReadOnly());
    EXPECT_TRUE(doc.Locked());
    EXPECT_EQ(ReadBytes(file), before);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, WorkDocumentReadOnly, ::testing::ValuesIn(kDocKinds),
                         [](const auto& info) { return std::string(info.param.name); });

// The cases above once more in a process that has no QApplication: a widget
// made anywhere on their way would end it.
TEST(WorkDocumentHeadless, RunWithoutAnyWidget) {
  if (!qEnvironmentVariableIsEmpty("PLOVIT_TEST_NO_WIDGETS")) GTEST_SKIP() << "the child itself";
  const auto r = ::plovit::test::Run(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=Kinds/WorkDocument.*")},
                                     {}, 180000, {QStringLiteral("PLOVIT_TEST_NO_WIDGETS=1"), QStringLiteral("QT_QPA_PLATFORM=")});
  ASSERT_TRUE(r.finished);
  EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  EXPECT_TRUE(r.out.contains("[  PASSED  ] 6 tests")) << r.out.toStdString();
}

}  // namespace
