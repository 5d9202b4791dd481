// The LISP writers of the polygon, the 3D polyline and the circle: the line of
// each entity and the script file they append to.
#include "GeometryLsp.h"

#include "Geometry.h"
#include "LspReader.h"
#include "PlovitTest.h"

#include <QFile>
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

}  // namespace

TEST(GeometryLsp, EntityLines) {
  TPoly2D p;
  p.AddPoint(585000.123456789, 412000, 0);
  p.AddPoint(585010, 412000, 0.5);
  p.AddPoint(585010, 412010, 0);
  p.SetClosed(true);
  p.SetNmLay("PARCELE");
  p.SetCotaPoly(2.5);
  // the colour group is written even for BYLAYER; X and Y with 8 decimals
  EXPECT_EQ(LspTextOf(p, "(qqcp)"),
            R"((entmake '((0 . "LWPOLYLINE")(100 . "AcDbEntity")(8 . "PARCELE")(62 . 256)(100 . "AcDbPolyline")(90 . 3)(70 . 1)(43 . 0.0)(38 . 2.5))"
            R"((10 585000.12345679 412000.0 0.0)(40 . 0.0)(41 . 0.0)(42 . 0.0))"
            R"((10 585010.0 412000.0 0.0)(40 . 0.0)(41 . 0.0)(42 . 0.5))"
            R"((10 585010.0 412010.0 0.0)(40 . 0.0)(41 . 0.0)(42 . 0.0)))(qqcp))");
  const auto g = lsptest::Groups(lsptest::Read(LspTextOf(p, ""))[0]);
  EXPECT_EQ(g.size(), 9u + 3 * 4);

  TPoly3D q;
  q.AddPoint(1, 2, 3, 0.7);  // bulges are not written
  q.AddPoint(4, 5, 6);
  q.SetColor(3);
  q.SetNmLay(R"((getvar "CLAYER"))");
  EXPECT_EQ(LspTextOf(q, ""),
            R"x((entmake '((0 . "POLYLINE")(8 . "(getvar \"CLAYER\")")(62 . 3)(66 . 1)(70 . 8)(40 . 0.0)(41 . 0.0))))x"
            R"((entmake '((0 . "VERTEX")(10 1.0 2.0 3.0)(70 . 32))))"
            R"((entmake '((0 . "VERTEX")(10 4.0 5.0 6.0)(70 . 32))))"
            R"((entmake '((0 . "SEQEND"))))");
  q.SetClosed(true);
  EXPECT_TRUE(LspTextOf(q, "(qqcp)").contains("(70 . 9)"));
  EXPECT_TRUE(LspTextOf(q, "(qqcp)").endsWith(R"((0 . "SEQEND")))(qqcp))"));

  TCircle c;
  c.CalcFrom3Points(0, 0, 2, 0, 1, 1);
  c.SetZC(7);
  c.SetNmLay("C");
  EXPECT_EQ(LspTextOf(c, ""), R"((entmake '((0 . "CIRCLE")(8 . "C")(10 1.0 0.0 7.0)(40 . 1.0))))");

  // nothing to draw: too few vertices, no radius, and a negative width, whose
  // vertices alone would be a broken line
  TPoly2D one;
  one.AddPoint(1, 1);
  TPoly3D one3;
  one3.AddPoint(1, 1, 1);
  TCircle none;
  TPoly2D wide = p;
  wide.SetGenWidth(-1);
  EXPECT_EQ(LspTextOf(one, ""), "");
  EXPECT_EQ(LspTextOf(one3, ""), "");
  EXPECT_EQ(LspTextOf(none, ""), "");
  EXPECT_EQ(LspTextOf(wide, ""), "");
}

