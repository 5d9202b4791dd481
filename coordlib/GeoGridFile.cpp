#include "GeoGridFile.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>

#include <cmath>

#include "GridFileBin.h"
#include "GridFileCING.h"
#include "CxUtil.h"
#include "GridFileGRD.h"
#include "GridFileIGN.h"
#include "GridFileGtx.h"
#include "GridFileNZGD.h"
#include "GridFileNadCon.h"
#include "GridFileNtv2.h"
#include "GridFileOSTN.h"
#include "GridFileSID.h"
#include "GridFileTIN.h"

namespace coordix::geogrid {

namespace {

QByteArray FirstBytes(const QString& path, int n) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.read(n);
}

QByteArray FirstLine(const QString& path, int n) {
  QByteArray b = FirstBytes(path, n);
  const int e = b.indexOf('\n');
  if (e >= 0) b.truncate(e);
  if (b.endsWith('\r')) b.chop(1);
  return b;
}

bool IsPlane(TGridStructure gs) { return gs == gsNE || gs == gsNEH; }

// The file name with the first occurrence of from (any letter case) replaced.
QString Companion(const QString& path, const QString& from, const QString& to) {
  const QFileInfo fi(path);
  QString name = fi.fileName();
  const qsizetype k = name.indexOf(from, 0, Qt::CaseInsensitive);
  if (k >= 0) name.replace(k, from.size(), to);
  return fi.dir().filePath(name);
}

}  // namespace

TGridDetect DetectGridType(const QString& path, TGridStructure gs) {
  TGridDetect d;
  const QFileInfo fi(path);
  QString ext = fi.suffix().isEmpty() ? QString() : "." + fi.suffix().toUpper();
  const QString name = fi.completeBaseName().toUpper();
  // The raw EGM2008 grids carry dots inside their names (".. min2.5x2.5 .."),
  // so their marks are looked for in the whole name.
  const QString full = fi.fileName().toUpper();
  if (ext == ".TXT" && name.endsWith(".ISG")) ext = ".ISG.TXT";
  auto set = [&](TGridType t, const QString& f) { d.Type = t; d.Format = f; };
  const bool grd = ext == ".GRD";
  const bool text = grd && FileIsPlainText(path);
  if (grd && !text && gs == gsH) set(gtGRD_1D, "GRD (ANCPI)");
  else if (grd && !text && (gs == gsNE || gs == gsPL)) set(gtGRD_2D, "GRD (ANCPI)");
  else if (grd && !text) d.Code = kGridUnknown;
  else if (ext == ".LLA") set(gtLLA, "PROJ4");
  else if (ext == ".LAS" || ext == ".LOS") set(gtLasLos, "NADCON");
  else if (ext == ".B" && gs != gsH && !name.contains("VERTCON")) {
    if (name.startsWith("DSL") || name.startsWith("DSV"))
      set(gtNadCon5, name.contains("11") ? "GEOCON 11" : "GEOCON");
    else
      set(gtNadCon5, "NADCON 5.0");
  } else if (ext == ".B") set(gtVertCon3, "VERTCON 3.0");
  else if (ext == ".TXT" && name.startsWith("OSGM"))
    set(gtOSGM, name.contains("OSGM02") ? "OSGM02" : name.contains("OSGM15") ? "OSGM15" : "OSGM");
  else if (ext == ".TXT" && name.startsWith("OSTN"))
    set(gtOSTN, name.contains("OSTN02") ? "OSTN02" : name.contains("OSTN15") ? "OSTN15" : "OSTN");
  else if (ext == ".TXT" && name.mid(2, 6) == "GM0811") set(gtCING, "CING11");
  else if (ext == ".TXT" && name.startsWith("GUGIK")) {
    if (name.contains("ETRF2000")) set(gtPL_3D, "GUGiK 3D");
    else set(gtPL_1D, "GUGiK 1D");
  } else if (ext == ".CSV") {
    const QByteArray l = FirstLine(path, 256);
    if (l.startsWith("lon,lat,de,dn,du")) set(gtNZGD_CSV, "NZGD2000 (treated only as a NDM velocity grid )");
    else if (l.startsWith("lon,lat,de,dn") || l.startsWith("lon,lat,du"))
      set(gtNZGD_CSV, "NZGD2000 (treated only as a NDM velocity grid)");
    else if (l.startsWith("WKT")) set(gtNZL, "NZLVD");
    else if (l.startsWith("BREITE")) set(gtBEV_AT, "BEV AT");
    else d.Code = kGridUnknown;
  } else if (ext == ".ZIP") set(gtNZGD2000, "NZGD2000");
  else if (ext == ".DAT") {
    if (FirstLine(path, 6).contains("HEADER")) set(gtNTV1, "NTv1");
    else set(gtDAT, "DAT");
  } else if (ext == ".GSB") set(gtNTV2, "NTv2");
  else if (ext == ".GVB") set(gtNTV2_Vel, "NTv2_Vel");
  else if (ext == ".94") set(gtVertCon, "VERTCON");
  else if (full.contains("EGM") && full.contains("WGS") && (full.contains("2.5X2.5") || full.contains("1X1")))
    set(gtEGM2008, "NGA (EGM2008)");
  else if (ext == ".GTX") set(gtGTX, "Binary GTX");
  else if (ext == ".BIN") set(gtBIN, "NGS");
  else if (ext == ".BYN") set(gtBYN, "GSD");
  else if (ext == ".GGF") set(gtGGF, "Trimble GGF");
  else if (ext == ".SID") set(gtSID, "NZGV");
  else if (ext == ".GRI") set(gtSID, "Gravsoft");
  else if (grd) set(gtSID, FirstLine(path, 256).startsWith("DSAA") ? "SURFER" : "NGA (EGM96)");
  else if (ext == ".ISG.TXT") set(gtSID, "ISG");
  else if (ext == ".GSF") set(gtSID, "Carlson SurvCE GSF");
  else if (ext == ".ASC") set(gtSID, "ASC");
  else if (ext == ".TXT" || ext == ".MNT") set(gtIGN, "IGN");
  else if (ext == ".JSON") set(gtTIN, "TIN");
  else d.Code = kGridUnknown;
  return d;
}

