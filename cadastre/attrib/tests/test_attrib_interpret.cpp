// The interpreter: the surveyor alone answers its own group and the
// footnote and nothing else; the settings file (names, CPXML format, annex
// number) read as given and only when the type changes; the work's general
// data; user texts holding RTF's own characters stay text.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "AttribInterpret.h"
#include "AttribWorkKit.h"
#include "InfoSuplLucr.h"
#include "VudGlobals.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;
using namespace plovit::cadastre::attribtest;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

TPersAut AttribIntSurveyor() {
  TPersAut p;
  p.Nume = QStringLiteral("Popescu");
  p.Prenume = QStringLiteral("Ion");
  p.CnpCui = QStringLiteral("1800101123456");
  p.SerAut = QStringLiteral("RO-B-F");
  p.NrAut = QStringLiteral("0123");
  p.CatCls = QStringLiteral(" B ");
  return p;
}

void AttribIntWrite(const QString& fileName, const QByteArray& text) {
  QFile f(fileName);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(text);
}

class AttribInterpretTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    ini = dir.filePath(QStringLiteral("VUD.ini"));
    saved = VudIniFileName;
    VudIniFileName = ini;
  }
  void TearDown() override { VudIniFileName = saved; }
  QTemporaryDir dir;
  QString ini, saved;
};

TEST_F(AttribInterpretTest, SurveyorAloneAnswersItsGroupAndTheFootnote) {
  TAttribInterpret a(AttribIntSurveyor());
  a.SetOptValues(QStringLiteral("Nota"), 0, false, false, false, false);
  EXPECT_EQ(a.GetStrAtrib(atNUME_PREN_AUT, {}, 0), QStringLiteral("Popescu Ion"));
  EXPECT_EQ(a.GetStrAtrib(atPRENUM_AUT, {}, 0), QStringLiteral("Ion"));
  EXPECT_EQ(a.GetStrAtrib(atSER_TOT_AUT, {}, 0), QStringLiteral("RO-B-F 0123"));
  EXPECT_EQ(a.GetStrAtrib(atDESC_CATCLS_AUT, {}, 0), QStringLiteral("Categoria B"));
  EXPECT_EQ(a.GetStrAtrib(atEMITENT_CERT_AUT, {}, 0), QString(". ").repeated(18).trimmed());
  EXPECT_EQ(a.GetStrAtrib(atDATA_CERT_AUT, {}, 0), QString(". ").repeated(12).trimmed());
  EXPECT_EQ(a.GetStrAtrib(atNOTA_SUBSOL, {}, 0), QStringLiteral("Nota"));
  EXPECT_EQ(a.GetStrAtrib(QStringLiteral("atCNP_CUI_AUT")), QStringLiteral("1800101123456"));
  // No work: nothing else raises, every text is a balanced fragment.
  for (int i = 0; i < kAtribCount; ++i)
    for (int idx : {0, 1, 6, 100}) {
      const QString t = a.GetStrAtrib(TAtribType(i), QString(), idx);
      EXPECT_TRUE(AttribBalanced(t)) << i;
    }
  EXPECT_TRUE(a.GetStrAtrib(atNR_LUCR, {}, 0).isEmpty());
  EXPECT_TRUE(a.GetStrAtrib(atDATA_LUCR, {}, 0).isEmpty());
  EXPECT_TRUE(a.GetStrAtrib(atVEC_NORD, {}, 0).isEmpty());
  EXPECT_TRUE(a.GetStrAtrib(atTIP_OPER_CAD, {}, 0).isEmpty());
  // A firm: no first name, its representative in attribute 17.
  TPersAut firm = AttribIntSurveyor();
  firm.TipPers = tpaJuridica;
  firm.Nume = QStringLiteral("Geo SRL");
  TAttribInterpret f(firm);
  EXPECT_TRUE(f.GetStrAtrib(atPRENUM_AUT, {}, 0).isEmpty());
  EXPECT_EQ(f.GetStrAtrib(atNUME_PREN_AUT, {}, 0), QStringLiteral("Geo SRL"));
  EXPECT_EQ(f.GetStrAtrib(atDESC_CATCLS_AUT, {}, 0), QStringLiteral("Clasa B"));
}

