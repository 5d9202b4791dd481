#include "ViewerState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "FctStr.h"
#include "FisUtil.h"
#include "MyIniFis.h"

namespace plovit::viewer3d {

// ------------------------------------------------------------- viewer modes
TViewerModePlan PlanForViewerMode(int mode) {
  TViewerModePlan p;
  switch (mode) {
    case 1:
      p.Read = TViewerRead::File3DS;
      p.OkEnabled = false;
      break;
    case 2:
      p.Read = TViewerRead::ModelView;
      p.FromExchangeFile = p.EmptyAfterGoodRead = true;
      p.OkEnabled = false;
      break;
    case 3:
      p.Read = TViewerRead::ModelView;
      p.FromExchangeFile = p.EmptyAfterGoodRead = p.UseNamePolyBrk = true;
      p.DeleteEntitiesOnCancel = p.RunsTerrainDialog = true;
      break;
    case 4:
      p.Read = TViewerRead::VolumeView;
      p.FromExchangeFile = p.CloseOnFailure = true;
      p.DeleteEntitiesOnCancel = p.EmptyExchangeOnCancel = p.RunsTerrainDialog = true;
      break;
    default:
      break;
  }
  return p;
}

TViewerLoadResult LoadForViewerMode(T3DModel& model, int mode, const QString& file3DS,
                                    const QString& exchangeFile, TViewStatusApi* view,
                                    const TViewerLoadTexts& t) {
  TViewerLoadResult r;
  const TViewerModePlan plan = PlanForViewerMode(mode);
  if (plan.Read == TViewerRead::None) return r;
  const QString file = plan.FromExchangeFile ? exchangeFile : file3DS;
  const QString shown = QDir::toNativeSeparators(file);
  if (file.isEmpty() || !QFileInfo(file).isFile()) {
    r.Reason = t.NoFile.arg(shown);
    return r;
  }
  if (plan.FromExchangeFile && IsFileInUse(file, faReadWriteExcl, false)) {
    r.InUse = true;
    r.Reason = t.InUse.arg(shown);
    return r;
  }
  if (plan.Read == TViewerRead::File3DS) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
      r.Reason = t.CannotOpen.arg(shown);
      return r;
    }
    r.Ok = model.LoadFrom3DSBytes(f.readAll());
    if (!r.Ok) r.Reason = t.Bad3DS.arg(shown);
    return r;
  }
  bool exists = false;
  const QStringList lines = ReadViewerTextLines(file, exists);
  if (!exists) {
    r.Reason = t.CannotOpen.arg(shown);
    return r;
  }
  const QString head = plan.Read == TViewerRead::ModelView ? QStringLiteral("VIEWFILE") : QStringLiteral("VOLVIEW");
  if (lines.isEmpty() || lines.first().trimmed().isEmpty()) {
    r.Reason = t.NoList.arg(shown, head);
    return r;
  }
  if (plan.Read == TViewerRead::ModelView)
    r.Ok = model.LoadFromM3DLines(lines, view, plan.UseNamePolyBrk, r.HasAtachImg);
  else
    r.Ok = model.LoadFromVolLines(lines, view);
  if (!r.Ok) {
    r.Reason = lines.first() == head ? t.BadList.arg(shown, head) : t.NoList.arg(shown, head);
    return r;
  }
  // A model cut short by the memory is not a good read: the file keeps the whole.
  if (plan.EmptyAfterGoodRead && !model.CutShort) CreateEmptyFile(file);
  return r;
}

void ApplyCloseFiles(int mode, bool okClick, bool calcHasErr, const QString& entitiesFile,
                     const QString& exchangeFile) {
  if (okClick || calcHasErr) return;
  const TViewerModePlan plan = PlanForViewerMode(mode);
  if (plan.DeleteEntitiesOnCancel) QFile::remove(entitiesFile);
  if (plan.EmptyExchangeOnCancel && QFileInfo(exchangeFile).isFile()) CreateEmptyFile(exchangeFile);
}

