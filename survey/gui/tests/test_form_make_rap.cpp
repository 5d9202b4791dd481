// The unattended windows of RPT "T" and TAB offscreen: the redraw writes the
// processed points and ends with "(InsPlovPct)", the table is written after
// the save dialog, and only a ".TMP" input is deleted — after the job, after
// Cancel of the save dialog, after a stop; a user's file survives byte for
// byte.
#include <gtest/gtest.h>

#include "CalcSeparat.h"
#include "FormMakeRap.h"
#include "InstrSim.h"
#include "PlovitTest.h"

#include <QCryptographicHash>
#include <QFile>
#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <new>
#include <stdexcept>

using namespace plovit::survey::gui;
namespace test = plovit::test;

namespace {

const QByteArray kPoints = "1 4500.500 3200.250 98.100 GARD\r\n2 4510.000 3210.000 97.000 ST\r\n3 4520.0 3220.0 96.5 X\r\n";

QString Write(const QTemporaryDir& dir, const char* name) {
  const QString p = dir.filePath(QString::fromLatin1(name));
  QFile f(p);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(kPoints);
  return p;
}

QByteArray Hash(const QString& p) { return QCryptographicHash::hash(test::ReadAllOf(p), QCryptographicHash::Sha256); }

}  // namespace

TEST(FormMakeRap, RedrawWritesTheExchangeFileAndKeepsTheUsersFile) {
  QTemporaryDir dir;
  for (const char* name : {"site.coo", "site.TMP"}) {
    SCOPED_TRACE(name);
    const QString in = Write(dir, name);
    const QByteArray before = Hash(in);
    TMakeRapSetup s;
    s.InFile = in;
    s.OutFile = dir.filePath("Plovit.$$$");
    QFile::remove(s.OutFile);
    TFormMakeJob form(s, false);
    form.show();
    ASSERT_TRUE(test::WaitUntil([&] { return !form.isVisible(); }, 30000));
    EXPECT_EQ(form.ClosingText(), QStringLiteral("(InsPlovPct)"));
    EXPECT_EQ(form.NrPcteRaportate(), 3);
    const QByteArray out = test::ReadAllOf(s.OutFile);
    ASSERT_TRUE(out.startsWith("\xFF\xFE"));
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(out.constData() + 2), (out.size() - 2) / 2);
    EXPECT_TRUE(text.startsWith(QStringLiteral("1|4500.5000000000|3200.2500000000|"))) << text.toStdString();
    if (QByteArray(name).endsWith(".TMP")) EXPECT_FALSE(QFile::exists(in));
    else EXPECT_EQ(Hash(in), before);
  }
}

// Escape during the table's save question, and during the redraw, leave
// the window as its closing does: a .TMP input is removed.
TEST(FormMakeRap, EscapeRemovesATmpInputToo) {
  QTemporaryDir dir;
  for (bool table : {true, false}) {
    SCOPED_TRACE(table);
    const QString in = Write(dir, table ? "esc1.TMP" : "esc2.tmp");
    TMakeRapSetup s;
    s.InFile = in;
    s.OutFile = dir.filePath("Plovit.$$$");
    TFormMakeJob form(s, table);
    form.PickTableFile = [&](const QString&, const QString&, const QString&) {
      QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(&form, &esc);
      return QString();
    };
    form.show();
    if (!table) {
      QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(&form, &esc);
    }
    ASSERT_TRUE(test::WaitUntil([&] { return !form.isVisible(); }, 30000));
    EXPECT_FALSE(QFile::exists(in));
  }
}

