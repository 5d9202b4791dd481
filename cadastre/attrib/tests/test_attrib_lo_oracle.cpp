// Attribute texts placed into an RTF document as a model holds them, read
// back by LibreOffice (to text, and to PDF read by pdftotext): values with
// Romanian letters, dotted blanks, marker lines, and user texts holding
// braces, backslashes, a typed "\par", quotes and "<" shown as typed.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "../../../cadastre/model/tests/PersonsTestKit.h"
#include "../../../cadastre/vocab/tests/RegistersFixture.h"
#include "AttribWorkKit.h"
#include "AttribInterpret.h"
#include "ConvVal.h"
#include "DeedList.h"
#include "Imobile.h"
#include "InfoSuplLucr.h"
#include "PersonList.h"
#include "PlovitTest.h"
#include "VudGlobals.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;
using namespace plovit::cadastre;
using namespace plovit::cadastre::perstest;

namespace {

class AttribLo : public PersonsTest {};

// The document of one line per attribute: "<name>=[" text "]".
QString AttribLoDocument(const TAttribInterpret& a, const QList<QPair<TAtribType, int>>& ats) {
  QString body;
  for (const auto& [at, idx] : ats)
    body += QStringLiteral("\\pard ") + GetIndexedAtribName(DefaultLstTipAtrib()[at].id, idx) + QStringLiteral("=[") +
            a.GetStrAtrib(at, {}, idx) + QStringLiteral("]\\par\n");
  return EncodeRtfUnicode(QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\n") + body + u'}');
}

QString AttribLoConvert(const QTemporaryDir& dir, const QString& rtf, const QString& to) {
  const QString src = dir.filePath(QStringLiteral("doc.rtf"));
  QFile f(src);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(rtf.toLatin1());
  f.close();
  const auto conv = test::Run(
      QStringLiteral("soffice"),
      {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
       QStringLiteral("--headless"), QStringLiteral("--convert-to"), to, QStringLiteral("--outdir"), dir.path(), src},
      {}, 180000);
  EXPECT_TRUE(conv.finished);
  const QString ext = to.section(u':', 0, 0);
  if (ext == QLatin1String("pdf")) {
    const auto txt =
        test::Run(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), dir.filePath(QStringLiteral("doc.pdf")), QStringLiteral("-")});
    EXPECT_EQ(txt.exitCode, 0);
    return QString::fromUtf8(txt.out);
  }
  QFile out(dir.filePath(QStringLiteral("doc.") + ext));
  EXPECT_TRUE(out.open(QIODevice::ReadOnly)) << conv.err.toStdString();
  return QString::fromUtf8(out.readAll());
}

TEST_F(AttribLo, TextsReadBackAsTyped) {
  PLOVIT_REQUIRE_TOOL("soffice");
  PLOVIT_REQUIRE_TOOL("pdftotext");
  SetTextSeparators(QStringLiteral(","), QStringLiteral(","), QString::fromUtf8("şi"), QStringLiteral(" "),
                    QStringLiteral("-"));
  TPersAut aut;
  aut.Nume = QStringLiteral("Pop {x} \\par \"<\\");
  aut.Prenume = QString::fromUtf8("Ştefan Ţuţuianu Îsăilă Ânca");
  TPersonList persons;
  persons.Add(MakePerson(pkFizica, QStringLiteral("Zamfir"), QStringLiteral("Ion"), QString::fromLatin1(kCnpOk)));
  persons.Add(MakePerson(pkFizica, QStringLiteral("Albu"), QStringLiteral("Dan"), QString::fromLatin1(kCnpOk2)));
  TInfoSuplLucr info;
  info.VecEst = QStringLiteral("Nr. {1}\\ <vecin>");
  info.ObsImob.FHasObs = true;
  info.ObsImob.Obs = QStringLiteral("Gard }{ \"x\"");
  info.ObiectInscr.ObiectInscrTypes[0] = true;
  info.ObiectInscr.ObiectInscrTexts[0] = QStringLiteral("Drept {1}\\nC:\\x");
  TAttribInterpret a(aut, &persons, nullptr, nullptr, QStringLiteral("12{b}\\"), {}, {}, 6, 46374, false, false, false,
                     false, 2, info);
  const QString rtf = AttribLoDocument(a, {{atNUME_AUT, 0},
                                           {atPRENUM_AUT, 0},
                                           {atNR_LUCR, 0},
                                           {atDATA_LUCR, 0},
                                           {atVEC_EST, 0},
                                           {atOBS_DESPRE_IMOB, 0},
                                           {atOB_INSCR_INTAB, 0},
                                           {atEMAIL_AUT, 0},
                                           {atTOT_MARC_NP_PERS, 0},
                                           {atNUME_PERS_XX, 2}});
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const QString& to : {QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("pdf")}) {
    SCOPED_TRACE(to.toStdString());
    const QString txt = AttribLoConvert(dir, rtf, to);
    for (const QString& want :
         {QStringLiteral("NUME_AUT=[Pop {x} \\par \"<\\]"),
          QString::fromUtf8("PRENUM_AUT=[Ştefan Ţuţuianu Îsăilă Ânca]"), QStringLiteral("NR_LUCR=[12{b}\\]"),
          QStringLiteral("DATA_LUCR=[18.12.2026]"), QStringLiteral("VEC_EST=[Nr. {1}\\ <vecin>]"),
          QStringLiteral("OBS_DESPRE_IMOB=[Gard }{ \"x\"]"), QStringLiteral("C:/x]"),
          QStringLiteral("EMAIL_AUT=[") + QString(". ").repeated(27) + QStringLiteral(".]"),
          QStringLiteral("NUME_PERS_2=[Albu]")})
      EXPECT_TRUE(txt.contains(want)) << want.toStdString() << "\n" << txt.toStdString();
    EXPECT_TRUE(txt.contains(QStringLiteral("OB_INSCR_INTAB=[Drept {1}")));
    // Marker lines: each holder on its own line behind the marker.
    const QRegularExpression marked(
        QStringLiteral("TOT_MARC_NP_PERS=\\[\\s*\\n[\\s\\x{202F}]*-[\\s\\x{202F}]*"
                       "Zamfir Ion;\\s*\\n[\\s\\x{202F}]*-[\\s\\x{202F}]*Albu Dan\\]"));
    EXPECT_TRUE(marked.match(txt).hasMatch()) << txt.toStdString();
  }
}

