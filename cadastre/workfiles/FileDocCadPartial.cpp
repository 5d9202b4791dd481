// The partial readers and in-place edits of sector and multiple-cadastre files.
#include "FileDocCad.h"

#include "ConstGen.h"
#include "FctStr.h"
#include "FisUtil.h"
#include "Imobil.h"
#include "ModelSettings.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "Parcela.h"
#include "PersonList.h"
#include "RegistrationRefs.h"
#include "SafeSave.h"
#include "TextNormVUD.h"
#include "VudGlobals.h"
#include "LangLine.h"
#include "SirutaVUD.h"

#include <QCoreApplication>
#include <cstdio>

#include <QFileInfo>
#include <QSet>

#include <cstring>
#include <limits>

namespace plovit::cadastre {

namespace {

// The "Imobil" children of "Imobile" with their index; the count of all
// element children goes to count.
void PartialForEachImobil(const TXmlDoc& doc, int& count, const std::function<void(const TXmlNode&, int)>& f) {
  const TXmlNode list = doc.document_element().child("Imobile");
  count = WorkCountChildren(list);
  int k = -1;
  for (TXmlNode c = list.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    ++k;
    if (std::strcmp(c.name(), "Imobil") == 0) f(c, k);
  }
}

void PartialSize(QStringList& l, int n) {
  if (n <= 0) return;
  l.clear();
  l.reserve(n);
  for (int i = 0; i < n; ++i) l.append(QString());
}

template <typename T>
void PartialSizeVec(std::vector<T>& v, int n) {
  if (n > 0) v.assign(size_t(n), T{});
}

void PartialAddUnique(QStringList& list, QSet<QString>& seen, const QString& s) {
  if (s.isEmpty() || seen.contains(s)) return;
  seen.insert(s);
  list.append(s);
}

}  // namespace

TReadResult TFileDocCad::CheckLoadSCxmlFile(const QString& fileName, int32_t& rowCount) {
  TReadResult r = GetPropFromXmlFile(fileName, rowCount);
  if (r) return r;
  // Only a file that an open editor holds is told as held; any other
  // failure keeps the reader's own number and reason (a damaged, empty or
  // missing file has no window to close).
  const bool unread = r.msgNo == kMsgWorkRefused || r.msgNo == kErrWorkEmpty || r.msgNo == kErrWorkUnreadable;
  if (unread && GetWorkFileKind(fileName) == wfkSCxml && IsFileHeld(fileName)) r.msgNo = kErrWorkSectorHeld;
  return r;
}

TReadResult TFileDocCad::LoadColFromSCxmlFile(const QString& fileName, QStringList& lstIdTer,
                                              QStringList& lstNrIE, QStringList& lstNrCF, QStringList& lstNrCad,
                                              std::vector<TMinMaxRec>& lstLimImob, int32_t& imobCount) {
  imobCount = 0;
  FInfo.Clear();
  TXmlDoc doc;
  int32_t ver = 0;
  if (TReadResult r = OpenWorkDoc(fileName, false, vgBoth, doc, ver); !r) return r;
  ReadInfoFromXml(doc, fileName, FInfo);
  const int n = WorkCountChildren(doc.document_element().child("Imobile"));
  PartialSize(lstIdTer, n), PartialSize(lstNrIE, n), PartialSize(lstNrCF, n), PartialSize(lstNrCad, n);
  PartialSizeVec(lstLimImob, n);
  bool noRegister = false;
  PartialForEachImobil(doc, imobCount, [&](const TXmlNode& c, int k) {
    ProgressStep();
    lstIdTer[k] = WorkChildText(c, "Col2");
    const QString csv = WorkChildText(c, "Col10");
    TImobil imob;
    if (!csv.isEmpty() && imob.LoadFromCsvString(csv, ChCsvGrid)) {
      lstNrIE[k] = imob.FNrIE, lstNrCF[k] = imob.FNrCF, lstNrCad[k] = imob.FNrCad;
      lstLimImob[size_t(k)] = WorkLimImob(imob, WorkReadOutline(c, -1).get());
    } else if (!csv.isEmpty() && !ObjSiruta().IsLoaded()) {
      noRegister = true;
    }
  });
  // A description naming its locality by its SIRUTA code is not read without
  // the register: its numbers and extents stay empty, and that is said, with
  // the register's file (once in a run: the register is the process's).
  if (noRegister && ObjSiruta().TakeMissingNotice()) {
    const QString text = LangLine(kLineWorkNoRegister,
                                  "The SIRUTA register \"%1\" is missing or unreadable: the numbers and extents of the "
                                  "properties of \"%2\" whose address names its locality by its SIRUTA code are not read.")
                             .arg(SirutaRegisterFile(QCoreApplication::applicationDirPath()), fileName);
    std::fprintf(stderr, "%s\n", qPrintable(text));
    MsgSink().ShowAtentMsg(text, false, false);
  }
  return {};
}

TReadResult TFileDocCad::LoadColumns(const QString& fileName, TVerGate gate, const std::vector<TColumnList>& cols,
                                     int32_t& rowCount) {
  rowCount = 0;
  TXmlDoc doc;
  int32_t ver = 0;
  if (TReadResult r = OpenWorkDoc(fileName, false, gate, doc, ver); !r) return r;
  ReadInfoFromXml(doc, fileName, FInfo);
  const int n = WorkCountChildren(doc.document_element().child("Imobile"));
  for (const TColumnList& c : cols) PartialSize(*c.List, n);
  PartialForEachImobil(doc, rowCount, [&](const TXmlNode& c, int k) {
    ProgressStep();
    for (const TColumnList& col : cols) (*col.List)[k] = WorkChildText(c, WorkColName(col.Col));
  });
  return {};
}

TReadResult TFileDocCad::LoadColsFromSCxmlFile(const QString& fileName, const TSectorColumns& cols,
                                               int32_t& rowCount) {
  std::vector<TColumnList> lists;
  for (const TColumnList c : {TColumnList{cols.IdTeren, 2}, {cols.SupMas, 3}, {cols.Tarla, 7}, {cols.Parcela, 8},
                              {cols.NrTitlu, 9}, {cols.DescImob, 10}, {cols.TitlPers, 11}, {cols.Acte, 12},
                              {cols.Inscrieri, 13}, {cols.Contest, 14}, {cols.Plansa, 15}, {cols.ObsLucru, 16}})
    if (c.List) lists.push_back(c);
  return LoadColumns(fileName, vgBoth, lists, rowCount);
}

TReadResult TFileDocCad::LoadColsFromCMxmlFile(const QString& fileName, QStringList& nrLucr, QStringList& descImob,
                                               QStringList& titlPers, QStringList& acte, QStringList& infoSupl,
                                               QStringList& infoDosar, QStringList& obsLucru, int32_t& rowCount) {
  // No version bounds for the comparison of multiple-cadastre files.
  return LoadColumns(fileName, vgNone,
                     {{&nrLucr, 2}, {&descImob, 10}, {&titlPers, 11}, {&acte, 12}, {&infoSupl, 13},
                      {&infoDosar, 14}, {&obsLucru, 15}},
                     rowCount);
}

TReadResult TFileDocCad::LoadLocStrFromSCxmlFile(const QString& fileName, bool loadStrFromPers, int32_t sirUAT,
                                                 int32_t& fileVerXml) {
  FLstLocStr.clear();
  FInfo.Clear();
  TXmlDoc doc;
  if (TReadResult r = OpenWorkDoc(fileName, true, vgBoth, doc, fileVerXml); !r) return r;
  QSet<QString> seen;
  const QString sep = QChar(cadastre::ChSepComma);
  const TXmlNode root = doc.document_element();
  auto addFromPersons = [&](const TXmlNode& c) {
    const QString csv = WorkChildText(c, "Col11");
    TPersonList pers;
    if (csv.isEmpty() || !pers.LoadFromCsvString(csv, ChCsvGrid)) return;
    for (int i = 0; i < pers.Count(); ++i) {
      const TAddress a = pers.GetPerson(i).Address;
      if (a.IsValid() && !a.GetTextStrada().isEmpty() && a.GetAddressSirutaUAT() == sirUAT)
        PartialAddUnique(FLstLocStr, seen, a.GetTextLoc() + sep + a.GetTextStrada());
    }
  };
  const bool withPers = loadStrFromPers && sirUAT != 0;
  if (const TXmlNode str = root.child("Străzi")) {
    for (TXmlNode s = str.child("Strada"); s; s = s.next_sibling("Strada")) {
      const QString t = XmlUtf8Text(s.text().get());
      if (!seen.contains(t)) {
        seen.insert(t);
        FLstLocStr.append(t);
      }
    }
    if (withPers) PartialForEachImobil(doc, FCountImobile, [&](const TXmlNode& c, int) { addFromPersons(c); });
    return {};
  }
  PartialForEachImobil(doc, FCountImobile, [&](const TXmlNode& c, int) {
    const QString street = WorkChildText(c, "Col5"), csv = WorkChildText(c, "Col10");
    if (!street.isEmpty() && !csv.isEmpty()) {
      TImobil imob;
      const bool ok = imob.LoadFromCsvString(csv, ChCsvGrid) && imob.FAddress.IsValid() &&
                      imob.FAddress.DestTerenType() == 1;
      PartialAddUnique(FLstLocStr, seen,
                       (ok ? imob.FAddress.GetTextLoc() : QStringLiteral("_Fără localitate")) + sep + street);
    }
    if (withPers) addFromPersons(c);
  });
  return {};
}

TReadResult TFileDocCad::LoadTarlaleFromSCxmlFile(const QString& fileName, int32_t& fileVerXml) {
  FLstTarlale.clear();
  FInfo.Clear();
  TXmlDoc doc;
  if (TReadResult r = OpenWorkDoc(fileName, true, vgBoth, doc, fileVerXml); !r) return r;
  if (const TXmlNode t = doc.document_element().child("Tarlale")) {
    for (TXmlNode s = t.child("Tarla"); s; s = s.next_sibling("Tarla"))
      FLstTarlale.append(XmlUtf8Text(s.text().get()));
    return {};
  }
  TStringList items;
  PartialForEachImobil(doc, FCountImobile, [&](const TXmlNode& c, int) {
    SplitListToStrings(WorkChildText(c, "Col7"), &items, false);
  });
  for (int i = 0; i < items.Count(); ++i) FLstTarlale.append(items.Strings(i));
  return {};
}

TReadResult TFileDocCad::LoadFindDataFromSCxmlFile(const QString& fileName, QStringList& lstIdTer, QStringList& lstTP,
                                                   QStringList& lstTarla, QStringList& lstParc, QStringList& lstPers,
                                                   std::vector<double>& lstSupMas,
                                                   std::vector<TMinMaxRec>& lstLimImob, int32_t& imobCount,
                                                   int32_t& fileVerXml) {
  imobCount = 0;
  FInfo.Clear();
  TXmlDoc doc;
  if (TReadResult r = OpenWorkDoc(fileName, true, vgBoth, doc, fileVerXml); !r) return r;
  const int n = WorkCountChildren(doc.document_element().child("Imobile"));
  PartialSize(lstIdTer, n), PartialSize(lstTP, n), PartialSize(lstTarla, n), PartialSize(lstParc, n);
  PartialSize(lstPers, n), PartialSizeVec(lstSupMas, n), PartialSizeVec(lstLimImob, n);
  PartialForEachImobil(doc, imobCount, [&](const TXmlNode& c, int k) {
    lstIdTer[k] = WorkChildText(c, "Col2");
    bool ok = false;
    const double sup = WorkChildText(c, "Col3").trimmed().toDouble(&ok);
    lstSupMas[size_t(k)] = ok ? sup : 0;
    lstTP[k] = WorkChildText(c, "Col9");
    lstTarla[k] = WorkChildText(c, "Col7");
    lstParc[k] = WorkChildText(c, "Col8");
    const QString csv = WorkChildText(c, "Col10");
    TImobil imob;
    if (!csv.isEmpty() && imob.LoadFromCsvString(csv, ChCsvGrid))
      lstLimImob[size_t(k)] = WorkLimImob(imob, WorkReadOutline(c, -1).get());
    const QString pers = WorkChildText(c, "Col11");
    lstPers[k] = pers.isEmpty() ? QString() : GetTextNumeFromCsvPers(pers, cadastre::SepEnum);
  });
  return {};
}

TReadResult TFileDocCad::LoadFromSCxmlFileToStrArray(const QString& fileName, bool readToParc, int32_t& fileVerXml) {
  TWorkProgressRun run(FProgress, 0);
  TXmlDoc doc;
  if (TReadResult r = OpenWorkDoc(fileName, true, vgBoth, doc, fileVerXml); !r) return r;
  try {
    TInfo info;
    ReadInfoFromXml(doc, fileName, info);
    TInfoSuplLucr supl;
    ReadInfoSuplFromXml(doc, supl);
    const TXmlNode list = doc.document_element().child("Imobile");
    const int n = WorkCountChildren(list);
    TMemRowStore rows(kSectorColCount, n + 1);
    std::vector<std::unique_ptr<TPoly2D>> polys(size_t(n + 1));
    const bool briefs = FReadBriefs && !readToParc;
    std::vector<TKeptBrief> kept(briefs ? size_t(n + 1) : 0);
    int64_t lo = std::numeric_limits<int64_t>::max(), hi = std::numeric_limits<int64_t>::min();
    const int decimals = cadastre::RoundCoo ? NrZecCoo : -1;
    ProgressStart(n);
    WorkReadRows(list, "Imobil", rows, decimals,
                 [&](const TXmlNode&, int row) {
                   bool ok = false;
                   const int64_t id = rows.Cell(wcIdTeren, row).trimmed().toLongLong(&ok);
                   if (!rows.Cell(wcIdTeren, row).isEmpty()) {
                     lo = std::min(lo, ok ? id : 0);
                     hi = std::max(hi, ok ? id : 0);
                   }
                   if (briefs) {
                     // The brief, and the land's outline for a row the file gives none.
                     TKeptBrief& k = kept[size_t(row)];
                     const QString csv = rows.Cell(wcImobil, row);
                     const bool own = !rows.Outline(row);
                     TPoly2D land;
                     const bool read =
                         !csv.isEmpty() && ReadPropertyBrief(csv, ChCsvGrid, k.Brief, own ? &land : nullptr, &k.Lim);
                     k.State = read ? 2 : 1;
                     if (own) {
                       if (read && k.Brief.HasLand) {
                         polys[size_t(row)] = std::make_unique<TPoly2D>(std::move(land));
                         polys[size_t(row)]->SetClosed(true);
                       }
                       return;
                     }
                   }
                   if (!briefs && !rows.Outline(row)) {
                     // Read into the row's record, which the rows take along, for
                     // the passes that read the row's property.
                     const std::shared_ptr<const TImobil> imob = rows.RecordProperty(row, false);
                     const TParcela* land = imob ? imob->GetParcelaTeren() : nullptr;
                     if (land && !readToParc) {
                       // Only the outline's polygon is kept: made from the land itself.
                       auto poly = std::make_unique<TPoly2D>();
                       land->SaveToPoly2D(poly.get());
                       poly->SetClosed(true);
                       polys[size_t(row)] = std::move(poly);
                       return;
                     }
                     if (land) {
                       auto p = std::make_unique<TParcela>();
                       p->CopyFrom(imob->GetParcelaTeren());
                       rows.SetOutline(row, std::move(p));
                     }
                   }
                   if (!readToParc && rows.Outline(row)) {
                     auto poly = std::make_unique<TPoly2D>();
                     rows.Outline(row)->SaveToPoly2D(poly.get());
                     poly->SetClosed(true);
                     polys[size_t(row)] = std::move(poly);
                     if (!FKeepFileOutlines) rows.SetOutline(row, nullptr);
                   }
                 },
                 FProgress);
    double sup = 0;
    for (int r = 1; r <= n; ++r) {
      if (polys[size_t(r)]) sup += std::abs(polys[size_t(r)]->Area());
      else if (const TParcela* p = rows.Outline(r)) sup += p->Area();
    }
    // Everything was read: the object takes it.
    FOwnRows.TakeRows(rows);
    FLstPoly = std::move(polys);
    FLstBrief = std::move(kept);
    FInfo = info;
    FInfoSuplLucrPP = supl;
    FCountImobile = n;
    FStartIdTeren = lo == std::numeric_limits<int64_t>::max() ? 0 : lo;
    FFinalIdTeren = hi == std::numeric_limits<int64_t>::min() ? 0 : hi;
    FSupTotal = sup;
  } catch (const std::bad_alloc&) {
    return TReadResult::Failed(kErrWorkUnreadable, QStringLiteral("Not enough memory to load \"%1\".").arg(fileName));
  }
  return {};
}

TReadResult TFileDocCad::LoadBigConturFromSCxmlFile(const QString& fileName, TPoly2D& polyContur, int& nrErr,
                                                    int& rowErr, int32_t& fileVerXml) {
  TXmlDoc doc;
  if (TReadResult r = OpenWorkDoc(fileName, true, vgBoth, doc, fileVerXml); !r) return r;
  std::vector<std::unique_ptr<TPoly2D>> outlines;
  TInfo info;
  int n = 0;
  int64_t lo = std::numeric_limits<int64_t>::max(), hi = std::numeric_limits<int64_t>::min();
  try {
    ReadInfoFromXml(doc, fileName, info);
    const TXmlNode list = doc.document_element().child("Imobile");
    n = WorkCountChildren(list);
    outlines.resize(size_t(n));
    const int decimals = cadastre::RoundCoo ? NrZecCoo : -1;
    int row = 0;
    for (TXmlNode c = list.first_child(); c; c = c.next_sibling()) {
      if (c.type() != pugi::node_element) continue;
      ++row;
      if (std::strcmp(c.name(), "Imobil") != 0) continue;
      // The row's first "Col2" and "Col10", as the table's reader takes them.
      const char* id = nullptr;
      const char* property = nullptr;
      for (TXmlNode cell = c.first_child(); cell && !(id && property); cell = cell.next_sibling()) {
        if (cell.type() != pugi::node_element) continue;
        if (!id && std::strcmp(cell.name(), "Col2") == 0) id = cell.text().get();
        else if (!property && std::strcmp(cell.name(), "Col10") == 0) property = cell.text().get();
      }
      if (id && *id) {
        // Mostly plain digits, read here; any other text as the table reads it.
        int64_t v = 0;
        size_t len = 0;
        while (len < 18 && id[len] >= '0' && id[len] <= '9') v = v * 10 + (id[len++] - '0');
        if (id[len] != '\0') {
          bool ok = false;
          v = QString::fromUtf8(id).trimmed().toLongLong(&ok);
          if (!ok) v = 0;
        }
        lo = std::min(lo, v);
        hi = std::max(hi, v);
      }
      std::unique_ptr<TPoly2D>& poly = outlines[size_t(row - 1)];
      poly = WorkReadOutlinePoly(c, decimals);
      if (!poly && property && *property) {
        // The outline is the property's land: the reader of the whole table
        // makes it.
        doc.reset();
        if (TReadResult r = LoadFromSCxmlFileToStrArray(fileName, true, fileVerXml); !r) return r;
        GetBigConturSC(polyContur, nrErr, rowErr);
        FOwnRows.SetRowCount(1);
        return {};
      }
    }
  } catch (const std::bad_alloc&) {
    return TReadResult::Failed(kErrWorkUnreadable, QStringLiteral("Not enough memory to load \"%1\".").arg(fileName));
  }
  doc.reset();
  FOwnRows.SetRowCount(1);
  FLstPoly.clear();
  FLstBrief.clear();
  FInfo = info;
  FCountImobile = n;
  FStartIdTeren = lo == std::numeric_limits<int64_t>::max() ? 0 : lo;
  FFinalIdTeren = hi == std::numeric_limits<int64_t>::min() ? 0 : hi;
  TLstPoly2D polys;
  polys.reserve(outlines.size());
  for (const std::unique_ptr<TPoly2D>& p : outlines) polys.push_back(p.get());
  GetBigConturOf(polys, polyContur, nrErr, rowErr);
  return {};
}

bool TFileDocCad::SaveToSCxmlFileFromStrArray(const QString& fileName, bool saveFileBak, QString* reason) {
  if (FOwnRows.ColCount() == 0 || fileName.isEmpty()) {
    if (reason) *reason = QStringLiteral("There is nothing to save.");
    return false;
  }
  TWorkRowStore* bound = FRows;
  FRows = &FOwnRows;
  const uint8_t kind = GetWorkFileKind(fileName);
  const QString backup = saveFileBak && (kind == wfkSCxml || kind == wfkSCxmz)
                             ? WorkBackupName(fileName, QStringLiteral(".SCbak"))
                             : QString();
  TWorkSaveResult r;
  try {
    TFileHandle none;
    r = WriteDocument(fileName, false, backup, false, none);
  } catch (const std::bad_alloc&) {
    r.Reason = QStringLiteral("Not enough memory to save \"%1\"; the file was left as it was.").arg(fileName);
    ShowErrSaveResult(fileName, TSaveResult::Failed(TSaveFault::Abandoned, r.Reason));
  }
  FRows = bound;
  if (reason) *reason = r.Reason;
  return r.Ok;
}

}  // namespace plovit::cadastre
