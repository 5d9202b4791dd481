// Attribute texts placed into an RTF document as a model holds them, read
// back by LibreOffice (to text, and to PDF read by pdftotext): values with
// Romanian letters, dotted blanks, marker lines, and user texts holding
// braces, backslashes, a typed "\par", quotes and "<" shown as typed.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "../../../cadastre/model/tests/PersonsTestKit.h"
#include "AttribInterpret.h"
#include "ConvVal.h"
#include "DeedList.h"
#include "InfoSuplLucr.h"
#include "PersonList.h"
#include "PlovitTest.h"
#include "VudGlobals.h"

using namespace plovit;
using namespace plovit::documents;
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
  const auto conv = test::Run(QStringLiteral("soffice"),
                              {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
                               QStringLiteral("--headless"), QStringLiteral("--convert-to"), to,
                               QStringLiteral("--outdir"), dir.path(), src},
                              {}, 180000);
  EXPECT_TRUE(conv.finished);
  const QString ext = to.section(u':', 0, 0);
  if (ext == QLatin1String("pdf")) {
    const auto txt = test::Run(QStringLiteral("pdftotext"),
                               {QStringLiteral("-layout"), dir.filePath(QStringLiteral("doc.pdf")), QStringLiteral("-")});
    EXPECT_EQ(txt.exitCode, 0);
    return QString::fromUtf8(txt.out);
  }
  QFile out(dir.filePath(QStringLiteral("doc.") + ext));
  EXPECT_TRUE(out.open(QIODevice::ReadOnly)) << conv.err.toStdString();
  return QString::fromUtf8(out.readAll());
}

}  // namespace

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
  TAttribInterpret a(aut, &persons, nullptr, nullptr, QStringLiteral("12{b}\\"), {}, {}, 6, 46374, false, false,
                     false, false, 2, info);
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
         {QStringLiteral("NUME_AUT=[Pop {x} \\par \"<\\]"), QString::fromUtf8("PRENUM_AUT=[Ştefan Ţuţuianu Îsăilă Ânca]"),
          QStringLiteral("NR_LUCR=[12{b}\\]"), QStringLiteral("DATA_LUCR=[18.12.2026]"),
          QStringLiteral("VEC_EST=[Nr. {1}\\ <vecin>]"), QStringLiteral("OBS_DESPRE_IMOB=[Gard }{ \"x\"]"),
          QStringLiteral("C:/x]"), QStringLiteral("EMAIL_AUT=[") + QString(". ").repeated(27) + QStringLiteral(".]"),
          QStringLiteral("NUME_PERS_2=[Albu]")})
      EXPECT_TRUE(txt.contains(want)) << want.toStdString() << "\n" << txt.toStdString();
    EXPECT_TRUE(txt.contains(QStringLiteral("OB_INSCR_INTAB=[Drept {1}")));
    // Marker lines: each holder on its own line behind the marker.
    const QRegularExpression marked(QStringLiteral("TOT_MARC_NP_PERS=\\[\\s*\\n[\\s\\x{202F}]*-[\\s\\x{202F}]*"
                                                   "Zamfir Ion;\\s*\\n[\\s\\x{202F}]*-[\\s\\x{202F}]*Albu Dan\\]"));
    EXPECT_TRUE(marked.match(txt).hasMatch()) << txt.toStdString();
  }
}