using AttribLoImob = test::RegistersTest;

// The immovables' texts of a split read back by LibreOffice: the coordinate
// tables (whole documents inside the model) with their vertex rows and areas,
// an address holding RTF's own characters, marker lines, a dotted blank, and
// the model's own text after a text in Romanian letters left whole.
TEST_F(AttribLoImob, CoordinateTablesAndImmovableTextsReadBack) {
  PLOVIT_REQUIRE_TOOL("soffice");
  SetTextSeparators(QStringLiteral(","), QStringLiteral(","), QString::fromUtf8("şi"), QStringLiteral(" "),
                    QStringLiteral("-"));
  using namespace plovit::cadastre::attribtest;
  TImobile imobile;
  imobile.FOperType = 5;
  TImobil* whole = AttribImobil(kImobVechi, 202);
  whole->FAddress.SetStreet(13, QStringLiteral("Pod {Nou} \\par \"x\" <1>"));
  AttribLand(whole, 20, 30, {AttribSub(QStringLiteral("1"), 600, 1, QStringLiteral("CC"), {}, {})});
  TImobil* lot = AttribImobil(kImobVechi, 202);
  AttribLand(lot, 10, 25,
             {AttribSub(QStringLiteral("1"), 150, 1, QStringLiteral("A"), {}, {}),
              AttribSub(QStringLiteral("2"), 100, 1, QStringLiteral("CC"), {}, {})});
  imobile.Add(whole);
  imobile.Add(lot);
  TInfoSuplLucr info;
  info.ObiectCU.ComplCerCU = true;
  info.ObiectCU.FScopSol = QString::fromUtf8("alipire după plan");
  TAttribInterpret a(TPersAut(), nullptr, nullptr, &imobile, {}, {}, {}, 5, 0, false, false, false, false, 2, info);
  QString rtf = AttribLoDocument(a, {{atRTF_TOT_TAB_SUP_T_IMOB_V, 0},
                                     {atS_TOT_MAS_T_IMOB_V, 0},
                                     {atDESCR_IMOB_XX, 1},
                                     {atCOMP_PARC_MARC_IMOB_XX, 2},
                                     {atTOT_NR_CF, 0},
                                     {atRTF_TAB_TOT_IMOB_DEST_CAT, 0}});
  // The model's own text right after a text in Romanian letters.
  rtf.insert(rtf.lastIndexOf(u'}'), QStringLiteral("\\pard SCOP=[") + a.GetStrAtrib(atSCOP_EMITERE_CU, {}, 0) +
                                        QStringLiteral("]b\\'e2i\\par\n"));
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString txt = AttribLoConvert(dir, rtf, QStringLiteral("txt:Text (encoded):UTF8"));
  const auto has = [&](const QString& want) {
    EXPECT_TRUE(txt.contains(want)) << want.toStdString() << "\n" << txt.toStdString();
  };
  // Both tables: title lines, every vertex, the areas.
  has(QStringLiteral("Imobil 1 (vechi) - Parcela: TEREN"));
  has(QStringLiteral("Imobil 2 (vechi) - Parcela: TEREN"));
  for (const char* v : {"1000.000", "2030.000", "1020.000", "2025.000", "1010.000"}) has(QString::fromLatin1(v));
  has(QString::fromUtf8("Suprafaţa = 600mp"));
  has(QString::fromUtf8("Suprafaţa = 250mp"));
  has(QStringLiteral("S_TOT_MAS_T_IMOB_V=[600 mp + 250 mp = 850 mp]"));
  has(QStringLiteral("Str. ") + whole->FAddress.StreetName());  // as stored: braces, a typed \\par, "<"
  EXPECT_TRUE(whole->FAddress.StreetName().contains(QStringLiteral("{nou} \\par")));
  has(QStringLiteral("TOT_NR_CF=[") + QString(". ").repeated(15) + QStringLiteral(".]"));
  const QRegularExpression marked(
      QStringLiteral("COMP_PARC_MARC_IMOB_2=\\[din \\S+ parcele:\\s*\\n[\\s\\x{202F}]*-[\\s\\x{202F}]*Parcela 1"));
  EXPECT_TRUE(marked.match(txt).hasMatch()) << txt.toStdString();
  has(QString::fromUtf8("SCOP=[alipire după plan]bâi"));
  // The land rows of every immovable: total areas and use categories in the cells.
  const QString rows = txt.mid(txt.indexOf(QStringLiteral("RTF_TAB_TOT_IMOB_DEST_CAT=[")));
  EXPECT_TRUE(QRegularExpression(QStringLiteral("600\\s+\\S+\\s+Intravilan\\s+CC\\s+600\\s+250\\s+\\S+\\s+"
                                                "Intravilan\\s+Intravilan\\s+A\\s+CC\\s+150\\s+100\\s*\\]"))
                  .match(rows)
                  .hasMatch())
      << rows.toStdString();
}

