#include "AttribInterpret.h"
#include "PropRtf.h"
#include "AttribInterpretLists.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "CodesVUD.h"
#include "ConvVal.h"
#include <cmath>
#include "FctStr.h"
#include "FisRtf.h"
#include "DeedList.h"
#include "Imobil.h"
#include "Imobile.h"
#include "ModelSettings.h"
#include "Parcela.h"
#include "InfoSuplLucr.h"
#include "OcpiInfoVUD.h"
#include "SirutaVUD.h"
#include "PersonList.h"
#include "MyIniFis.h"
#include "VarMSO.h"
#include "VudGlobals.h"

namespace plovit::cadastre {

namespace {

const char kAttribIntDefFormatCPxml[] = "SER_TOT_AUT (NR_LUCR - AN_LUCR) - (TOT_PARC_FIS)";

// Days since 30.12.1899 as "dd.MM.yyyy"; empty for no date.
QString AttribIntDate(double d) {
  if (std::fabs(d) < 1e-8) return QString();
  return QDate(1899, 12, 30).addDays(qint64(std::floor(d))).toString(QStringLiteral("dd.MM.yyyy"));
}

}  // namespace

namespace attribint {

QStringList Items(const QStringList& items, bool keepRepeats) {
  QStringList r;
  for (const QString& t : items)
    if (!t.isEmpty() && (keepRepeats || !r.contains(t))) r += t;
  return r;
}

QString JoinWith(const QStringList& items, bool keepRepeats, const QString& sep) {
  const QStringList l = Items(items, keepRepeats);
  QString r;
  for (int i = 0; i < l.size(); ++i) {
    if (i > 0) r += i == l.size() - 1 ? SepFinEnum : sep;
    r += l[i];
  }
  return r;
}

QString Join(const QStringList& items) { return JoinWith(items, false, SepEnum); }
QString JoinKept(const QStringList& items) { return JoinWith(items, true, SepEnum); }

QString Marked(const QStringList& items) {
  const QStringList l = Items(items, false);
  if (l.isEmpty()) return QString();
  const QChar nnbsp(0x202F);
  QStringList marked;
  for (QString t : l) marked += QString(nnbsp) + QStringLiteral("\\t") + SepMarc + nnbsp + t.replace(u'\\', u'/');
  return QStringLiteral("\\par ") + AtribEscapesToRtf(marked.join(QStringLiteral(";\\n")));
}

QString KeepUcInGroup(const QString& rtf) {
  int depth = 0;
  for (int i = 0; i < rtf.size(); ++i) {
    const QChar c = rtf[i];
    if (c == u'\\') {
      if (depth == 0 && rtf.mid(i + 1, 2) == QLatin1String("uc")) return u'{' + rtf + u'}';
      ++i;
    } else if (c == u'{') {
      ++depth;
    } else if (c == u'}') {
      --depth;
    }
  }
  return rtf;
}

}  // namespace attribint

namespace {

using attribint::Items;
QString AttribIntJoin(const QStringList& items) { return attribint::Join(items); }
QString AttribIntJoinKept(const QStringList& items) { return attribint::JoinKept(items); }
QString AttribIntMarked(const QStringList& items) { return attribint::Marked(items); }
QStringList AttribIntItems(const QStringList& items, bool keepRepeats) { return Items(items, keepRepeats); }

// The representative text of a legal person that has one.
QString AttribIntReprez(const cadastre::TPerson& p) {
  const bool legal = p.PersType == cadastre::pkJuridica || p.PersType == cadastre::pkInstitutie ||
                     p.PersType == cadastre::pkUatNeident;
  return legal && p.LegalPerson.HasName() ? p.LegalPerson.GetTextPersoana() : QString();
}

}  // namespace

TAttribInterpret::TAttribInterpret(const TPersAut& persAut, const cadastre::TPersonList* persons,
                                   const cadastre::TDeedList* deeds, const cadastre::TImobile* imobile,
                                   const QString& nrLucr, const QString& numeDwg, const QString& notaSubsol,
                                   int8_t cadOperType, double dataLucr, bool addCategFol, bool addAdrTarPar,
                                   bool addAdrExtrav, bool addAdrIntrav, int32_t nrZecDist,
                                   const cadastre::TInfoSuplLucr& infoSuplLucr)
    : FPersAut(persAut),
      FPersonList(persons),
      FDeedList(deeds),
      FImobile(imobile),
      FNrLucr(nrLucr),
      FNumeDwg(numeDwg),
      FNotaSubsol(notaSubsol),
      FCadOperType(cadOperType),
      FDataLucr(dataLucr),
      FAddCategFol(addCategFol),
      FAddAdrTarPar(addAdrTarPar),
      FAddAdrExtrav(addAdrExtrav),
      FAddAdrIntrav(addAdrIntrav),
      FInfoSuplLucr(std::make_unique<cadastre::TInfoSuplLucr>(infoSuplLucr)),
      FNrZecDist(nrZecDist) {}

TAttribInterpret::TAttribInterpret(const TPersAut& persAut)
    : TAttribInterpret(persAut, nullptr, nullptr, nullptr, QString(), QString(), QString(), -1, 0, false, false, false,
                       false, 2, cadastre::TInfoSuplLucr()) {
  FInfoSuplLucr->Clear(true);
  LoadAllAtribFromIniFile();
}

TAttribInterpret::~TAttribInterpret() = default;

QString TAttribInterpret::IniFileName() const {
  const QString name = FIniFileName.isEmpty() ? VudIniFileName : FIniFileName;
  if (name.isEmpty() || !QDir::isRelativePath(name)) return name;
  return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

void TAttribInterpret::SetOptValues(const QString& notaSubsol, double dataLucr, bool addCategFol, bool addAdrTarPar,
                                    bool addAdrExtrav, bool addAdrIntrav) {
  FNotaSubsol = notaSubsol;
  FDataLucr = dataLucr;
  FAddCategFol = addCategFol;
  FAddAdrTarPar = addAdrTarPar;
  FAddAdrExtrav = addAdrExtrav;
  FAddAdrIntrav = addAdrIntrav;
}

QString TAttribInterpret::ReadNrAnexaPAD(int8_t type) const { return ReadItemTextePAD(IniFileName(), type).NrAnexa; }

void TAttribInterpret::SetPropValues(const cadastre::TImobile* imobile, int8_t cadOperType) {
  FImobile = imobile;
  if (cadOperType != FCadOperType) FNrAnexaPAD = ReadNrAnexaPAD(cadOperType);
  FCadOperType = cadOperType;
}

void TAttribInterpret::SetPropValues(const cadastre::TPersonList* persons, const cadastre::TDeedList* deeds,
                                     const cadastre::TImobile* imobile, const QString& nrLucr, int8_t cadOperType,
                                     const cadastre::TInfoSuplLucr& infoSuplLucr) {
  FPersonList = persons;
  FDeedList = deeds;
  FNrLucr = nrLucr;
  *FInfoSuplLucr = infoSuplLucr;
  SetPropValues(imobile, cadOperType);
}

void TAttribInterpret::LoadAllAtribFromIniFile() {
  const TLstTipAtrib& def = DefaultLstTipAtrib();
  FLstTipAtrib = def;
  FFormatCPxml = QString::fromLatin1(kAttribIntDefFormatCPxml);
  FNrAnexaPAD = DefaultItemTextePAD(FCadOperType).NrAnexa;
  const QString fileName = IniFileName();
  if (fileName.isEmpty() || !QFileInfo::exists(fileName)) return;
  const TIniFis ini(fileName, true);
  const QString sec = QStringLiteral("GridAttrTextTypes");
  if (ini.SectionExists(sec))
    for (int i = 0; i < kAtribCount; ++i)
      FLstTipAtrib[i].id = ini.ReadString(sec, QStringLiteral("Atrib") + QString::number(i), def[i].id);
  FFormatCPxml = ini.ReadString(QStringLiteral("GridFilesGenProg"), QStringLiteral("Format0"), FFormatCPxml);
  FNrAnexaPAD = ini.ReadString(QStringLiteral("OperAnxTitle"),
                               QStringLiteral("NrAnexa") + QString::number(FCadOperType), FNrAnexaPAD);
}

QString TAttribInterpret::GetStrAtrib(const QString& attribute) const {
  QString name = attribute;
  if (name.startsWith(QLatin1String("at"))) name.remove(0, 2);
  const TLstTipAtrib& def = DefaultLstTipAtrib();
  for (int i = 0; i < kAtribCount; ++i)
    if (def[i].id == name) {
      // The register's cells are plain text: the escapes of stored user text undone.
      const QString rtf = GetStrAtrib(TAtribType(i), QString(), 0);
      QString r;
      for (int k = 0; k < rtf.size(); ++k) {
        if (rtf[k] == u'\\' && k + 1 < rtf.size() && IsCharInArray(rtf[k + 1], QStringLiteral("\\{}"))) ++k;
        r += rtf[k];
      }
      return r;
    }
  return QString();
}

QString TAttribInterpret::GetStrAtrib(TAtribType at, const QString& modelFileName, int indexAtrib) const {
  if (at < 0 || at >= kAtribCount) return QString();
  if (IsIndexedAtrib(at) ? indexAtrib < 1 : false) return QString();
  return attribint::KeepUcInGroup([&]() -> QString {
    switch (AtribGrup(at)) {
      case 0:
        return GetStrAutorizat(at);
      case 1:
        return GetStrLucrGeneral(at, modelFileName);
      case 2:
        return GetStrObInscr(at);
      case 3:
        return GetStrObsImob(at);
      case 4:
        return GetStrVecinatati(at);
      case 5:
        return GetStrDocumentatie(at);
      case 6:
        return GetStrCerInfo(at);
      case 7: {
        if (indexAtrib < 1 || indexAtrib > cadastre::kObiectDeclCount) return QString();
        return GetRtfText(FInfoSuplLucr->ObiectDecl, cadastre::TObiectDeclType(indexAtrib - 1));
      }
      case 8:
        return GetStrDescOper(at);
      case 9:
        return GetStrProcVerbal(at);
      case 10:
        return GetStrActualizare(at);
      case 11:
        return GetStrOperUI(at);
      case 12:
        return GetStrRecTehnica(at);
      case 13:
        return GetStrRepozitionare();
      case 14:
        return GetStrCertUrb(at);
      case 15:
        return GetStrPersoane(at, indexAtrib);
      case 16:
        return GetStrActe(at, indexAtrib);
      case 17:
        return GetStrElemImobile(at, indexAtrib);
      case 18:
        return GetStrDescrImob(at, indexAtrib);
      case 19:
        return GetStrAdrImob(at, indexAtrib);
      case 20:
        return GetStrCompParc(at, indexAtrib);
      case 21:
        return GetStrCompConstr(at, indexAtrib);
      case 22:
        return GetStrSuprafete(at, indexAtrib);
      case 23:
        return GetStrTabCoo(at, indexAtrib);
      case 24:
        return GetStrGeneral(at);
      default:
        return QString();
    }
  }());
}

QString TAttribInterpret::GetStrAutorizat(TAtribType at) const {
  const TPersAut& p = FPersAut;
  const bool firm = p.TipPers == tpaJuridica;
  switch (at) {
    case atNUME_PREN_AUT:
      return AtribRtfStored(p.GetNumePrenume(false));
    case atNUME_AUT:
      return AtribRtfStored(p.Nume);
    case atPRENUM_AUT:
      return firm ? QString() : AtribRtfStored(p.Prenume);
    case atCNP_CUI_AUT:
      return AtribRtfStored(p.CnpCui);
    case atSER_TOT_AUT:
      return AtribRtfStored(p.GetSerNr());
    case atSER_AUT:
      return AtribRtfStored(p.SerAut);
    case atNR_AUT:
      return AtribRtfStored(p.NrAut);
    case atCAT_CLS_AUT:
      return AtribRtfStored(p.CatCls);
    case atDESC_CATCLS_AUT:
      return AtribRtfStored(p.GetTextCatCls());
    case atEMITENT_CERT_AUT:
      return AtribRtfStored(p.GetTextEmitent());
    case atDATA_CERT_AUT:
      return p.GetTextDataEmit();
    case atTEL_AUT:
      return AtribRtfStored(p.GetTel());
    case atEMAIL_AUT:
      return AtribRtfStored(p.GetEmail());
    case atCER_AUT:
      return AtribRtfStored(p.GetTextCerere());
    case atADR_AUT:
      return AtribRtfStored(p.Adresa.GetTextForPerson());
    case atNR_ORC_AUT:
      return AtribRtfStored(p.GetTextNrORC());
    case atREPREZ_LEG_AUT:
      return AtribRtfStored(p.GetTextReprezLeg());
    case atNUME_PREN_PERS_AUT:
      return AtribRtfStored(firm ? p.GetTextNumeReprezLeg() : p.GetNumePrenume(false));
    case atRTF_TAB_PERS_AUT:
      return p.GetRtfRowTab();
    default:
      return QString();
  }
}

QString TAttribInterpret::GetStrLucrGeneral(TAtribType at, const QString& modelFileName) const {
  switch (at) {
    case atNR_LUCR:
      return AtribRtfStored(FNrLucr.trimmed());
    case atNUME_DWG:
      return AtribRtfStored(QFileInfo(FNumeDwg).fileName());
    case atNUME_MODEL:
      return modelFileName.isEmpty() ? QString() : AtribRtfStored(QFileInfo(modelFileName).fileName());
    case atAN_LUCR:
      return std::fabs(FDataLucr) < 1e-8 ? QString() : AttribIntDate(FDataLucr).right(4);
    case atDATA_LUCR:
      return AttribIntDate(FDataLucr);
    case atTIP_OPER_CAD: {
      if (FCadOperType < 0) return QString();
      if (FCadOperType == 13) return QString::fromUtf8("Recepţie plan de amplasament şi delimitare imobil");
      QString name = cadastre::CodeText(cadastre::ctOperType, FCadOperType, 0);
      if (FCadOperType == 12 && QString::fromLatin1(UnicodeToAscii(FInfoSuplLucr->MotivRepozImob))
                                    .toUpper()
                                    .contains(QLatin1String("REPOZITIONARE")))
        name += QString::fromUtf8(" cu repoziţionare");
      return name;
    }
    case atNR_ANEXA_PAD:
      return AtribRtfStored(FNrAnexaPAD);
    default:
      return QString();
  }
}

QString TAttribInterpret::GetStrObsImob(TAtribType at) const {
  const cadastre::TObsImob& o = FInfoSuplLucr->ObsImob;
  if (!o.HasObsValue()) return QString();
  switch (at) {
    case atOBS_DESPRE_IMOB:
      return AtribRtfStored(o.Obs);
    case atMOTIV_OBS_IMOB:
      return AtribRtfStored(o.GetMotiv());
    case atRTF_OBS_MOTIV_IMOB: {
      QString r = QStringLiteral("\\pard\\b ") + QString::fromUtf8("Observaţii: ") + QStringLiteral("\\b0 ") +
                  AtribRtfStored(o.Obs);
      if (!r.endsWith(u'.')) r += u'.';
      const QString motiv = o.GetMotiv();
      if (!motiv.isEmpty()) {
        r += u' ' + AtribRtfStored(motiv);
        if (!r.endsWith(u'.')) r += u'.';
      }
      return r;
    }
    default:
      return QString();
  }
}

QString TAttribInterpret::GetStrVecinatati(TAtribType at) const {
  const cadastre::TInfoSuplLucr& i = *FInfoSuplLucr;
  switch (at) {
    case atVEC_NORD:
      return AtribRtfStored(i.VecNord);
    case atVEC_VEST:
      return AtribRtfStored(i.VecVest);
    case atVEC_EST:
      return AtribRtfStored(i.VecEst);
    case atVEC_SUD:
      return AtribRtfStored(i.VecSud);
    default:
      return QString();
  }
}

QString TAttribInterpret::GetStrDocumentatie(TAtribType at) const {
  const cadastre::TInfoSuplLucr& i = *FInfoSuplLucr;
  switch (at) {
    case atNR_TOT_PAG_DOC:
      return AtribRtfStored(i.GetTextNrTotPagDoc());
    case atCONTR_ANGAJ_SERV:
      return AtribRtfStored(i.GetTextContrServ());
    case atNR_CONTR_SERV:
      return AtribRtfStored(i.GetTextNrContrServ());
    case atDATA_CONTR_SERV:
      return AtribRtfStored(i.GetTextDataContrServ());
    case atTERMEN_CONTR_SERV:
      return AtribRtfStored(i.GetTextTermenContrServ());
    case atCOD_SERV_RGI:
      return i.CodServRGI.isEmpty() ? AtribDots(12) : AtribRtfStored(i.CodServRGI);
    case atSUMA_SERV_RGI:
      return i.SumaServRGI.isEmpty() ? AtribDots(12) : AtribRtfStored(i.SumaServRGI);
    default:
      return QString();
  }
}

QString TAttribInterpret::GetStrCerInfo(TAtribType at) const {
  const cadastre::TInfoSuplLucr& i = *FInfoSuplLucr;
  switch (at) {
    case atCER_SOL_INFO:
      return AtribRtfStored(i.GetTextCerSolInfo());
    case atCOD_RGI_CER_INFO:
      return AtribRtfStored(i.CodServRGICerInfo);
    case atSUMA_RGI_CER_INFO:
      return AtribRtfStored(i.SumaServRGICerInfo);
    case atOBIECT_CER_INFO:
      return AtribPlainToRtf(i.ObiectCerInfo);
    default:
      return QString();
  }
}

QString TAttribInterpret::GetStrObInscr(TAtribType at) const {
  const cadastre::TObiectInscr& o = FInfoSuplLucr->ObiectInscr;
  const QString notaName = FLstTipAtrib[atNOTA_OB_ACT_IMOB].id;
  const QString nota = GetStrActualizare(atNOTA_OB_ACT_IMOB);
  if (at == atRTF_LIST_OB_INSCR_IMOB) {
    // Already RTF (its texts converted inside): converted again, each tab would read "\tab ab".
    QString r = GetRtfListObiecte(o, uint8_t(std::max<int>(FCadOperType, 0)), notaName);
    if (!notaName.isEmpty()) r.replace(notaName, nota);
    return r;
  }
  const int kind = at - atOB_INSCR_INTAB;
  if (!o.ObiectInscrTypes[size_t(kind)]) return QString();
  QString r = AtribEscapesToRtf(o.ObiectInscrTexts[size_t(kind)]);
  if (at == atOB_INSCR_NOTARE && !notaName.isEmpty()) r.replace(notaName, nota);
  return r;
}

QString TAttribInterpret::GetStrDescOper(TAtribType at) const {
  const cadastre::TInfoSuplDM& d = FInfoSuplLucr->InfoSuplDM;
  switch (at) {
    case atDESC_GEN_PREL:
      return AtribPlainToRtf(d.GetTextDescGenPrel());
    case atDESC_CONSTR:
      return AtribPlainToRtf(d.DescConstr);
    case atDESC_CF_VECHE:
      return AtribPlainToRtf(d.DescCFveche);
    case atLST_PCT_UTL_MAS:
      return AtribRtfStored(d.GetTextPctUtl());
    case atDESC_OPER_MAS:
      return AtribPlainToRtf(d.GetTextDescOperUtl());
    default:
      return QString();
  }
}

QString TAttribInterpret::GetStrActualizare(TAtribType at) const {
  const cadastre::TObiectAct& o = FInfoSuplLucr->ObiectAct;
  switch (at) {
    case atRTF_LIST_OB_ACT_IMOB:
      return GetRtfListObiecte(o);
    case atTEXT_OB_ACT_IMOB:
      return AtribEscapesToRtf(o.GetTextObiecte());
    case atNOTA_OB_ACT_IMOB:
      return AtribEscapesToRtf(o.GetNotaObiecte());
    default:
      return QString();
  }
}

QString TAttribInterpret::GetStrProcVerbal(TAtribType at) const {
  const cadastre::TInfoSuplPV& pv = FInfoSuplLucr->InfoSuplPV;
  const int holders = FPersonList ? FPersonList->Count() : 0;
  const cadastre::TImobil* first = FImobile && FImobile->Count() > 0 ? FImobile->GetImobil(0) : nullptr;
  const cadastre::TParcela* land = first ? first->GetParcelaTeren() : nullptr;
  switch (at) {
    case atRTF_TAB_PVV_PROP:
      return holders > 0 ? FPersonList->GetRtfRowsTabPV() : QString();
    case atRTF_TAB_PVV_VEC:
      return pv.GetRtfRowsTabVec();
    case atRTF_TAB_PVV_LAT:
      return land ? pv.GetRtfRowsTabLat(land, FNrZecDist) : QString();
    case atTAB_PVV_NR_EXEM:
      return holders > 0 ? AtribWords(pv.GetCountVecPers() + holders + 1) : QString();
    case atTAB_PVV_NR_PAG:
      return AtribWords(pv.GetNrPag());
    case atTAB_PVV_LST_LAT:
      return land ? AtribEscapesToRtf(pv.GetStrLatSemn(land)) : QString();
    default:
      return QString();
  }
}

QString TAttribInterpret::GetStrOperUI(TAtribType at) const {
  if (FCadOperType != 1 && FCadOperType != 3 && FCadOperType != 7) return QString();  // unit operations only
  const cadastre::TInfoSuplUI1& ui = FInfoSuplLucr->InfoSuplUI1;
  switch (at) {
    case atLOC_AMPL_BLOC_UI1:
      return AtribRtfStored(ui.GetLocAmpl());
    case atFEL_APART_BLOC_UI1:
      return AtribEscapesToRtf(ui.FelApartBloc);
    case atMOD_NR_APART_BLOC_UI1:
      return AtribEscapesToRtf(ui.ModNrApartBloc);
    case atNR_NIV_BLOC_UI1:
      return AtribRtfStored(ui.NrNivBloc);
    case atNR_SCARI_BLOC_UI1:
      return AtribWords(ui.NrScBloc);
    case atNR_BALC_UI1:
      return AtribWords(ui.NrBalc);
    case atSUPR_TOT_BALC_UI1:
      return ui.NrBalc >= 1 ? cadastre::RealToStrDec(ui.SupBalc, NrZecSupUI) + QStringLiteral(" mp") : QString();
    case atOBS_UI1:
      // A memo held with its real line breaks and tabs: they become paragraphs and tabs.
      return AtribPlainToRtf(ui.Obs);
    default:
      return GetStrUnitUI1(at);
  }
}

QString TAttribInterpret::GetStrRecTehnica(TAtribType at) const {
  if (FCadOperType != 9) return QString();  // technical reception only
  const cadastre::TInfoSuplRT& rt = FInfoSuplLucr->InfoSuplRT;
  switch (at) {
    case atTIP_PROI_RT:
      return AtribRtfStored(rt.GetTipProi());
    case atTIP_LUCR_RT:
      return AtribRtfStored(rt.GetTipLucr());
    case atOBIECT_LUCR_RT:
      return AtribRtfStored(rt.GetObiectLucr());
    case atPROI_INV_RT:
      return AtribRtfStored(rt.GetProiInv());
    case atTERMEN_EXEC_RT:
      return AtribRtfStored(rt.TermenExec);
    case atPERS_PROP_RT:
      return AtribRtfStored(rt.GetCalitPers());
    case atLIM_GARD_RT:
      return AtribRtfStored(rt.GetLimGard());
    case atCONSTR_EXIST_RT:
      return AtribRtfStored(rt.GetConstrExist());
    case atCONSTR_VEC_RT:
      return AtribRtfStored(rt.GetConstrVec());
    case atCONSTR_PROPUSE_RT:
      return AtribRtfStored(rt.ConstrProi);
    case atRET_EXIST_RT:
      return AtribRtfStored(rt.GetRetExist());
    case atDESCR_ZONA_STUD_RT:
      return AtribEscapesToRtf(
          rt.GetDescrZonaStud(FImobile, FAddCategFol, FAddAdrTarPar, FAddAdrExtrav, FAddAdrIntrav));
    default:
      return QString();
  }
}

QString TAttribInterpret::GetStrCertUrb(TAtribType at) const {
  const cadastre::TObiectCU& cu = FInfoSuplLucr->ObiectCU;
  if (at == atDESCR_IDENT_CU) {
    const QString t = AtribEscapesToRtf(cu.GetDescrIdImob());
    return t.isEmpty() ? AtribDots(40) : t;
  }
  if (at == atSCOP_EMITERE_CU) {
    const QString scop = GetAtribPlainText(cu.GetScopSol());
    if (scop.isEmpty()) return AtribDots(120);
    QString t =
        documents::TextToRtfParagraphsEx(AttribIntJoin(scop.split(QRegularExpression(QStringLiteral("\r\n|\n\r|\r|\n")))), false);
    if (FImobile && FCadOperType == 2) t.replace(QStringLiteral("..."), QString::number(FImobile->GetCountVechi()));
    if (FImobile && FCadOperType == 5) t.replace(QStringLiteral("..."), QString::number(FImobile->GetCountNou()));
    return t;
  }
  if (at == atSCARA_PLAN_CU) {
    const QString t = AtribRtfStored(cu.GetScPlan());
    return t.isEmpty() ? AtribDots(10) : t;
  }
  return GetStrImobCU(at);
}

QString TAttribInterpret::GetStrRepozitionare() const {
  QString t = GetAtribPlainText(FInfoSuplLucr->MotivRepozImob);
  if (t.endsWith(u'.')) t.chop(1);
  return documents::TextToRtfParagraphsEx(t, false);
}

QString TAttribInterpret::GetStrElemImobile(TAtribType at, int index) const {
  if (!FImobile) {
    if (at == atSECT_CAD_IMOB) return QString(QChar(0x2013));
    if (at == atTOT_NR_IE || at == atTOT_NR_CAD || at == atTOT_NR_CF || at == atTOT_NR_TOPO) return AtribDots(16);
  }
  if (at == atTOT_NUME_FIS || at >= atTOT_NR_CF) return GetStrLocImobile(at, index);
  if (!FImobile) return QString();
  const cadastre::TImobile& list = *FImobile;
  const uint8_t oper = uint8_t(list.FOperType);
  if (IsIndexedAtrib(at)) {
    const cadastre::TImobil* im = index >= 1 && index <= list.Count() ? list.GetImobil(index - 1) : nullptr;
    if (!im) return QString();
    const bool nrs = im->HasNrIeCfCadTopo(oper);
    switch (at) {
      case atNR_TARLA_IMOB_XX:
        return im->GetParcelaTeren() ? AtribRtfStored(im->GetAllNrTarla()) : QString();
      case atNR_PARC_IMOB_XX:
        return im->GetParcelaTeren() ? AtribRtfStored(im->GetAllNrParcela(FAddCategFol, QStringLiteral(" ")))
                                     : QString();
      case atNR_IE_IMOB_XX:
        return nrs ? AtribRtfStored(im->FNrIE) : QString();
      case atNR_CAD_IMOB_XX:
        return nrs ? AtribRtfStored(im->FNrCad) : QString();
      case atNR_CF_IMOB_XX:
        return nrs ? AtribRtfStored(im->FNrCF) : QString();
      case atNR_TOPO_IMOB_XX:
        return nrs ? AtribRtfStored(im->FNrTopo) : QString();
      default:
        return QString();
    }
  }
  QStringList items;
  switch (at) {
    case atTOT_TARLA_FIS:
      return AtribRtfStored(list.GetStrNrTotTarla(true));
    case atTOT_PARC_FIS:
      return AtribRtfStored(list.GetStrNrTotParc(true, FAddCategFol));
    case atN_IMOB_V:
      return AtribWords(list.GetCountVechi());
    case atN_IMOB_N:
      return AtribWords(list.GetCountNou());
    case atTOT_NR_IE:
      for (int i = 0; i < list.Count(); ++i)
        if (const auto* im = list.GetImobil(i); im && im->HasNrIeCfCadTopo(oper)) items += im->FNrIE;
      return items.join(QString()).isEmpty() ? AtribDots(16) : AtribRtfStored(AttribIntJoin(items));
    case atSECT_CAD_IMOB:
      for (int i = 0; i < list.Count(); ++i)
        if (const auto* im = list.GetImobil(i)) items += im->FSectCad;
      return items.join(QString()).isEmpty() ? QString(QChar(0x2013)) : AtribRtfStored(AttribIntJoin(items));
    case atTOT_NR_TARLA:
      for (int i = 0; i < list.Count(); ++i)
        if (const auto* im = list.GetImobil(i); im && im->GetParcelaTeren()) {
          const cadastre::TParcela* p = im->GetParcelaTeren();
          for (int j = 0; j < p->SubParceleList.Count(); ++j) items += p->GetSubParcela(j).FNrTarla;
        }
      return AtribRtfStored(AttribIntJoin(items));
    case atTOT_NR_PARC:
      return AtribRtfStored(list.GetStrNrTotParc(false, FAddCategFol));
    case atTOT_CF_CAD:
      for (int i = 0; i < list.Count(); ++i)
        if (const auto* im = list.GetImobil(i); im && im->HasNrIeCfCadTopo(oper))
          items +=
              im->FNrCF.isEmpty() ? im->FNrCad : (im->FNrCad.isEmpty() ? im->FNrCF : im->FNrCF + u'/' + im->FNrCad);
      return AtribRtfStored(AttribIntJoinKept(items));
    case atTOT_NR_CAD:
      for (int i = 0; i < list.Count(); ++i)
        if (const auto* im = list.GetImobil(i); im && im->HasNrIeCfCadTopo(oper)) items += im->FNrCad;
      return items.join(QString()).isEmpty() ? AtribDots(16) : AtribRtfStored(AttribIntJoinKept(items));
    default:
      return QString();
  }
}

int32_t TAttribInterpret::GetSirutaOffice() const {
  if (!FImobile) return 0;
  for (uint8_t type : {cadastre::kImobNou, cadastre::kImobVechi})
    for (int i = 0; i < FImobile->Count(); ++i) {
      const cadastre::TImobil* im = FImobile->GetImobil(i);
      if (im && im->FImobilType == type && im->FAddress.IsValid()) return im->FAddress.Siruta();
    }
  return 0;
}

QString TAttribInterpret::GetStrGeneral(TAtribType at) const {
  if (at == atNOTA_SUBSOL) return FNotaSubsol;
  const int32_t siruta = GetSirutaOffice();
  if (siruta == 0) return QString();
  const cadastre::TObjSiruta& reg = cadastre::ObjSiruta();
  if (at == atBCPI_NUME) {
    const QString bcpi = reg.GetBcpi(siruta);
    if (bcpi.isEmpty()) return QString();
    return AtribRtfStored(bcpi.startsWith(QLatin1String("BRP")) ? bcpi : QStringLiteral("BCPI ") + bcpi);
  }
  if (at == atOCPI_NUME) return AtribRtfStored(QStringLiteral("OCPI ") + reg.GetNumeJudet(siruta));
  const cadastre::TObjOcpiInfo& ocpi = cadastre::ObjOcpiInfo();
  const int idx = ocpi.FindJudWithSiruta(reg.GetSirutaJudet(reg.GetIndexJudet(siruta)));
  if (idx < 0) return QString();
  switch (at) {
    case atOCPI_ADR:
      return AtribRtfStored(ocpi.GetAdr(idx));
    case atOCPI_TEL:
      return AtribRtfStored(ocpi.GetTel(idx));
    case atOCPI_FAX:
      return AtribRtfStored(ocpi.GetFax(idx));
    case atOCPI_EMAIL:
      return AtribRtfStored(ocpi.GetEmail(idx));
    case atOCPI_RPD_EMAIL:
      return AtribRtfStored(ocpi.GetRpdEmail(idx));
    case atOCPI_WEB:
      return AtribRtfStored(ocpi.GetWeb(idx));
    default:
      return QString();
  }
}

QString TAttribInterpret::GetStrPersoane(TAtribType at, int index) const {
  if (!FPersonList) return QString();
  const cadastre::TPersonList& list = *FPersonList;
  if (at <= atNDA_CER_PERS_XX) {
    if (index < 1 || index > list.Count()) return QString();
    const cadastre::TPerson p = list.GetPerson(index - 1);
    if (!p.IsValid()) return QString();
    const bool adr = p.Address.IsValid();
    switch (at) {
      case atNUME_PERS_XX:
        return AtribRtfStored(p.LastName());
      case atPRENUM_PERS_XX:
        return AtribRtfStored(p.FirstName());
      case atNUME_PREN_PERS_XX:
        return AtribRtfStored(p.GetTextNume());
      case atCNP_CUI_PERS_XX:
        return AtribRtfStored(p.CnpCui);
      case atDATE_PERS_XX:
        return AtribRtfStored(p.GetTextDate());
      case atADR_PERS_XX:
        return adr ? AtribRtfStored(p.Address.GetText()) : QString();
      case atREPREZ_LEG_PERS_XX:
        return AtribRtfStored(AttribIntReprez(p));
      case atNDA_PERS_XX:
        return adr ? AtribRtfStored(p.GetText()) : QString();
      case atNDA_CER_PERS_XX:
        return adr ? AtribRtfStored(p.GetTextCerere(true)) : QString();
      default:
        return QString();
    }
  }
  if (list.Count() == 0) return QString();
  QStringList items;
  switch (at) {
    case atTOT_NDA_CER_PERS:
      return AtribRtfStored(list.GetTextCerere());
    case atTOT_NUMEPREN_PERS:
    case atTOT_MARC_NP_PERS:
      for (int i = 0; i < list.Count(); ++i)
        if (const cadastre::TPerson p = list.GetPerson(i); p.IsValid()) items += p.GetTextNume();
      return at == atTOT_MARC_NP_PERS ? AttribIntMarked(items) : AtribRtfStored(AttribIntJoin(items));
    case atTOT_REPREZLEG_PERS:
      for (int i = 0; i < list.Count(); ++i)
        if (const cadastre::TPerson p = list.GetPerson(i); p.IsValid()) items += AttribIntReprez(p);
      return AtribRtfStored(AttribIntJoin(items));
    case atTOT_PERS:
      for (int i = 0; i < list.Count(); ++i)
        if (const cadastre::TPerson p = list.GetPerson(i); p.IsValid() && p.Address.IsValid()) items += p.GetText();
      return AtribRtfStored(AttribIntJoin(items));
    case atTOT_SORT_MARC_NP_PERS: {
      cadastre::TPersonList sorted = list;
      sorted.SortByCompletName(true);
      for (int i = 0; i < sorted.Count(); ++i)
        if (const cadastre::TPerson p = sorted.GetPerson(i); p.IsValid()) items += p.GetTextNume();
      return AttribIntMarked(items);
    }
    case atRTF_TAB_PROP_PERS:
      return list.GetRtfRowsTab();
    case atRTF_TAB_SORT_PROP_PERS: {
      // Sorted in a copy: the work's holders keep their order.
      cadastre::TPersonList sorted = list;
      sorted.SortByCompletName(true);
      return sorted.GetRtfRowsTab();
    }
    default:
      return QString();
  }
}

QString TAttribInterpret::GetStrActe(TAtribType at, int index) const {
  const auto counts = [this](const cadastre::TDeed& d) { return d.IsValid(false, FDeedList->FAccNoData); };
  const auto text = [](const cadastre::TDeed& d) { return d.GetText(true, false, true, false); };
  if (at == atACT_XX) {
    if (!FDeedList || index < 1 || index > FDeedList->Count()) return QString();
    const cadastre::TDeed d = FDeedList->GetDeed(index - 1);
    return counts(d) ? AtribRtfStored(text(d)) : QString();
  }
  if (!FDeedList || FDeedList->Count() == 0)
    return FCadOperType == 2 || FCadOperType == 5 ? QStringLiteral("-") : QString();
  cadastre::TDeedList sorted = *FDeedList;
  if (at == atACTE_SORTN_MARC_TOT) sorted.SortByNumber(true);
  if (at == atACTE_SORTD_MARC_TOT) sorted.SortByDate();
  if (at == atACTE_SORTA_MARC_TOT) sorted.SortByAuthority(true);
  QStringList items;
  for (int i = 0; i < sorted.Count(); ++i)
    if (const cadastre::TDeed d = sorted.GetDeed(i); counts(d)) items += text(d);
  if (AttribIntItems(items, false).isEmpty()) return QStringLiteral("-");
  return at == atACTE_TOT ? AtribRtfStored(AttribIntJoin(items)) : AttribIntMarked(items);
}

}  // namespace plovit::cadastre