// ---------------------------------------------------------- volume report
std::vector<TReportLine> VolumeReportLines(const TVolumeResults& r, const TVolumeReportLabels& lb,
                                           const TVolumeReportParams& p) {
  const bool two = r.VolCase == 1;
  qsizetype L = std::max({lb.Volum.size(), lb.Splana.size(), lb.Sinclin.size()});
  if (two) L = std::max({L, lb.SinclSus.size(), lb.SinclJos.size()});
  auto pad = [L](const QString& s) { return s.leftJustified(L, u' '); };
  auto vol = [&](double v) { return FormatRealFix(v * p.VolFactor, 1, p.VolDec) + u' ' + p.VolUnit; };
  auto area = [&](double v) { return FormatRealFix(v * p.AreaFactor, 1, p.AreaDec) + u' ' + p.AreaUnit; };
  const auto& v = r.VolResults;
  std::vector<TReportLine> out;
  out.push_back({lb.NrPrisme + QStringLiteral(": ") + QString::number(qint64(r.VolPrismsPlus) + r.VolPrismsMinus),
                 TReportLineKind::Header});
  out[0].Text = out[0].Text.leftJustified(32, u' ', true);
  const struct {
    TReportLineKind kind;
    const char* sign;  // " (+) = +" or " (-) = -"
    double V, A, I, J;
  } sides[] = {{TReportLineKind::Cut, " (+) = +", v[0], v[2], v[4], v[6]},
               {TReportLineKind::Fill, " (-) = -", std::fabs(v[1]), v[3], v[5], v[7]}};
  for (const auto& s : sides) {
    const QString mark = QString::fromLatin1(s.sign).left(5);  // " (+) "
    out.push_back({pad(lb.Volum) + QLatin1String(s.sign) + vol(s.V), s.kind});
    out.push_back({pad(lb.Splana) + mark + QStringLiteral("=  ") + area(s.A), s.kind});
    if (two) {
      out.push_back({pad(lb.SinclSus) + mark + QStringLiteral("=  ") + area(s.I), s.kind});
      out.push_back({pad(lb.SinclJos) + mark + QStringLiteral("=  ") + area(s.J), s.kind});
    } else {
      out.push_back({pad(lb.Sinclin) + mark + QStringLiteral("=  ") + area(s.I), s.kind});
    }
  }
  qsizetype longest = 32;
  for (const auto& l : out) longest = std::max(longest, l.Text.size());
  out[0].Text = out[0].Text.leftJustified(longest, u' ');
  return out;
}

// ------------------------------------------------------------------ settings
namespace {
const QString kSec = QString::fromLatin1(kViewModelSection);
const QString kTex = QString::fromLatin1(kTexFoldersSection);
QString K(const char* k) { return QString::fromLatin1(k); }
}  // namespace

void TViewModelSettings::Read(const TIniFis& ini) {
  ShowOptPanel = ini.ReadBool(kSec, K("ShowOptPanel"), true);
  Projection = ini.ReadInteger(kSec, K("Projection"), 0);
  if (Projection < 0 || Projection > 1) Projection = 0;
  BackgroundColor = TColor(ini.ReadInteger(kSec, K("Background color"), int32_t(BackgroundColor))) & 0xFFFFFF;
  ViewWorkspace = ini.ReadBool(kSec, K("View workspace"), false);
  ViewAxes = ini.ReadBool(kSec, K("View axes"), false);
  LightIntensity = std::clamp(ini.ReadInteger(kSec, K("Light intensity"), 0), 0, 100);
  TextureQuality = std::clamp(ini.ReadInteger(kSec, K("Texture quality"), 2), 0, 2);
  Smoth = ini.ReadBool(kSec, K("Smoth"), true);
  RenderMode0 = std::clamp(ini.ReadInteger(kSec, K("Render mode 0"), 0), 0, 3);
  RenderSide0 = std::clamp(ini.ReadInteger(kSec, K("Render side 0"), 0), 0, 2);
  TextureFile0 = ini.ReadInteger(kSec, K("Texture file 0"), 0);
  TextureMode0 = std::clamp(ini.ReadInteger(kSec, K("Texture mode 0"), 0), 0, 4);
  TileFactor0 = ini.ReadInteger(kSec, K("Tile factor 0"), 10);
  UseColor0 = ini.ReadBool(kSec, K("Use color 0"), true);
  const QByteArray m = ini.ReadBinary(kSec, K("Save view matrix"));
  HasViewMatrix = m.size() >= 64;
  if (HasViewMatrix) std::memcpy(ViewMatrix.data(), m.constData(), 64);
  for (int i = 1; i <= 9; ++i)
    TextureFolders[size_t(i)] = ini.ReadString(kTex, QStringLiteral("Folder%1").arg(i), QString());
  AviHandler = ini.ReadInteger(kSec, K("Avi compression handler"), 0);
  AviQuality = ini.ReadInteger(kSec, K("Avi compression quality"), 0);
  PictureFilterIndex = ini.ReadInteger(kSec, K("Picture filter index"), 0);
}

