#include "InfoLucr.h"

#include "ConstVUD.h"
#include "FctStr.h"
#include "FisUtil.h"
#include "SirutaVUD.h"

namespace plovit::cadastre {

namespace {

const QDate kInfoLucrDay0(1899, 12, 30);

// The work date; a text that is not a date counts as today, as an empty one.
QDate InfoLucrDate(const QString& text) {
  const double d = text.isEmpty() ? 0 : StrToDateOr0(text, FmtSetVUD());
  return d > 0 ? kInfoLucrDay0.addDays(qint64(d)) : QDate::currentDate();
}

QString InfoLucrDateText(const QDate& d) {
  return d.isValid() ? DateToStrOrEmpty(double(kInfoLucrDay0.daysTo(d)), FmtSetVUD()) : QString();
}

// The folder of the work file followed by the relative one, when it exists.
void InfoLucrSetDir(QString& dir, const QString& fileNameXml, const QString& rel) {
  if (dir.isEmpty() || rel.isEmpty()) return;
  const QString full = ExtractFilePath(fileNameXml) + rel;
  if (DirExists(full)) dir = full;
}

// The positions of the surveyor, the same in both lists.
void InfoLucrPersAut(QStringList& l, const cadastre::TPersAut& p) {
  l[1] = p.TipPers == cadastre::tpaFizica ? QStringLiteral("PFA")
         : p.TipPers == cadastre::tpaJuridica ? QStringLiteral("PJA")
                                                : QString();
  l[2] = p.Nume, l[3] = p.Prenume, l[4] = p.CnpCui, l[5] = p.SerAut, l[6] = p.NrAut;
  l[7] = QString::number(p.CatClsIdx), l[8] = p.CatCls;
  l[21] = p.FisSemn, l[22] = QString::number(p.ResFis);
}

}  // namespace

// ---------------------------------------------------------------- TInfo

void TInfo::Clear() {
  PersAut.Clear();
  LucrNr.clear(), LucrData.clear(), SectNr.clear();
  Siruta = 0, DestTerenType = 255, OperType = 255;
  ImobImprej.clear(), ZonaCoop.clear(), CategFol.clear(), MentTeren.clear();
  OmitDblNrIE.clear(), OmitDblNrCad.clear(), OmitDblNrCF.clear();
  AcceptGoluri = false, FixNrZecCoo = -1;
  CaleActe.clear(), CaleDocs.clear(), MdbFile.clear(), CsvFile.clear(), DwgFile.clear(), XmlFile.clear(),
      BazaDwgPIT.clear();
}

bool TInfo::IsEmpty() const {
  for (const QString* s : {&LucrNr, &LucrData, &SectNr, &ImobImprej, &ZonaCoop, &CategFol, &MentTeren,
                           &OmitDblNrIE, &OmitDblNrCad, &OmitDblNrCF, &CaleActe, &CaleDocs, &MdbFile, &CsvFile,
                           &DwgFile, &XmlFile, &BazaDwgPIT})
    if (!s->isEmpty()) return false;
  return Siruta == 0 && DestTerenType == 255 && OperType == 255 && !AcceptGoluri && FixNrZecCoo < 0 &&
         PersAut.IsEmpty();
}

void TInfo::SetDestTerenMixt() {
  if (DestTerenType == 1) Siruta = ObjSiruta().GetSirSupUAT(Siruta);
  DestTerenType = 2;
}

void TInfo::SetCaleActe(const QString& f, const QString& rel) { InfoLucrSetDir(CaleActe, f, rel); }
void TInfo::SetCaleDocs(const QString& f, const QString& rel) { InfoLucrSetDir(CaleDocs, f, rel); }
void TInfo::SetDataLucr(const QDate& value) { LucrData = InfoLucrDateText(value); }
QDate TInfo::GetDataLucr() const { return InfoLucrDate(LucrData); }
QString TInfo::GetAnLucr() const { return QString::number(GetDataLucr().year()); }

QStringList TInfo::GetLstStr(const QString& firstStr) const {
  QStringList l(kInfoLstStrCount, QString());
  l[0] = firstStr;
  InfoLucrPersAut(l, PersAut);
  l[9] = LucrNr, l[10] = LucrData, l[11] = SectNr, l[12] = QString::number(Siruta);
  l[13] = QString::number(int8_t(DestTerenType));
  l[14] = ImobImprej, l[15] = ZonaCoop, l[16] = CategFol, l[17] = MentTeren;
  l[18] = XmlFile, l[19] = CaleActe, l[20] = CaleDocs, l[23] = MdbFile, l[24] = CsvFile;
  l[25] = BoolToFT(AcceptGoluri), l[26] = QString::number(FixNrZecCoo);
  l[27] = OmitDblNrCad, l[28] = OmitDblNrCF, l[29] = OmitDblNrIE, l[30] = BazaDwgPIT;
  return l;
}

bool TInfo::operator==(const TInfo& o) const {
  return PersAut == o.PersAut && LucrNr == o.LucrNr && LucrData == o.LucrData && SectNr == o.SectNr &&
         Siruta == o.Siruta && DestTerenType == o.DestTerenType && OperType == o.OperType &&
         ImobImprej == o.ImobImprej && ZonaCoop == o.ZonaCoop && CategFol == o.CategFol &&
         MentTeren == o.MentTeren && OmitDblNrIE == o.OmitDblNrIE && OmitDblNrCad == o.OmitDblNrCad &&
         OmitDblNrCF == o.OmitDblNrCF && AcceptGoluri == o.AcceptGoluri && FixNrZecCoo == o.FixNrZecCoo &&
         CaleActe == o.CaleActe && CaleDocs == o.CaleDocs && MdbFile == o.MdbFile && CsvFile == o.CsvFile &&
         DwgFile == o.DwgFile && XmlFile == o.XmlFile && BazaDwgPIT == o.BazaDwgPIT;
}

// ---------------------------------------------------------------- TInfoUAT

void TInfoUAT::Clear() {
  PersAut.Clear();
  LucrNr.clear(), LucrData.clear();
  Siruta = 0;
  OmitDblNrIE.clear(), OmitDblNrCad.clear(), OmitDblNrCF.clear();
  AcceptIzolate = AcceptGoluri = false, FixNrZecCoo = -1;
  CaleFisSC.clear(), CaleDocs.clear(), MdbFile.clear(), DwgFile.clear(), XmlFile.clear();
  HasValidGeom = false;
}

bool TInfoUAT::IsEmpty() const {
  for (const QString* s : {&LucrNr, &LucrData, &OmitDblNrIE, &OmitDblNrCad, &OmitDblNrCF, &CaleFisSC, &CaleDocs,
                           &MdbFile, &DwgFile, &XmlFile})
    if (!s->isEmpty()) return false;
  return Siruta == 0 && !AcceptIzolate && !AcceptGoluri && FixNrZecCoo < 0 && PersAut.IsEmpty();
}

void TInfoUAT::SetCaleFisSC(const QString& f, const QString& rel) { InfoLucrSetDir(CaleFisSC, f, rel); }
void TInfoUAT::SetCaleDocs(const QString& f, const QString& rel) { InfoLucrSetDir(CaleDocs, f, rel); }
void TInfoUAT::SetDataLucr(const QDate& value) { LucrData = InfoLucrDateText(value); }
QDate TInfoUAT::GetDataLucr() const { return InfoLucrDate(LucrData); }
QString TInfoUAT::GetAnLucr() const { return QString::number(GetDataLucr().year()); }

QStringList TInfoUAT::GetLstStr(const QString& firstStr, const QString& numeUAT) const {
  QStringList l(kInfoLstStrCount, QString());
  l[0] = firstStr;
  InfoLucrPersAut(l, PersAut);
  l[9] = LucrNr, l[10] = LucrData, l[11] = numeUAT, l[12] = QString::number(Siruta);
  l[13] = l[14] = l[15] = QStringLiteral("-1");
  l[18] = XmlFile, l[19] = CaleFisSC, l[20] = CaleDocs, l[23] = MdbFile;
  l[25] = BoolToFT(AcceptIzolate), l[26] = QString::number(FixNrZecCoo), l[27] = OmitDblNrCad;
  l[28] = BoolToFT(HasValidGeom), l[29] = BoolToFT(AcceptGoluri), l[30] = OmitDblNrCF, l[31] = OmitDblNrIE;
  return l;
}

bool TInfoUAT::operator==(const TInfoUAT& o) const {
  return PersAut == o.PersAut && LucrNr == o.LucrNr && LucrData == o.LucrData && Siruta == o.Siruta &&
         OmitDblNrIE == o.OmitDblNrIE && OmitDblNrCad == o.OmitDblNrCad && OmitDblNrCF == o.OmitDblNrCF &&
         AcceptIzolate == o.AcceptIzolate && AcceptGoluri == o.AcceptGoluri && FixNrZecCoo == o.FixNrZecCoo &&
         CaleFisSC == o.CaleFisSC && CaleDocs == o.CaleDocs && MdbFile == o.MdbFile && DwgFile == o.DwgFile &&
         XmlFile == o.XmlFile && HasValidGeom == o.HasValidGeom;
}

}  // namespace plovit::cadastre
