// The rectification request: every attribute with its dotted fall-back, the
// output's name and folder, an RTF model whose values hold "\", braces and
// "ș" read back through LibreOffice and pdftotext (qpdf checks the PDF), the
// RTF removed after a good PDF and kept, the reason told, after a failed
// one, HTML and text models without RTF words, the
// missing model refused with 1363.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "ConvVal.h"
#include "OptWorkVUD.h"
#include "PlovitTest.h"
#include "RtfToPdf.h"
#include "SCContestDoc.h"
#include "SCTestKit.h"

namespace plovit::cadastre::editing {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }
double Day(int y, int m, int d) { return double(QDate(1899, 12, 30).daysTo(QDate(y, m, d))); }

QString Value(const TContestAtribs& a, const char* name) {
  for (const TItemStrRec& p : a)
    if (p.Name == QLatin1String(name)) return p.Value;
  return QStringLiteral("<none>");
}

class SCContestDocTest : public sctest::SCFixture {
 protected:
  TSCRectifData Full() {
    TSCRectifData d;
    d.NrSect = QStringLiteral("7");
    d.IdTeren = U("12\\{3}ș");
    d.Siruta = 200;
    d.Marker = QStringLiteral("-");
    d.Contest.ContestNr = 41;
    d.Contest.ContestDate = Day(2026, 3, 9);
    TOperContested o;
    o.StrTipOper = QStringLiteral("Modificare");
    o.StrVal = QStringLiteral("suprafaţă");
    d.Contest.LstOper = {o, o};
    d.Contest.ActeDepuse = QStringLiteral("CI\n\n- titlu");  // an empty line between
    d.Contestant.PersType = pkNeident;
    return d;
  }
  QString Write(const QString& name, const QByteArray& bytes) {
    QFile f(Path(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return f.fileName();
  }
  TSCRectifRun Run(QStringList* opened) {
    TSCRectifRun run;
    run.SectorFile = Path(QStringLiteral("sector.scxml"));
    QFile(run.SectorFile).open(QIODevice::WriteOnly);
    run.ProgramDir = tmp.path();
    run.DocumentsDir = Path(QStringLiteral("docs"));
    run.Open = [opened](const QString& f, bool showFolder) { *opened << f + (showFolder ? "|folder" : ""); };
    return run;
  }
};

TEST_F(SCContestDocTest, EveryAttributeAndItsDots) {
  const TContestAtribs full = SCRectifAtribs(Full());
  EXPECT_EQ(Value(full, "NR_CER_RECTIF"), U("41"));
  EXPECT_EQ(Value(full, "DATA_CER_RECTIF"), U("09.03.2026"));
  EXPECT_EQ(Value(full, "UAT_IMOB"), ObjSiruta().GetTeritAdmin(200));
  EXPECT_FALSE(Value(full, "UAT_IMOB").isEmpty());
  EXPECT_TRUE(Value(full, "PRIMARIE_UAT").startsWith(U("Primăriei ")));
  EXPECT_TRUE(Value(full, "PRIMARIE_UAT").endsWith(Value(full, "UAT_IMOB")));
  EXPECT_EQ(Value(full, "NR_SECT_CAD"), U("7"));
  EXPECT_EQ(Value(full, "ID_TEREN"), U("12\\{3}ș"));
  // The objects and the deeds are RTF text: a paragraph mark between the
  // items, a tab stop for a tab, no raw line break.
  const QString ob = Value(full, "OBIECTE_CONTESTATIE");
  EXPECT_TRUE(ob.startsWith(U("1.\\uc2\\u8239"))) << ob.toStdString();
  EXPECT_TRUE(ob.contains(U(";\\par 2.\\uc2\\u8239"))) << "numbered, a paragraph mark between";
  EXPECT_TRUE(ob.endsWith(u'.'));
  EXPECT_EQ(Value(full, "ACTE_DEPUSE"), EscapeRtfText(U("-\u202FCI;\n- titlu."), rbPar))
      << "one item a line, the marker once";
  for (const TItemStrRec& p : full) {
    const bool rtf = p.Name == QLatin1String("OBIECTE_CONTESTATIE") || p.Name == QLatin1String("ACTE_DEPUSE");
    EXPECT_EQ(p.Rtf, rtf) << p.Name.toStdString();
    if (rtf) { EXPECT_FALSE(p.Value.contains(u'\n') || p.Value.contains(u'\r')) << p.Name.toStdString(); }
  }
  TSCRectifData tabbed = Full();
  tabbed.Contest.ActeDepuse = QStringLiteral("CI\tnr. 5\r\ntitlu {2}");
  const QString acte = Value(SCRectifAtribs(tabbed), "ACTE_DEPUSE");
  EXPECT_TRUE(acte.contains(U("CI\\tab nr. 5;\\par "))) << acte.toStdString();
  EXPECT_TRUE(acte.endsWith(U("titlu \\{2\\}."))) << acte.toStdString();
  EXPECT_TRUE(Value(full, "NDA_CER_CONTESTATAR").startsWith(U("Subsemnatul/Subscrisa . . ."))) << "no address";
  EXPECT_EQ(Value(full, "NUME_PREN_CONTESTATAR"), Full().Contestant.GetTextNume());
  EXPECT_EQ(Value(full, "REPREZ_LEG_CONTESTATAR"), QString()) << "not a legal person";

  const TContestAtribs empty = SCRectifAtribs(TSCRectifData{});
  const struct {
    const char* name;
    int dots;
  } dotted[] = {{"NR_CER_RECTIF", 10}, {"DATA_CER_RECTIF", 16}, {"UAT_IMOB", 24},     {"PRIMARIE_UAT", 24},
                {"NR_SECT_CAD", 8},    {"ID_TEREN", 8},         {"OBIECTE_CONTESTATIE", 66}, {"ACTE_DEPUSE", 66},
                {"NUME_PREN_CONTESTATAR", 35}};
  for (const auto& c : dotted) {
    const QString v = Value(empty, c.name);
    EXPECT_EQ(v.count(u'.'), c.dots) << c.name;
    EXPECT_EQ(v.size(), 2 * c.dots - 1) << c.name << ": one blank between, none at the ends";
  }
  EXPECT_EQ(Value(empty, "REPREZ_LEG_CONTESTATAR"), QString());
  EXPECT_EQ(SCDots(3), U(". . ."));
  // The fixed request text: its dotted runs as the form has them (39 after
  // the representative, 412 in all).
  const QString fixed = Value(empty, "NDA_CER_CONTESTATAR");
  EXPECT_EQ(fixed.count(u'.'), 412);
  EXPECT_TRUE(fixed.contains(U("reprezentat/ă prin ") + SCDots(39) + U(", domiciliat în "))) << fixed.toStdString();
}

TEST_F(SCContestDocTest, OutputNameAndFolder) {
  const QString sector = Path(QStringLiteral("s/sector.scxml"));
  QDir().mkpath(Path(QStringLiteral("s")));
  QFile(sector).open(QIODevice::WriteOnly);
  EXPECT_EQ(SCRectifFolder(sector, QString(), Path("docs"), QStringLiteral("Cereri")), Path(QStringLiteral("s/Cereri")));
  EXPECT_TRUE(QFileInfo(Path(QStringLiteral("s/Cereri"))).isDir());
  EXPECT_EQ(SCRectifFolder(sector, QString(), Path("docs"), QString()), Path(QStringLiteral("s")));
  EXPECT_EQ(SCRectifFolder(Path("gone/x.scxml"), sector, Path("docs"), QString()), Path(QStringLiteral("s")))
      << "the command line's file";
  EXPECT_EQ(SCRectifFolder(QString(), QString(), Path("docs"), QString()), Path(QStringLiteral("docs")));
  EXPECT_EQ(SCRectifFileName(Path("o"), QStringLiteral("/m/Cerere rectif.rtf"), 0), Path(U("o/Cerere rectif - nr 0.rtf")));
  EXPECT_EQ(SCRectifFileName(Path("o"), QStringLiteral("/m/a.b.htm"), 12), Path(U("o/a.b - nr 12.htm")));
}

TEST_F(SCContestDocTest, HtmlAndTextModelsGetNoRtfWords) {
  QStringList opened;
  TOptContest opt;
  opt.DirCerRectif = QStringLiteral("Cereri");
  opt.SavePDF = true;  // no conversion for these kinds
  opt.ConfirmScr = false;
  opt.FisModelAnx8 = QStringLiteral("model.htm");  // beside the program
  Write(QStringLiteral("model.htm"), "<html><body><p>ID_TEREN|OBIECTE_CONTESTATIE</p></body></html>");
  const QString html = GenCerRectifSC(Full(), opt, Run(&opened));
  ASSERT_EQ(html, Path(U("Cereri/model - nr 41.htm")));
  QFile h(html);
  ASSERT_TRUE(h.open(QIODevice::ReadOnly));
  const QString ht = QString::fromUtf8(h.readAll());
  EXPECT_TRUE(ht.contains(U("12\\{3}ș|1.")));
  EXPECT_TRUE(ht.contains(U(";<br />2.")));
  EXPECT_FALSE(ht.contains(U("\\par")));
  opt.FisModelAnx8 = Write(QStringLiteral("model.txt"), "ID_TEREN|OBIECTE_CONTESTATIE");
  const QString txt = GenCerRectifSC(Full(), opt, Run(&opened));
  QFile t(txt);
  ASSERT_TRUE(t.open(QIODevice::ReadOnly));
  const QString tt = QString::fromUtf8(t.readAll());
  EXPECT_TRUE(tt.startsWith(U("12\\{3}"))) << tt.toStdString();
  EXPECT_TRUE(tt.contains(U(";\n2.")));
  EXPECT_FALSE(tt.contains(U("\\par")));
  EXPECT_EQ(opened, (QStringList{html + "|folder", txt + "|folder"}));

  opt.FisModelAnx8 = QStringLiteral("nu-exista.rtf");
  EXPECT_TRUE(GenCerRectifSC(Full(), opt, Run(&opened)).isEmpty());
  ASSERT_FALSE(sink.errors.isEmpty());
  EXPECT_TRUE(sink.errors.last().contains(U("nu-exista.rtf"))) << "1363 names the model";
  EXPECT_EQ(opened.size(), 2);
}

TEST_F(SCContestDocTest, RtfModelThroughThePdfConverter) {
  if (!documents::TOfficeConverter::IsAvailable()) PLOVIT_REQUIRE_TOOL("soffice");
  PLOVIT_REQUIRE_TOOL("pdftotext");
  PLOVIT_REQUIRE_TOOL("qpdf");
  QStringList opened;
  TOptContest opt;
  opt.DirCerRectif = QStringLiteral("Cereri");
  opt.SavePDF = true;
  opt.FisModelAnx8 = Write(QStringLiteral("Cerere.rtf"),
                           "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 "
                           "ID: ID_TEREN\\par NUME: NUME_PREN_CONTESTATAR\\par OB: OBIECTE_CONTESTATIE\\par }");
  const QString pdf = GenCerRectifSC(Full(), opt, Run(&opened));
  ASSERT_EQ(pdf, Path(U("Cereri/Cerere - nr 41.pdf")));
  EXPECT_FALSE(QFileInfo::exists(Path(U("Cereri/Cerere - nr 41.rtf")))) << "the RTF goes after a good PDF";
  EXPECT_EQ(test::Run("qpdf", {"--check", pdf}).exitCode, 0);
  const QString text = QString::fromUtf8(test::Run("pdftotext", {"-enc", "UTF-8", pdf, "-"}).out);
  EXPECT_TRUE(text.contains(U("ID: 12\\{3}ș"))) << text.toStdString();
  EXPECT_FALSE(text.contains(U("\\par"))) << "a paragraph, not a word";
  EXPECT_EQ(opened, QStringList{pdf + "|folder"});
}

// A PDF the conversion did not make leaves the RTF as the result, opened,
// and the user is told why in the program's language: the converter's own
// reason, or an empty or missing file after a conversion said to be good.
TEST_F(SCContestDocTest, APdfNotMadeKeepsTheRtfAndSaysWhy) {
  struct Case {
    const char* name;
    bool says;          // the conversion's answer
    QByteArray writes;  // what it leaves as the PDF (null: nothing)
    const char* why;    // its reason
    const char* told;   // what the message names
  };
  const Case cases[] = {
      {"refused", false, {}, "no export filter", "no export filter"},
      {"empty", true, QByteArray(""), "", "fişierul PDF lipseşte sau este gol"},
      {"missing", true, {}, "", "fişierul PDF lipseşte sau este gol"},
      {"refused without a reason", false, {}, "", "motiv necunoscut"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sink.errors.clear();
    QStringList opened;
    TOptContest opt;
    opt.DirCerRectif = QString::fromLatin1(c.name);
    opt.SavePDF = true;
    opt.ConfirmScr = false;
    opt.FisModelAnx8 = Write(QStringLiteral("Cerere.rtf"), "{\\rtf1\\ansi ID: ID_TEREN\\par }");
    TSCRectifRun run = Run(&opened);
    run.ToPdf = [&c](const QString&, const QString& pdf, QString* why) {
      if (!c.writes.isNull()) {
        QFile f(pdf);
        if (f.open(QIODevice::WriteOnly)) f.write(c.writes);
      }
      *why = QString::fromLatin1(c.why);
      return c.says;
    };
    const QString rtf = Path(QStringLiteral("%1/Cerere - nr 41.rtf").arg(c.name));
    EXPECT_EQ(GenCerRectifSC(Full(), opt, run), rtf);
    EXPECT_TRUE(QFileInfo(rtf).size() > 0) << "the RTF is kept";
    EXPECT_EQ(opened, QStringList{rtf + "|folder"});
    ASSERT_EQ(sink.errors.size(), 1) << sink.errors.join(u'\n').toStdString();
    const QString& e = sink.errors[0];
    EXPECT_TRUE(e.startsWith(U("Documentul PDF "))) << e.toStdString();
    EXPECT_TRUE(e.contains(QStringLiteral("Cerere - nr 41.pdf"))) << e.toStdString();
    EXPECT_TRUE(e.endsWith(U(c.told))) << e.toStdString();
  }
}

}  // namespace
}  // namespace plovit::cadastre::editing
