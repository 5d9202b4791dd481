// The works the file-name and model tests complete: a surveyor, holders,
// deeds, and immovables whose land parcels carry parcel numbers (none for the
// work without parcels); the options file of the interpreter in a temporary
// folder.
#pragma once

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "../../../cadastre/model/tests/PersonsTestKit.h"
#include "AttribInterpret.h"
#include "DeedList.h"
#include "Imobil.h"
#include "Imobile.h"
#include "InfoSuplLucr.h"
#include "Parcela.h"
#include "PersonList.h"
#include "VudGlobals.h"

namespace plovit::cadastre::docwork {

inline double DocWorkDate(int y, int m, int d) { return double(QDate(1899, 12, 30).daysTo(QDate(y, m, d))); }

struct TDocWork {
  TPersAut aut;
  cadastre::TPersonList persons;
  cadastre::TDeedList deeds;
  cadastre::TImobile imobile;
  cadastre::TInfoSuplLucr info;
  std::unique_ptr<TAttribInterpret> ai;

  // parcels: the parcel numbers of the land of one new immovable.
  TDocWork(const QString& nrLucr, const QStringList& parcels, int year, const QString& iniFile,
           const QString& notaSubsol = QString()) {
    aut.Nume = QStringLiteral("Popescu");
    aut.Prenume = QStringLiteral("Ion");
    aut.SerAut = QStringLiteral("RO-B-F");
    aut.NrAut = QStringLiteral("0123");
    persons.Add(cadastre::perstest::MakePerson(cadastre::pkFizica, QStringLiteral("Zamfir"), QStringLiteral("Ion"),
                                               QString::fromLatin1(cadastre::perstest::kCnpOk)));
    persons.Add(cadastre::perstest::MakePerson(cadastre::pkFizica, QStringLiteral("Albu"), QString::fromUtf8("Dan Ştefan"),
                                               QString::fromLatin1(cadastre::perstest::kCnpOk2)));
    deeds.Add(cadastre::perstest::MakeDeed(2, QStringLiteral("20"), 45000, QString::fromUtf8("BNP Ionescu")), false);
    imobile.FOperType = 0;
    auto* im = new cadastre::TImobil();
    im->FImobilType = cadastre::kImobNou;
    if (!parcels.isEmpty()) {
      auto* p = new cadastre::TParcela();
      p->SetIsTeren(true);
      for (int i = 0; i < parcels.size(); ++i) {
        cadastre::TSubParcela s;
        s.Nr = QString::number(i + 1);
        s.Smas = 100;
        s.CategFol = QStringLiteral("A");
        s.FNrTarla = QStringLiteral("T7");
        s.FNrParcela = parcels[i];
        p->SubParceleList.Add(s);
      }
      im->Parcele.Add(p);
    }
    imobile.Add(im);
    info.Clear(true);
    ai = std::make_unique<TAttribInterpret>(aut, &persons, &deeds, &imobile, nrLucr, QString(), notaSubsol, 0,
                                            DocWorkDate(year, 3, 1), false, false, false, false, 2, info);
    ai->SetIniFileName(iniFile);
    ai->LoadAllAtribFromIniFile();
  }
};

inline void DocWorkWrite(const QString& fileName, const QByteArray& bytes) {
  QFile f(fileName);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

inline QByteArray DocWorkRead(const QString& fileName) {
  QFile f(fileName);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

}  // namespace plovit::cadastre::docwork