void TViewModelSettings::SetFirstRun(const std::array<float, 16>& reset, int aviHandler) {
  Projection = 0;
  ViewWorkspace = ViewAxes = true;
  LightIntensity = 50;
  TextureQuality = 2;
  Smoth = true;
  HasViewMatrix = true;
  ViewMatrix = reset;
  for (size_t i = 1; i < TextureFolders.size(); ++i) TextureFolders[i].clear();
  AviHandler = aviHandler;
  AviQuality = 7500;
}

void TViewModelSettings::Write(TIniFis& ini, int viewerMode) const {
  if (viewerMode != 4) ini.WriteBool(kSec, K("ShowOptPanel"), ShowOptPanel);
  ini.WriteInteger(kSec, K("Projection"), Projection);
  ini.WriteInteger(kSec, K("Background color"), int32_t(BackgroundColor));
  ini.WriteBool(kSec, K("View workspace"), ViewWorkspace);
  ini.WriteBool(kSec, K("View axes"), ViewAxes);
  ini.WriteInteger(kSec, K("Light intensity"), LightIntensity);
  ini.WriteInteger(kSec, K("Texture quality"), TextureQuality);
  ini.WriteBool(kSec, K("Smoth"), Smoth);
  if (viewerMode == 3) {
    ini.WriteInteger(kSec, K("Render mode 0"), RenderMode0);
    ini.WriteInteger(kSec, K("Render side 0"), RenderSide0);
    ini.WriteInteger(kSec, K("Texture file 0"), TextureFile0);
    ini.WriteInteger(kSec, K("Texture mode 0"), TextureMode0);
    ini.WriteInteger(kSec, K("Tile factor 0"), TileFactor0);
    ini.WriteBool(kSec, K("Use color 0"), UseColor0);
  }
  if (HasViewMatrix)
    ini.WriteBinary(kSec, K("Save view matrix"),
                    QByteArray(reinterpret_cast<const char*>(ViewMatrix.data()), 64));
  for (int i = 0; i <= 9; ++i)
    ini.WriteString(kTex, QStringLiteral("Folder%1").arg(i), TextureFolders[size_t(i)]);
  ini.WriteInteger(kSec, K("Avi compression handler"), AviHandler);
  ini.WriteInteger(kSec, K("Avi compression quality"), AviQuality);
  ini.WriteInteger(kSec, K("Picture filter index"), PictureFilterIndex);
}

double LightFromSlider(int position) { return (position - 50) / 50.0; }