TGeoGridFile::TGeoGridFile(TGridStructure AGridStructure, TInterpolMeth AInterpolMeth)
    : FGridStructure(AGridStructure), FInterpolMeth(AInterpolMeth) {}

TGeoGridFile::~TGeoGridFile() = default;

void TGeoGridFile::InitGridFile(const QString& GridFileName, bool ReadOnlyHeader) {
  InitReaders(GridFileName, ReadOnlyHeader);
  FSetupMsgErr = FMsgErr;
  FSetupMsgTxt = FMsgTxt;
  FSetupReaderErr.clear();
  auto keep = [&](int* slot) { FSetupReaderErr.emplace_back(slot, *slot); };
  for (TGridBaseProp* r : {static_cast<TGridBaseProp*>(FGridFileGRD_1D.get()),
                           static_cast<TGridBaseProp*>(FGridFileGRD_2D.get()),
                           static_cast<TGridBaseProp*>(FGridFileGtx.get()),
                           static_cast<TGridBaseProp*>(FGridFileEGM2008.get()),
                           static_cast<TGridBaseProp*>(FGeoidal.get()), static_cast<TGridBaseProp*>(FDim2D.get()),
                           static_cast<TGridBaseProp*>(FDim3D.get()), static_cast<TGridBaseProp*>(FFileTIN.get()),
                           static_cast<TGridBaseProp*>(FGridFileIGN.get()),
                           static_cast<TGridBaseProp*>(FGridFileNZGDcsv.get())})
    if (r) keep(&r->MsgErr);
  if (FGridFileNtv2) keep(&FGridFileNtv2->MsgErrSlot());
}

void TGeoGridFile::ClearPointError() {
  FMsgErr = FSetupMsgErr;
  FMsgTxt = FSetupMsgTxt;
  for (auto& [slot, code] : FSetupReaderErr) *slot = code;
}

// The readers of the height grids (geoid and vertical models).
TGeoGridFile::TReaderOpen TGeoGridFile::OpenHeightGrid(const QString& path,
                                                       bool ReadOnlyHeader,
                                                       const TGridBaseProp*& active) {
  switch (FGridType) {
    case gtGTX:
      if (FGridStructure != gsH) return Stop(kGridHeightOnly);
      FGridDimension = gd1D;
      FGridFileGtx = std::make_unique<TGridFileGtx>(FInterpolMeth);
      FGridFileGtx->InitGridFile(path);
      SetErr(FGridFileGtx->MsgErr);
      active = FGridFileGtx.get();
      break;
    case gtEGM2008:
      if (FGridStructure != gsH) return Stop(kGridHeightOnly);
      FGridDimension = gd1D;
      FGridFileEGM2008 = std::make_unique<TGridFileEGM2008>(FInterpolMeth);
      FGridFileEGM2008->InitGridFile(path);
      SetErr(FGridFileEGM2008->MsgErr);
      active = FGridFileEGM2008.get();
      break;
    case gtSID: {
      if (FGridStructure != gsH) return Stop(kGridHeightOnly);
      FGridDimension = gd1D;
      const TGridFileExtType ext = FGridFormat == "NZGV"         ? gfeSID
                                   : FGridFormat == "NGA (EGM96)" ? gfeGRD
                                   : FGridFormat == "Gravsoft"    ? gfeGRI
                                   : FGridFormat == "ISG"         ? gfeISG
                                   : FGridFormat == "ASC"         ? gfeASC
                                   : FGridFormat == "SURFER"      ? gfeSURF
                                                                  : gfeGSF;
      auto g = std::make_unique<TGridFileSID>(FInterpolMeth);
      g->InitGridFile(path, ext, ReadOnlyHeader);
      SetErr(g->MsgErr);
      active = g.get();
      FGeoidal = std::move(g);
      break;
    }
    case gtBIN:
    case gtBYN:
    case gtGGF:
    case gtVertCon: {
      if (FGridStructure != gsH) return Stop(kGridHeightOnly);
      FGridDimension = gd1D;
      std::unique_ptr<TGridGeoidal> g;
      if (FGridType == gtBIN) {
        auto r = std::make_unique<TGridFileBin>(FInterpolMeth);
        r->InitGridFile(path);
        g = std::move(r);
      } else if (FGridType == gtBYN) {
        auto r = std::make_unique<TGridFileByn>(FInterpolMeth);
        r->InitGridFile(path);
        g = std::move(r);
      } else if (FGridType == gtGGF) {
        auto r = std::make_unique<TGridFileGgf>(FInterpolMeth);
        r->InitGridFile(path);
        g = std::move(r);
      } else {
        auto r = std::make_unique<TGridFileVertCon>(FInterpolMeth);
        r->InitGridFile(path);
        g = std::move(r);
      }
      SetErr(g->MsgErr);
      active = g.get();
      FGeoidal = std::move(g);
      break;
    }
    case gtVertCon3: {
      if (FGridStructure != gsH) return Stop(kGridHeightOnly);
      FGridDimension = gd1D;
      auto g = std::make_unique<TGridFileVertCon3>(FInterpolMeth);
      g->InitGridFile(path);
      SetErr(g->MsgErr);
      active = g.get();
      FGeoidal = std::move(g);
      break;
    }
    case gtCING:
    case gtDAT:
    case gtNZL:
    case gtBEV_AT:
    case gtPL_1D: {
      if (FGridStructure != gsH) return Stop(kGridHeightOnly);
      FGridDimension = gd1D;
      auto g = std::make_unique<TGridFileCING>(FInterpolMeth);
      g->InitGridFile(path, FGridType);
      SetErr(g->MsgErr);
      active = g.get();
      FGeoidal = std::move(g);
      break;
    }
    case gtOSGM: {
      if (FGridStructure != gsH) return Stop(kGridHeightOnly);
      FGridDimension = gd1D;
      auto g = std::make_unique<TGridFileOSGM>(FInterpolMeth);
      g->InitGridFile(path, ReadOnlyHeader);
      SetErr(g->MsgErr);
      active = g.get();
      FGeoidal = std::move(g);
      break;
    }
    default:
      return roNotMine;
  }
  return roOpened;
}

