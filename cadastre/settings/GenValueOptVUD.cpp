#include "GenValueOptVUD.h"

#include <QDir>

#include "FctMat.h"
#include "FctStr.h"
#include "MyIniFis.h"

namespace plovit::cadastre {

bool OptVUDOldLayout = false;
TGenValueOptVUD GenValueOptVUD;

namespace {

const QString kVud = QStringLiteral("VUD options");
const QString kOptSecCP = QStringLiteral("VUD CP options");
const QString kOptSecSC = QStringLiteral("VUD SC options");
const QString kOptSecEC = QStringLiteral("VUD EC options");
const QString kOptSecNCRT = QStringLiteral("VUD NCRT options");
const QString kOptSecNCA = QStringLiteral("CfgTabNCA");
const QString kOptSecTP = QStringLiteral("VUD TP options");
const QString kOptSecTI = QStringLiteral("VUD TI options");
const QString kOptSecRE = QStringLiteral("VUD RE options");
const QString kOptSecCM = QStringLiteral("VUD CM options");
const QString kOptSecUAT = QStringLiteral("VUD UAT options");
const QString kOptSecNP = QStringLiteral("VUD NP options");
const QString kOptSecFC = QStringLiteral("VUD FC options");


}  // namespace

// ---------------------------------------------------------------- the record

// The program's one personal-data notice: the reader's value for a missing
// key and the footnote the options dialog shows and restores as its default,
// so that a page reset and an options file without the key give one text.
QString DefaultFootnoteGDPR() {
  return QString::fromUtf8(
      "\tPrin semnarea prezentei cereri m\xC4\x83 oblig s\xC4\x83 respect dispozi\xC5\xA3iile Legii nr. 190/2018 "
      "privind m\xC4\x83suri de punere \xC3\xAEn aplicare a Regulamentului (UE) 2016/679 al Parlamentului "
      "European \xC5\x9Fi al Consiliului din 27 aprilie 2016 privind protec\xC5\xA3ia persoanelor fizice "
      "\xC3\xAEn ceea ce prive\xC5\x9Fte prelucrarea datelor cu caracter personal \xC5\x9Fi privind libera "
      "circula\xC5\xA3ie a acestor date \xC5\x9Fi de abrogare a Directivei 95/46/CE, iar datele cu caracter "
      "personal ob\xC5\xA3inute vor fi folosite numai \xC3\xAEn scopul pentru care au fost solicitate.\r\n"
      "\tDatele cu caracter personal cuprinse \xC3\xAEn documenta\xC5\xA3ie sunt prelucrate de oficiul de "
      "cadastru \xC5\x9Fi publicitate imobiliar\xC4\x83 \xC3\xAEn vederea \xC3\xAEndeplinirii atribu\xC5\xA3iilor "
      "legale, pe durata necesar\xC4\x83 realiz\xC4\x83rii scopului \xC5\x9Fi a p\xC4\x83str\xC4\x83rii "
      "arhivei, \xC3\xAEn condi\xC5\xA3ii de confiden\xC5\xA3ialitate \xC5\x9Fi securitate, \xC5\x9Fi nu sunt "
      "dezv\xC4\x83luite altor destinatari dec\xC3\xA2t celor prev\xC4\x83zu\xC5\xA3i de lege.\r\n"
      "\tPersoana vizat\xC4\x83 \xC3\xAE\xC5\x9Fi poate exercita drepturile de acces, de rectificare, de "
      "\xC5\x9Ftergere, de restric\xC5\xA3ionare a prelucr\xC4\x83rii, de opozi\xC5\xA3ie \xC5\x9Fi de "
      "portabilitate a datelor printr-o cerere adresat\xC4\x83 responsabilului cu protec\xC5\xA3ia datelor "
      "la adresa de e-mail OCPI_RPD_EMAIL sau la telefon OCPI_TEL, \xC5\x9Fi are dreptul de a depune o "
      "pl\xC3\xA2ngere la autoritatea na\xC5\xA3ional\xC4\x83 de supraveghere a prelucr\xC4\x83rii datelor "
      "cu caracter personal.");
}

void TGenValueOptVUD::Clear() {
  // The members start zero, empty or false, the option groups at their
  // defaults; the surveyor's defaults do not survive.
  TGenValueOptVUD r{NoInit{}};
  r.PersAut.IdType = 0, r.PersAut.ResFis = 0, r.PersAut.CulTransp = 0;
  r.NumePersTFT = r.NumeStrTFT = tftTitle;
  r.LstLayDrawCP.Init(DefLayCP());
  *this = std::move(r);
}

void TGenValueOptVUD::ReadFromIniFile(const TIniFis* p) {
  if (!p) return;
  const TIniFis& ini = *p;
  Clear();
  PersAut.ReadFromIniFile(ini, kVud);
  documents::InitSignatureFieldsOptions(DocsSign);
  DocsSign.ReadFromIniFile(&ini, QStringLiteral("VUD SE options"));

  auto integer = [&](const char* key, int& v, int def) { v = ini.ReadInteger(kVud, QLatin1String(key), def); };
  auto real = [&](const char* key, double& v, double def) { v = ini.ReadFloat(kVud, QLatin1String(key), def); };
  auto boolean = [&](const char* key, bool& v, bool def) { v = ini.ReadBool(kVud, QLatin1String(key), def); };
  auto text = [&](const char* key, QString& v, const QString& def) { v = ini.ReadString(kVud, QLatin1String(key), def); };
  auto quoted = [&](const char* key, QString& v, const QString& def) {
    v = ini.ReadStringGhili(kVud, QLatin1String(key), def);
  };
  integer("NoZecArea", NoDecArea, 0);
  integer("NoZecConstr", NoDecConstr, 1);
  integer("NoZecUI", NoDecUI, 1);
  boolean("ImpFixCoo", ImpFixCoo, true);
  real("DminPct", DminPct, 1);
  real("ProcMaxRedSup", ProcMaxRedSup, 5);
  real("ProcMaxMajSup", ProcMaxMajSup, 2);
  real("ProcIntvSup", ProcIntvSup, 50);
  text("FontHbDr", FontHbDr, QStringLiteral("ARIAL ITALIC;ARIALI.TTF"));
  real("HtxtHbDr", HtxtHbDr, 2);
  real("WtxtHbDr", WtxtHbDr, 1);
  quoted("ChAdr", ChAdr, QStringLiteral(" "));
  quoted("ChEnum", ChEnum, QStringLiteral(","));
  quoted("ChsFinEnum", ChsFinEnum, QString::fromUtf8("\xC5\x9Fi"));
  quoted("ChPrenume", ChPrenume, QString());
  quoted("ChMarc", ChMarc, QString(QChar(0x2013)));
  integer("NumePersTFT", NumePersTFT, NumePersTFT);
  integer("NumeStrTFT", NumeStrTFT, NumeStrTFT);

  const QString cp = QStringLiteral("VUD CP options");
  LstLayDrawCP.ReadFromIniFile(&ini, cp);
  LockLayCarPAD = ini.ReadBool(cp, QStringLiteral("LockLayCarPAD"), true);

  CulBkgDraw = uint32_t(ini.ReadInteger(kVud, QStringLiteral("CulBkgDraw"), 0));
  boolean("MutaMouse", MutaMouse, true);
  boolean("AccGridTab", AccGridTab, false);
  boolean("AddAdrTarPar", AddAdrTarPar, true);
  boolean("AddCategFolCP", AddCategFolCP, false);
  boolean("AddCategFolSC", AddCategFolSC, true);
  boolean("AddAdrExtrav", AddAdrExtrav, true);
  boolean("AddAdrIntrav", AddAdrIntrav, true);
  boolean("AutoCodPost", AutoCodPost, true);
  boolean("PersCodPostNec", PersCodPostNec, true);
  boolean("OpenDirSaved", OpenDirSaved, true);
  boolean("VerDateExporXml", VerDateExporXml, true);
  boolean("FiltruAutCGxml", FiltruAutCGxml, true);
  boolean("FiltruNrActCGxml", FiltruNrActCGxml, true);
  integer("SpMemHist", SpMemHist, 2048);
  boolean("ConfirmScriePestePP", ConfirmScriePestePP, false);
  boolean("SaveFileBakCP", SaveFileBakCP, true);
  boolean("ComplSave", ComplSaveCP, true);
  boolean("ConfirmScriePeste", ConfirmScriePesteCP, false);
  boolean("SaveFisGenProg", SaveFisGenProgCP, true);
  boolean("OpenPdfDocFin", OpenPdfDocFinCP, true);
  boolean("SignPAD", SignPADCP, true);
  boolean("SignDocFin", SignDocFinCP, true);
  // The notice is stored with TAB, LF and CR as escapes; the field holds the
  // real characters, as the built-in notice does.
  FootnoteGDPR = ini.ReadStringRestoreCtrlChar(kVud, QStringLiteral("FootnoteGDPR2"), DefaultFootnoteGDPR());
  text("FisDocFin", FisDocFinCP, QStringLiteral("Documentatie (TOT_NUME_FIS)"));
  text("AccScPAD", AccScPAD, QStringLiteral("200,500,1000,2000,5000"));
  text("AccScPlnsRel", AccScPlnsRel, QStringLiteral("50,100,200,500"));

  const QString ge = QStringLiteral("VUD GE options");
  OptVUDOldLayout = !ini.SectionExists(ge);
  const QString sc = OptVUDOldLayout ? kVud : QStringLiteral("VUD SC options");
  OptDrawGE.ReadFromIniFile(ini, OptVUDOldLayout ? kVud : ge);
  OptSectCad.ReadFromIniFile(&ini, sc, kOptSecEC, kOptSecNCRT, kOptSecNCA, kOptSecTP, kOptSecTI);
  OptRegLucr.ReadFromIniFile(&ini, kOptSecRE);
  OptDocCadCP.ReadFromIniFile(&ini, cp);
  OptCadMulti.ReadFromIniFile(&ini, kOptSecCM);
  OptUAT.ReadFromIniFile(&ini, kOptSecUAT);
  OptNrPost.ReadFromIniFile(&ini, kOptSecNP);
}

void TGenValueOptVUD::ReadFromIniFile(const QString& fileName) {
  // Read-only: reading never rewrites the user's options file, so a reader
  // cannot put back an older copy over options another program just saved.
  try {
    const TIniFis ini(fileName, true);
    ReadFromIniFile(&ini);
  } catch (...) {
  }
}

void TGenValueOptVUD::WriteRecordsToIniFile(TIniFis* ini) const {
  if (!ini) return;
  // After a read from the old layout the sector and Google Earth keys leave
  // "VUD options"; the Google Earth section then marks the new layout, so
  // the next read finds the sector options where they were written.
  if (OptVUDOldLayout) {
    OptSectCad.DeleteKeysTromIniFile(ini, kVud);
    OptDrawGE.DeleteKeysTromIniFile(*ini, kVud);
  }
  OptDrawGE.WriteToIniFile(*ini, QStringLiteral("VUD GE options"));
  LstLayDrawCP.WriteToIniFile(ini, kOptSecCP);
  OptDocCadCP.WriteToIniFile(ini, kOptSecCP);
  OptRegLucr.WriteToIniFile(ini, kOptSecRE);
  OptNrPost.WriteToIniFile(ini, kOptSecNP);
  OptCadMulti.WriteToIniFile(ini, kOptSecCM);
  OptUAT.WriteToIniFile(ini, kOptSecUAT);
  OptSectCad.WriteToIniFile(ini, kOptSecSC, kOptSecEC, kOptSecNCRT, kOptSecNCA, kOptSecTP, kOptSecTI);
}

bool SaveOptVUDRecords(const QString& fileName, const TGenValueOptVUD& o, const TOptFoaiaCol& fc, int version,
                       QString* why) {
  TIniFis ini(fileName, false);
  if (ini.MemoryOnly()) {
    if (why) *why = QStringLiteral("The options file \"%1\" cannot be read; it was not changed.").arg(fileName);
    return false;
  }
  ini.WriteInteger(kVud, QStringLiteral("Version"), version);
  o.WriteRecordsToIniFile(&ini);
  fc.WriteToIniFile(&ini, kOptSecFC);
  const bool ok = ini.UpdateFile();
  ini.SetOnlyRead(true);  // written once: the end of the object writes nothing more
  if (!ok && why) *why = ini.LastSaveResult().Reason;
  if (ok) OptVUDOldLayout = false;
  return ok;
}

namespace {

QList<double> ScaleList(const QString& text) {
  TStringsArray fields;
  SplitCsvLine(text, QLatin1Char(','), fields);
  TExtendedArray values;
  ExtArrayFromStrs(values, fields, 1e-8, 1.6e306, 200);
  return values;
}

bool Configured(const TPersAut& p) { return p.PersSign.TypeOperSign != documents::tosNoSign; }

}  // namespace

void TGenValueOptVUD::SetToGeneralUse(int mode) const {
  GMutaMouse = MutaMouse;
  GAccGridTab = AccGridTab;
  SetTextSeparators(ChAdr, ChEnum, ChsFinEnum, ChPrenume, ChMarc);
  NrZecSup = NoDecArea;
  NrZecSupConstr = NoDecConstr;
  NrZecSupUI = NoDecUI;
  RoundCoo = ImpFixCoo;
  DistMinPct = DminPct / 1000 + 1e-8;
  ProcDifSupActe = ProcMaxRedSup;
  ProcMajSupActe = ProcMaxMajSup;
  switch (mode) {
    case tmCP:
    case tmCM:
      GNumePersTFT = TTextFormatType(NumePersTFT);
      GWorkWithPts = mode == tmCP ? true : OptCadMulti.WorkWithPts;
      GWorkTipActSpec = true;
      GSaveTipActSpec = false;
      break;
    case tmSC:
    case tmUAT:
      GNumePersTFT = tftUpcase;
      GWorkWithPts = mode == tmSC ? OptSectCad.WorkWithPts : OptUAT.WorkWithPts;
      GWorkTipActSpec = OptSectCad.WorkTipActSpec;
      GSaveTipActSpec = OptSectCad.WorkTipActSpec && OptSectCad.SaveTipActSpec;
      GAddActObsCGxml = OptSectCad.AddActObsCGxml;
      GSortRegCGxml = OptSectCad.SortRegCGxml;
      GCnpCuiNecCGxml = OptSectCad.CnpCuiNecCGxml;
      GMutaObsPersCGxml = OptSectCad.MutaObsPersCGxml;
      GSetAnDataActCGxml = OptSectCad.SetAnDataActCGxml;
      GFiltrMentParc = OptSectCad.FiltrMentParc;
      break;
    default:
      break;
  }
  GNumeStrTFT = TTextFormatType(NumeStrTFT);
  GAutoCodPost = AutoCodPost;
  GPersCodPostNec = PersCodPostNec;
  GFiltruAutCGxml = FiltruAutCGxml;
  GFiltruNrActCGxml = FiltruNrActCGxml;
  AccScPADList = ScaleList(AccScPAD);
  AccScPlnsRelList = ScaleList(AccScPlnsRel);
}

bool TGenValueOptVUD::GetSignRegCad() const {
  return Configured(PersAut) && DocsSign.DatePosSignInfo[documents::tdsRegCad].TypeSign != documents::tsNoSign;
}
bool TGenValueOptVUD::GetSignOpisAlfa() const {
  return Configured(PersAut) && DocsSign.DatePosSignInfo[documents::tdsOpisAlfa].TypeSign != documents::tsNoSign;
}
bool TGenValueOptVUD::GetSignFisaDate() const {
  return Configured(PersAut) && DocsSign.DatePosSignInfo[documents::tdsFisaDate].TypeSign != documents::tsNoSign;
}
bool TGenValueOptVUD::GetSignFilesSC(bool signPdfSC) const {
  return signPdfSC && (GetSignRegCad() || GetSignOpisAlfa() || GetSignFisaDate());
}
bool TGenValueOptVUD::GetSignPadCP() const {
  return SignPADCP && Configured(PersAut) && DocsSign.DatePosSignInfo[documents::tdsPAD].TypeSign != documents::tsNoSign;
}
bool TGenValueOptVUD::GetSignDocCadCP() const {
  return SignDocFinCP && Configured(PersAut) &&
         DocsSign.DatePosSignInfo[documents::tdsDocSporadic].TypeSign != documents::tsNoSign;
}

void LoadOptVUDForGeneralUse(const QString& programFolder) {
  GenValueOptVUD.ReadFromIniFile(QDir(programFolder).filePath(QLatin1String(kFileOptVUD)));
  for (TModeVUD m : {tmCM, tmUAT, tmSC}) GenValueOptVUD.SetToGeneralUse(m);
}

}  // namespace plovit::cadastre
