// The postal numbers and streets of a work (see WorkOutputsRenns.h), and the
// UAT's register file and postal-number views gathered over its sector files
// a locality at a time.
#include "WorkOutputsRenns.h"

#include "CodesVUD.h"
#include "ConvVal.h"
#include "FctStr.h"
#include "FileDocCad.h"
#include "WorkReadShow.h"
#include "FileUAT.h"
#include "FisCoo.h"
#include "Imobil.h"
#include "Imobile.h"
#include "ModelSettings.h"
#include "Parcela.h"
#include "ProcessFlag.h"
#include "SafeSave.h"
#include "SirutaVUD.h"
#include "TextNormVUD.h"
#include "UtilLstStr.h"
#include "UtilStream.h"
#include "VudGlobals.h"
#include "WorkLspNr.h"
#include "WorkOutputsGE.h"
#include "WorkPoints.h"

#include <QFileInfo>
#include <QHash>

#include <utility>

namespace plovit::cadastre {

namespace {

// What the postal-number outputs derive from one row.
struct TRennsRow {
  TNrPostRowInfo Info;  // row street, category, destination, number, outline
  int8_t StreetType = -1;
  QString StreetName;
  int32_t Siruta = 0;
};

bool RennsGoOn() { return ProcessRunning.load(); }

// The property of a row: one of a sector work, the first of a multiple
// cadastre (kept by the work while the row's text stays the same).
bool RennsReadProperty(const TFileDocCad& doc, int row, std::shared_ptr<const TImobil>& imob) {
  imob = doc.RowProperty(row);
  return imob != nullptr;
}

// The land category of the postal outputs: 2 when any sub-parcel is a
// courtyard, else the first sub-parcel's; 255 without sub-parcels.
uint8_t RennsCateg(const TPropertyBrief& b, const QString& yard) {
  if (b.LandCategs.isEmpty()) return 255;
  if (b.HasCategCode(yard)) return 2;
  return GetCategFolIndex(b.LandCategs.front());
}

// The rows of the work with their derived values (entry 0, the header, empty).
// grid: the outlines from the properties' land; else the work's own list.
bool RennsRows(const TFileDocCad& doc, const QString& noText, bool stepProgress, std::vector<TRennsRow>& rows) {
  const bool grid = &doc.Rows() != &const_cast<TFileDocCad&>(doc).OwnRows();
  rows.assign(size_t(std::max(0, doc.GetLastRow() + 1)), TRennsRow{});
  QHash<QString, QString> plainOf;  // column 5's texts met, in plain capitals (a work names few streets)
  const QString yard = CodeText(ctCategFol, 2, 1);
  TPropertyBrief made;
  for (int r = doc.GetFirstRow(); r <= doc.GetLastRow(); ++r) {
    if (!RennsGoOn()) return false;
    if (stepProgress && doc.Progress()) doc.Progress()->Step();
    TRennsRow& d = rows[size_t(r)];
    const TPropertyBrief* b = doc.RowBrief(r, made);
    if (b && !b->Address.IsEmpty()) {
      d.StreetType = b->Address.StreetType;
      d.StreetName = b->Address.StreetName;
      d.Siruta = b->Address.Siruta;
      d.Info.DestTeren = b->Address.DestTerenType;
    }
    if (b) d.Info.Categ = RennsCateg(*b, yard);
    const QString street = doc.GetCell(wcStrada, r);
    auto plain = plainOf.constFind(street);
    if (plain == plainOf.cend()) plain = plainOf.insert(street, QString::fromLatin1(UnicodeToAscii(street)).toUpper());
    d.Info.Street = *plain;
    d.Info.NrPost = doc.GetCell(wcNrPostal, r);
    if (d.Info.NrPost.isEmpty() && d.Info.Categ == 2) d.Info.NrPost = noText;
    if (grid) {
      std::shared_ptr<const TImobil> imob;
      if (b && b->HasLand) RennsReadProperty(doc, r, imob);
      if (const TParcela* land = imob ? imob->GetParcelaTeren() : nullptr; land && land->CountPoint() > 0)
        land->SaveToPoly2D(&d.Info.Poly);
    } else if (size_t(r) < doc.LstPoly().size() && doc.LstPoly()[size_t(r)]) {
      d.Info.Poly = *doc.LstPoly()[size_t(r)];
    }
  }
  return true;
}

std::vector<TNrPostRowInfo> RennsInfos(const std::vector<TRennsRow>& rows) {
  std::vector<TNrPostRowInfo> v;
  v.reserve(rows.size());
  for (const TRennsRow& r : rows) v.push_back(r.Info);
  return v;
}

// The same, taken out of the rows (their Info left empty).
std::vector<TNrPostRowInfo> RennsTakeInfos(std::vector<TRennsRow>& rows) {
  std::vector<TNrPostRowInfo> v;
  v.reserve(rows.size());
  for (TRennsRow& r : rows) v.push_back(std::exchange(r.Info, TNrPostRowInfo{}));
  return v;
}

// A work that may give postal outputs: not extravilan, with rows.
bool RennsWorkUsable(const TFileDocCad& doc) {
  if (doc.Info().DestTerenType == 0) return false;
  const bool grid = &doc.Rows() != &const_cast<TFileDocCad&>(doc).OwnRows();
  if (grid) return !doc.Rows().IsEmpty();
  return !doc.LstPoly().empty() && doc.Rows().RowCount() > 1;
}

// The field separator of the register's lines: one character (the first of
// a longer text; "," when none), so that the fields can be quoted.
QChar RennsSep(const cadastre::TOptNrPost& o) { return o.ChCsv.isEmpty() ? QChar(u',') : o.ChCsv.at(0); }

}  // namespace

void SaveNrPostToRenns(TFileDocCad& doc, int32_t sirutaLoc, const cadastre::TOptNrPost& opt,
                       QStringList* lstCsvRenns, TCoo* cooNrPost) {
  if (!RennsWorkUsable(doc)) return;
  const bool grid = &doc.Rows() != &doc.OwnRows();
  const QString uat = ObjSiruta().GetTeritAdmin(sirutaLoc);
  QString loc = ObjSiruta().GetLocalitate(sirutaLoc);
  std::vector<TRennsRow> rows;
  if (!RennsRows(doc, opt.NoText, !grid, rows)) return;
  if (loc.isEmpty())
    for (const TRennsRow& r : rows)
      if (r.Info.DestTeren == 1) {
        loc = ObjSiruta().GetLocalitate(r.Siruta);
        break;
      }
  std::vector<TNrPostRowInfo> info = RennsInfos(rows);
  TOverlapLat overlap;
  if (!NrPostSharedSides(info, opt.TipPoz >= 5 && doc.Rows().RowCount() > 2, overlap, RennsGoOn)) return;
  const cadastre::TTextFormatType tft = opt.GetCsvTFT();
  const QChar sep = RennsSep(opt);
  for (int r = doc.GetFirstRow(); r <= doc.GetLastRow(); ++r) {
    if (!RennsGoOn()) return;
    if (!grid && doc.Progress()) doc.Progress()->Step();
    const TRennsRow& d = rows[size_t(r)];
    TNrPostRowInfo& ri = info[size_t(r)];
    const bool inLoc = d.Siruta == sirutaLoc || (sirutaLoc == 0 && d.Info.DestTeren == 1);
    if (!inLoc || ri.NrPost.isEmpty() || !ri.HasPoly()) continue;
    double cx = 0, cy = 0, co = 0;
    ri.Poly.CalcCentroid(cx, cy, co);
    TPt2DRec pt{cx, cy, 0};
    if (opt.TipPoz < 0 || opt.TipPoz > 4) {
      TPoly2D front;
      TNrPostFrontPoint fp;
      if (NrPostStreetFront(info, r, overlap, front) != nfkNone && NrPostFrontPoint(front, {cx, cy, 0}, fp))
        pt = NrPostFrontPos(fp, opt.DistLim, opt.TipPoz == 5);
      if (!RennsGoOn()) return;
    }
    const QString typeName = d.StreetType >= 0 ? CodeText(ctStreetType, d.StreetType, 0) : QString();
    if (lstCsvRenns)
      lstCsvRenns->append(JoinCsvFieldsOpenArray(
          sep, {FormatTextCase(uat, tft, false), FormatTextCase(loc, tft, false), FormatTextCase(typeName, tft, false),
                FormatTextCase(d.StreetName, tft, true), ri.NrPost, RealToStrFix(pt.Y, opt.CsvNrZec),
                RealToStrFix(pt.X, opt.CsvNrZec)}));
    if (cooNrPost) {
      TRecCoo c;
      c.dp = ri.NrPost;
      c.x = pt.Y, c.y = pt.X;
      c.codOn = true;
      if (d.StreetType >= 0 && !d.StreetName.isEmpty())
        c.cod1 = CodeText(ctStreetType, d.StreetType, 3) + u' ' + d.StreetName;
      c.cod2 = doc.GetCell(wcIdTeren, r);
      const int n = cooNrPost->GetSize();
      cooNrPost->SetSize(n + 1);
      cooNrPost->SetE(n, c);
    }
  }
}

void CheckStrVecNrPost(TFileDocCad& doc, int32_t sirutaLoc, bool isIntegralLoc, const QString& nrPostNoText,
                       TStringList* lstNrPostNotStr, TStringList* lstNrPostNotVecDr) {
  (void)isIntegralLoc;
  if (!lstNrPostNotStr || !lstNrPostNotVecDr || !doc.IsSectCad() || &doc.Rows() != &doc.OwnRows()) return;
  if (!RennsWorkUsable(doc)) return;
  std::vector<TRennsRow> rows;
  if (!RennsRows(doc, nrPostNoText, true, rows)) return;
  // Below, only the rows' localities are read besides their infos.
  std::vector<TNrPostRowInfo> info = RennsTakeInfos(rows);
  TOverlapLat overlap;
  if (!NrPostSharedSides(info, doc.Rows().RowCount() > 2, overlap, RennsGoOn)) return;
  for (int r = doc.GetFirstRow(); r <= doc.GetLastRow(); ++r) {
    if (!RennsGoOn()) return;
    const TNrPostRowInfo& ri = info[size_t(r)];
    if (rows[size_t(r)].Siruta != sirutaLoc || ri.NrPost.isEmpty() || !ri.HasPoly()) continue;
    if (NrPostOwnStreetRoad(info, r, overlap) >= 0) continue;
    const bool noRoad = NrPostLargestRoad(info, r, overlap, false) < 0;
    const QString street = doc.GetCell(wcStrada, r);
    QString line = FillMsgArgs(QStringLiteral("... ... (ID teren: ..., Sector cadastral ...)"),
                               {street, ri.NrPost, doc.GetCell(wcIdTeren, r)}, true)
                       .trimmed();
    if (!street.isEmpty()) line.prepend(u' ');
    (noRoad ? lstNrPostNotVecDr : lstNrPostNotStr)->Add(line, r);
  }
}

void SaveStrNrPostToList(const TFileDocCad& doc, int32_t sirutaLoc, const cadastre::TOptNrPost& opt,
                         TStringList* lst, int32_t& nIntra, int32_t& nNoStr, int32_t& nNrPost, int32_t& nNoNrPost) {
  if (!lst || !doc.IsSectCad() || &doc.Rows() != &const_cast<TFileDocCad&>(doc).OwnRows()) return;
  if (!RennsWorkUsable(doc)) return;
  const QChar bullet(cadastre::ChSepBullet);
  const QString yard = CodeText(ctCategFol, 2, 1);
  TPropertyBrief made;
  for (int r = 1; r <= doc.GetLastRow(); ++r) {
    const TPropertyBrief* b = doc.RowBrief(r, made);
    if (!b) continue;
    const TAddressBrief& a = b->Address;
    if (a.Siruta != sirutaLoc) continue;
    QString street, type, number;
    bool addressed = false;
    if (!a.IsEmpty()) {
      if (a.StreetType >= 0) type = CodeText(ctStreetType, a.StreetType, 0);
      street = a.StreetName;
      number = a.PostalNumber;
      addressed = !street.isEmpty() || !number.isEmpty();
      if (a.IsIntravilan()) ++nIntra;
    }
    const bool takes = !b->LandCategs.isEmpty() ? b->HasCategCode(yard) : addressed;
    if (!takes) continue;
    if (street.isEmpty()) street = QStringLiteral("ZZ"), ++nNoStr;
    if (!number.isEmpty()) ++nNrPost;
    else number = opt.NoText, ++nNoNrPost;
    // "street•type•number", made at its size.
    QString entry;
    entry.reserve(street.size() + type.size() + number.size() + 2);
    entry.append(street).append(bullet).append(type).append(bullet).append(number);
    lst->Add(entry, r);
  }
}

void SaveStrNrPostToList(const TFileDocCad& doc, int32_t sirutaLoc, const cadastre::TOptNrPost& opt,
                         TStringList* lst) {
  int32_t a = 0, b = 0, c = 0, d = 0;
  SaveStrNrPostToList(doc, sirutaLoc, opt, lst, a, b, c, d);
}

// ------------------------------------------------------------- localities

std::vector<TFileDocCad*> TLocalityWorks::Targets() const {
  std::vector<TFileDocCad*> v;
  for (const auto& w : Works) v.push_back(w.get());
  return v;
}

int TLocalityWorks::CountImobile() const {
  int n = 0;
  for (const auto& w : Works) n += w->CountImobile();
  return n;
}

bool LoadLocalityWorks(int32_t sirutaUat, bool addTipLoc, TLocalityWorks& out, bool sectKind) {
  out = TLocalityWorks{};
  TObjSiruta& reg = ObjSiruta();
  TStringList list;
  // The register gives the localities of a UAT of its county's pick list.
  const int idxJud = reg.GetIndexJudet(sirutaUat);
  reg.LoadSelSirutaTerAdm(true, idxJud, false);
  reg.LoadSelSirutaLoc(idxJud, sirutaUat, addTipLoc, &list);
  std::vector<std::pair<QString, int32_t>> locs;
  for (int i = 0; i < list.Count(); ++i) locs.push_back({list.Strings(i), int32_t(list.Objects(i))});
  std::stable_sort(locs.begin(), locs.end(),
                   [](const auto& a, const auto& b) { return CompareLogical(a.first, b.first) < 0; });
  for (const auto& [name, code] : locs) {
    out.Names << name;
    out.Codes.push_back(code);
    auto w = std::make_unique<TFileDocCad>(sectKind);
    w->SetStringsGridColsSize(kSectorColCount);
    w->SetStringsGridRowsSize(1);
    out.Works.push_back(std::move(w));
  }
  return !out.Codes.empty();
}

// ----------------------------------------------------------------- the UAT

namespace {

bool RennsWhy(QString* reason, const QString& text) {
  if (reason) *reason = text;
  return false;
}

// Every sector file's rows handed to the works of their localities (roads to
// every locality); false when stopped.
bool RennsGather(TFileUAT& uat, TWorkProgress* progress, TLocalityWorks& locs) {
  const std::vector<TFileDocCad*> targets = locs.Targets();
  for (int row = 1; row < uat.Sectors().RowCount(); ++row) {
    if (!RennsGoOn()) return false;
    const QString file = uat.SectorFile(row);
    if (file.isEmpty()) continue;
    TFileDocCad reader(true);
    int32_t ver = 0;
    const TReadResult r = reader.LoadFromSCxmlFileToStrArray(file, false, ver);
    ShowWorkUnreadable(file, r);
    if (!r) continue;
    reader.SetProgress(progress);
    reader.AddImobileTo(locs.Codes, row, 4, false, targets);
  }
  return RennsGoOn();
}

}  // namespace

bool TFileUAT::SaveNrPostToRenns(const QString& fileName, const cadastre::TOptNrPost& optNrPost, QString* reason) {
  const int count = ImobCountFromGrid();
  TLocalityWorks locs;
  if (!LoadLocalityWorks(FInfo.Siruta, false, locs))
    return RennsWhy(reason, QStringLiteral("The register has no locality of this UAT."));
  TWorkProgressRun run(FProgress, 2 * count);
  const QString stopped = QStringLiteral("Stopped; nothing was written.");
  if (!RennsGather(*this, FProgress, locs)) return RennsWhy(reason, stopped);
  QStringList lines;
  if (const int n = locs.CountImobile(); n > 0) {
    if (FProgress) FProgress->StartFrom(6 * n, 3 * n);
    for (size_t k = 0; k < locs.Works.size(); ++k) {
      if (!RennsGoOn()) return RennsWhy(reason, stopped);
      locs.Works[k]->SetProgress(FProgress);
      cadastre::SaveNrPostToRenns(*locs.Works[k], locs.Codes[k], optNrPost, &lines, nullptr);
    }
  }
  if (!RennsGoOn()) return RennsWhy(reason, stopped);
  if (lines.isEmpty()) return RennsWhy(reason, QStringLiteral("No immovable of the UAT has a postal number."));
  WorkSortLogical(lines);
  if (optNrPost.AddDenCol)
    lines.prepend(JoinCsvFieldsOpenArray(RennsSep(optNrPost), {"UAT", "Localitate", "tip artera", "den artera",
                                                               "nr.administrativ", "Nord", "Est"}));
  const QByteArray bytes = "\xEF\xBB\xBF" + (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
  bool createFailed = false;
  TSaveResult res;
  if (!WriteFileSafely(fileName, bytes, createFailed, &res))
    return RennsWhy(reason, res.Reason.isEmpty() ? QStringLiteral("\"%1\" could not be written.").arg(fileName)
                                                 : res.Reason);
  if (reason) reason->clear();
  return true;
}

// ------------------------------------------------- postal numbers in Google Earth

namespace {

// Each locality's points (repeats within the point tolerance gone, sorted by
// name) as one group per street text and one "Fără stradă", in a folder
// named by the locality; true when a locality gave groups.
bool NrPostGroups(TWorkGEOutput& out, const cadastre::TOptDrawGE& opt, const TLocalityWorks& locs,
                  std::vector<TCoo>& coos) {
  bool any = false;
  for (size_t k = 0; k < coos.size() && RennsGoOn(); ++k) {
    TCoo& coo = coos[k];
    if (coo.GetSize() == 0) continue;
    coo.ElimPcteComune(1e-8, true, QString(), {});
    coo.ReordoneazaPcte();
    QStringList streets;
    for (int i = 0; i < coo.GetSize(); ++i)
      if (const QString s = coo.GetE(i).cod1; !s.isEmpty() && !streets.contains(s)) streets << s;
    WorkSortLogical(streets);
    streets << QString();
    for (const QString& st : streets) {
      const int ent = out.AddEntity(GetGrpPtsGEEntityProperties(
          opt, st.isEmpty() ? QString::fromUtf8("Fără stradă") : st, locs.Names.value(int(k)), true));
      for (int i = 0; i < coo.GetSize(); ++i) {
        const TRecCoo r = coo.GetE(i);
        if (r.cod1 == st) out.AddPoint(ent, r.dp, r.y, r.x);
      }
    }
    any = true;
  }
  return any;
}

// The numbers of every locality's work into its point list; false when stopped.
bool NrPostPoints(TLocalityWorks& locs, const cadastre::TOptNrPost& optNrPost, TWorkProgress* progress,
                  std::vector<TCoo>& coos) {
  coos.resize(locs.Works.size());
  const int n = locs.CountImobile();
  if (n == 0) return RennsGoOn();
  if (progress) progress->StartFrom(6 * n, 3 * n);
  for (size_t k = 0; k < locs.Works.size(); ++k) {
    if (!RennsGoOn()) return false;
    locs.Works[k]->SetProgress(progress);
    cadastre::SaveNrPostToRenns(*locs.Works[k], locs.Codes[k], optNrPost, nullptr, &coos[k]);
  }
  return RennsGoOn();
}

}  // namespace

bool SaveNrPostToKmlFile(TFileDocCad& doc, bool openWithGE, const QString& fileName,
                         const cadastre::TOptDrawGE& opt, const cadastre::TOptNrPost& optNrPost,
                         const TGEModelArgs& model, QString* reason) {
  const QString stopped = QStringLiteral("Stopped; nothing was written.");
  if (&doc.Rows() == &doc.OwnRows() || doc.Rows().IsEmpty())
    return RennsWhy(reason, QStringLiteral("The work has no immovable."));
  TWorkGEOutput out(2, model, opt, true);
  if (!out.Ok()) return RennsWhy(reason, QStringLiteral("The transformation model could not be loaded."));
  const int32_t siruta = doc.Info().Siruta;
  QString place = doc.IsSectCad() ? (QStringLiteral("Sector cadastral ") + doc.Info().SectNr).trimmed()
                                  : QStringLiteral("Imobile");
  if (siruta > 0) {
    TAddress a;
    a.Clear();
    a.SetAddressSiruta(siruta);
    if (const QString t = a.GetTextUATLocJudImobil(cadastre::SepEnum, false); !t.isEmpty())
      place += cadastre::SepEnum + t;
  }
  out.SetPlaceName(place);
  TLocalityWorks locs;
  if (!LoadLocalityWorks(ObjSiruta().GetSirSupUAT(siruta), true, locs, doc.IsSectCad()))
    return RennsWhy(reason, QStringLiteral("The register has no locality of the work's UAT."));
  std::vector<TCoo> coos;
  bool groups = false;
  {
    TWorkProgressRun run(doc.Progress(), 2 * doc.GetLastRow());
    doc.AddImobileTo(locs.Codes, 0, 4, false, locs.Targets());
    if (!RennsGoOn() || !NrPostPoints(locs, optNrPost, doc.Progress(), coos)) return RennsWhy(reason, stopped);
    // the groups are made with the bar running without an end
    if (doc.Progress()) doc.Progress()->Start(0);
    groups = NrPostGroups(out, opt, locs, coos);
  }
  if (!groups)
    return RennsGoOn() ? RennsWhy(reason, QStringLiteral("No immovable of the work has a postal number."))
                       : RennsWhy(reason, stopped);
  if (!RennsGoOn()) return RennsWhy(reason, stopped);
  return out.Finish(openWithGE, fileName,
                    QStringLiteral("SC_NR_POST_") + doc.NumeUAT + u'_' + QString::number(siruta), reason);
}

bool TFileUAT::SaveNrPostToKmlFile(bool openWithGE, const QString& fileName, const cadastre::TOptDrawGE& optDrawGE,
                                   const cadastre::TOptNrPost& optNrPost, const TGEModelArgs& model,
                                   QString* reason) {
  const QString stopped = QStringLiteral("Stopped; nothing was written.");
  if (FSectors->IsEmpty()) return RennsWhy(reason, QStringLiteral("The UAT has no sector."));
  TWorkGEOutput out(3, model, optDrawGE, true);
  if (!out.Ok()) return RennsWhy(reason, QStringLiteral("The transformation model could not be loaded."));
  QString place = (QStringLiteral("UAT ") + NumeUAT).trimmed();
  if (FInfo.Siruta > 0) {
    TAddress a;
    a.Clear();
    a.SetAddressSiruta(FInfo.Siruta);
    if (const QString t = a.GetTextUATLocJudImobil(cadastre::SepEnum, false); !t.isEmpty()) place = t;
  }
  out.SetPlaceName(place);
  TLocalityWorks locs;
  if (!LoadLocalityWorks(FInfo.Siruta, false, locs))
    return RennsWhy(reason, QStringLiteral("The register has no locality of this UAT."));
  std::vector<TCoo> coos;
  bool groups = false;
  {
    TWorkProgressRun run(FProgress, 2 * ImobCountFromGrid());
    if (!RennsGather(*this, FProgress, locs) || !NrPostPoints(locs, optNrPost, FProgress, coos))
      return RennsWhy(reason, stopped);
    // the groups are made with the bar running without an end
    if (FProgress) FProgress->Start(0);
    groups = NrPostGroups(out, optDrawGE, locs, coos);
  }
  if (!groups)
    return RennsGoOn() ? RennsWhy(reason, QStringLiteral("No immovable of the UAT has a postal number."))
                       : RennsWhy(reason, stopped);
  if (!RennsGoOn()) return RennsWhy(reason, stopped);
  return out.Finish(openWithGE, fileName,
                    QStringLiteral("UAT_NR_POST_") + NumeUAT + u'_' + QString::number(FInfo.Siruta), reason);
}

}  // namespace plovit::cadastre
