// The documentation options read from a "VUD.ini" as the program writes it
// (UTF-16 LE with its mark, CR LF), and what they make current.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "GenValueOptVUD.h"
#include "MyIniFis.h"

using namespace plovit::cadastre;
using namespace plovit::documents;

namespace {

QByteArray Utf16File(const QString& text) {
  QString t = text;
  t.replace("\n", "\r\n");
  QByteArray b("\xFF\xFE", 2);
  b.append(reinterpret_cast<const char*>(t.utf16()), t.size() * 2);
  return b;
}

QByteArray Write(const QString& path, const QString& text) {
  const QByteArray b = Utf16File(text);
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(b);
  return b;
}

QByteArray Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QString kSh = QString::fromUtf8("\u015Fi");

}  // namespace

TEST(OptVUD, MissingFileAndBadValuesGiveTheDefaults) {
  // The program-wide value starts cleared, with its layers.
  ASSERT_EQ(GenValueOptVUD.LstLayDrawCP.LstItems.size(), 5);
  EXPECT_EQ(GenValueOptVUD.LstLayDrawCP.LstItems[0].Nume, "IMOBIL");
  QTemporaryDir dir;
  const QString file = dir.filePath("VUD.ini");
  TGenValueOptVUD o;
  o.NoDecConstr = 4;
  o.ReadFromIniFile(file);
  EXPECT_FALSE(QFile::exists(file)) << "reading must not create the file";
  EXPECT_EQ(o.NoDecArea, 0);
  EXPECT_EQ(o.NoDecConstr, 1);
  EXPECT_EQ(o.ChAdr, " ");
  EXPECT_EQ(o.ChsFinEnum, kSh);
  EXPECT_EQ(o.ChMarc, QString(QChar(0x2013)));
  EXPECT_EQ(o.SpMemHist, 2048);
  EXPECT_EQ(o.NumePersTFT, tftTitle);
  EXPECT_TRUE(o.LockLayCarPAD);
  EXPECT_TRUE(OptVUDOldLayout);
  ASSERT_EQ(o.LstLayDrawCP.LstItems.size(), 5);
  EXPECT_EQ(o.LstLayDrawCP.LstItems[4].Nume, "CAROIAJ_PAD");
  // The built-in notice has real TABs and line breaks and the two office fields.
  EXPECT_TRUE(o.FootnoteGDPR.startsWith(QString::fromUtf8("\tPrin semnarea prezentei cereri m\u0103 oblig")));
  EXPECT_EQ(o.FootnoteGDPR.count("\r\n\t"), 2);
  EXPECT_TRUE(o.FootnoteGDPR.contains("OCPI_RPD_EMAIL") && o.FootnoteGDPR.contains("OCPI_TEL"));
  // The surveyor read from nothing keeps its own defaults; a cleared record has none.
  EXPECT_EQ(o.PersAut.ResFis, 300);
  EXPECT_EQ(o.PersAut.IdType, 255);
  EXPECT_EQ(TGenValueOptVUD().PersAut.ResFis, 0);
  EXPECT_EQ(TGenValueOptVUD().PersAut.CulTransp, 0u);

  // Values that do not parse take the default of their key.
  Write(file,
        "[VUD options]\nNoZecArea=abc\nNoZecConstr=\nDminPct=1,5\nMutaMouse=yes\nSpMemHist=2.5\n"
        "[VUD CP options]\nLayCul0=red\nLayGros0=x\n");
  o.ReadFromIniFile(file);
  EXPECT_EQ(o.NoDecArea, 0);
  EXPECT_EQ(o.NoDecConstr, 1);
  EXPECT_EQ(o.DminPct, 1.0);
  EXPECT_TRUE(o.MutaMouse);
  EXPECT_EQ(o.SpMemHist, 2048);
  EXPECT_EQ(o.LstLayDrawCP.LstItems[0], DefLayCP()[0]);

  // A nil settings object leaves the record alone.
  o.NoDecArea = 3;
  o.ReadFromIniFile(static_cast<const plovit::TIniFis*>(nullptr));
  EXPECT_EQ(o.NoDecArea, 3);
}