// The readers of the grids in several files: a latitude file with its
// longitude file (and height file), found beside the one named.
TGeoGridFile::TReaderOpen TGeoGridFile::OpenPairedGrid(const QString& path,
                                                       const TGridBaseProp*& active) {
  switch (FGridType) {
    case gtLasLos: {
      if (FGridStructure == gsH) return Stop(kGridNeedsShift);
      // The pair: the same name with the other extension, in its letter case.
      const QString suf = QFileInfo(path).suffix();
      const bool isLas = suf.compare("las", Qt::CaseInsensitive) == 0;
      const QString other = path.left(path.size() - 3) +
                            (isLas ? (suf == "LAS" ? "LOS" : "los") : (suf == "LOS" ? "LAS" : "las"));
      const QString las = isLas ? path : other, los = isLas ? other : path;
      for (const QString& f : {las, los})
        if (!QFileInfo(f).isFile()) {
          FMsgTxt = QFileInfo(f).fileName();
          return Stop(kGridCompanion);
        }
      FGridDimension = gd2D;
      auto g = std::make_unique<TGridFileLasLos>(FInterpolMeth);
      g->InitGridFile(las, los);
      SetErr(g->MsgErr);
      FNameLat = g->NameLas;
      FNameLon = g->NameLos;
      active = g.get();
      FDim2D = std::move(g);
      break;
    }
    case gtNadCon5: {
      const QString base = QFileInfo(path).completeBaseName().toUpper();
      const bool geocon = FGridFormat.startsWith("GEOCON");
      QString lat = path, lon = path, eht = path;
      if (geocon) {
        if (FGridStructure != gsPLh) return Stop(kGrid3D);
        if (base.startsWith("DSLA")) { lon = Companion(path, "dsla", "dslo"); eht = Companion(path, "dsla", "dsv"); }
        else if (base.startsWith("DSLO")) { lat = Companion(path, "dslo", "dsla"); eht = Companion(path, "dslo", "dsv"); }
        else { lat = Companion(path, "dsv", "dsla"); lon = Companion(path, "dsv", "dslo"); }
      } else if (base.contains(".LAT")) {
        lon = Companion(path, ".lat", ".lon"); eht = Companion(path, ".lat", ".eht");
      } else if (base.contains(".LON")) {
        lat = Companion(path, ".lon", ".lat"); eht = Companion(path, ".lon", ".eht");
      } else if (base.contains(".EHT")) {
        if (FGridStructure != gsPLh) return Stop(kGridHeightOnly);
        lat = Companion(path, ".eht", ".lat"); lon = Companion(path, ".eht", ".lon");
      }
      for (const QString& f : {lat, lon})
        if (!QFileInfo(f).isFile()) {
          FMsgTxt = QFileInfo(f).fileName();
          return Stop(kGridCompanion);
        }
      if (FGridStructure == gsPLh && !QFileInfo(eht).isFile()) {
        FMsgTxt = QFileInfo(eht).fileName();
        return Stop(kGridHeightFile);
      }
      FGridDimension = FGridStructure == gsPLh ? gd3D : gd2D;
      auto g = std::make_unique<TGridFileNadCon5>(FInterpolMeth, FGridDimension);
      g->InitGridFile(lat, lon, eht, geocon);
      SetErr(g->MsgErr);
      FNameLat = g->NameLat;
      FNameLon = g->NameLon;
      if (g->VertGrid()) FNameEht = g->VertGrid()->Name;
      active = g.get();
      FDim3D = std::move(g);
      break;
    }
    default:
      return roNotMine;
  }
  return roOpened;
}

