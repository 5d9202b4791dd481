// Loading a property, its records, one chosen property or one building's
// individual units from a cadastral documentation file (module FisAncpiAll).
// The kind of file is told by its extension alone, in any letter case:
// ".CP" is the binary CP file (TObjCP), ".CPXML" and ".CGXML" the exchange XML
// (TAncpiXmlFile); any other extension is no supported file.
//
// The loaders show nothing; where the caller wants to know why a load failed
// they say it in why. The two pickers show their numbered messages through
// the message sink (ShowMsgVUD) and ask the user through the chooser they are
// given: the widget layer passes the pick-one-item dialog, tests pass their
// own answer. Nothing keeps state between calls.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "IUinfo.h"

namespace plovit::cadastre {

class TContestedList;
class TDeedList;
class TImobil;
class TImobile;
class TInfoSuplLucr;
class TPersonList;
class TRegistrationList;

// The list separator of the documentation options (", " unless they change it).
QString ListSeparator();

bool IsCPFileName(const QString& fileName);
bool IsAncpiXmlFileName(const QString& fileName);  // ".CPXML" or ".CGXML"

// code: 0 when loaded, else a TCPFileCode (cpNoFile for a missing file).
bool LoadImobileFromCPFile(const QString& fileName, TImobile* imobile, QString& autor, QString& autorizatie,
                           QString& proprietari, int& code, QString* why = nullptr);
bool LoadImobileFromXmlFile(const QString& fileName, TImobile* imobile, QString& autor, QString& autorizatie,
                            QString& proprietari, QString* why = nullptr);
bool LoadImobileInfoFromXmlFile(const QString& fileName, TImobile* imobile, TInfoSuplLucr* info,
                                QString* why = nullptr);
bool LoadPersonListFromXmlFile(const QString& fileName, TPersonList* persons);
bool LoadDeedListFromXmlFile(const QString& fileName, TDeedList* deeds);
bool LoadRegDataFromXmlFile(const QString& fileName, TPersonList* persons, TDeedList* deeds,
                            TRegistrationList* registrations, TContestedList* contested);
bool LoadPersDeedsFromXmlFile(const QString& fileName, TPersonList* persons, TDeedList* deeds);
// True only when the file was loaded and gave at least one property.
bool LoadImobileFromFile(const QString& fileName, TImobile* imobile, QString* why = nullptr);
bool LoadImobileFromFileCM(const QString& fileName, TImobile* imobile, TInfoSuplLucr* info,
                           QString* why = nullptr);
// The properties of a CGXML or CPXML file as LoadImobileFromFile reads them
// (true only with at least one property, why saying what failed), then, from
// the same reading of the file, its persons, deeds, registrations and
// contests (listsRead: whether they read).
bool LoadImobileAndRegDataFromXmlFile(const QString& fileName, TImobile* imobile, TPersonList* persons,
                                      TDeedList* deeds, TRegistrationList* registrations, TContestedList* contested,
                                      bool& listsRead, QString* why = nullptr);

// The pick of one item: the item name ("un imobil"), the heading and the
// lines; returns the chosen index, or -1 when the user gave up.
using TPickOneItem =
    std::function<int(const QString& itemName, const QString& heading, const QStringList& items)>;

// "Fişier creat de: ..., Serie şi număr autorizaţie: ..." and "Proprietar(i): ...".
QString PickHeading(const QString& autor, const QString& autorizatie, const QString& proprietari);

// The user picks one property of the file; it is copied into imobil. When
// its locality differs from the work's (siruta above 0), question 904 is
// asked through the message sink while showMsgDifSiruta is on; ticking its
// box turns the flag off and writes False under "ShowMsg"/"ShowMsgDifSiruta"
// of the documentation-options file (VudIniFileName).
bool SelectImobilFromFile(const TPickOneItem& pick, const QString& fileName, int32_t siruta, TImobil* imobil,
                          bool& showMsgDifSiruta);
// The user picks one building of an exchange file; its units and common
// parts come back (used only on true).
bool SelectConstrUIFromFile(const TPickOneItem& pick, const QString& fileName, TLstIUinfo& units,
                            TLstPartiComInfo& commonParts);

}  // namespace plovit::cadastre