// ------------------------------------------------------------------ sizes
const std::array<TStandardSize, kStandardSizeCount>& StandardSizes() {
  static const std::array<TStandardSize, kStandardSizeCount> k{{
      {"CGA        320\u00d7200   (16:10)", 320, 200},   {"QVGA       320\u00d7240   (4:3)", 320, 240},
      {"EGA        640\u00d7350   (5:3)", 640, 350},     {"VGA        640\u00d7480   (4:3)", 640, 480},
      {"HGC        720\u00d7348   (60:29)", 720, 348},   {"MDA        720\u00d7350   (72:35)", 720, 350},
      {"Apple      720\u00d7360   (2:1)", 720, 360},     {"SVGA       800\u00d7600   (4:3)", 800, 600},
      {"XGA        1024\u00d7768  (4:3)", 1024, 768},    {"XGA+       1152\u00d7864  (4:3)", 1152, 864},
      {"WXGA       1280\u00d7768  (15:9)", 1280, 768},   {"SXGA       1280\u00d71024 (5:4)", 1280, 1024},
      {"WXGA+      1440\u00d7900  (16:10)", 1440, 900},  {"SXGA+      1400\u00d71050 (4:3)", 1400, 1050},
      {"WSXGA      1600\u00d71024 (25:16)", 1600, 1024}, {"WSXGA+     1680\u00d71050 (16:10)", 1680, 1050},
      {"UXGA       1600\u00d71200 (4:3)", 1600, 1200},   {"WUXGA      1920\u00d71200 (16:10)", 1920, 1200},
      {"QXGA       2048\u00d71536 (4:3)", 2048, 1536},   {"PAL        720\u00d7576   (5:4)", 720, 576},
      {"PAL VHS    576\u00d7320", 576, 320},             {"NTSC       720\u00d7480   (3:2)", 720, 480},
      {"NTSC VHS   482\u00d7320", 482, 320},             {"D-1 NTSC   720\u00d7486", 720, 486},
      {"D-1 NTSC   720\u00d7540", 720, 540},             {"PAL        720\u00d7486", 720, 486},
      {"D-1 PAL    720\u00d7576   (5:4)", 720, 576},     {"D-1 PAL    768\u00d7576", 768, 576},
      {"HDTV 1080i 1920\u00d71080 (16:9)", 1920, 1080},  {"HDTV 720p  1280\u00d7720  (16:9)", 1280, 720},
      {"EDTV 480p  704\u00d7480", 704, 480},             {"UHDTV 4K   3840\u00d72160 (16:9)", 3840, 2160},
      {"RETINA 5K  5120\u00d72880 (16:9)", 5120, 2880},
  }};
  return k;
}

int MatchStandardSize(int w, int h) {
  int found = kCustomSize;
  for (int i = 0; i < kStandardSizeCount; ++i)
    if (StandardSizes()[size_t(i)].W == w && StandardSizes()[size_t(i)].H == h) found = i;
  return found;
}

void RoundToBlock(int block, int& w, int& h) {
  if (block <= 1) return;
  w = block * (w / block);
  h = block * (h / block);
}

bool StandardSizeFits(int index, int wmax, int hmax) {
  if (index < 0 || index >= kStandardSizeCount) return true;
  return StandardSizes()[size_t(index)].W <= wmax && StandardSizes()[size_t(index)].H <= hmax;
}

int SizeFromText(const QString& text) {
  bool ok = false;
  const int v = text.trimmed().toInt(&ok);
  return ok && v >= 0 ? v : 0;
}

// ------------------------------------------------------------------ properties
TModelCounts CountModel(const T3DModel& m) {
  TModelCounts c;
  for (int viz = 0; viz < 2; ++viz) {
    const bool v = viz == 1;
    const int o = viz * 6;
    c.N[size_t(o + 0)] = m.GetNoOfObjects(v);
    c.N[size_t(o + 1)] = m.GetNoOfPoints(v);
    c.N[size_t(o + 2)] = m.GetNoOfFaces(v);
    c.N[size_t(o + 3)] = m.GetNoOfLines(v);
    c.N[size_t(o + 4)] = m.GetNoOfCtrPts(v);
    c.N[size_t(o + 5)] = m.GetNoOfTexts(v);
  }
  return c;
}

TObjSums SumObjProps(const std::vector<const TObjProp*>& chosen) {
  TObjSums s;
  for (const TObjProp* p : chosen) {
    if (!p) continue;
    s.Pct += p->FNpct;
    s.Tri += p->FNtri;
    s.Lin += p->FNlin;
    s.Ctr += p->FNctr;
    if (!p->FTexFile.isEmpty()) s.TexFiles << p->FTexFile;
  }
  return s;
}