TEST(OptVUD, StoredValuesAreReadAndTheFileIsLeftAsItWas) {
  QTemporaryDir dir;
  const QString file = dir.filePath("VUD.ini");
  const QByteArray bytes = Write(
      file,
      QString::fromUtf8(
          "[VUD options]\nAutTipPers=1\nAutNume=Topo SRL\nAutSerRL=RO\nAutResFis=600\n"
          "NoZecArea=2\nNoZecUI=3\nImpFixCoo=0\nDminPct=30\nProcMaxRedSup=7.5\nChAdr=\" \"\nChEnum=\";\"\n"
          "ChsFinEnum=\"\"\nChMarc=\" - \"\nNumeStrTFT=1\nCulBkgDraw=16777215\nAccGridTab=1\n"
          "FootnoteGDPR2=a\\tb\\r\\nc\nAccScPAD=500,abc,-1,0,1000\nFisDocFin=Doc\n"
          "PlgLinWidth1=9\nFoldPlg=Vechi\nWorkWithPts=1\n"
          "[VUD CP options]\nLayNume1=CONSTR\nLayCul1=2\nLayGros1=0.35\nLockLayCarPAD=0\nClearPdf=1\n"
          "[VUD GE options]\nPlgLinWidth1=2.5\nFoldNrPost=Numere po\u015Ftale noi\nAddInfoL=1\n"
          "[VUD SC options]\nWorkTipActSpec=1\nFiltrMentParc=localizare\\r\\nvezi plan\n"
          "[VUD CM options]\nWorkWithPts=1\n[VUD NP options]\nTipPozNrPost=2\nChCsv=\";\"\n"
          "[VUD RE options]\nNrColRegLucr=99\nColName0=\" Nr \"\nTipInfo1=40\nUtilizat2=0\nTipInfo3=20\n"
          "ColName30=x\n"));
  TGenValueOptVUD o;
  o.ReadFromIniFile(file);
  EXPECT_EQ(Read(file), bytes);
  EXPECT_EQ(o.PersAut.TipPers, tpaJuridica);
  EXPECT_EQ(o.PersAut.Nume, "Topo SRL");
  EXPECT_EQ(o.PersAut.SerAutRL, "RO");
  EXPECT_EQ(o.PersAut.ResFis, 600);
  EXPECT_EQ(o.NoDecArea, 2);
  EXPECT_EQ(o.NoDecUI, 3);
  EXPECT_FALSE(o.ImpFixCoo);
  EXPECT_EQ(o.ProcMaxRedSup, 7.5);
  EXPECT_EQ(o.ChAdr, " ");
  EXPECT_EQ(o.ChEnum, ";");
  EXPECT_EQ(o.ChsFinEnum, "");
  EXPECT_EQ(o.ChMarc, " - ");
  EXPECT_EQ(o.NumePersTFT, tftTitle);
  EXPECT_EQ(o.NumeStrTFT, tftUpcase);
  EXPECT_EQ(o.CulBkgDraw, 0xFFFFFFu);
  EXPECT_EQ(o.FootnoteGDPR, "a\tb\r\nc");  // the stored escapes become the real characters
  EXPECT_EQ(o.FisDocFinCP, "Doc");
  EXPECT_EQ(o.LstLayDrawCP.LstItems[1].Nume, "CONSTR");
  EXPECT_EQ(o.LstLayDrawCP.LstItems[1].Cul, 2);
  EXPECT_EQ(o.LstLayDrawCP.LstItems[1].Gros, 0.35);
  EXPECT_EQ(o.LstLayDrawCP.LstItems[1].Cont, DefLayCP()[1].Cont);
  EXPECT_FALSE(o.LockLayCarPAD);
  EXPECT_TRUE(o.OptDocCadCP.ClearPdf);
  // The Google Earth and sector options come from their own sections; the
  // same keys in "VUD options" are left unread.
  EXPECT_FALSE(OptVUDOldLayout);
  EXPECT_EQ(o.OptDrawGE.PlgLinWidth, 2.5);
  EXPECT_EQ(o.OptDrawGE.FoldPlg, "Parcele");
  EXPECT_EQ(o.OptDrawGE.FoldNrPost, QString::fromUtf8("Numere po\u015Ftale noi"));
  EXPECT_TRUE(o.OptDrawGE.AddInfoL);
  EXPECT_FALSE(o.OptSectCad.WorkWithPts);
  EXPECT_TRUE(o.OptSectCad.WorkTipActSpec);
  EXPECT_EQ(o.OptSectCad.FiltrMentParc, "localizare\r\nvezi plan");
  EXPECT_TRUE(o.OptCadMulti.WorkWithPts);
  EXPECT_EQ(o.OptNrPost.TipPoz, 2);
  EXPECT_EQ(o.OptNrPost.ChCsv, ";");
  EXPECT_EQ(o.OptNrPost.BlkNrPost, "NrPost.dwg");
  // The works register: a count beyond the 27 columns reads 27; an unknown
  // content number is kept as stored and the program does not fill that
  // column.
  EXPECT_EQ(o.OptRegLucr.RegLucrCols[0].ColName, " Nr ");
  EXPECT_EQ(o.OptRegLucr.RegLucrCols[1].TipInfo, 40);
  EXPECT_FALSE(o.OptRegLucr.ItemIsUsedToCompl(1));
  EXPECT_FALSE(o.OptRegLucr.RegLucrCols[2].Utilizat);
  EXPECT_EQ(o.OptRegLucr.RegLucrCols[26].ColName, QString::fromUtf8("Observa\u0163ii"));
  EXPECT_FALSE(o.OptRegLucr.ItemIsUsedToCompl(3));  // now the inspector, filled by hand
  EXPECT_TRUE(o.OptRegLucr.ItemIsUsedToCompl(25));
  EXPECT_FALSE(o.OptRegLucr.ItemIsUsedToCompl(27));
  EXPECT_EQ(o.OptRegLucr.NumeTab, "Registru_lucrari");
}