TEST_F(AttribInterpretTest, SettingsNamesFormatAndAnnexNumber) {
  {  // No file: the defaults.
    TAttribInterpret a(AttribIntSurveyor());
    EXPECT_EQ(a.LstTipAtrib()[7].id, QStringLiteral("CAT_CLS_AUT"));
    EXPECT_EQ(a.FormatCPxml(), QStringLiteral("SER_TOT_AUT (NR_LUCR - AN_LUCR) - (TOT_PARC_FIS)"));
  }
  // The section without the key of attribute 7, another name for 8.
  AttribIntWrite(ini, "[GridAttrTextTypes]\nAtrib8=DESCRIERE_CLS\n[GridFilesGenProg]\nFormat0=NR_LUCR\n"
                      "[OperAnxTitle]\nNrAnexa2=A2\nNrAnexa5=A5\n");
  TAttribInterpret a(AttribIntSurveyor());
  EXPECT_EQ(a.LstTipAtrib()[7].id, QStringLiteral("CAT_CLS_AUT"));
  EXPECT_EQ(a.LstTipAtrib()[8].id, QStringLiteral("DESCRIERE_CLS"));
  EXPECT_EQ(a.LstTipAtrib()[8].Name, DefaultLstTipAtrib()[8].Name);
  EXPECT_EQ(a.LstTipAtrib()[8].Color, DefaultLstTipAtrib()[8].Color);
  EXPECT_EQ(a.FormatCPxml(), QStringLiteral("NR_LUCR"));
  EXPECT_TRUE(a.NrAnexaPAD().isEmpty());

  // The annex number is read when the type changes, and only then.
  a.SetPropValues(nullptr, 2);
  EXPECT_EQ(a.GetStrAtrib(atNR_ANEXA_PAD, {}, 0), QStringLiteral("A2"));
  AttribIntWrite(ini, "[OperAnxTitle]\nNrAnexa2=B2\n");
  a.SetPropValues(nullptr, 2);
  EXPECT_EQ(a.NrAnexaPAD(), QStringLiteral("A2"));
  a.SetPropValues(nullptr, 5);
  EXPECT_EQ(a.NrAnexaPAD(), QStringLiteral("17"));  // the default of a merge or split
  a.SetPropValues(nullptr, 2);
  EXPECT_EQ(a.NrAnexaPAD(), QStringLiteral("B2"));

  // The full form reads nothing: no names, no format.
  TAttribInterpret full(AttribIntSurveyor(), nullptr, nullptr, nullptr, {}, {}, {}, -1, 0, false, false, false,
                        false, 2, cadastre::TInfoSuplLucr());
  for (const auto& r : full.LstTipAtrib()) EXPECT_TRUE(r.id.isEmpty());
  EXPECT_TRUE(full.FormatCPxml().isEmpty());
  full.LoadAllAtribFromIniFile();
  EXPECT_EQ(full.LstTipAtrib()[284].id, QStringLiteral("NOTA_SUBSOL"));
}