QStringList OpenGLInfoLines(const TGLCaps& c) {
  auto pad = [](const char* label) { return QString::fromLatin1(label).leftJustified(32, u' ', true); };
  auto n = [](double v) { return QString::number(v, 'f', 1); };
  // Four decimals, trailing zeros dropped down to one.
  auto g = [](double v) {
    QString s = QString::number(v, 'f', 4);
    while (s.endsWith(u'0') && s.indexOf(u'.') < s.size() - 2) s.chop(1);
    return s;
  };
  auto i = [](int v) { return QString::number(v); };
  const QString x = QStringLiteral(" \u00d7 ");
  return {QStringLiteral("Vendor  : ") + c.Vendor,
          QStringLiteral("Renderer: ") + c.Renderer,
          QStringLiteral("OpenGL version: ") + c.Version,
          QString(),
          pad("Max. texture size") + i(c.MaxTexSize) + x + i(c.MaxTexSize),
          pad("Max. number of light sources") + i(c.MaxLights),
          pad("Max. number of clipping planes") + i(c.MaxClipPlanes),
          pad("Max. pixel map table size") + i(c.MaxPixelMapTable),
          pad("Max. display list nesting level") + i(c.MaxListNesting),
          pad("Max. evaluator order") + i(c.MaxEvalOrder),
          pad("Point size range") + n(c.PointSize[0]) + QStringLiteral(" to ") + n(c.PointSize[1]),
          pad("Point size granularity") + g(c.PointGran),
          pad("Line width range") + n(c.LineWidth[0]) + QStringLiteral(" to ") + n(c.LineWidth[1]),
          pad("Line width granularity") + g(c.LineGran),
          QString(),
          pad("Max. modelview matrix stack") + i(c.MaxModelviewStack),
          pad("Max. projection matrix stack") + i(c.MaxProjectionStack),
          pad("Max. texture matrix stack") + i(c.MaxTextureStack),
          pad("Max. name stack") + i(c.MaxNameStack),
          pad("Max. attribute stack") + i(c.MaxAttribStack),
          QString(),
          pad("Sub-pixel resolution bits") + i(c.SubPixelBits),
          pad("Max. viewport size") + i(int(std::lround(c.MaxViewport[0]))) + x +
              i(int(std::lround(c.MaxViewport[1]))),
          pad("Number of auxiliary buffers") + i(c.AuxBuffers)};
}

}  // namespace plovit::viewer3d

namespace plovit::viewer3d {

void MakeObjectNamesUnique(T3DModel& model) {
  const int n = model.ObjectCount();
  auto taken = [&](const QString& name) {
    for (int i = 0; i < n; ++i)
      if (model.Object(i)->ObjectName == name) return true;
    return false;
  };
  for (int i = 0; i < n; ++i) {
    const QString base = model.Object(i)->ObjectName;
    int j = 0;
    for (int k = i + 1; k < n; ++k) {
      if (model.Object(k)->ObjectName != base) continue;
      while (taken(base + QLatin1Char('#') + QString::number(j))) ++j;
      model.Object(k)->ObjectName = base + QLatin1Char('#') + QString::number(j);
    }
  }
}

QStringList TextureFileList(const QString& folder) {
  QStringList out;
  if (folder.isEmpty()) return out;
  const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
  for (const QFileInfo& f : files) {
    const QString ext = f.suffix().toUpper();
    if (f.isHidden() || !(ext == QLatin1String("BMP") || ext == QLatin1String("JPG") || ext == QLatin1String("TGA")))
      continue;
    out << f.fileName();
  }
  out.sort();
  return out;
}

}  // namespace plovit::viewer3d

namespace plovit::viewer3d {

int TerrainTextureIndex(const TMaterial& m, const QStringList& textureList) {
  if (!m.TextureActive()) return 0;
  const QString name = QFileInfo(m.MaterialFile).fileName();
  for (int i = 2; i < textureList.size(); ++i)
    if (textureList[i].compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

TTerrainLook StoredTerrainLook(const TViewModelSettings& s, int listCount) {
  TTerrainLook look;
  look.TextureIndex = s.TextureFile0 >= 0 && s.TextureFile0 < listCount ? s.TextureFile0 : -1;
  const int mode = std::clamp(s.TextureMode0, int(tgSpherical), int(tgCoordinates));
  look.TexGeneration = mode == tgCoordinates ? tgSpherical : TTexGeneration(mode);
  look.TileFactor = s.TileFactor0;
  look.UseModelColor = s.TextureFile0 <= 1 ? true : s.UseColor0;
  return look;
}

int ViewerPanelWidth(int dpi) { return 2 * 6 + 9 * MulDiv(33, dpi, 96) + 10; }

QSize ViewerToolButtonSize(int dpi, bool floating, int viewWidth) {
  const bool big = !floating || 9 * MulDiv(33, dpi, 96) + 2 * 6 + 4 <= viewWidth;
  return big ? QSize(MulDiv(33, dpi, 96), MulDiv(29, dpi, 96)) : QSize(MulDiv(23, dpi, 96), MulDiv(22, dpi, 96));
}

}  // namespace plovit::viewer3d
