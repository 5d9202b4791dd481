// The stored forms of the work information: the CSV string, the values of
// its exchange-XML Address row and its XML element.
#include <new>

#include "FctStr.h"
#include "InfoSuplKit.h"
#include "InfoSuplLucr.h"
#include "RecordTexts.h"
#include "TextNormVUD.h"
#include "WinFct.h"

namespace plovit::cadastre {

using infosupl::DateRead;
using infosupl::DateText;
using infosupl::PutQ;
using infosupl::TakeP;
using infosupl::TakeQ;

namespace {

const QChar kLucrBs(u'\\');
const QString kLucrGroupSep = QStringLiteral("\\\\");

// File names are stored with "/"; a stored "\" reads as "/".
QString LucrPath(const QString& s) {
  QString t = s;
  return t.replace(kLucrBs, u'/');
}

// A value packed into an Address value: its backslashes stand in as U+2216
// and its straight quotes as U+2033, so neither splits nor quotes a part.
QString LucrPack(const QString& s) {
  QString t = s;
  return t.replace(kLucrBs, QChar(kAddrBackslashStandIn)).replace(u'"', QChar(kDoublePrime));
}
QString LucrUnpack(const QString& s) {
  QString t = s;
  return t.replace(QChar(kAddrBackslashStandIn), kLucrBs);
}

// The members carried in the DESCRIPTION groups, with their texts packed
// (or unpacked) as above.
struct TLucrGroups {
  TObiectAct act;
  TObiectInscr inscr;
  TObsImob obs;
  TObiectDecl decl;
  TObiectCU cu;
};
void LucrMapGroups(TLucrGroups& g, QString (*map)(const QString&)) {
  g.act.AlteObiectAct = map(g.act.AlteObiectAct);
  for (QString& t : g.inscr.ObiectInscrTexts) t = map(t);
  g.obs.Obs = map(g.obs.Obs);
  g.obs.FMotiv = map(g.obs.FMotiv);
  g.cu.FScPlan = map(g.cu.FScPlan);
  g.cu.FDescrIdImob = map(g.cu.FDescrIdImob);
  g.cu.FScopSol = map(g.cu.FScopSol);
}

QString LucrXmlDate(double d) { return DateToXmlStr(d, false, false); }

// The parts of the ten Address values that carry the record, as the
// exchange-XML reader hands them over (TAddress fields or raw values).
void LucrReadAddr(TInfoSuplLucr& r, const TAddrValues& v, double scaraPlan) {
  r.VecNord = v[cpaDistrictName];
  r.VecSud = v[cpaPostalNumber];
  r.VecVest = v[cpaStreetName];
  r.VecEst = v[cpaSection];

  const QString& block = v[cpaBlock];
  r.NrCerSolInfo = LucrUnpack(StrBeforeChar(block, kLucrBs).trimmed());
  if (!block.contains(kLucrBs)) r.NrCerSolInfo = LucrUnpack(block.trimmed());
  if (!r.NrCerSolInfo.isEmpty()) r.DataCerSolInfo = XmlStrToDate(StrAfterChar(block, kLucrBs).left(10));
  if (block.count(kLucrBs) > 1) r.FileDovAchit = LucrUnpack(StrAfterLastChar(block, kLucrBs));

  const QStringList floor = v[cpaFloor].split(kLucrBs);
  auto part = [](const QStringList& l, int i) { return i < l.size() ? LucrUnpack(l[i].trimmed()) : QString(); };
  r.NrContrServ = part(floor, 0);
  const QString dataContr = part(floor, 1);
  r.FileCertifFisc = part(floor, 2);
  r.TermenZile = part(floor, 3);
  if (!dataContr.isEmpty() && !r.NrContrServ.isEmpty()) r.DataContrServ = XmlStrToDate(dataContr);

  QString apNo = v[cpaApNo];
  r.NrTotPagDoc = LucrUnpack(TakeP(apNo, kLucrBs));
  r.ScaraPAD = StrToRealDefRange(TakeP(apNo, kLucrBs), 1e-12, 1.6e306, scaraPlan);
  r.FormatPag = LucrUnpack(TakeP(apNo, kLucrBs));

  const QString& zip = v[cpaZipCode];
  r.DataLucr = XmlStrToDate(zip.left(10));
  if (zip.contains(kLucrBs)) r.FileAlteActe = LucrUnpack(StrAfterLastChar(zip, kLucrBs));

  const QString& entry = v[cpaEntry];
  r.CodServRGI = LucrUnpack(StrBeforeChar(entry, kLucrBs).trimmed());
  if (!entry.contains(kLucrBs)) r.CodServRGI = LucrUnpack(entry.trimmed());
  r.SumaServRGI = entry.contains(kLucrBs) ? LucrUnpack(StrAfterChar(entry, kLucrBs).trimmed()) : QString();

  QString d = v[cpaDescription];
  if (!d.isEmpty()) {
    const QString marker = StrBeforeChar(d, kLucrBs).trimmed();
    const bool ext = IsInfoSuplMarkerExt(marker);
    if (ext) TakeP(d, kLucrBs);
    const QString sid = ext ? marker : QStringLiteral("IS");
    r.NrLucr = LucrUnpack(TakeQ(d, kLucrBs));
    r.ComplCerInfo = StrToBoolTF(TakeP(d, kLucrBs), false);
    r.CodServRGICerInfo = LucrUnpack(TakeQ(d, kLucrBs));
    r.SumaServRGICerInfo = LucrUnpack(TakeQ(d, kLucrBs));
    r.ObiectCerInfo = LucrUnpack(RestoreCtrlChars(TakeField(d, kLucrGroupSep, true, true)));
    r.MotivRepozImob = LucrUnpack(RestoreCtrlChars(TakeField(d, kLucrGroupSep, true, true)));
    TLucrGroups g{r.ObiectAct, r.ObiectInscr, r.ObsImob, r.ObiectDecl, r.ObiectCU};
    QString grp[5];
    for (QString& s : grp) s = TakeField(d, kLucrGroupSep, false, false);
    if (!grp[0].isEmpty()) g.act.LoadFromCsvString(grp[0], u',', sid);
    if (!grp[1].isEmpty()) g.inscr.LoadFromCsvString(grp[1], u',', sid);
    if (!grp[2].isEmpty()) g.obs.LoadFromCsvString(grp[2], u',', sid);
    if (!grp[3].isEmpty()) g.decl.LoadFromCsvString(grp[3], u',', sid);
    if (!grp[4].isEmpty()) g.cu.LoadFromCsvString(grp[4], u',', sid);
    LucrMapGroups(g, LucrUnpack);
    r.ObiectAct = g.act, r.ObiectInscr = g.inscr, r.ObsImob = g.obs, r.ObiectDecl = g.decl, r.ObiectCU = g.cu;
  }
  r.SetHasVecDefined();
}

}  // namespace

// ------------------------------------------------------------ CSV string
QString TInfoSuplLucr::SaveToCsvString(QChar chCsv, bool useLucrInfo) const {
  if (IsEmpty(useLucrInfo)) return {};
  SetProgramFormat();
  QString s = QString::fromUtf16(kInfoSuplMarkerCur) + chCsv;
  if (useLucrInfo) s += PutQ(NrLucr, chCsv) + DateText(DataLucr) + chCsv;
  for (const QString* t : {&VecNord, &VecSud, &VecVest, &VecEst, &NrCerSolInfo}) s += PutQ(*t, chCsv);
  s += DateText(DataCerSolInfo) + chCsv + PutQ(NrContrServ, chCsv) + DateText(DataContrServ) + chCsv;
  for (const QString* t : {&TermenZile, &NrTotPagDoc, &CodServRGI, &SumaServRGI}) s += PutQ(*t, chCsv);
  for (const QString* t : {&FileDovAchit, &FileCertifFisc, &FileAlteActe}) s += PutQ(LucrPath(*t), chCsv);
  s += PutQ(RealToStrFix(ScaraPAD, 1) + kLucrBs + FormatPag, chCsv);
  s += ObiectInscr.SaveToCsvString(chCsv);
  s += BoolToFT(ComplCerInfo) + chCsv + PutQ(CodServRGICerInfo, chCsv) + PutQ(SumaServRGICerInfo, chCsv) +
       PutQ(ReplaceCtrlChars(ObiectCerInfo), chCsv);
  s += InfoSuplDM.SaveToCsvString(chCsv) + InfoSuplPV.SaveToCsvString(chCsv) + ObiectAct.SaveToCsvString(chCsv) +
       InfoSuplUI1.SaveToCsvString(chCsv) + InfoSuplRT.SaveToCsvString(chCsv);
  s += PutQ(ReplaceCtrlChars(MotivRepozImob), chCsv);
  s += ObsImob.SaveToCsvString(chCsv) + ObiectDecl.SaveToCsvString(chCsv) + ObiectCU.SaveToCsvString(chCsv);
  return s;
}

bool TInfoSuplLucr::LoadFromCsvString(const QString& text, QChar chCsv, bool useLucrInfo, bool readUntilFormatPag) {
  Clear(true);
  if (text.isEmpty()) return false;
  QString str = text;
  const QString sid = TakeP(str, chCsv);
  if (sid != u"IS" && !IsInfoSuplMarkerExt(sid)) return false;
  bool ok = true;
  try {
    if (useLucrInfo) {
      NrLucr = TakeQ(str, chCsv);
      DataLucr = DateRead(TakeP(str, chCsv));
    }
    for (QString* t : {&VecNord, &VecSud, &VecVest, &VecEst, &NrCerSolInfo}) *t = TakeQ(str, chCsv);
    DataCerSolInfo = DateRead(TakeP(str, chCsv));
    NrContrServ = TakeQ(str, chCsv);
    DataContrServ = DateRead(TakeP(str, chCsv));
    if (sid == u"ISN") TermenZile = TakeQ(str, chCsv);
    for (QString* t : {&NrTotPagDoc, &CodServRGI, &SumaServRGI}) *t = TakeQ(str, chCsv);
    for (QString* t : {&FileDovAchit, &FileCertifFisc, &FileAlteActe}) *t = LucrPath(TakeQ(str, chCsv));
    const QString scale = TakeQ(str, chCsv);
    ScaraPAD = StrToRealDef(StrBeforeChar(scale, kLucrBs).trimmed(), 0);
    if (!scale.contains(kLucrBs)) ScaraPAD = StrToRealDef(scale.trimmed(), 0);
    FormatPag = scale.contains(kLucrBs) ? StrAfterChar(scale, kLucrBs).trimmed() : QString();
    if (readUntilFormatPag) return true;
    if (sid != u"IS") {
      ok = ObiectInscr.LoadFromCsvString(str, chCsv, sid);
      if (ok) {
        ComplCerInfo = StrToBoolTF(TakeP(str, chCsv), false);
        CodServRGICerInfo = TakeQ(str, chCsv);
        SumaServRGICerInfo = TakeQ(str, chCsv);
        ObiectCerInfo = RestoreCtrlChars(TakeQ(str, chCsv));
      }
      ok = ok && InfoSuplDM.LoadFromCsvString(str, chCsv, sid) && InfoSuplPV.LoadFromCsvString(str, chCsv, sid) &&
           ObiectAct.LoadFromCsvString(str, chCsv, sid) && InfoSuplUI1.LoadFromCsvString(str, chCsv) &&
           InfoSuplRT.LoadFromCsvString(str, chCsv);
      if (ok) MotivRepozImob = RestoreCtrlChars(TakeQ(str, chCsv));
      ok = ok && ObsImob.LoadFromCsvString(str, chCsv, sid) && ObiectDecl.LoadFromCsvString(str, chCsv, sid) &&
           ObiectCU.LoadFromCsvString(str, chCsv, sid);
    } else {
      ok = InfoSuplRT.LoadFromCsvStringOld1(str, chCsv) && InfoSuplUI1.LoadFromCsvString(str, chCsv);
      if (ok) {
        ComplCerInfo = StrToBoolTF(TakeP(str, chCsv), false);
        CodServRGICerInfo = TakeQ(str, chCsv);
        SumaServRGICerInfo = TakeQ(str, chCsv);
        ObiectCerInfo = RestoreCtrlChars(TakeQ(str, chCsv));
        MotivRepozImob = RestoreCtrlChars(TakeQ(str, chCsv));
      }
      ok = ok && InfoSuplPV.LoadFromCsvString(str, chCsv, sid) && InfoSuplDM.LoadFromCsvString(str, chCsv, sid) &&
           ObiectAct.LoadFromCsvString(str, chCsv, sid) && ObiectInscr.LoadFromCsvString(str, chCsv, sid) &&
           InfoSuplRT.LoadFromCsvStringOld2(str, chCsv);
    }
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  SetHasVecDefined();
  return ok;
}

// ------------------------------------------------------------ Address values
void TInfoSuplLucr::SaveToAddrValues(int32_t addrId, TAddrValues& v) const {
  infosupl::AddrMarkerRow(v, addrId, "CAR", "STRADELA");
  SetProgramFormat();
  const QString bs(kLucrBs);
  v[cpaDistrictName] = VecNord;
  v[cpaStreetName] = VecVest;
  v[cpaPostalNumber] = VecSud;
  v[cpaSection] = VecEst;
  v[cpaBlock] = LucrPack(NrCerSolInfo) + bs + LucrXmlDate(DataCerSolInfo) + bs + LucrPath(FileDovAchit);
  v[cpaEntry] = LucrPack(CodServRGI) + bs + LucrPack(SumaServRGI);
  v[cpaFloor] = LucrPack(NrContrServ) + bs + LucrXmlDate(DataContrServ) + bs + LucrPath(FileCertifFisc) + bs +
                LucrPack(TermenZile);
  v[cpaApNo] = LucrPack(NrTotPagDoc) + bs + FormatRealFix(ScaraPAD, 0, 12).trimmed() + bs + LucrPack(FormatPag);
  v[cpaZipCode] = LucrXmlDate(DataLucr) + bs + LucrPath(FileAlteActe);
  TLucrGroups g{ObiectAct, ObiectInscr, ObsImob, ObiectDecl, ObiectCU};
  LucrMapGroups(g, LucrPack);
  v[cpaDescription] = QString::fromUtf16(kInfoSuplMarkerCur) + bs + LucrPack(NrLucr) + bs + BoolToFT(ComplCerInfo) +
                      bs + LucrPack(CodServRGICerInfo) + bs + LucrPack(SumaServRGICerInfo) + bs +
                      ReplaceCtrlChars(LucrPack(ObiectCerInfo)) + kLucrGroupSep +
                      ReplaceCtrlChars(LucrPack(MotivRepozImob)) + kLucrGroupSep + g.act.SaveToCsvString(u',') +
                      kLucrGroupSep + g.inscr.SaveToCsvString(u',') + kLucrGroupSep + g.obs.SaveToCsvString(u',') +
                      kLucrGroupSep + g.decl.SaveToCsvString(u',') + kLucrGroupSep + g.cu.SaveToCsvString(u',');
}

void TInfoSuplLucr::LoadFromAddress(const TAddress& a, double scaraPlan) {
  TAddrValues v;
  v[cpaDistrictName] = a.DistrictName();
  v[cpaPostalNumber] = a.PostalNumber;
  v[cpaStreetName] = a.StreetName();
  v[cpaSection] = a.Section;
  v[cpaBlock] = a.Block;
  v[cpaFloor] = a.Floor;
  v[cpaApNo] = a.ApNo;
  v[cpaZipCode] = a.ZipCode;
  v[cpaEntry] = a.Entry;
  v[cpaDescription] = a.Description;
  LucrReadAddr(*this, v, scaraPlan);
}

void TInfoSuplLucr::LoadFromAddrValues(const TAddrValues& values, double scaraPlan) {
  Clear(true);
  LucrReadAddr(*this, values, scaraPlan);
}

// ------------------------------------------------------------ XML element
void TInfoSuplLucr::SaveToXmlNode(TXmlNode node) const {
  if (!node) return;
  auto text = [&](const char* name, const QString& v) { XmlAddChildText(node, QString::fromLatin1(name), v); };
  text("NrLucr", NrLucr);
  text("DataEmitere", DateText(DataLucr));
  text("VecNord", VecNord);
  text("VecSud", VecSud);
  text("VecVest", VecVest);
  text("VecEst", VecEst);
  text("NrCerSolInfo", NrCerSolInfo);
  text("DataCerSolInfo", DateText(DataCerSolInfo));
  text("NrContrServ", NrContrServ);
  text("DataContrServ", DateText(DataContrServ));
  text("TermenZile", TermenZile);
  text("NrTotPagDoc", NrTotPagDoc);
  text("CodServRGI", CodServRGI);
  text("SumaServRGI", SumaServRGI);
  text("FileDovAchit", LucrPath(FileDovAchit));
  text("FileCertifFisc", LucrPath(FileCertifFisc));
  text("FileAlteActe", LucrPath(FileAlteActe));
  XmlAddChildReal(node, QStringLiteral("ScaraPAD"), ScaraPAD, false);
  text("FormatPag", FormatPag);
  XmlAddChildBool(node, QStringLiteral("ComplCerInfo"), ComplCerInfo, false);
  text("CodServRGICerInfo", CodServRGICerInfo);
  text("SumaServRGICerInfo", SumaServRGICerInfo);
  infosupl::XmlAddEsc(node, QStringLiteral("ObiectCerInfo"), ObiectCerInfo);
  infosupl::XmlAddEsc(node, QStringLiteral("MotivRepozImob"), MotivRepozImob);
  auto member = [&](bool empty, const char* name, auto save) {
    if (!empty) save(infosupl::XmlNewElem(node, QString::fromLatin1(name)));
  };
  member(ObiectInscr.IsEmpty(), "ObiectInscriere", [&](TXmlNode e) { ObiectInscr.SaveToXmlNode(e); });
  member(InfoSuplDM.IsEmpty(), "InfoSuplDM", [&](TXmlNode e) { InfoSuplDM.SaveToXmlNode(e); });
  member(InfoSuplPV.IsEmpty(), "InfoSuplPV", [&](TXmlNode e) { InfoSuplPV.SaveToXmlNode(e); });
  member(ObiectAct.IsEmpty(), "ObiectActualizare", [&](TXmlNode e) { ObiectAct.SaveToXmlNode(e); });
  member(InfoSuplUI1.IsEmpty(), "InfoSuplUI1", [&](TXmlNode e) { InfoSuplUI1.SaveToXmlNode(e); });
  member(InfoSuplRT.IsEmpty(), "InfoSuplRT", [&](TXmlNode e) { InfoSuplRT.SaveToXmlNode(e); });
  member(ObsImob.IsEmpty(), "ObsImobil", [&](TXmlNode e) { ObsImob.SaveToXmlNode(e); });
  member(ObiectDecl.IsEmpty(), "ObiectDeclaratie", [&](TXmlNode e) { ObiectDecl.SaveToXmlNode(e); });
  member(ObiectCU.IsEmpty(), "ObiectCU", [&](TXmlNode e) { ObiectCU.SaveToXmlNode(e); });
}

void TInfoSuplLucr::LoadFromXmlNode(const TXmlNode& node, bool clearScaraPAD) {
  Clear(clearScaraPAD);
  if (!node) return;
  auto text = [&](const char* name) { return XmlChildText(node, QString::fromLatin1(name)); };
  auto date = [&](const char* name) { return DateRead(text(name)); };
  NrLucr = text("NrLucr");
  DataLucr = date("DataEmitere");
  VecNord = text("VecNord");
  VecSud = text("VecSud");
  VecVest = text("VecVest");
  VecEst = text("VecEst");
  NrCerSolInfo = text("NrCerSolInfo");
  DataCerSolInfo = date("DataCerSolInfo");
  NrContrServ = text("NrContrServ");
  DataContrServ = date("DataContrServ");
  TermenZile = text("TermenZile");
  NrTotPagDoc = text("NrTotPagDoc");
  CodServRGI = text("CodServRGI");
  SumaServRGI = text("SumaServRGI");
  FileDovAchit = LucrPath(text("FileDovAchit"));
  FileCertifFisc = LucrPath(text("FileCertifFisc"));
  FileAlteActe = LucrPath(text("FileAlteActe"));
  ScaraPAD = XmlChildReal(node, QStringLiteral("ScaraPAD"));
  FormatPag = text("FormatPag");
  ComplCerInfo = StrToBoolYN(text("ComplCerInfo"), false);
  CodServRGICerInfo = text("CodServRGICerInfo");
  SumaServRGICerInfo = text("SumaServRGICerInfo");
  ObiectCerInfo = infosupl::XmlGetEsc(node, QStringLiteral("ObiectCerInfo"));
  MotivRepozImob = infosupl::XmlGetEsc(node, QStringLiteral("MotivRepozImob"));
  auto elem = [&](const char* name) { return infosupl::XmlChildElem(node, QString::fromLatin1(name)); };
  ObiectInscr.LoadFromXmlNode(elem("ObiectInscriere"));
  InfoSuplDM.LoadFromXmlNode(elem("InfoSuplDM"));
  InfoSuplPV.LoadFromXmlNode(elem("InfoSuplPV"));
  ObiectAct.LoadFromXmlNode(elem("ObiectActualizare"));
  InfoSuplUI1.LoadFromXmlNode(elem("InfoSuplUI1"));
  InfoSuplRT.LoadFromXmlNode(elem("InfoSuplRT"));
  ObsImob.LoadFromXmlNode(elem("ObsImobil"));
  ObiectDecl.LoadFromXmlNode(elem("ObiectDeclaratie"));
  ObiectCU.LoadFromXmlNode(elem("ObiectCU"));
}

}  // namespace plovit::cadastre