// The readers of the other shift grids; an unknown type is an error.
TGeoGridFile::TReaderOpen TGeoGridFile::OpenOtherGrid(const QString& path, bool ReadOnlyHeader,
                                                      const TGridBaseProp*& active) {
  switch (FGridType) {
    case gtGRD_1D:
      FGridDimension = gd1D;
      FGridFileGRD_1D = std::make_unique<TGridFileGRD_1D>(FInterpolMeth);
      FGridFileGRD_1D->InitGridFile(path);
      SetErr(FGridFileGRD_1D->MsgErr);
      active = FGridFileGRD_1D.get();
      break;
    case gtGRD_2D:
      FGridDimension = gd2D;
      FGridFileGRD_2D = std::make_unique<TGridFileGRD_2D>(FInterpolMeth);
      FGridFileGRD_2D->InitGridFile(path);
      SetErr(FGridFileGRD_2D->MsgErr);
      active = FGridFileGRD_2D.get();
      break;
    case gtNTV2:
    case gtNTV2_Vel:
      // A classic shift grid gives heights for a height step and the two
      // horizontal shifts otherwise; with geographic coordinates and heights it
      // shifts the position and leaves the height as it is. A velocity grid
      // gives all three for geographic coordinates with heights.
      FGridDimension = FGridStructure == gsH                                ? gd1D
                       : FGridStructure == gsPLh && FGridType == gtNTV2_Vel ? gd3D
                                                                            : gd2D;
      FGridFileNtv2 = std::make_unique<TGridFileNtv2>(
          FInterpolMeth, FGridType == gtNTV2_Vel ? gd3D : FGridDimension);
      FGridFileNtv2->InitGridFile(path);
      SetErr(FGridFileNtv2->MsgErr());
      if (!FMsgErr && FGridFileNtv2->ElemCount() < 1) SetErr(kGridRead);
      break;
    case gtNTV1: {
      if (FGridStructure == gsH) return Stop(kGridNeedsShift);
      FGridDimension = gd2D;
      auto g = std::make_unique<TGridFileNtv1>(FInterpolMeth);
      g->InitGridFile(path);
      SetErr(g->MsgErr);
      active = g.get();
      FDim2D = std::move(g);
      break;
    }
    case gtLLA: {
      if (FGridStructure == gsH) return Stop(kGridNeedsShift);
      FGridDimension = gd2D;
      auto g = std::make_unique<TGridFileLLA>(FInterpolMeth);
      g->InitGridFile(path, ReadOnlyHeader);
      SetErr(g->MsgErr);
      active = g.get();
      FDim2D = std::move(g);
      break;
    }
    case gtPL_3D: {
      if (FGridStructure != gsPLh) return Stop(kGrid3D);
      FGridDimension = gd3D;
      auto g = std::make_unique<TGridFileGugik3D>(FInterpolMeth);
      g->InitGridFile(path);
      SetErr(g->MsgErr);
      active = g.get();
      FDim3D = std::move(g);
      break;
    }
    case gtOSTN: {
      if (FGridStructure == gsPL) return Stop(kGridOstnPL);
      FGridDimension = FGridStructure == gsH ? gd1D : FGridStructure == gsNE ? gd2D
                       : FGridStructure == gsNEH ? gd3D : gdNone;
      auto g = std::make_unique<TGridFileOSTN>(FInterpolMeth, FGridDimension);
      g->InitGridFile(path, ReadOnlyHeader);
      SetErr(g->MsgErr);
      active = g.get();
      FDim3D = std::move(g);
      break;
    }
    case gtNZGD_CSV: {
      if (IsPlane(FGridStructure)) return Stop(kGridPlane);
      const QByteArray l = FirstLine(path, 256);
      FGridDimension = l.startsWith("lon,lat,de,dn,du") ? gd3D : l.startsWith("lon,lat,de,dn") ? gd2D : gd1D;
      FGridFileNZGDcsv = std::make_unique<TGridFileNZGDcsv>(FInterpolMeth, FGridDimension);
      FGridFileNZGDcsv->InitGridFile(path);
      SetErr(FGridFileNZGDcsv->MsgErr);
      active = FGridFileNZGDcsv.get();
      break;
    }
    case gtNZGD2000:
      if (IsPlane(FGridStructure)) return Stop(kGridPlane);
      FGridDimension = FGridStructure == gsH ? gd1D : FGridStructure == gsPL ? gd2D
                       : FGridStructure == gsPLh ? gd3D : gdNone;
      FGridFileNZGD2000 = std::make_unique<TGridFileNZGD2000>(FInterpolMeth, FGridDimension);
      FGridFileNZGD2000->InitGridFile(path);
      SetErr(FGridFileNZGD2000->MsgErr());
      if (!FMsgErr && FGridFileNZGD2000->ElemCount() < 1) SetErr(kGridRead);
      break;
    case gtIGN:
      if (IsPlane(FGridStructure)) return Stop(kGridPlane);
      FGridDimension = FGridStructure == gsH ? gd1D : FGridStructure == gsPL ? gd3D : gdNone;
      FGridFileIGN = std::make_unique<TGridFileIGN>(FInterpolMeth, FGridDimension);
      FGridFileIGN->InitGridFile(path);
      SetErr(FGridFileIGN->MsgErr);
      if (FGridFileIGN->MsgErr == kGrid3D) FMsgTxt = FGridFileIGN->MsgTxt;
      active = FGridFileIGN.get();
      break;
    case gtTIN:
      // The file says whether it is horizontal or vertical; its coordinates
      // replace the step's unless those are geographic.
      FFileTIN = std::make_unique<TFileTIN>();
      FFileTIN->InitGridFile(path, ReadOnlyHeader);
      SetErr(FFileTIN->MsgErr);
      FGridDimension = FFileTIN->GridDimension();
      if (FGridStructure != gsPL && FFileTIN->GridDimension() != gdNone)
        FGridStructure = FFileTIN->GridStructure();
      break;
    default:
      FMsgTxt = FGridFormat;
      return Stop(kGridUnknown);
  }
  return roOpened;
}

