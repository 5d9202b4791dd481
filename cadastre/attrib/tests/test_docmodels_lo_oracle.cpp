// Models written by python3 (RTF with "\'hh" and "\u" letters and one with raw
// 1250 bytes; XHTML and HTML in UTF-8 and windows-1250; text in UTF-8, UTF-16
// and 1250), each naming every attribute (the numbered ones also beyond the
// work's items), completed for a work and for one with hostile texts, then
// read by other programs: LibreOffice (to text, and to PDF read by
// pdftotext) for the RTF documents, xmllint and python3's html.parser for the
// HTML ones, python3 for the text ones. No attribute name is left, values
// show as typed, encodings and marks are kept or changed as they must be.
#include <gtest/gtest.h>

#include <vector>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "AttribPlain.h"
#include "ConvVal.h"
#include "DocReplace.h"
#include "DocWorkKit.h"
#include "FisUtil.h"
#include "MsgSink.h"
#include "PlovitTest.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;
using namespace plovit::cadastre::docwork;

namespace {

QString DlU(const char* s) { return QString::fromUtf8(s); }

// Writes the models: argv[1] the folder, argv[2] the file of names (one a line).
const char* const kDlMakeModels = R"PY(
import sys, os
out, names = sys.argv[1], open(sys.argv[2], encoding='utf-8').read().split('\n')
names = [n for n in names if n]
def lines(fmt):
    return ''.join(fmt % (i, n) for i, n in enumerate(names))
def w(name, data):
    open(os.path.join(out, name), 'wb').write(data)
head = '{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\uc1\\pard\\f0\\fs20 '
# Letters as "\'hh" (1250) and as "\u" with one fallback letter.
w('escapes.rtf', (head + "Titlu: \\'aa\\'ba\\'de\\'fe \\u536?\\u537?\\u538?\\u539?\\par\n" +
                  lines('\\pard %d:[%s]\\par\n') + '}').encode('ascii'))
# Raw bytes of the model's code page.
w('raw.rtf', ('{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0 Arial;}}\\pard Titlu: Ştefan ţară\\par\n' +
              lines('\\pard %d:[%s]\\par\n') + '}').encode('cp1250'))
xhtml = ('<?xml version="1.0" encoding="%s"?>\n<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Transitional//EN" '
         '"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd">\n'
         '<html xmlns="http://www.w3.org/1999/xhtml"><head>'
         '<meta http-equiv="Content-Type" content="text/html; charset=%s" /><title>Model</title></head>'
         '<body><p>Titlu: Ştefan ţară</p>\n%s</body></html>\n')
w('page.xhtml.html', b'\xef\xbb\xbf' + (xhtml % ('UTF-8', 'UTF-8', lines('<p>%d:[%s]</p>\n'))).encode('utf-8'))
w('page1250.xhtml.html', (xhtml % ('windows-1250', 'windows-1250', lines('<p>%d:[%s]</p>\n'))).encode('cp1250'))
html = ('<!DOCTYPE html>\n<html><head><meta charset="%s"><title>Model</title></head>'
        '<body><p>Titlu: Ştefan ţară</p>\n%s</body></html>\n')
w('page.htm', (html % ('utf-8', lines('<p>%d:[%s]</p>\n'))).encode('utf-8'))
w('page1250.html', (html % ('windows-1250', lines('<p>%d:[%s]</p>\n'))).encode('cp1250'))
text = 'Titlu: Ştefan ţară\r\n' + lines('%d:[%s]\r\n')
w('text8.txt', b'\xef\xbb\xbf' + text.encode('utf-8'))
w('text16.txt', text.encode('utf-16'))
w('text1250.txt', text.encode('cp1250'))
)PY";

// Reads the HTML documents back: prints the text python3's parser finds.
const char* const kDlHtmlText = R"PY(
import sys, html.parser
class P(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.out = []
    def handle_starttag(self, tag, attrs):
        if tag == 'br': self.out.append('\n')
    def handle_startendtag(self, tag, attrs):
        if tag == 'br': self.out.append('\n')
    def handle_data(self, d):
        self.out.append(d)
raw = open(sys.argv[1], 'rb').read()
enc = sys.argv[2]
if raw.startswith(b'\xef\xbb\xbf'):
    raw, enc = raw[3:], 'utf-8'
p = P()
p.feed(raw.decode(enc))
sys.stdout.write(''.join(p.out))
)PY";

