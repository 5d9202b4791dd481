// One single-property CGXML file as the agency hands them out, for the
// tests of the UAT made from CGXML files: the sector property of the
// exchange tests with its sector, land identifier, address SIRUTA (0: no
// address), IE number and modification time set.
#pragma once

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "AncpiTestKit.h"

namespace plovit::cadastre::ancpitest {

inline QString WriteCgFixture(const QString& file, const QString& sect, const QString& id, int32_t siruta,
                              const QDateTime& time, const QString& ie = QString()) {
  TAncpiWork w;
  FillCgWork(w);
  w.aut = AncpiSurveyor();
  TImobil* p = w.imobile.GetImobil(0);
  p->FSectCad = sect;
  p->FIdTeren = id;
  p->FNrIE = ie;
  p->FNrCF = ie;
  p->FAddress = AncpiAddress(siruta, QStringLiteral("Lunii"), QStringLiteral("7"));
  if (siruta == 0) p->FAddress.Clear();
  QDir().mkpath(QFileInfo(file).absolutePath());
  TAncpiXmlFile x;
  EXPECT_TRUE(x.SetAllData(file, w.aut, &w.persons, &w.deeds, &w.regs, &w.contested, &w.imobile, &w.info))
      << x.BuildError().toStdString();
  EXPECT_TRUE(x.SaveToFile(file)) << file.toStdString();
  QFile h(file);
  EXPECT_TRUE(h.open(QIODevice::ReadWrite));
  h.setFileTime(time, QFileDevice::FileModificationTime);
  return file;
}

}  // namespace plovit::cadastre::ancpitest