void TGeoGridFile::InitReaders(const QString& GridFileName, bool ReadOnlyHeader) {
  if (GridFileName.isEmpty()) return SetErr(kGridNoName);
  QString path = GridFileName;
  // A ".gz" grid is never unpacked here: the grid is the unpacked file beside
  // it (or in a sub-folder of that name), read by the reader of its own format.
  if (QFileInfo(path).suffix().toUpper() == "GZ") {
    const QString plain = path.left(path.size() - 3);
    const QFileInfo pi(plain);
    const QString inSub = pi.absolutePath() + "/" + pi.fileName() + "/" + pi.fileName();
    if (QFileInfo(plain).isFile()) path = plain;
    else if (QFileInfo(inSub).isFile()) path = inSub;
    else return SetErr(kGridGzMissing);
  }
  if (!QFileInfo(path).isFile()) {
    FMsgTxt = GridFileName;
    return SetErr(kGridMissing);
  }
  const TGridDetect d = DetectGridType(path, FGridStructure);
  if (d.Code) return SetErr(d.Code);
  FGridType = d.Type;
  FGridFormat = d.Format;
  const TGridBaseProp* active = nullptr;
  TReaderOpen r = OpenHeightGrid(path, ReadOnlyHeader, active);
  if (r == roNotMine) r = OpenPairedGrid(path, active);
  if (r == roNotMine) r = OpenOtherGrid(path, ReadOnlyHeader, active);
  if (r == roStopped) return;
  if (active && !FMsgErr && active->ElemCount < 1 && FGridType != gtTIN) SetErr(kGridRead);
  if (FMsgErr == kGridRead || FMsgErr == kGridNtv2NoSub) FMsgTxt = path;
  if (FMsgErr) return;
  if (active && (FGridStructure == gsH || FGridStructure == gsPL || FGridStructure == gsPLh))
    FNeedXto360 = active->minX >= 0 && active->maxX > 180;
  if (FGridType == gtIGN && FGridDimension != gd1D) FNeedXto360 = false;
}

const TGridBaseProp* TGeoGridFile::ActiveGrid() const {
  if (FMsgErr > 0) return nullptr;
  if (FGridFileGRD_1D) return FGridFileGRD_1D.get();
  if (FGridFileGRD_2D) return FGridFileGRD_2D.get();
  if (FGridFileGtx) return FGridFileGtx.get();
  if (FGridFileEGM2008) return FGridFileEGM2008.get();
  if (FGeoidal) return FGeoidal.get();
  if (FDim2D) return FDim2D.get();
  if (FDim3D) return FDim3D.get();
  if (FFileTIN) return FFileTIN.get();
  if (FGridFileIGN) return FGridFileIGN.get();
  if (FGridFileNZGDcsv) return FGridFileNZGDcsv.get();
  return nullptr;
}

TPointGrid TGeoGridFile::GetNodePos(int Icol, int Jrow) {
  if (FMsgErr > 0) return {};
  if (FGridFileGRD_1D) return FGridFileGRD_1D->GetNodePos(Icol, Jrow);
  if (FGridFileGRD_2D) return FGridFileGRD_2D->GetNodePos(Icol, Jrow);
  if (FGridFileGtx) return FGridFileGtx->GetNodePos(Icol, Jrow);
  if (FGridFileEGM2008) return FGridFileEGM2008->GetNodePos(Icol, Jrow);
  if (FGeoidal) return FGeoidal->GetNodePos(Icol, Jrow);
  if (FDim2D) return FDim2D->GetNodePos(Icol, Jrow);
  if (FDim3D) return FDim3D->GetNodePos(Icol, Jrow);
  if (FGridFileIGN) return FGridFileIGN->GetNodePos(Icol, Jrow);
  if (FGridFileNZGDcsv) return FGridFileNZGDcsv->GetNodePos(Icol, Jrow);
  return {};
}

int TGeoGridFile::NodeGridCount() const {
  if (FMsgErr > 0) return 0;
  if (FGridFileNtv2) return int(FGridFileNtv2->NodeGrid().Children.size());
  if (FGridFileNZGD2000) return FGridFileNZGD2000->CountGrids();
  return 0;
}

std::int64_t TGeoGridFile::ElemCount() const {
  if (FGridFileNtv2) return FGridFileNtv2->ElemCount();
  if (FGridFileNZGD2000) return FGridFileNZGD2000->ElemCount();
  const TGridBaseProp* a = ActiveGrid();
  return a ? a->ElemCount : 0;
}

QString TGeoGridFile::Name() const { const TGridBaseProp* a = ActiveGrid(); return a ? a->Name : QString(); }
QString TGeoGridFile::ModelName() const { const TGridBaseProp* a = ActiveGrid(); return a ? a->ModelName : QString(); }
QString TGeoGridFile::ModelType() const { const TGridBaseProp* a = ActiveGrid(); return a ? a->ModelType : QString(); }
QString TGeoGridFile::Reference() const { const TGridBaseProp* a = ActiveGrid(); return a ? a->Reference : QString(); }
QString TGeoGridFile::FormatVer() const { const TGridBaseProp* a = ActiveGrid(); return a ? a->FormatVer : QString(); }
QString TGeoGridFile::Units() const { const TGridBaseProp* a = ActiveGrid(); return a ? a->Units : QString(); }

QString TGeoGridFile::MsgTxt() const {
  if (!FMsgTxt.isEmpty() || FMsgErr > 0) return FMsgTxt;
  const TGridBaseProp* a = ActiveGrid();
  return a ? a->MsgTxt : QString();
}

void TGeoGridFile::GetMinMaxTIN(int IndexTIN, double& Xmin, double& Ymin, double& Xmax,
                                double& Ymax) const {
  Xmin = Ymin = Xmax = Ymax = 0;
  if (!FFileTIN || (IndexTIN == 1 && FFileTIN->RowCount == 0)) return;
  if (IndexTIN == 0) {
    Xmin = FFileTIN->AminX; Ymin = FFileTIN->AminY; Xmax = FFileTIN->AmaxX; Ymax = FFileTIN->AmaxY;
  } else if (IndexTIN == 1) {
    Xmin = FFileTIN->BminX; Ymin = FFileTIN->BminY; Xmax = FFileTIN->BmaxX; Ymax = FFileTIN->BmaxY;
  }
}