TEST_F(AttribInterpretTest, WorkGeneralData) {
  cadastre::TInfoSuplLucr info;
  info.VecNord = QStringLiteral("Str. Lungă");
  info.MotivRepozImob = U("Repoziţionare imobil.");
  const double date = 46374;  // 18.12.2026
  TAttribInterpret a(AttribIntSurveyor(), nullptr, nullptr, nullptr, QStringLiteral("  12/A "),
                     QStringLiteral("/lucrari/12/plan.dwg"), {}, 13, date, false, false, false, false, 2, info);
  EXPECT_EQ(a.GetStrAtrib(atNR_LUCR, {}, 0), QStringLiteral("12/A"));
  EXPECT_EQ(a.GetStrAtrib(atNUME_DWG, {}, 0), QStringLiteral("plan.dwg"));
  EXPECT_EQ(a.GetStrAtrib(atNUME_MODEL, QStringLiteral("/m/Cerere.rtf"), 0), QStringLiteral("Cerere.rtf"));
  EXPECT_TRUE(a.GetStrAtrib(atNUME_MODEL, {}, 0).isEmpty());
  EXPECT_EQ(a.GetStrAtrib(atDATA_LUCR, {}, 0), QStringLiteral("18.12.2026"));
  EXPECT_EQ(a.GetStrAtrib(atAN_LUCR, {}, 0), QStringLiteral("2026"));
  EXPECT_EQ(a.GetStrAtrib(atTIP_OPER_CAD, {}, 0), U("Recepţie plan de amplasament şi delimitare imobil"));
  EXPECT_EQ(a.GetStrAtrib(atVEC_NORD, {}, 0), U("Str. Lungă"));
  EXPECT_EQ(a.GetStrAtrib(atMOTIV_RECTIF_IMOB, {}, 0).endsWith(u'.'), false);
  EXPECT_EQ(a.GetStrAtrib(atCOD_SERV_RGI, {}, 0), QString(". ").repeated(12).trimmed());
  a.SetPropValues(nullptr, 12);
  EXPECT_EQ(a.GetStrAtrib(atTIP_OPER_CAD, {}, 0), U("Rectificare cu repoziţionare"));
  a.SetPropValues(nullptr, nullptr, nullptr, QStringLiteral("7"), 12, cadastre::TInfoSuplLucr());
  EXPECT_EQ(a.GetStrAtrib(atTIP_OPER_CAD, {}, 0), QStringLiteral("Rectificare"));
  EXPECT_EQ(a.GetStrAtrib(atNR_LUCR, {}, 0), QStringLiteral("7"));
}

TEST_F(AttribInterpretTest, UserTextsWithRtfCharactersStayText) {
  TPersAut p = AttribIntSurveyor();
  p.Nume = QStringLiteral("Pop {x} \\par \"<\\");
  cadastre::TInfoSuplLucr info;
  info.VecEst = QStringLiteral("Nr. {1}\\");
  info.ObsImob.FHasObs = true;
  info.ObsImob.Obs = QStringLiteral("Gard }{");
  info.ObiectCerInfo = QStringLiteral("a\\nb\\{c}");
  TAttribInterpret a(p, nullptr, nullptr, nullptr, QStringLiteral("1{2"), {}, {}, -1, 0, false, false, false, false,
                     2, info);
  EXPECT_EQ(a.GetStrAtrib(atNUME_AUT, {}, 0), QStringLiteral("Pop \\{x\\} \\\\par \"<\\\\"));
  EXPECT_EQ(a.GetStrAtrib(atVEC_EST, {}, 0), QStringLiteral("Nr. \\{1\\}\\\\"));
  EXPECT_EQ(a.GetStrAtrib(atNR_LUCR, {}, 0), QStringLiteral("1\\{2"));
  EXPECT_EQ(a.GetStrAtrib(atRTF_OBS_MOTIV_IMOB, {}, 0), U("\\pard\\b Observaţii: \\b0 Gard \\}\\{."));
  for (int i = 0; i < kAtribCount; ++i) EXPECT_TRUE(AttribBalanced(a.GetStrAtrib(TAtribType(i), {}, 1))) << i;
}

