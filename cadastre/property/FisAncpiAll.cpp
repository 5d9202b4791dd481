#include "FisAncpiAll.h"

#include <memory>

#include "AncpiXml.h"
#include "ConvVal.h"
#include "FisAncpiCP.h"
#include "FisUtil.h"
#include "Imobil.h"
#include "Imobile.h"
#include "InfoSuplLucr.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "Parcela.h"
#include "PersAutVUD.h"
#include "PersonList.h"
#include "VudGlobals.h"

namespace plovit::cadastre {

namespace {

void SetWhy(QString* why, const QString& text) {
  if (why) *why = text;
}

QString XmlFailure(const QString& fileName, const TReadResult& r) {
  if (!r.reason.isEmpty()) return r.reason;
  if (r.msgNo == kAncpiReadNoFile) return QStringLiteral("The file \"%1\" does not exist or is empty.").arg(fileName);
  return GetMsgVUD(r.msgNo, ExtractFileName(fileName));
}

// The full description of one property as the pick lists show it.
QString PickLine(const TImobil* im, int index) {
  return im->GetTextAllDescr(index + 1, ListSeparator(), true, true, true, true, false, true, true, true);
}

// Loads the properties of a file for a picker, showing its messages.
bool LoadForPick(const QString& fileName, bool xmlOnly, TImobile& imobile, QString& autor, QString& autorizatie,
                 QString& proprietari) {
  if (IsCPFileName(fileName) && !xmlOnly) {
    int code = 0;
    QString why;
    if (!LoadImobileFromCPFile(fileName, &imobile, autor, autorizatie, proprietari, code, &why)) {
      const int msgNo = CPFileCodeMsgNo(code);
      if (msgNo == cpReadError)
        ShowMsgVUD(msgNo, ExtractFileName(fileName), why);
      else if (msgNo > 0)
        ShowMsgVUD(msgNo, ExtractFileName(fileName));
      else
        MsgSink().ShowErrMsg(why, true, false, true);
      return false;
    }
  } else if (IsAncpiXmlFileName(fileName)) {
    TAncpiXmlFile xml;
    const TReadResult r = xml.LoadFromFile(fileName);
    if (!r) {
      // The reader's own message first, then "the file is empty".
      if (!r.reason.isEmpty()) MsgSink().ShowErrMsg(r.reason, true, false, true);
      ShowMsgVUD(1, ExtractFileName(fileName));
      return false;
    }
    cadastre::TPersAut persAut;
    TPersonList persons;
    if (!xml.GetAllData(persAut, &persons, &imobile)) {
      ShowMsgVUD(1, ExtractFileName(fileName));
      return false;
    }
    autor = persAut.GetNumePrenume(false);
    autorizatie = persAut.GetSerNr();
    proprietari = persons.GetAllNames(ListSeparator());
  }
  if (imobile.Count() == 0) {
    ShowMsgVUD(27);
    return false;
  }
  return true;
}

}  // namespace

QString ListSeparator() { return cadastre::SepEnum.isEmpty() ? QStringLiteral(", ") : cadastre::SepEnum; }

bool IsCPFileName(const QString& fileName) { return HasFileExt(fileName, QStringLiteral(".CP")); }
bool IsAncpiXmlFileName(const QString& fileName) {
  return HasFileExt2(fileName, QStringLiteral(".CPXML"), QStringLiteral(".CGXML"));
}

bool LoadImobileFromCPFile(const QString& fileName, TImobile* imobile, QString& autor, QString& autorizatie,
                           QString& proprietari, int& code, QString* why) {
  code = 0;
  if (!imobile) return false;
  TObjCP cp;
  code = cp.LoadFromCPFile(fileName);
  if (code != cpOk) {
    SetWhy(why, cp.LastError().isEmpty() ? GetMsgVUD(CPFileCodeMsgNo(code), ExtractFileName(fileName))
                                         : cp.LastError());
    return false;
  }
  autor = DecodeCodePage(cp.FileDescription().SurveyorName);
  autorizatie = DecodeCodePage(cp.FileDescription().SurveyorLicense);
  proprietari.clear();
  cp.SaveValuesTo(imobile);
  return true;
}

bool LoadImobileFromXmlFile(const QString& fileName, TImobile* imobile, QString& autor, QString& autorizatie,
                            QString& proprietari, QString* why) {
  if (!imobile) return false;
  TAncpiXmlFile xml;
  const TReadResult r = xml.LoadFromFile(fileName);
  if (!r) {
    SetWhy(why, XmlFailure(fileName, r));
    return false;
  }
  cadastre::TPersAut persAut;
  TPersonList persons;
  if (!xml.GetAllData(persAut, &persons, imobile)) {
    SetWhy(why, GetMsgVUD(1, ExtractFileName(fileName)));
    return false;
  }
  autor = persAut.GetNumePrenume(false);
  autorizatie = persAut.GetSerNr();
  proprietari = persons.GetAllNames(ListSeparator());
  return true;
}

bool LoadImobileInfoFromXmlFile(const QString& fileName, TImobile* imobile, TInfoSuplLucr* info, QString* why) {
  if (!imobile) return false;
  TAncpiXmlFile xml;
  const TReadResult r = xml.LoadFromFile(fileName);
  if (!r) {
    SetWhy(why, XmlFailure(fileName, r));
    return false;
  }
  cadastre::TPersAut persAut;
  if (!xml.GetAllData(persAut, nullptr, nullptr, nullptr, nullptr, imobile, info, 1000)) {
    SetWhy(why, GetMsgVUD(1, ExtractFileName(fileName)));
    return false;
  }
  return true;
}

bool LoadPersonListFromXmlFile(const QString& fileName, TPersonList* persons) {
  if (!persons || !IsAncpiXmlFileName(fileName)) return false;
  TAncpiXmlFile xml;
  return xml.LoadFromFile(fileName).Ok() && xml.GetPersonListData(persons);
}

bool LoadDeedListFromXmlFile(const QString& fileName, TDeedList* deeds) {
  if (!deeds || !IsAncpiXmlFileName(fileName)) return false;
  TAncpiXmlFile xml;
  return xml.LoadFromFile(fileName).Ok() && xml.GetDeedListData(deeds);
}

bool LoadRegDataFromXmlFile(const QString& fileName, TPersonList* persons, TDeedList* deeds,
                            TRegistrationList* registrations, TContestedList* contested) {
  if (!persons || !IsAncpiXmlFileName(fileName)) return false;
  TAncpiXmlFile xml;
  return xml.LoadFromFile(fileName).Ok() && xml.GetAllData(persons, deeds, registrations, contested);
}

bool LoadPersDeedsFromXmlFile(const QString& fileName, TPersonList* persons, TDeedList* deeds) {
  return LoadRegDataFromXmlFile(fileName, persons, deeds, nullptr, nullptr);
}

bool LoadImobileFromFile(const QString& fileName, TImobile* imobile, QString* why) {
  if (!imobile) return false;
  imobile->Clear();
  QString autor, autorizatie, proprietari;
  bool ok = false;
  if (IsCPFileName(fileName)) {
    int code = 0;
    ok = LoadImobileFromCPFile(fileName, imobile, autor, autorizatie, proprietari, code, why);
  } else if (IsAncpiXmlFileName(fileName)) {
    ok = LoadImobileFromXmlFile(fileName, imobile, autor, autorizatie, proprietari, why);
  } else {
    SetWhy(why, QStringLiteral("\"%1\" is not a CP, CPXML or CGXML file.").arg(fileName));
    return false;
  }
  if (ok && imobile->Count() == 0) SetWhy(why, GetMsgVUD(27));
  return ok && imobile->Count() > 0;
}

bool LoadImobileAndRegDataFromXmlFile(const QString& fileName, TImobile* imobile, TPersonList* persons,
                                      TDeedList* deeds, TRegistrationList* registrations, TContestedList* contested,
                                      bool& listsRead, QString* why) {
  listsRead = false;
  if (!imobile) return false;
  imobile->Clear();
  if (!IsAncpiXmlFileName(fileName)) {
    SetWhy(why, QStringLiteral("\"%1\" is not a CP, CPXML or CGXML file.").arg(fileName));
    return false;
  }
  TAncpiXmlFile xml;
  const TReadResult r = xml.LoadFromFile(fileName);
  if (!r) {
    SetWhy(why, XmlFailure(fileName, r));
    return false;
  }
  cadastre::TPersAut persAut;
  TPersonList owners;
  if (!xml.GetAllData(persAut, &owners, imobile)) {
    SetWhy(why, GetMsgVUD(1, ExtractFileName(fileName)));
    return false;
  }
  if (imobile->Count() == 0) {
    SetWhy(why, GetMsgVUD(27));
    return false;
  }
  listsRead = xml.GetAllData(persons, deeds, registrations, contested);
  return true;
}

bool LoadImobileFromFileCM(const QString& fileName, TImobile* imobile, TInfoSuplLucr* info, QString* why) {
  if (info) info->Clear(true);
  if (!imobile) return false;
  imobile->Clear();
  bool ok = false;
  if (IsCPFileName(fileName)) {
    QString autor, autorizatie, proprietari;
    int code = 0;
    ok = LoadImobileFromCPFile(fileName, imobile, autor, autorizatie, proprietari, code, why);
  } else if (IsAncpiXmlFileName(fileName)) {
    ok = LoadImobileInfoFromXmlFile(fileName, imobile, info, why);
  } else {
    SetWhy(why, QStringLiteral("\"%1\" is not a CP, CPXML or CGXML file.").arg(fileName));
    return false;
  }
  if (ok && imobile->Count() == 0) SetWhy(why, GetMsgVUD(27));
  return ok && imobile->Count() > 0;
}

QString PickHeading(const QString& autor, const QString& autorizatie, const QString& proprietari) {
  QString h;
  if (!autor.isEmpty() && !autorizatie.isEmpty())
    h = QString::fromUtf8("Fişier creat de: ") + autor + QStringLiteral(", ") +
        QString::fromUtf8("Serie şi număr autorizaţie: ") + autorizatie;
  if (!proprietari.isEmpty()) {
    if (!h.isEmpty()) h += QLatin1Char('\n');
    h += QStringLiteral("Proprietar(i): ") + proprietari;
  }
  return h;
}

bool SelectImobilFromFile(const TPickOneItem& pick, const QString& fileName, int32_t siruta, TImobil* imobil,
                          bool& showMsgDifSiruta) {
  if (!imobil || !pick) return false;
  TImobile imobile;
  QString autor, autorizatie, proprietari;
  if (!LoadForPick(fileName, false, imobile, autor, autorizatie, proprietari)) return false;
  QStringList items;
  for (int i = 0; i < imobile.Count(); ++i) items << PickLine(imobile.GetImobil(i), i);
  const int index = pick(QStringLiteral("un imobil"), PickHeading(autor, autorizatie, proprietari), items);
  if (index < 0 || index >= items.size()) return false;
  const TImobil* chosen = imobile.GetImobil(index);
  const bool take = siruta <= 0 || !chosen->FAddress.IsValid() || chosen->FAddress.Siruta() == siruta;
  if (!take && showMsgDifSiruta) {
    bool silence = false;
    const int answer = MsgSink().ShowMsgCont(false, false, GetAttentionVUD(904), false, silence);
    if (answer == mrYes && silence) {
      showMsgDifSiruta = false;
      IniWriteValue(cadastre::VudIniFileName, QStringLiteral("ShowMsg"), QStringLiteral("ShowMsgDifSiruta"),
                    false);
    }
    if (answer != mrYes) return false;
  }
  imobil->Clear();
  imobil->CopyFrom(chosen);
  return true;
}

bool SelectConstrUIFromFile(const TPickOneItem& pick, const QString& fileName, TLstIUinfo& units,
                            TLstPartiComInfo& commonParts) {
  if (!pick) return false;
  TImobile imobile;
  QString autor, autorizatie, proprietari;
  if (!IsAncpiXmlFileName(fileName)) {
    ShowMsgVUD(27);
    return false;
  }
  if (!LoadForPick(fileName, true, imobile, autor, autorizatie, proprietari)) return false;
  QStringList items;
  QList<const TParcela*> parcels;
  for (int i = 0; i < imobile.Count(); ++i) {
    const TImobil* im = imobile.GetImobil(i);
    for (int j = 0; j < im->Parcele.Count(); ++j) {
      const TParcela* p = im->Parcele.GetParcela(j);
      if (p->IsTeren()) continue;
      items << PickLine(im, i) + QStringLiteral(" - ") + QString::fromUtf8("Construcţia") + QStringLiteral(": ") +
                   p->Nume() + ListSeparator() + QString::fromUtf8(" Număr unităti individuale: ") +
                   QString::number(p->ConstrInfo().GetCountIU());
      parcels << p;
    }
  }
  if (items.isEmpty()) {
    ShowMsgVUD(108);
    return false;
  }
  const int index = pick(QString::fromUtf8("o construcţie"), PickHeading(autor, autorizatie, proprietari), items);
  if (index < 0 || index >= items.size()) return false;
  const TConstrInfo& ci = parcels[index]->ConstrInfo();
  if (!ci.LstPartiComInfo.isEmpty()) commonParts = ci.LstPartiComInfo;
  if (ci.LstIUinfo.isEmpty()) {
    ShowMsgVUD(23);
    return false;
  }
  units = ci.LstIUinfo;
  return true;
}

}  // namespace plovit::cadastre