TEST(FormMakeRap, TableAfterTheSaveDialogAndTheInputRuleOnCancel) {
  QTemporaryDir dir;
  struct Case {
    const char* input;
    const char* chosen;  // empty: Cancel
    bool inputKept;
  } cases[] = {
      {"pts.coo", "table.csv", true},
      {"pts.tmp", "table2.csv", false},
      {"pts2.Tmp", "", false},
      {"pts3.coo", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    const QString in = Write(dir, c.input);
    const QByteArray before = Hash(in);
    TMakeRapSetup s;
    s.InFile = in;
    TFormMakeJob form(s, true);
    QString folder, proposed;
    form.PickTableFile = [&](const QString&, const QString& f, const QString& n) {
      folder = f;
      proposed = n;
      return *c.chosen ? dir.filePath(QString::fromLatin1(c.chosen)) : QString();
    };
    form.show();
    ASSERT_TRUE(test::WaitUntil([&] { return !form.isVisible(); }, 60000));
    EXPECT_EQ(folder, dir.path());
    EXPECT_EQ(proposed, QFileInfo(in).completeBaseName());
    EXPECT_TRUE(form.ClosingText().isEmpty());
    EXPECT_EQ(QFile::exists(in), c.inputKept);
    if (c.inputKept) { EXPECT_EQ(Hash(in), before); }
    if (*c.chosen) {
      const QByteArray csv = test::ReadAllOf(dir.filePath(QString::fromLatin1(c.chosen)));
      EXPECT_TRUE(csv.contains("4500.500")) << csv.toStdString();
    }
  }
}

// A work that breaks off (out of memory, any exception) is no finished job:
// the redraw sends nothing to draw, the table is not called saved, the user
// is told once, and the window is not closed as done.
TEST(FormMakeRap, AJobThatBreaksOffIsSaidAndNotTakenAsDone) {
  QTemporaryDir dir;
  struct Case {
    bool table;
    bool outOfMemory;
  } cases[] = {{false, true}, {true, true}, {false, false}, {true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.table << c.outOfMemory);
    plovit::terrain::TCalculSeparat::SetBeforeWorkHook([oom = c.outOfMemory] {
      if (oom) throw std::bad_alloc();
      throw std::runtime_error("disk gone");
    });
    TMakeRapSetup s;
    s.InFile = Write(dir, "pts.coo");
    s.OutFile = dir.filePath("Plovit.$$$");
    TFormMakeJob form(s, c.table);
    form.PickTableFile = [&](const QString&, const QString&, const QString&) { return dir.filePath("t.csv"); };
    QStringList errors;
    form.ShowError = [&](const QString& t) { errors << t; };
    form.show();
    ASSERT_TRUE(test::WaitUntil([&] { return !errors.isEmpty() || !form.isVisible(); }, 30000));
    ASSERT_TRUE(test::WaitUntil([&] { return !form.Running(); }, 30000));
    plovit::terrain::TCalculSeparat::SetBeforeWorkHook({});
    EXPECT_EQ(errors.size(), 1) << errors.join(" | ").toStdString();
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.Failed());
    EXPECT_TRUE(form.ClosingText().isEmpty()) << form.ClosingText().toStdString();
    if (!errors.isEmpty() && !c.outOfMemory) { EXPECT_TRUE(errors[0].contains("disk gone")) << errors[0].toStdString(); }
    if (!errors.isEmpty() && c.outOfMemory) { EXPECT_FALSE(errors[0].contains("bad_alloc")) << errors[0].toStdString(); }
    form.close();
  }
}

// A PDF table that cannot be made: the user is told the converter's reason
// after the Romanian message, the window stays open and the run fails.
TEST(FormMakeRap, APdfTableNotMadeTellsTheReason) {
  QTemporaryDir dir;
  QFile blocker(dir.filePath("notafolder"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  TMakeRapSetup s;
  s.InFile = Write(dir, "pts.coo");
  s.OutFile = dir.filePath("Plovit.$$$");
  TFormMakeJob form(s, true);
  form.PickTableFile = [&](const QString&, const QString&, const QString&) {
    return dir.filePath("notafolder/tabel.pdf");
  };
  QStringList errors;
  form.ShowError = [&](const QString& t) { errors << t; };
  form.show();
  ASSERT_TRUE(test::WaitUntil([&] { return !errors.isEmpty() || !form.isVisible(); }, 60000));
  ASSERT_TRUE(test::WaitUntil([&] { return !form.Running(); }, 30000));
  ASSERT_EQ(errors.size(), 1);
  const QString pdfNotMade = QString::fromUtf8("documentul PDF nu a putut fi creat: ");
  const int at = errors[0].indexOf(pdfNotMade);
  ASSERT_GE(at, 0) << errors[0].toStdString();
  EXPECT_FALSE(errors[0].mid(at + pdfNotMade.size()).trimmed().isEmpty()) << errors[0].toStdString();
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(form.Failed());
  form.close();
}