TEST_F(AttribInterpretTest, RegistrationObjectsAndDeclarationTicks) {
  cadastre::TInfoSuplLucr info;
  info.ObiectInscr.ObiectInscrTypes[0] = true;
  info.ObiectInscr.ObiectInscrTexts[0] = QStringLiteral("Drept {1}\\nrand\\tdoi C:\\x");
  info.ObiectInscr.ObiectInscrTypes[2] = true;
  info.ObiectInscr.ObiectInscrTexts[2] = QStringLiteral("Se noteaza NOTA_OB_ACT_IMOB.");
  info.ObiectInscr.ObiectInscrTexts[1] = QStringLiteral("not ticked");
  TAttribInterpret a(AttribIntSurveyor());
  a.SetPropValues(nullptr, nullptr, nullptr, QStringLiteral("1"), 0, info);
  EXPECT_EQ(a.GetStrAtrib(atOB_INSCR_INTAB, {}, 0), QStringLiteral("Drept \\{1\\}\\par rand\\tab doi C:/x"));
  EXPECT_TRUE(a.GetStrAtrib(atOB_INSCR_PROV, {}, 0).isEmpty());
  const QString nota = a.GetStrAtrib(atNOTA_OB_ACT_IMOB, {}, 0);
  EXPECT_EQ(a.GetStrAtrib(atOB_INSCR_NOTARE, {}, 0), QStringLiteral("Se noteaza ") + nota + u'.');
  EXPECT_FALSE(a.GetStrAtrib(atRTF_LIST_OB_INSCR_IMOB, {}, 0).contains(QStringLiteral("NOTA_OB_ACT_IMOB")));
  // The declaration ticks 1 to 5; none outside.
  EXPECT_FALSE(a.GetStrAtrib(atBIFA_XX, {}, 1).isEmpty());
  EXPECT_FALSE(a.GetStrAtrib(atBIFA_XX, {}, 5).isEmpty());
  EXPECT_TRUE(a.GetStrAtrib(atBIFA_XX, {}, 0).isEmpty());
  EXPECT_TRUE(a.GetStrAtrib(atBIFA_XX, {}, 6).isEmpty());
}

TEST_F(AttribInterpretTest, CompleteNameSectionRenamesEveryAttribute) {
  QByteArray text = "[GridAttrTextTypes]\n";
  for (int i = 0; i < kAtribCount; ++i) text += "Atrib" + QByteArray::number(i) + "=NAME" + QByteArray::number(i) + "\n";
  AttribIntWrite(ini, text);
  TAttribInterpret a(AttribIntSurveyor());
  for (int i = 0; i < kAtribCount; ++i) {
    EXPECT_EQ(a.LstTipAtrib()[i].id, QStringLiteral("NAME") + QString::number(i));
    EXPECT_EQ(a.LstTipAtrib()[i].Name, DefaultLstTipAtrib()[i].Name);
    EXPECT_EQ(a.LstTipAtrib()[i].idxGrp, DefaultLstTipAtrib()[i].idxGrp);
  }
  // The note's configured name is the one replaced inside the notation text.
  cadastre::TInfoSuplLucr info;
  info.ObiectInscr.ObiectInscrTypes[2] = true;
  info.ObiectInscr.ObiectInscrTexts[2] = QStringLiteral("A NAME63 B NOTA_OB_ACT_IMOB");
  a.SetPropValues(nullptr, nullptr, nullptr, {}, 0, info);
  EXPECT_EQ(a.GetStrAtrib(atOB_INSCR_NOTARE, {}, 0),
            QStringLiteral("A ") + a.GetStrAtrib(atNOTA_OB_ACT_IMOB, {}, 0) + QStringLiteral(" B NOTA_OB_ACT_IMOB"));
}

TEST_F(AttribInterpretTest, TechnicalReceptionOnlyForItsType) {
  cadastre::TInfoSuplLucr info;
  info.InfoSuplRT.TermenExec = QStringLiteral("30 {zile}");
  info.InfoSuplRT.ConstrProi = QStringLiteral("Casa P+1");
  for (int type : {0, 6, 9, 10}) {
    TAttribInterpret a(AttribIntSurveyor(), nullptr, nullptr, nullptr, {}, {}, {}, int8_t(type), 0, false, false,
                       false, false, 2, info);
    EXPECT_EQ(a.GetStrAtrib(atTERMEN_EXEC_RT, {}, 0), type == 9 ? QStringLiteral("30 \\{zile\\}") : QString()) << type;
    EXPECT_EQ(a.GetStrAtrib(atCONSTR_PROPUSE_RT, {}, 0), type == 9 ? QStringLiteral("Casa P+1") : QString()) << type;
  }
}

