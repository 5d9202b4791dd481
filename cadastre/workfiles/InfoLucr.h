// The general information of a work: TInfo for multiple-cadastre and sector
// works, TInfoUAT for UAT works. Both are plain value records; besides their
// place in the work file they give a fixed list of 35 texts (GetLstStr) that
// the drawing keeps with the work and reads back by position, so the
// positions never change.
//
// Module prefixes and abbreviations of names (Zec, Cota, VUD, …): docs/GLOSSARY.md.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>

#include "PersAutVUD.h"

namespace plovit::cadastre {

inline constexpr int kInfoLstStrCount = 35;

struct TInfo {
  cadastre::TPersAut PersAut;
  QString LucrNr;
  QString LucrData;  // dd.mm.yyyy
  QString SectNr;
  int32_t Siruta = 0;  // the UAT, or the locality for built-up land
  uint8_t DestTerenType = 255;  // 0 extravilan, 1 intravilan, 2 mixed, 255 not set
  uint8_t OperType = 255;       // 255 not set
  QString ImobImprej, ZonaCoop, CategFol, MentTeren;
  QString OmitDblNrIE, OmitDblNrCad, OmitDblNrCF;
  bool AcceptGoluri = false;
  int32_t FixNrZecCoo = -1;  // -1: not fixed
  QString CaleActe, CaleDocs, MdbFile, CsvFile, DwgFile, XmlFile, BazaDwgPIT;

  TInfo() { Clear(); }
  void Clear();
  bool IsEmpty() const;
  // Built-up land becomes mixed: the locality's code is replaced by that of
  // its administrative unit; the kind becomes mixed in every case.
  void SetDestTerenMixt();
  // The folder relative to the work file's folder, when this record has a
  // folder, the relative one is given and it exists; otherwise unchanged.
  void SetCaleActe(const QString& fileNameXml, const QString& caleActeRel);
  void SetCaleDocs(const QString& fileNameXml, const QString& caleDocsRel);
  void SetDataLucr(const QString& value) { LucrData = value; }
  void SetDataLucr(const QDate& value);
  void SetPersAut(const cadastre::TPersAut& value) { PersAut = value; }
  void SetAcceptGoluri(bool value) { AcceptGoluri = value; }
  // The work date; today when it is empty or not a date.
  QDate GetDataLucr() const;
  QString GetAnLucr() const;
  // The 35 texts of the drawing, the first being firstStr (the list's format
  // version).
  QStringList GetLstStr(const QString& firstStr) const;
  bool operator==(const TInfo& o) const;
};

struct TInfoUAT {
  cadastre::TPersAut PersAut;
  QString LucrNr, LucrData;
  int32_t Siruta = 0;
  QString OmitDblNrIE, OmitDblNrCad, OmitDblNrCF;
  bool AcceptIzolate = false, AcceptGoluri = false;
  int32_t FixNrZecCoo = -1;
  QString CaleFisSC, CaleDocs, MdbFile, DwgFile, XmlFile;
  bool HasValidGeom = false;

  TInfoUAT() { Clear(); }
  void Clear();
  // HasValidGeom does not count.
  bool IsEmpty() const;
  void SetCaleFisSC(const QString& fileNameXml, const QString& caleFisSCrel);
  void SetCaleDocs(const QString& fileNameXml, const QString& caleDocsRel);
  void SetDataLucr(const QString& value) { LucrData = value; }
  void SetDataLucr(const QDate& value);
  void SetPersAut(const cadastre::TPersAut& value) { PersAut = value; }
  QDate GetDataLucr() const;
  QString GetAnLucr() const;
  QStringList GetLstStr(const QString& firstStr, const QString& numeUAT) const;
  bool operator==(const TInfoUAT& o) const;
};

}  // namespace plovit::cadastre
