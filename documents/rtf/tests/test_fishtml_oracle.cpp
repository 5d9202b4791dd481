// The page the HTML writer builds is well-formed XHTML for xmllint, also with
// texts passed through the escaping routine.
#include "FisHtml.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "PlovitTest.h"

using namespace plovit;
using namespace plovit::documents;

TEST(HtmlWriterOracle, PageIsWellFormedXhtml) {
  PLOVIT_REQUIRE_TOOL("xmllint");
  THtmlWriter w;
  TPrnPaper paper;
  paper.MgChenStg = 20;
  paper.MgChenDre = paper.MgChenSus = paper.MgChenJos = 10;
  paper.FPageUM = puMM;
  const QString hostile = QString::fromUtf8("A & B <c> \"d\" 'e' ş ț\nrow");
  w.AddAntetAndStyle(HtmlEscapeText(hostile), QStringLiteral("Verdana"), 13, paper, true);
  w.AddLineTitlu(HtmlEscapeText(hostile, QStringLiteral("<br />")));
  w.AddLineText(talCenter, QString());
  w.AddCapTabel(QStringLiteral("Tabel"), 2, {QStringLiteral("Nr."), QString()}, {QString(), QStringLiteral("mp")});
  w.AddRowTabel({talLeft, talRight}, {HtmlEscapeText(hostile, QStringLiteral("<br />")), QString()});
  w.AddRowTabelMultiText(2, {talLeft, talLeft}, {talLeft, talRight, talCenter, talLeft},
                         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QString()});
  w.AddRowTabelSup(QStringLiteral("total"));
  w.AddFinalTabel();
  w.AddFinalPage();
  const QString page = QString::fromUtf8(w.Bytes());
  EXPECT_TRUE(page.contains(QStringLiteral("margin-left: 2.0cm;")));
  EXPECT_TRUE(page.contains(QStringLiteral("font-family: Verdana, Arial, Helvetica, sans-serif;")));
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("page.html"));
  ASSERT_TRUE(w.SaveToFile(file));
  const auto r = test::Run(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--nonet"), file});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  // The text comes back as typed.
  const auto x = test::Run(QStringLiteral("xmllint"),
                           {QStringLiteral("--nonet"), QStringLiteral("--xpath"),
                            QStringLiteral("string(//*[local-name()='title'])"), file});
  EXPECT_EQ(QString::fromUtf8(x.out).trimmed(), hostile) << x.err.toStdString();
}