int TGeoGridFile::GetTotNoOfGrids() const {
  if (FGridFileNtv2) return FGridFileNtv2->ElemCount() > 0 ? FGridFileNtv2->TotNoOfGrids() : 0;
  if (FGridFileNZGD2000) return FGridFileNZGD2000->ElemCount() > 0 ? FGridFileNZGD2000->TotNoOfGrids() : 0;
  const TGridBaseProp* a = ActiveGrid();
  return a && a->ElemCount > 0 ? 1 : 0;
}

// The deformation readers at (lon, lat): degrees of longitude and latitude
// and metres of height, with the grid's own error code.
static int Deformation(TGridFileNZGDcsv* csv, TGridFileNZGD2000* model, double lon, double lat,
                       double epoch, double& d1, double& d2, double& dH) {
  d1 = d2 = dH = 0;
  if (csv) {
    csv->doInterpolationTimeFunc(lon, lat, epoch, d1, d2, dH, true);
    return csv->MsgErr;
  }
  if (model) {
    model->doInterpolation(lon, lat, epoch, d1, d2, dH);
    return model->MsgErr();
  }
  return 0;
}

void TGeoGridFile::InterpolateAndApply(double Xe, double Ye, double X, double Y, double H,
                                       double f, double Sign, double& Xout, double& Yout,
                                       double& Hout) {
  // Every combination writes its outputs: a kind without shifts for the
  // step's coordinates passes the point through unchanged.
  Xout = X; Yout = Y; Hout = H;
  if (FMsgErr > 0) return;
  double d1 = 0, d2 = 0, dH = 0;
  int rc = 0;
  const bool os = FGridType == gtOSGM || FGridType == gtOSTN;
  if (FGridDimension == gd1D && os) {
    // Plane grids in the grid's unit; the stored geoid height is taken off.
    if (FGeoidal) { FGeoidal->doInterpolation(Xe * f, Ye * f, dH); rc = FGeoidal->MsgErr; }
    else if (FDim3D) { FDim3D->doInterpolation(Xe * f, Ye * f, d1, d2, dH); rc = FDim3D->MsgErr; }
    if (rc) return SetErr(rc);
    Hout = H - Sign * dH / f;
  } else if (FGridDimension == gd1D) {
    if (FGridFileGRD_1D) { FGridFileGRD_1D->doInterpolation(Ye, Xe, dH); rc = FGridFileGRD_1D->MsgErr; }
    else if (FGridFileGtx) { FGridFileGtx->doInterpolation(Ye, Xe, dH); rc = FGridFileGtx->MsgErr; }
    else if (FGridFileEGM2008) { FGridFileEGM2008->doInterpolation(Ye, Xe, dH); rc = FGridFileEGM2008->MsgErr; }
    else if (FGridFileNtv2 && FGridType == gtNTV2_Vel) {
      double vx, vy;
      FGridFileNtv2->doInterpolation(Ye, Xe, 0, FEpoch, vx, vy, dH);
      rc = FGridFileNtv2->MsgErr();
    } else if (FGridFileNtv2) { FGridFileNtv2->doInterpolation(Ye, Xe, dH); rc = FGridFileNtv2->MsgErr(); }
    else if (FGeoidal) { FGeoidal->doInterpolation(Ye, Xe, dH); rc = FGeoidal->MsgErr; }
    else if (FFileTIN) { FFileTIN->doInterpolation(Xe, Ye, dH); rc = FFileTIN->MsgErr; }
    else if (FGridFileIGN) { FGridFileIGN->doInterpolation(Ye, Xe, d1, d2, dH, Sign); rc = FGridFileIGN->MsgErr; }
    else if (FGridFileNZGDcsv || FGridFileNZGD2000)
      rc = Deformation(FGridFileNZGDcsv.get(), FGridFileNZGD2000.get(), Ye, Xe, FEpoch, d1, d2, dH);
    if (rc) return SetErr(rc);
    Hout = H + Sign * dH / f;
  } else if (FGridDimension == gd2D) {
    const bool plane = IsPlane(FGridStructure);
    const double gx = plane ? Xe * f : Ye, gy = plane ? Ye * f : Xe;
    if (FGridFileGRD_2D) { FGridFileGRD_2D->doInterpolation(gx, gy, d1, d2); rc = FGridFileGRD_2D->MsgErr; }
    else if (FGridFileNtv2 && FGridType == gtNTV2_Vel) {
      if (!plane) FGridFileNtv2->doInterpolation(gx, gy, 0, FEpoch, d1, d2, dH);
      dH = 0;
      rc = FGridFileNtv2->MsgErr();
    } else if (FGridFileNtv2) { FGridFileNtv2->doInterpolation(gx, gy, d1, d2); rc = FGridFileNtv2->MsgErr(); }
    else if (FDim2D) { FDim2D->doInterpolation(gx, gy, d1, d2); rc = FDim2D->MsgErr; }
    else if (FDim3D && (plane || FGridType == gtNadCon5)) { FDim3D->doInterpolation(gx, gy, d1, d2, dH); dH = 0; rc = FDim3D->MsgErr; }
    else if (FFileTIN) { FFileTIN->doInterpolation(gx, gy, d1, d2, Sign); rc = FFileTIN->MsgErr; }
    else if (!plane && (FGridFileNZGDcsv || FGridFileNZGD2000))
      rc = Deformation(FGridFileNZGDcsv.get(), FGridFileNZGD2000.get(), gx, gy, FEpoch, d1, d2, dH);
    if (rc) return SetErr(rc);
    // Shifts along X of these files are stored positive west.
    if (FGridType == gtNTV1 || FGridType == gtLLA || FGridType == gtLasLos) d1 = -d1;
    if (plane) {
      Xout = X + Sign * d1 / f;
      Yout = Y + Sign * d2 / f;
    } else {
      Xout = X + Sign * d2;
      Yout = Y + Sign * d1;
    }
  } else if (FGridDimension == gd3D && FGridStructure == gsNEH) {
    if (FGridType == gtOSTN && FDim3D) { FDim3D->doInterpolation(Xe * f, Ye * f, d1, d2, dH); rc = FDim3D->MsgErr; }
    if (rc) return SetErr(rc);
    Xout = X + Sign * d1 / f;
    Yout = Y + Sign * d2 / f;
    Hout = H - Sign * dH / f;
  } else if (FGridDimension == gd3D && FGridStructure == gsPL) {
    if (FGridFileIGN) { FGridFileIGN->doInterpolation(Ye, Xe, d1, d2, dH, Sign); rc = FGridFileIGN->MsgErr; }
    else rc = Deformation(FGridFileNZGDcsv.get(), FGridFileNZGD2000.get(), Ye, Xe, FEpoch, d1, d2, dH);
    if (rc) return SetErr(rc);
    Xout = X + Sign * d2;
    Yout = Y + Sign * d1;
  } else if (FGridDimension == gd3D && FGridStructure == gsPLh) {
    if (FGridFileNtv2 && FGridType == gtNTV2_Vel) {
      FGridFileNtv2->doInterpolation(Ye, Xe, H, FEpoch, d1, d2, dH);
      rc = FGridFileNtv2->MsgErr();
    } else if (FDim3D) {
      FDim3D->doInterpolation(Ye, Xe, d1, d2, dH);
      rc = FDim3D->MsgErr;
    } else {
      rc = Deformation(FGridFileNZGDcsv.get(), FGridFileNZGD2000.get(), Ye, Xe, FEpoch, d1, d2, dH);
    }
    if (rc) return SetErr(rc);
    Xout = X + Sign * d2;
    Yout = Y + Sign * d1;
    Hout = H + Sign * dH;
  }
}

