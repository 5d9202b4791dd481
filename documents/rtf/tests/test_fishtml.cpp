// The HTML writer: the page it builds line by line, the one HTML escaping
// routine, the declared character set rewritten, and the encodings a held
// model text is read in and stored back (ANSI kept when it can hold the
// filled text, UTF-8 with mark and meta rewritten when not), and a page
// shown without a file.
#include "FisHtml.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

#include "../../../common/tests/FakeSink.h"
#include "ConvVal.h"

using namespace plovit;
using namespace plovit::documents;

namespace {

QString HtmlU(const char* s) { return QString::fromUtf8(s); }

QString HtmlPage(THtmlWriter& w) { return QString::fromUtf8(w.Bytes()); }

}  // namespace

TEST(HtmlWriter, LinesTablesAndEmptyCells) {
  THtmlWriter w;
  EXPECT_TRUE(w.IsEmpty());
  w.AddLineText(talLeft, QString());
  w.AddLineText(talRight, QStringLiteral("x"));
  w.AddLineTitlu(QString());
  EXPECT_EQ(HtmlPage(w), QStringLiteral("  <p class=\"TextLine\">&nbsp;</p>\r\n"
                                        "  <p class=\"TextLine\" align=\"right\">x</p>\r\n"
                                        "  <p class=\"TextTitle\" align=\"center\">&nbsp;</p>\r\n"));
  // No columns: the table writes nothing, nor do its rows and end.
  w.Clear();
  w.AddCapTabel(QStringLiteral("cap"), 0, {QStringLiteral("a")}, {});
  w.AddRowTabel({talLeft}, {QStringLiteral("1")});
  w.AddRowTabelSup(QStringLiteral("s"));
  w.AddFinalTabel();
  EXPECT_TRUE(w.IsEmpty());
  // A header whose first text is empty; the line break is XHTML's.
  w.AddCapTabel(QString(), 2, {QString(), QStringLiteral("B")}, {QStringLiteral("m2"), QString()});
  w.AddRowTabelMultiText(3, {talLeft, talCenter},
                         {talLeft, talRight, talLeft, talCenter, talCenter, talCenter},
                         {QStringLiteral("p"), QStringLiteral("q"), QStringLiteral("r"), QString(), QStringLiteral("y"),
                          QStringLiteral("z")});
  w.AddRowTabelSup(QString());
  w.AddFinalTabel();
  const QString t = HtmlPage(w);
  EXPECT_TRUE(t.contains(QStringLiteral("        <th>&nbsp;<br />m2</th>\r\n        <th>B</th>\r\n"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("        <td>p<br /><div align=\"right\">q</div><br />r</td>\r\n"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("        <td class=\"Center\">&nbsp;<br />y<br />z</td>\r\n"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("        <td colspan=\"2\" class=\"Left\">&nbsp;</td>\r\n"))) << t.toStdString();
  EXPECT_FALSE(t.contains(QStringLiteral("<br>")));
  EXPECT_TRUE(t.endsWith(QStringLiteral("    </tbody>\r\n  </table>\r\n")));
}

TEST(HtmlWriter, EscapesTextAndLineBreaks) {
  const struct {
    const char* in;
    const char* br;
    const char* out;
  } cases[] = {
      {"a & b < c > d \"e\" 'f'", "", "a &amp; b &lt; c &gt; d &quot;e&quot; &#39;f&#39;"},
      {"&amp;", "", "&amp;amp;"},
      {"1\r\n2\n3\r4\n\r5", "<br />", "1<br />2<br />3<br />4<br />5"},
      {"1\n\n2", "<br />", "1<br /><br />2"},
      {"ş\tţ", "<br />", "ş\tţ"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HtmlEscapeText(HtmlU(c.in), HtmlU(c.br)), HtmlU(c.out)) << c.in;
}

TEST(HtmlWriter, MetaCharsetRewritten) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\" /></head>",
       "<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" /></head>"},
      {"<head><META content=\"text/html; CHARSET=iso-8859-2; x\"></head>",
       "<head><META content=\"text/html; CHARSET=UTF-8; x\"></head>"},
      {"<meta charset=\"windows-1250\">", "<meta charset=\"UTF-8\">"},
      {"<meta charset=windows-1250>", "<meta charset=UTF-8>"},
      // A meta tag without a character set before the one with it.
      {"<meta name=\"author\" content=\"x\" /><meta charset='cp1250' />",
       "<meta name=\"author\" content=\"x\" /><meta charset='UTF-8' />"},
      {"<p>no meta</p>", "<p>no meta</p>"},
      {"<meta charset=\"utf-8\">", "<meta charset=\"utf-8\">"},
  };
  for (const auto& c : cases) EXPECT_EQ(SetMetaCharset(HtmlU(c.in), QStringLiteral("UTF-8")), HtmlU(c.out)) << c.in;
}

TEST(HtmlWriter, ModelEncodingsReadAndStored) {
  const QString page = HtmlU("<html><head><meta http-equiv=\"content-type\" content=\"text/html; "
                             "charset=windows-1250\" /></head><body>Ştefan NAME</body></html>");
  // A 1250 model without mark, filled with "ș": UTF-8 with its mark, meta rewritten.
  THtmlWriter w;
  w.Clear();
  w.SetText(QString());
  QTemporaryDir dir;
  const QString model = dir.filePath(QStringLiteral("m.html"));
  {
    QFile f(model);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(EncodeCodePage(page, 1250));
  }
  THtmlWriter m;
  ASSERT_TRUE(m.LoadFromFile(model));
  EXPECT_EQ(m.GetText(), page);
  EXPECT_EQ(m.Encoding(), THtmlWriter::heAnsi);
  m.SetText(QString(page).replace(QStringLiteral("NAME"), HtmlU("ș")));
  EXPECT_EQ(m.Encoding(), THtmlWriter::heUtf8);
  EXPECT_TRUE(m.Bytes().startsWith("\xEF\xBB\xBF"));
  EXPECT_TRUE(QString::fromUtf8(m.Bytes().mid(3)).contains(HtmlU("charset=UTF-8\" /></head><body>Ştefan ș<")));
  // Filled with letters the code page holds: stored back in it, unchanged around them.
  THtmlWriter k;
  ASSERT_TRUE(k.LoadFromFile(model));
  const QString text = k.GetText();
  k.SetText(QString(text).replace(QStringLiteral("NAME"), HtmlU("Ana é")));
  EXPECT_EQ(k.Encoding(), THtmlWriter::heAnsi);
  EXPECT_EQ(k.Bytes(), EncodeCodePage(QString(page).replace(QStringLiteral("NAME"), HtmlU("Ana é")), 1250));
  // A letter that 1250 lacks but Latin-1 has ("ñ") is not folded: UTF-8.
  THtmlWriter n;
  ASSERT_TRUE(n.LoadFromFile(model));
  n.SetText(QString(n.GetText()).replace(QStringLiteral("NAME"), HtmlU("ñ")));
  EXPECT_EQ(n.Encoding(), THtmlWriter::heUtf8);
  // UTF-8 without a mark is read as UTF-8, not as ANSI.
  THtmlWriter u;
  u.Clear();
  {
    QFile f(model);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(HtmlU("<p>Ştefan ș</p>").toUtf8());
  }
  ASSERT_TRUE(u.LoadFromFile(model));
  EXPECT_EQ(u.GetText(), HtmlU("<p>Ştefan ș</p>"));
  EXPECT_EQ(u.Encoding(), THtmlWriter::heUtf8);
  // An XHTML model's XML declaration follows.
  THtmlWriter x;
  x.SetText(HtmlU("<?xml version=\"1.0\" encoding='windows-1250'?>\n<html><p>ș</p></html>"));
  EXPECT_EQ(QString::fromUtf8(x.Bytes().mid(3)), HtmlU("<?xml version=\"1.0\" encoding='UTF-8'?>\n<html><p>ș</p></html>"));
  // Without a meta tag the markup stays as it was.
  u.SetText(HtmlU("<p>ș &amp;</p>"));
  EXPECT_EQ(u.Bytes(), QByteArray("\xEF\xBB\xBF") + HtmlU("<p>ș &amp;</p>").toUtf8());
  // UTF-16 with its mark.
  {
    QFile f(model);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QByteArray b("\xFF\xFE");
    const QString s = HtmlU("<p>ţ</p>");
    b += QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
    f.write(b);
  }
  THtmlWriter v;
  ASSERT_TRUE(v.LoadFromFile(model));
  EXPECT_EQ(v.GetText(), HtmlU("<p>ţ</p>"));
  EXPECT_EQ(v.Encoding(), THtmlWriter::heUtf16LE);
}

TEST(HtmlWriter, SaveAndLoadFailuresAreReported) {
  test::FakeSink sink;
  QTemporaryDir dir;
  THtmlWriter w;
  EXPECT_FALSE(w.LoadFromFile(dir.filePath(QStringLiteral("missing.html"))));
  EXPECT_TRUE(w.IsEmpty());
  w.AddLineText(talLeft, QStringLiteral("x"));
  // A folder that cannot take the file: a plain file stands in its place.
  QFile blocker(dir.filePath(QStringLiteral("ro")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  EXPECT_FALSE(w.SaveToFile(dir.filePath(QStringLiteral("ro/page.html"))));
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].contains(QStringLiteral("page.html")));
  const QString ok = dir.filePath(QStringLiteral("page.html"));
  EXPECT_TRUE(w.SaveToFile(ok));
  THtmlWriter r;
  ASSERT_TRUE(r.LoadFromFile(ok));
  EXPECT_EQ(r.Bytes(), w.Bytes());
}

// A page is shown in a browser's document without a file: what the document
// held before goes, the page's title, lines and cells come in, the letters
// read as the page is encoded; the held encoding stays. No page, no text.
TEST(HtmlWriter, PageShownInABrowserDocument) {
  THtmlWriter w;
  QTextDocument page;
  page.setPlainText(QStringLiteral("old text"));
  EXPECT_FALSE(w.LoadStreamToWebBrowser(page));
  EXPECT_TRUE(page.toPlainText().isEmpty());
  w.AddAntetAndStyle(HtmlU("Pagină"), QStringLiteral("Arial"), 12, TPrnPaper{}, true);
  w.AddLineTitlu(HtmlU("Inventar de coordonate ş ț"));
  w.AddCapTabel(QString(), 2, {QStringLiteral("Punct"), QStringLiteral("X")}, {});
  w.AddRowTabel({talLeft, talRight}, {QStringLiteral("P12"), QStringLiteral("512345.67")});
  w.AddFinalTabel();
  w.AddFinalPage();
  page.setPlainText(QStringLiteral("old text"));
  ASSERT_TRUE(w.LoadStreamToWebBrowser(page));
  const QString shown = page.toPlainText();
  EXPECT_FALSE(shown.contains(QStringLiteral("old text")));
  for (const char* t : {"Inventar de coordonate ş ț", "Punct", "P12", "512345.67"})
    EXPECT_TRUE(shown.contains(HtmlU(t))) << t << "\n" << shown.toStdString();
  EXPECT_FALSE(shown.contains(QStringLiteral("table.classic")));  // the style sheet is no text
  // A model in the ANSI code page (no mark) shows its letters; the writer
  // keeps the encoding it held.
  QTemporaryDir dir;
  const QString file = dir.filePath("model.html");
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(EncodeCodePage(HtmlU("<html><head><meta content=\"text/html; charset=windows-1250\" "
                                 "http-equiv=\"content-type\" /></head><body><p>Suprafaţă</p></body></html>"),
                           kCodePageAnsi));
  }
  THtmlWriter model;
  ASSERT_TRUE(model.LoadFromFile(file));
  ASSERT_TRUE(model.LoadStreamToWebBrowser(page));
  EXPECT_TRUE(page.toPlainText().contains(HtmlU("Suprafaţă"))) << page.toPlainText().toStdString();
  EXPECT_EQ(model.Encoding(), THtmlWriter::heUtf8);
}
