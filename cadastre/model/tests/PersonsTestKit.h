// Shared pieces of the person and deed tests: the fixture that puts the
// program-wide switches back (CP mode, specific deed types on), a clipboard in
// memory, record builders and stream helpers.
#pragma once

#include <QBuffer>
#include <QList>
#include <QPair>
#include <QString>
#include <gtest/gtest.h>

#include "Deed.h"
#include "ModelTestKit.h"
#include "Person.h"
#include "PlovitTest.h"
#include "UtilClipbrd.h"
#include "VudGlobals.h"

namespace plovit::cadastre::perstest {

inline QString U(const char* s) { return QString::fromUtf8(s); }

class TPersMemClipboard : public TClipboardAccess {
 public:
  QList<QPair<TClipFormat, QByteArray>> items;
  QString text;
  bool Open() override { return true; }
  void Close() override {}
  bool HasFormat(const TClipFormat& f) override {
    for (const auto& i : items)
      if (i.first == f) return true;
    return false;
  }
  QByteArray GetData(const TClipFormat& f) override {
    for (const auto& i : items)
      if (i.first == f) return i.second;
    return {};
  }
  bool HasText() override { return !text.isEmpty(); }
  QString GetText() override { return text; }
  void SetItems(const QList<QPair<TClipFormat, QByteArray>>& it, const QString& t) override { items = it, text = t; }
};

class PersonsTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    modeltest::ModelTest::SetUp();
    cadastre::GWorkTipActSpec = true;
    SetClipboardAccess(&clip);
  }
  void TearDown() override {
    SetClipboardAccess(nullptr);
    modeltest::ModelTest::TearDown();
  }
  TPersMemClipboard clip;
};

// Valid codes whose control digits the published weights give.
inline const char* kCnpOk = "1800101221144";
inline const char* kCnpOk2 = "2950315400123";
inline const char* kCuiOk = "18378450";

// An address abroad: valid without the registers.
inline TAddress AbroadAddress(const QString& text = QStringLiteral("Germania, Berlin")) {
  TAddress a;
  a.IsOutRomania = true;
  a.Description = text;
  a.IsForPerson = true;
  return a;
}

inline TPerson MakePerson(uint8_t kind, const QString& last, const QString& first, const QString& code) {
  TPerson p;
  p.PersType = kind;
  p.SetLastName(last);
  p.SetFirstName(first);
  p.CnpCui = code;
  p.SetIdCountry(QString());
  p.Address = AbroadAddress();
  return p;
}

inline TLegalPerson MakeRepresentative() {
  TLegalPerson lp;
  lp.SetLastName(QStringLiteral("Ionescu"));
  lp.SetFirstName(QStringLiteral("Maria"));
  lp.CNP = QString::fromLatin1(kCnpOk2);
  lp.Quality = QStringLiteral("administrator");
  lp.ActIdentType = 1;
  lp.IdSeries = QStringLiteral("XY");
  lp.IdNumber = QStringLiteral("123456");
  lp.IdIssued = QStringLiteral("SPCLEP Cluj");
  lp.IdDate = 43000;
  return lp;
}

inline TDeed MakeDeed(int16_t type, const QString& number, double date, const QString& authority) {
  TDeed d;
  d.FDeedType = type;
  d.Number = number;
  d.Data = date;
  d.Authority = authority;
  return d;
}

template <typename T>
QByteArray RecordBytes(const T& rec) {
  QBuffer b;
  b.open(QIODevice::ReadWrite);
  rec.SaveToStream(b);
  return b.data();
}

template <typename T>
bool RecordFromBytes(T& rec, const QByteArray& bytes) {
  QByteArray copy = bytes;
  QBuffer b(&copy);
  b.open(QIODevice::ReadOnly);
  bool oom = false;
  return rec.LoadFromStream(b, oom);
}

}  // namespace plovit::cadastre::perstest