void TGeoGridFile::doInterpolation(double X, double Y, double H, double dEpoch,
                                   double FactScaleToUM, double Sign, double& Xout,
                                   double& Yout, double& Hout) {
  if (FMsgErr > 0) return;
  FEpoch = dEpoch;
  if (FNeedXto360 && Y < 0) Y += 360;
  // TIN files and the IGN three-value grids apply the direction themselves.
  if (Sign >= 0 || FGridDimension == gd1D || FGridType == gtTIN ||
      (FGridType == gtIGN && FGridDimension == gd3D)) {
    InterpolateAndApply(X, Y, X, Y, H, FactScaleToUM, Sign, Xout, Yout, Hout);
  } else {
    const double tol = IsPlane(FGridStructure) ? 1e-4 : 1e-11;
    double Xe = X, Ye = Y, He = H;
    for (int it = 0;; ++it) {
      if (it >= 50 || FMsgErr != 0) {
        FMsgErr = kGridNoConverge;
        return;
      }
      InterpolateAndApply(Xe, Ye, X, Y, H, FactScaleToUM, Sign, Xout, Yout, Hout);
      if (std::abs(Xe - Xout) <= tol && std::abs(Ye - Yout) <= tol && std::abs(He - Hout) <= tol) break;
      Xe = Xout; Ye = Yout; He = Hout;
    }
  }
  if (FNeedXto360 && FMsgErr == 0) Yout = std::remainder(Yout, 360.0);
}