TEST(OptVUD, OlderFilesKeepTheDrawingAndSectorOptionsInTheMainSection) {
  QTemporaryDir dir;
  const QString file = dir.filePath("VUD.ini");
  Write(file, "[VUD options]\nPlgLinWidth1=3\nFoldPlg=Loturi\nWorkWithPts=1\nSortRegCGxml=0\n"
              "[VUD SC options]\nWorkWithPts=0\n");
  TGenValueOptVUD o;
  o.ReadFromIniFile(file);
  EXPECT_TRUE(OptVUDOldLayout);
  EXPECT_EQ(o.OptDrawGE.PlgLinWidth, 3.0);
  EXPECT_EQ(o.OptDrawGE.FoldPlg, "Loturi");
  EXPECT_EQ(o.OptDrawGE.PlgEtiScale, 1.0);
  EXPECT_TRUE(o.OptSectCad.WorkWithPts);
  EXPECT_FALSE(o.OptSectCad.SortRegCGxml);
}

TEST(OptVUD, GeneralUseSetsTheProgramWideValues) {
  ResetVudGlobals();
  TGenValueOptVUD o;
  o.ReadFromIniFile(QString());  // the defaults
  o.ChAdr = " ", o.ChEnum = ",", o.ChsFinEnum = "", o.ChPrenume = "-";
  o.DminPct = 30, o.NoDecArea = 2, o.ImpFixCoo = false, o.MutaMouse = false;
  o.AccScPAD = "500,abc,-1,0,1000", o.AccScPlnsRel = "";
  o.OptSectCad.WorkWithPts = true, o.OptSectCad.WorkTipActSpec = true;
  o.OptSectCad.SaveTipActSpec = true, o.OptSectCad.SortRegCGxml = false;
  o.OptSectCad.FiltrMentParc = "vezi";
  o.OptUAT.WorkWithPts = false;

  o.SetToGeneralUse(tmSC);
  EXPECT_EQ(SepAdr, " ");
  EXPECT_EQ(SepEnum, ", ");
  EXPECT_EQ(SepFinEnum, "");
  EXPECT_EQ(SepPrenume, "-");
  EXPECT_DOUBLE_EQ(DistMinPct, 0.03000001);
  EXPECT_EQ(NrZecSup, 2);
  EXPECT_FALSE(RoundCoo);
  EXPECT_FALSE(GMutaMouse);
  EXPECT_EQ(AccScPADList, (QList<double>{500, 200, 1000}));
  EXPECT_TRUE(AccScPlnsRelList.isEmpty());
  EXPECT_EQ(GNumePersTFT, tftUpcase);
  EXPECT_TRUE(GWorkWithPts);
  EXPECT_TRUE(GSaveTipActSpec);
  EXPECT_FALSE(GSortRegCGxml);
  EXPECT_EQ(GFiltrMentParc, "vezi");

  // The sporadic-cadastre kind leaves the sector's exchange-file options.
  o.SetToGeneralUse(tmCP);
  EXPECT_EQ(GNumePersTFT, tftTitle);
  EXPECT_TRUE(GWorkTipActSpec);
  EXPECT_FALSE(GSaveTipActSpec);
  EXPECT_FALSE(GSortRegCGxml);
  EXPECT_EQ(GFiltrMentParc, "vezi");

  // A kind outside the four changes none of the kind's values.
  o.SetToGeneralUse(tmUAT);
  EXPECT_FALSE(GWorkWithPts);
  o.SetToGeneralUse(7);
  EXPECT_FALSE(GWorkWithPts);
  EXPECT_EQ(GNumePersTFT, tftUpcase);
  ResetVudGlobals();
}