// The coordinate tables of a technical report, converted by LibreOffice to
// PDF and read back: every area at the decimals the options give its kind
// (the land at NrZecSup, a building at NrZecSupConstr).
TEST_F(AttribLoImob, EveryAreaOfTheReportAtTheOptionsDecimals) {
  PLOVIT_REQUIRE_TOOL("soffice");
  PLOVIT_REQUIRE_TOOL("pdftotext");
  using namespace plovit::cadastre::attribtest;
  struct TSaved {
    int land = NrZecSup, building = NrZecSupConstr;
    ~TSaved() { NrZecSup = land, NrZecSupConstr = building; }
  } saved;
  const struct {
    int land, building;
    const char* landText;
    const char* buildingText;
  } cases[] = {{0, 1, "600mp", "105.8mp"}, {2, 2, "600.00mp", "105.84mp"}, {1, 0, "600.0mp", "106mp"}};
  for (const auto& c : cases) {
    NrZecSup = c.land;
    NrZecSupConstr = c.building;
    TImobile imobile;
    imobile.FOperType = 5;
    TImobil* im = AttribImobil(kImobVechi, 202);
    AttribLand(im, 20, 30, {AttribSub(QStringLiteral("1"), 600, 1, QStringLiteral("CC"), {}, {})});
    AttribBuilding(im, 1, 14.7, 7.2);  // 105.84 m²
    imobile.Add(im);
    TInfoSuplLucr info;
    TAttribInterpret a(TPersAut(), nullptr, nullptr, &imobile, {}, {}, {}, 5, 0, false, false, false, false, 2, info);
    const QString rtf = AttribLoDocument(a, {{atRTF_TOT_TAB_SUP_IMOB_V, 0}});
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString txt = AttribLoConvert(dir, rtf, QStringLiteral("pdf"));
    QStringList areas;
    const QRegularExpression re(QString::fromUtf8("Suprafaţa\\s*=\\s*(\\S+)"));
    for (auto m = re.globalMatch(txt); m.hasNext();) areas << m.next().captured(1);
    EXPECT_EQ(areas, (QStringList{QString::fromLatin1(c.landText), QString::fromLatin1(c.buildingText)}))
        << c.land << "/" << c.building << "\n" << txt.toStdString();
  }
}

}  // namespace