int TGeoGridFile::doInterpolationMany(int m, const double* X, const double* Y, const double* H,
                                      double dEpoch, double FactScaleToUM, double Sign,
                                      double* Xout, double* Yout, double* Hout) {
  // The reader InterpolateAndApply would use, when it interpolates batches:
  // a one-value grid or a two-value one (forward, or inverse by iteration).
  TGridGeoidal* geo = nullptr;
  TGridDim2D* dim2 = nullptr;
  if (FMsgErr == 0 && FGridType != gtOSGM && FGridType != gtOSTN) {
    if (FGridDimension == gd1D) {
      if (FGridFileGRD_1D) geo = FGridFileGRD_1D.get();
      else if (FGridFileGtx) geo = FGridFileGtx.get();
      else if (FGridFileEGM2008) geo = FGridFileEGM2008.get();
      else if (!FGridFileNtv2) geo = FGeoidal.get();
    } else if (FGridDimension == gd2D) {
      if (FGridFileGRD_2D) dim2 = FGridFileGRD_2D.get();
      else if (!FGridFileNtv2) dim2 = FDim2D.get();
    }
  }
  const TGridBaseProp* g = geo ? static_cast<const TGridBaseProp*>(geo) : dim2;
  if (!g || g->MsgErr != 0) {
    for (int j = 0; j < m; ++j) {
      Xout[j] = X[j], Yout[j] = Y[j], Hout[j] = H[j];
      doInterpolation(X[j], Y[j], H[j], dEpoch, FactScaleToUM, Sign, Xout[j], Yout[j], Hout[j]);
      if (FMsgErr > 0) return j;
    }
    return m;
  }
  FEpoch = dEpoch;
  const double f = FactScaleToUM;
  const bool plane = IsPlane(FGridStructure);
  const bool westward = FGridType == gtNTV1 || FGridType == gtLLA || FGridType == gtLasLos;
  constexpr int kChunk = 256;
  double ye[kChunk], gx[kChunk], gy[kChunk], d1[kChunk], d2[kChunk];
  for (int base = 0; base < m; base += kChunk) {
    const int n = std::min(kChunk, m - base);
    const double *x = X + base, *y = Y + base, *h = H + base;
    if (dim2 && Sign < 0) {
      for (int j = 0; j < n; ++j) ye[j] = FNeedXto360 && y[j] < 0 ? y[j] + 360 : y[j];
      const int done = InverseMany(dim2, n, x, ye, h, f, Sign, Xout + base, Yout + base, Hout + base);
      if (done < n) return base + done;
      continue;
    }
    for (int j = 0; j < n; ++j) ye[j] = FNeedXto360 && y[j] < 0 ? y[j] + 360 : y[j];
    int done;
    if (geo) {
      // The grid's X is the longitude, its Y the latitude.
      done = geo->doInterpolationMany(n, ye, x, d1);
      for (int j = 0; j < done; ++j) {
        Xout[base + j] = x[j];
        Yout[base + j] = FNeedXto360 ? std::remainder(ye[j], 360.0) : ye[j];
        Hout[base + j] = h[j] + Sign * d1[j] / f;
      }
    } else {
      const double *gxp = ye, *gyp = x;
      if (plane) {
        for (int j = 0; j < n; ++j) gx[j] = x[j] * f, gy[j] = ye[j] * f;
        gxp = gx, gyp = gy;
      }
      done = dim2->doInterpolationMany(n, gxp, gyp, d1, d2);
      if (westward)
        for (int j = 0; j < done; ++j) d1[j] = -d1[j];
      for (int j = 0; j < done; ++j) {
        double xo, yo;
        if (plane) {
          xo = x[j] + Sign * d1[j] / f;
          yo = ye[j] + Sign * d2[j] / f;
        } else {
          xo = x[j] + Sign * d2[j];
          yo = ye[j] + Sign * d1[j];
        }
        Xout[base + j] = xo, Yout[base + j] = FNeedXto360 ? std::remainder(yo, 360.0) : yo;
        Hout[base + j] = h[j];
      }
    }
    if (done < n) {
      // As InterpolateAndApply leaves a refused point.
      Xout[base + done] = x[done], Yout[base + done] = ye[done], Hout[base + done] = h[done];
      SetErr(g->MsgErr);
      return base + done;
    }
  }
  return m;
}

int TGeoGridFile::InverseMany(TGridDim2D* dim2, int n, const double* x, const double* y,
                              const double* h, double f, double Sign, double* Xout,
                              double* Yout, double* Hout) {
  // doInterpolation's fixed-point iteration for n points side by side, one
  // round an iteration: every point takes the steps it takes alone. A point
  // the grid refuses drops the points after it; the first point refused (or
  // left unconverged) is the one the point-by-point run stops at.
  constexpr int kMax = 256;
  const double tol = IsPlane(FGridStructure) ? 1e-4 : 1e-11;
  const bool plane = IsPlane(FGridStructure);
  const bool westward = FGridType == gtNTV1 || FGridType == gtLLA || FGridType == gtLasLos;
  double xe[kMax], ye[kMax], he[kMax], gx[kMax], gy[kMax], d1[kMax], d2[kMax];
  int act[kMax];
  int na = 0;
  for (int j = 0; j < n; ++j) xe[j] = x[j], ye[j] = y[j], he[j] = h[j], act[na++] = j;
  int limit = n, code = 0, gridCode = 0;
  for (int it = 0; na > 0; ++it) {
    if (it >= 50) {
      // The first point still iterating is left unconverged.
      limit = act[0], code = kGridNoConverge, gridCode = 0;
      break;
    }
    for (int a = 0; a < na; ++a) {
      const int j = act[a];
      gx[a] = plane ? xe[j] * f : ye[j];
      gy[a] = plane ? ye[j] * f : xe[j];
    }
    const int done = dim2->doInterpolationMany(na, gx, gy, d1, d2);
    int keep = 0;
    for (int a = 0; a < na; ++a) {
      const int j = act[a];
      double xo = x[j], yo = y[j];
      const double ho = h[j];
      if (a == done) {
        // Refused: InterpolateAndApply leaves the point as it came, and the
        // iteration ends there, with the grid's code when that counts as
        // converged, else as not converging.
        const int rc = dim2->MsgErr;
        dim2->MsgErr = 0;
        const bool still = std::abs(xe[j] - xo) <= tol && std::abs(ye[j] - yo) <= tol &&
                           std::abs(he[j] - ho) <= tol;
        limit = j, code = still ? rc : kGridNoConverge, gridCode = rc;
        break;
      }
      const double s1 = westward ? -d1[a] : d1[a];
      if (plane) {
        xo = x[j] + Sign * s1 / f;
        yo = y[j] + Sign * d2[a] / f;
      } else {
        xo = x[j] + Sign * d2[a];
        yo = y[j] + Sign * s1;
      }
      if (std::abs(xe[j] - xo) <= tol && std::abs(ye[j] - yo) <= tol && std::abs(he[j] - ho) <= tol) {
        Xout[j] = xo, Yout[j] = FNeedXto360 ? std::remainder(yo, 360.0) : yo, Hout[j] = ho;
        continue;
      }
      xe[j] = xo, ye[j] = yo, he[j] = ho;
      act[keep++] = j;
    }
    na = keep;
    while (na > 0 && act[na - 1] >= limit) --na;
  }
  if (limit < n) {
    if (gridCode) dim2->MsgErr = gridCode;
    SetErr(code);
  }
  return limit;
}

}  // namespace coordix::geogrid