TEST(OptVUD, TheDrawingDataUpdateTakesTheSectorKindLast) {
  QTemporaryDir dir;
  Write(dir.filePath("VUD.ini"), "[VUD options]\nChEnum=\";\"\n[VUD GE options]\n"
                                 "[VUD SC options]\nWorkWithPts=1\n[VUD UAT options]\nWorkWithPts=0\n");
  ResetVudGlobals();
  LoadOptVUDForGeneralUse(dir.path());
  EXPECT_TRUE(GWorkWithPts);
  EXPECT_EQ(GNumePersTFT, tftUpcase);
  EXPECT_EQ(SepEnum, "; ");
  EXPECT_TRUE(GenValueOptVUD.OptSectCad.WorkWithPts);
  ResetVudGlobals();
}

TEST(OptVUD, SigningNeedsASignerAndAPlacement) {
  TGenValueOptVUD o;
  o.ReadFromIniFile(QString());
  // No signing interface on this system: nothing is ever signed.
  EXPECT_FALSE(o.GetSignPadCP() || o.GetSignDocCadCP() || o.GetSignRegCad() || o.GetSignFilesSC(true));
  o.PersAut.PersSign.TypeOperSign = tosFilePFX;
  EXPECT_TRUE(o.GetSignPadCP());
  EXPECT_TRUE(o.GetSignFilesSC(true));
  EXPECT_FALSE(o.GetSignFilesSC(false));
  o.SignPADCP = false;
  EXPECT_FALSE(o.GetSignPadCP());
  o.DocsSign.DatePosSignInfo[tdsRegCad].TypeSign = tsNoSign;
  o.DocsSign.DatePosSignInfo[tdsOpisAlfa].TypeSign = tsNoSign;
  EXPECT_TRUE(o.GetSignFilesSC(true));  // the data sheets still are
  o.DocsSign.DatePosSignInfo[tdsFisaDate].TypeSign = tsNoSign;
  EXPECT_FALSE(o.GetSignFilesSC(true));
}