TEST_F(AttribInterpretTest, UnitDataOnlyForUnitOperations) {
  cadastre::TInfoSuplLucr info;
  info.InfoSuplUI1.NrScBloc = 3;
  info.InfoSuplUI1.NrBalc = 2;
  info.InfoSuplUI1.SupBalc = 7.25;
  info.InfoSuplUI1.FelApartBloc = QStringLiteral("doua {camere}\\ncu balcon");
  for (int type : {0, 1, 3, 6, 7, 9}) {
    const bool ui = type == 1 || type == 3 || type == 7;
    TAttribInterpret a(AttribIntSurveyor(), nullptr, nullptr, nullptr, {}, {}, {}, int8_t(type), 0, false, false,
                       false, false, 2, info);
    EXPECT_EQ(a.GetStrAtrib(atNR_SCARI_BLOC_UI1, {}, 0), ui ? QStringLiteral("3 (trei)") : QString()) << type;
    EXPECT_EQ(a.GetStrAtrib(atFEL_APART_BLOC_UI1, {}, 0),
              ui ? QStringLiteral("doua \\{camere\\}\\par cu balcon") : QString()) << type;
    EXPECT_EQ(a.GetStrAtrib(atSUPR_TOT_BALC_UI1, {}, 0).isEmpty(), !ui) << type;
  }
}

TEST_F(AttribInterpretTest, UnitBlockDataReachTheDocument) {
  // The remark is a memo: its lines are held with real line breaks and tabs
  // and must come out as RTF paragraphs, not as raw breaks a reader drops.
  cadastre::TInfoSuplLucr info;
  cadastre::TInfoSuplUI1& ui = info.InfoSuplUI1;
  ui.LocAmpl = QStringLiteral("zona Centru");
  ui.ModNrApartBloc = QStringLiteral("de la 1\\tpe scara");
  ui.NrNivBloc = QStringLiteral("P+4");
  ui.NrBalc = 1;
  ui.SupBalc = 4.5;
  ui.Obs = QStringLiteral("prima linie\nA doua\tlinie {x}");
  cadastre::NrZecSupUI = 2;
  TAttribInterpret a(AttribIntSurveyor(), nullptr, nullptr, nullptr, {}, {}, {}, int8_t(7), 0, false, false, false,
                     false, 2, info);
  const struct {
    TAtribType at;
    QString text;
  } rows[] = {
      {atLOC_AMPL_BLOC_UI1, QStringLiteral("zona Centru")},
      {atMOD_NR_APART_BLOC_UI1, QStringLiteral("de la 1\\tab pe scara")},
      {atNR_NIV_BLOC_UI1, QStringLiteral("P+4")},
      {atNR_BALC_UI1, QStringLiteral("1 (unu)")},
      {atSUPR_TOT_BALC_UI1, QStringLiteral("4.50 mp")},
      {atOBS_UI1, QStringLiteral("prima linie\\par A doua\\tab linie \\{x\\}")},
  };
  for (const auto& r : rows) EXPECT_EQ(a.GetStrAtrib(r.at, {}, 0), r.text) << int(r.at);
  cadastre::NrZecSupUI = 1;
}

TEST_F(AttribInterpretTest, RegistrationObjectListConvertedOnce) {
  // The list is RTF already, its texts converted inside: a tab typed in a
  // text stays one tab, not "\tab ab".
  cadastre::TInfoSuplLucr info;
  info.ObiectInscr.ObiectInscrTypes[0] = true;
  info.ObiectInscr.ObiectInscrTexts[0] = QStringLiteral("drept\\tabc");
  TAttribInterpret a(AttribIntSurveyor());
  a.SetPropValues(nullptr, nullptr, nullptr, QStringLiteral("1"), 6, info);
  const QString list = a.GetStrAtrib(atRTF_LIST_OB_INSCR_IMOB, {}, 0);
  EXPECT_TRUE(list.contains(QStringLiteral("drept\\tab abc"))) << list.toStdString();
  EXPECT_FALSE(list.contains(QStringLiteral("\\tab ab abc"))) << list.toStdString();
  EXPECT_TRUE(AttribBalanced(list));
}

}  // namespace
