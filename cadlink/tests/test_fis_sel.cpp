// Selection records of the exchange file and the LISP settings line.
#include "FisSel.h"

#include "Geometry.h"
#include "LspReader.h"
#include "PlovitTest.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace plovit;

namespace {

QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

QByteArray Utf16Le(const QString& s) {
  QByteArray b("\xFF\xFE", 2);
  for (QChar c : s) {
    b.append(char(c.unicode() & 0xFF));
    b.append(char(c.unicode() >> 8));
  }
  return b;
}

}  // namespace

TEST(FisSel, LineRecords) {
  QTemporaryDir dir;
  const QString f = dir.filePath("Plovit.$$$");
  struct Case {
    QByteArray content;
    bool ok;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  } cases[] = {
      {"ENT_LINE\r\nA 585000.1234 412000.5\r\n  B\t585010.25 412010.75 12.5 COD \r\nmore\r\n", true,
       585000.1234, 412000.5, 585010.25, 412010.75},
      {"ENT_LINE\r\nA 1 2\r\nnot a point\r\n", false},
      {"ENT_LINE\r\nA 1 2\r\n", false},
      {"ent_line\r\nA 1 2\r\nB 3 4\r\n", false},
      {" ENT_LINE\r\nA 1 2\r\nB 3 4\r\n", false},
  };
  for (const auto& c : cases) {
    Write(f, c.content);
    double x1 = -1, y1 = -1, x2 = -1, y2 = -1;
    EXPECT_EQ(LoadEntLineFromFile(f, false, 0, x1, y1, x2, y2), c.ok) << c.content.constData();
    if (c.ok) {
      EXPECT_EQ(x1, c.x1);
      EXPECT_EQ(y1, c.y1);
      EXPECT_EQ(x2, c.x2);
      EXPECT_EQ(y2, c.y2);
    }
    EXPECT_EQ(Bytes(f), QByteArray()) << "emptied in every case";
  }
  // UTF-16 with its mark, rounded halves away from zero
  Write(f, Utf16Le("ENT_LINE\r\nA 1.125 -2.125\r\nB 3.5 4.4\r\n"));
  double x1, y1, x2, y2;
  ASSERT_TRUE(LoadEntLineFromFile(f, true, 2, x1, y1, x2, y2));
  EXPECT_DOUBLE_EQ(x1, 1.13);
  EXPECT_DOUBLE_EQ(y1, -2.13);
  EXPECT_DOUBLE_EQ(x2, 3.5);
  // a missing exchange file fails and is not created
  const QString missing = dir.filePath("none.$$$");
  EXPECT_FALSE(LoadEntLineFromFile(missing, false, 0, x1, y1, x2, y2));
  EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST(FisSel, PolygonRecords) {
  TPoly2D p;
  p.AddPoint(9, 9);
  QString id = "old";
  // handle and three vertex lines: the last line is not read
  EXPECT_TRUE(LoadEntPolyFromList(QStringList{"ENT_POLY", "2F1A", "1 0 0", "x", "2 10 0", "3 10 10"},
                                  false, 0, id, p));
  EXPECT_EQ(id, "2F1A");
  ASSERT_EQ(p.Count(), 2);
  EXPECT_EQ(p.GetPoint(1).X, 10);
  EXPECT_TRUE(p.Closed());
  // three lines: no vertex, false, but the handle is returned
  EXPECT_FALSE(LoadEntPolyFromList(QStringList{"ENT_POLY", "ABC", "1 0 0"}, false, 0, id, p));
  EXPECT_EQ(id, "ABC");
  EXPECT_EQ(p.Count(), 0);
  // not a polygon record: nothing changes
  p.AddPoint(5, 5);
  id = "keep";
  EXPECT_FALSE(LoadEntPolyFromList(QStringList{"ent_poly", "H", "1 0 0", "2 1 1", "end"}, false, 0,
                                   id, p));
  EXPECT_EQ(id, "keep");
  EXPECT_EQ(p.Count(), 1);
  // a polygon is made when none is passed; no list is no record
  std::unique_ptr<TPoly2D> made;
  EXPECT_FALSE(LoadEntPolyFromList(static_cast<const QStringList*>(nullptr), false, 0, id, made));
  EXPECT_FALSE(made);
  const QStringList rec{"ENT_POLY", "H", "1 0.004 0.006", "end"};
  EXPECT_TRUE(LoadEntPolyFromList(&rec, true, 2, id, made));
  ASSERT_TRUE(made);
  EXPECT_DOUBLE_EQ(made->GetPoint(0).X, 0.0);
  EXPECT_DOUBLE_EQ(made->GetPoint(0).Y, 0.01);

  QTemporaryDir dir;
  const QString f = dir.filePath("Plovit.$$$");
  Write(f, "\xEF\xBB\xBF" "ENT_POLY\r\nH1\r\nP1 1 2\r\nP2 3 4\r\nP3 5 6\r\nEND\r\n");
  TPoly2D q;
  EXPECT_TRUE(LoadEntPolyFromFile(f, false, 0, id, q));
  EXPECT_EQ(q.Count(), 3);
  EXPECT_EQ(Bytes(f), QByteArray());
}

TEST(FisSel, AreaRecords) {
  QTemporaryDir dir;
  const QString f = dir.filePath("Plovit.$$$");
  struct Case {
    QByteArray content;
    bool ok;
    double area;
  } cases[] = {
      {"AREA_POLY\r\n1234.5678\r\n", true, 1234.5678},
      {"AREA_POLY\r\n0\r\n", false, 0},
      {"AREA_POLY\r\nabc\r\n", false, 0},
      {"AREA_POLY\r\n-5\r\n", false, -5},
      {"AREA_POLY\r\n", false, 0},
      {"ENT_POLY\r\n12\r\n", false, 0},
  };
  for (const auto& c : cases) {
    Write(f, c.content);
    double a = 99;
    EXPECT_EQ(LoadAreaPolyFromFile(f, a), c.ok) << c.content.constData();
    EXPECT_EQ(a, c.area) << c.content.constData();
    EXPECT_EQ(Bytes(f), QByteArray());
  }
}

TEST(FisSel, SettingsLine) {
  EXPECT_EQ(LspSetqLine("C:\\A\\B.exe", "DEXE"), "(SETQ DEXE\"C:\\\\A\\\\B.exe\")");
  // the line reads back as the value, also with a double quote in the path
  for (const QString v : {"C:\\A\\B.exe", "/opt/plovit/Plovit", "/home/a\"b\\c/Plovit"}) {
    QString err;
    const auto forms = lsptest::Read(LspSetqLine(v, "DEXE"), &err);
    ASSERT_EQ(forms.size(), 1u) << err.toStdString();
    EXPECT_EQ(forms[0][2].text, v);
  }

  QTemporaryDir dir;
  const QString f = dir.filePath("Plovit.lsp");
  const QString line = "(SETQ DEXE\"C:\\\\A\\\\B.exe\")";
  struct Case {
    QByteArray before, after;
  } cases[] = {
      {"(defun c:x () 1)\r\n", line.toLatin1() + "(defun c:x () 1)\r\n"},
      {"\xEF\xBB\xBF(defun c:\xC8\x9B ())", "\xEF\xBB\xBF" + line.toLatin1() + "(defun c:\xC8\x9B ())"},
      {Utf16Le("(defun c:y ())"), Utf16Le(line + "(defun c:y ())")},
      {QByteArray("\xFE\xFF\0(", 4), QByteArray("\xFE\xFF", 2) + [&] {
         QByteArray b;
         for (QChar c : line + "(") b.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
         return b;
       }()},
      {"", ""},  // an empty file stays empty
  };
  for (const auto& c : cases) {
    Write(f, c.before);
    EXPECT_TRUE(AddSetqLineToLspFile("C:\\A\\B.exe", "DEXE", f));
    EXPECT_EQ(Bytes(f), c.after);
  }
  // ANSI without a mark: the path's ș is written in code page 1250
  Write(f, "(princ)");
  EXPECT_TRUE(AddSetqLineToLspFile(QString::fromUtf8("/home/ș/P"), "DEXE", f));
  EXPECT_EQ(Bytes(f), "(SETQ DEXE\"/home/\xBA/P\")(princ)");
  // a new call replaces the variable's lines at the start (the file is
  // evaluated from the top: an older line after it would win)
  EXPECT_TRUE(AddSetqLineToLspFile("/b", "DEXE", f));
  EXPECT_EQ(Bytes(f), "(SETQ DEXE\"/b\")(princ)");
  const QString missing = dir.filePath("none.lsp");
  EXPECT_TRUE(AddSetqLineToLspFile("/b", "DEXE", missing));
  EXPECT_FALSE(QFileInfo::exists(missing));
}