TEST(GeometryLsp, ScriptFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath("Entities.lsp");
  TCircle c;
  c.SetRadius(2);
  c.SetNmLay(QString::fromUtf8("Construcții"));  // ț has no byte in code page 1250: its escape
  const QByteArray line = "(entmake '((0 . \"CIRCLE\")(8 . \"Construc\\\\U+021Bii\")(10 0.0 0.0 0.0)(40 . 2.0)))";

  Write(file, "(setq a 1)\r\n");
  EXPECT_TRUE(WriteToLspFile(c, file, "", false));  // overwrites
  EXPECT_EQ(Bytes(file), line + "\r\n");

  Write(file, "(setq a 1)\r\n");
  EXPECT_TRUE(WriteToLspFile(c, file, "", true));  // appends after the lines there
  EXPECT_EQ(Bytes(file), "(setq a 1)\r\n" + line + "\r\n");

  TPoly3D q;
  q.AddPoint(0, 0, 0);
  q.AddPoint(1, 0, 0);
  TPoly2D p;
  p.AddPoint(0, 0);
  p.AddPoint(1, 0);
  EXPECT_TRUE(WriteToLspFile(q, file, "", true));
  EXPECT_TRUE(WriteToLspFile(p, file, "", true));
  const QList<QByteArray> lines = Bytes(file).split('\n');
  ASSERT_EQ(lines.size(), 5);  // four lines and the empty rest after the last break
  EXPECT_TRUE(lines[2].startsWith("(entmake '((0 . \"POLYLINE\")"));
  EXPECT_TRUE(lines[3].startsWith("(entmake '((0 . \"LWPOLYLINE\")"));
  QString err;
  EXPECT_EQ(lsptest::Read(QString::fromLatin1(Bytes(file)), &err).size(), 7u);  // 1 + 1 + 4 + 1
  EXPECT_TRUE(err.isEmpty()) << err.toStdString();

  // nothing to write leaves the file as it is; a polyline left out for its
  // negative width is a failure; a new file with append starts empty
  const QByteArray before = Bytes(file);
  p.SetGenWidth(-1);
  EXPECT_FALSE(WriteToLspFile(p, file, "", true));
  EXPECT_TRUE(WriteToLspFile(TPoly2D(), file, "", true));
  EXPECT_TRUE(WriteToLspFile(TCircle(), file, "", false));
  EXPECT_EQ(Bytes(file), before);
  const QString fresh = dir.filePath("new.lsp");
  EXPECT_TRUE(WriteToLspFile(c, fresh, "", true));
  EXPECT_EQ(Bytes(fresh), line + "\r\n");
  // a script that cannot be written is reported
  EXPECT_FALSE(WriteToLspFile(c, dir.filePath("no/such/folder/x.lsp"), "", false));
}

// A whole drawing written at once holds the same bytes as its entities
// appended one by one to an emptied script; empty lines are left out.
TEST(GeometryLsp, TextsWrittenAtOnceAsIfAppended) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  TCircle c;
  c.SetRadius(2);
  c.SetNmLay(QString::fromUtf8("Construcții"));
  TPoly2D p;
  p.AddPoint(0, 0);
  p.AddPoint(1, 0.5);
  p.SetNmLay(QString::fromUtf8("Gard ş"));
  TPoly2D lone;
  lone.AddPoint(3, 3);
  const QString appended = dir.filePath("appended.lsp"), once = dir.filePath("once.lsp");
  Write(appended, "");
  EXPECT_TRUE(WriteToLspFile(p, appended, "", true));
  EXPECT_TRUE(WriteToLspFile(lone, appended, "", true));
  EXPECT_TRUE(WriteToLspFile(c, appended, "", true));
  EXPECT_TRUE(WriteToLspFile(p, appended, "", true));
  EXPECT_TRUE(WriteLspTextsToFile({LspTextOf(p, ""), LspTextOf(lone, ""), LspTextOf(c, ""), LspTextOf(p, "")}, once));
  EXPECT_EQ(Bytes(once), Bytes(appended));
  EXPECT_FALSE(WriteLspTextsToFile({LspTextOf(c, "")}, dir.filePath("no/such/folder/x.lsp")));
}