// The text files: encoding by mark, as python3 reads them; prints "<mark>|<text>".
const char* const kDlTextRead = R"PY(
import sys
raw = open(sys.argv[1], 'rb').read()
if raw.startswith(b'\xef\xbb\xbf'): print('utf-8-sig|' + raw.decode('utf-8-sig'), end='')
elif raw.startswith(b'\xff\xfe'): print('utf-16|' + raw.decode('utf-16'), end='')
else: print('none|' + raw.decode('cp1250'), end='')
)PY";

QStringList DlModelNames() {
  QStringList names;
  const TLstTipAtrib& t = DefaultLstTipAtrib();
  for (int i = 0; i < kAtribCount; ++i) {
    if (!IsIndexedAtrib(i)) {
      names += t[i].id;
      continue;
    }
    // Beyond the work's items too; the tick boxes are numbered 1 to 5 only.
    // The lists live as long as the loop (a list made inside the condition
    // would end before the first index is read).
    static const std::vector<int> ticks{1, 2, 5}, items{1, 2, 3, 99};
    for (int idx : i == atBIFA_XX ? ticks : items) names += GetIndexedAtribName(t[i].id, idx);
  }
  return names;
}

class DocModelsLo : public cadastre::perstest::PersonsTest {
 protected:
  void SetUp() override {
    PersonsTest::SetUp();
    ASSERT_TRUE(dir.isValid());
    ini = dir.filePath(QStringLiteral("VUD.ini"));
    SetTextSeparators(QStringLiteral(","), QStringLiteral(","), DlU("şi"), QStringLiteral(" "), QStringLiteral("-"));
  }
  QTemporaryDir dir;
  QString ini;
};

QString DlPlain(const TAttribInterpret& a, TAtribType at, int idx) {
  return AtribRtfToPlain(a.GetStrAtrib(at, {}, idx));
}

TEST_F(DocModelsLo, ModelsOfEveryKindCompletedAndReadBack) {
  PLOVIT_REQUIRE_TOOL("python3");
  PLOVIT_REQUIRE_TOOL("soffice");
  PLOVIT_REQUIRE_TOOL("pdftotext");
  PLOVIT_REQUIRE_TOOL("xmllint");
  const QString models = dir.filePath(QStringLiteral("models"));
  ASSERT_TRUE(QDir().mkpath(models));
  const QStringList names = DlModelNames();
  DocWorkWrite(dir.filePath(QStringLiteral("names.txt")), names.join(u'\n').toUtf8());
  const auto made = test::Run(QStringLiteral("python3"),
                              {QStringLiteral("-c"), QString::fromUtf8(kDlMakeModels), models,
                               dir.filePath(QStringLiteral("names.txt"))});
  ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();

  // The fixture work, and one whose texts are hostile.
  TDocWork w(QStringLiteral("123"), {QStringLiteral("P1/2"), QStringLiteral("45")}, 2024, ini,
             QStringLiteral("Nota lucrarii NR_LUCR"));
  TDocWork h(QStringLiteral("12{b}\\<&>\"ș NR_LUCR"), {QStringLiteral("P{1}")}, 2024, ini);
  TPersAut hostileAut = h.aut;
  hostileAut.Nume = QStringLiteral("Pop {x} \\par \"<&\\ AN_LUCR");
  h.persons.Clear();
  h.persons.Add(cadastre::perstest::MakePerson(cadastre::pkFizica, QStringLiteral("Ion NR_LUCR"), QStringLiteral("Dan"),
                                               QString::fromLatin1(cadastre::perstest::kCnpOk)));
  TAttribInterpret hostile(hostileAut, &h.persons, &h.deeds, &h.imobile, QStringLiteral("12{b}\\<&>\"ș NR_LUCR"), {}, {},
                           0, DocWorkDate(2024, 3, 1), false, false, false, false, 2, h.info);
  hostile.SetIniFileName(ini);
  hostile.LoadAllAtribFromIniFile();

  const QStringList files = QDir(models).entryList(QDir::Files, QDir::Name);
  ASSERT_EQ(files.size(), 9);
  const QString out = dir.filePath(QStringLiteral("out"));
  TDocModelBatch batch;
  QByteArray rtf;
  for (const QString& f : files)
    for (const auto& [tag, ai] : {std::pair<QString, const TAttribInterpret*>{QStringLiteral("w"), w.ai.get()},
                                  std::pair<QString, const TAttribInterpret*>{QStringLiteral("h"), &hostile}})
      ASSERT_TRUE(CompletDocModel(true, models + u'/' + f, out + u'/' + tag + u'/' + tag + u'_' + f, out, tag, true, *ai,
                                  rtf, batch));
  EXPECT_EQ(batch.SavedFiles.size(), 18);
  EXPECT_EQ(batch.SavedRtf, 4);
  EXPECT_TRUE(batch.FailedFiles.isEmpty());

  // The values every document must show, by attribute line.
  const auto line = [&](const TAttribInterpret& a, TAtribType at, int idx) {
    const QString id = idx > 0 ? GetIndexedAtribName(DefaultLstTipAtrib()[at].id, idx) : DefaultLstTipAtrib()[at].id;
    return QString::number(names.indexOf(id)) + QStringLiteral(":[") + DlPlain(a, at, idx) + u']';
  };
  const QStringList wantW = {line(*w.ai, atNR_LUCR, 0), line(*w.ai, atDATA_LUCR, 0), line(*w.ai, atSER_TOT_AUT, 0),
                             line(*w.ai, atNUME_PERS_XX, 1), line(*w.ai, atPRENUM_PERS_XX, 2),
                             line(*w.ai, atNUME_PERS_XX, 3), line(*w.ai, atNUME_PERS_XX, 99),
                             QString::number(names.indexOf(QStringLiteral("NOTA_SUBSOL"))) +
                                 QStringLiteral(":[Nota lucrarii 123]"),
                             line(*w.ai, atNUME_MODEL, 0),
                             DlU("Titlu: Ştefan ţară")};
  EXPECT_TRUE(wantW.contains(QString::number(names.indexOf(QStringLiteral("NOTA_SUBSOL"))) +
                             QStringLiteral(":[Nota lucrarii 123]")));
  EXPECT_TRUE(wantW.contains(QString::number(names.indexOf(QStringLiteral("DATA_LUCR"))) + QStringLiteral(":[01.03.2024]")));
  const QString hostileNr = DlU("12{b}\\<&>\"ș NR_LUCR");
  const QStringList wantH = {QString::number(names.indexOf(QStringLiteral("NR_LUCR"))) + QStringLiteral(":[") +
                                 hostileNr + u']',
                             QString::number(names.indexOf(QStringLiteral("NUME_AUT"))) +
                                 QStringLiteral(":[Pop {x} \\par \"<&\\ AN_LUCR]"),
                             line(hostile, atNUME_PERS_XX, 1)};
  EXPECT_TRUE(DlPlain(hostile, atNUME_PERS_XX, 1).contains(QStringLiteral("NR_LUCR"), Qt::CaseInsensitive));
  auto checkText = [&](const QString& what, const QString& text, const QString& tag) {
    SCOPED_TRACE(what.toStdString());
    for (const QString& want : tag == u'w' ? wantW : wantH)
      EXPECT_TRUE(text.contains(want)) << want.toStdString() << "\n" << text.left(3000).toStdString();
    if (tag == u'w') {
      for (const QString& n : names) EXPECT_FALSE(text.contains(u'[' + n + u']')) << n.toStdString();
    }
  };

  // RTF: LibreOffice to text (all at once), and one to PDF.
  QStringList rtfDocs;
  for (const QString& tag : {QStringLiteral("w"), QStringLiteral("h")})
    for (const QString& f : {QStringLiteral("escapes.rtf"), QStringLiteral("raw.rtf")})
      rtfDocs += out + u'/' + tag + u'/' + tag + u'_' + f;
  // The raw model's own bytes are kept as they were around the values.
  EXPECT_TRUE(DocWorkRead(rtfDocs[1]).contains(EncodeCodePage(DlU("Titlu: Ştefan ţară"), 1250)));
  const QString conv = dir.filePath(QStringLiteral("conv"));
  const QString profile = QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile"));
  for (const QString& to : {QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("pdf")}) {
    QStringList args = {profile, QStringLiteral("--headless"), QStringLiteral("--convert-to"), to, QStringLiteral("--outdir"),
                        conv};
    for (const QString& f : rtfDocs)
      if (to.startsWith(QLatin1String("txt")) || f.endsWith(QLatin1String("h_raw.rtf"))) args += f;
    const auto r = test::Run(QStringLiteral("soffice"), args, {}, 240000);
    ASSERT_TRUE(r.finished) << r.err.toStdString();
  }
  const QString header = DlU("Titlu: ŞşŢţ ȘșȚț");
  for (const QString& tag : {QStringLiteral("w"), QStringLiteral("h")}) {
    for (const QString& f : {QStringLiteral("escapes"), QStringLiteral("raw")}) {
      QFile t(conv + u'/' + tag + u'_' + f + QStringLiteral(".txt"));
      ASSERT_TRUE(t.open(QIODevice::ReadOnly)) << t.fileName().toStdString();
      QString text = QString::fromUtf8(t.readAll());
      if (f == QLatin1String("escapes")) {
        // The model's own "\'hh" and "\u" letters are read as written.
        EXPECT_TRUE(text.contains(header)) << text.left(200).toStdString();
        text.replace(header, DlU("Titlu: Ştefan ţară"));
      }
      checkText(tag + f + QStringLiteral(".txt"), text, tag);
    }
  }
  const auto pdf = test::Run(QStringLiteral("pdftotext"), {conv + QStringLiteral("/h_raw.pdf"), QStringLiteral("-")});
  ASSERT_EQ(pdf.exitCode, 0);
  checkText(QStringLiteral("h_raw.pdf"), QString::fromUtf8(pdf.out), QStringLiteral("h"));

  // HTML: well-formed for xmllint, the values found as text, no RTF word.
  const QRegularExpression rtfWord(QStringLiteral("\\\\(par|tab|cell|row|pard|uc|u-?\\d|f\\d|b0?\\b|'[0-9a-f]{2})"));
  for (const QString& tag : {QStringLiteral("w"), QStringLiteral("h")})
    for (const QString& f : {QStringLiteral("page.xhtml.html"), QStringLiteral("page1250.xhtml.html"), QStringLiteral("page.htm"),
                             QStringLiteral("page1250.html")}) {
      const QString doc = out + u'/' + tag + u'/' + tag + u'_' + f;
      const bool xhtml = f.contains(QLatin1String("xhtml"));
      QStringList args = {QStringLiteral("--noout"), QStringLiteral("--nonet")};
      if (!xhtml) args += QStringLiteral("--html");
      const auto lint = test::Run(QStringLiteral("xmllint"), args + QStringList{doc});
      EXPECT_EQ(lint.exitCode, 0) << doc.toStdString() << lint.err.toStdString();
      EXPECT_TRUE(lint.err.isEmpty()) << doc.toStdString() << lint.err.toStdString();
      const QByteArray bytes = DocWorkRead(doc);
      const bool utf8 = bytes.startsWith("\xEF\xBB\xBF");
      if (f.contains(QLatin1String("1250")) && tag == u'h') {
        // Filled with "ș", which windows-1250 lacks: stored as UTF-8, the meta charset rewritten.
        EXPECT_TRUE(utf8) << doc.toStdString();
        EXPECT_TRUE(bytes.contains("UTF-8")) << doc.toStdString();
        EXPECT_FALSE(bytes.contains("windows-1250")) << doc.toStdString();
      }
      const auto parsed = test::Run(QStringLiteral("python3"),
                                    {QStringLiteral("-c"), QString::fromUtf8(kDlHtmlText), doc,
                                     f.contains(QLatin1String("1250")) && !utf8 ? QStringLiteral("cp1250")
                                                                                : QStringLiteral("utf-8")});
      ASSERT_EQ(parsed.exitCode, 0) << parsed.err.toStdString();
      const QString text = QString::fromUtf8(parsed.out);
      checkText(tag + f, text, tag);
      if (tag == u'w') { EXPECT_FALSE(rtfWord.match(text).hasMatch()) << rtfWord.match(text).captured(0).toStdString(); }
    }

  // Text: each keeps its encoding and mark; 1250 folds "ș" to "ş".
  const struct {
    const char* file;
    const char* mark;
  } texts[] = {{"text8.txt", "utf-8-sig"}, {"text16.txt", "utf-16"}, {"text1250.txt", "none"}};
  for (const QString& tag : {QStringLiteral("w"), QStringLiteral("h")})
    for (const auto& t : texts) {
      const auto r = test::Run(QStringLiteral("python3"),
                               {QStringLiteral("-c"), QString::fromUtf8(kDlTextRead),
                                out + u'/' + tag + u'/' + tag + u'_' + QString::fromUtf8(t.file)});
      ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
      QString text = QString::fromUtf8(r.out);
      EXPECT_TRUE(text.startsWith(QString::fromUtf8(t.mark) + u'|')) << t.file;
      if (QLatin1String(t.file) == QLatin1String("text1250.txt") && tag == u'h') {
        EXPECT_TRUE(text.contains(DlU("12{b}\\<&>\"ş NR_LUCR"))) << text.left(300).toStdString();
        text.replace(DlU("12{b}\\<&>\"ş NR_LUCR"), hostileNr);
      }
      checkText(tag + QString::fromUtf8(t.file), text, tag);
      EXPECT_TRUE(text.contains(QStringLiteral("\r\n"))) << t.file;
      if (tag == u'w') { EXPECT_FALSE(rtfWord.match(text).hasMatch()) << t.file << rtfWord.match(text).captured(0).toStdString(); }
    }
}

}  // namespace
