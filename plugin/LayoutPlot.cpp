// Layout plots: the page setup of a layout, the raster device and medium
// that match its paper, and the "-PLOT" answer chains for TIFF, BMP and PDF.
// The page setup is read afresh at every call, so a changed layout is never
// plotted from an older reading.
#include "PluginCore.h"
#include "PluginText.h"
#include "WStr.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace plovit::plugin {

namespace {

struct PlotCache {
  bool valid = false;
  std::u16string layout, device, media, styleSheet, offset;
  bool toFile = false;
  const char16_t* answers[5] = {u"_N", u"_N", u"_N", u"_N", u"_N"};
  double paperWidth = 0, paperHeight = 0, numerator = 1, denominator = 1;
  int rotation = 0, units = 0, plotType = 0;
  double limMin[2]{}, limMax[2]{};
  int paperClass = 5;
  bool monochrome = false;
};

std::u16string PlotFmt(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::u16string PlotFmt(const char* fmt, ...) {
  char buf[512];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  return FromUtf8(buf);
}

// Nearest integer, exact halves toward zero.
long PlotRound(double x) { return x >= 0 ? long(std::ceil(x - 0.5)) : long(std::floor(x + 0.5)); }

std::u16string PlotUpper(std::u16string s) {
  for (char16_t& c : s)
    if (c >= u'a' && c <= u'z') c = char16_t(c - 32);
  return s;
}

bool PlotRead(Host& host, const std::u16string& layout, PlotCache& c) {
  c = PlotCache{};
  cadhost::LayoutPlotSettings st;
  if (layout.empty() || host.LayoutPlotSettingsOf(layout.c_str(), st) != cadhost::kRtNorm) return false;
  std::vector<cadhost::PlotMedia> media;
  std::u16string ext;
  bool toFile = false;
  if (host.PlotDeviceMedia(st.device.c_str(), media, ext, toFile) != cadhost::kRtNorm) return false;
  c.media = st.media;
  for (const auto& m : media)
    if (m.name == st.media) c.media = m.shownName;
  c.layout = layout;
  c.device = st.device;
  c.styleSheet = st.styleSheet;
  c.toFile = toFile;
  const bool yes[5] = {st.plotStyles, st.lineweights, st.scaleLineweights, !st.viewportsFirst, st.hidePaperSpace};
  for (int k = 0; k < 5; ++k) c.answers[k] = yes[k] ? u"_Y" : u"_N";
  c.offset = PlotFmt("%0.6f,%0.6f", st.originX, st.originY);
  c.paperWidth = st.paperWidth;
  c.paperHeight = st.paperHeight;
  c.numerator = st.scaleNumerator;
  c.denominator = st.scaleDenominator;
  c.rotation = st.rotation;
  c.units = st.paperUnits;
  c.plotType = st.plotType;
  for (int k = 0; k < 2; ++k) {
    c.limMin[k] = st.limitsMin[k];
    c.limMax[k] = st.limitsMax[k];
  }
  const double big = std::max(c.paperWidth, c.paperHeight), small = std::min(c.paperWidth, c.paperHeight);
  static const double kA[5][2] = {{1189, 841}, {841, 594}, {594, 420}, {420, 297}, {297, 210}};
  c.paperClass = 5;
  for (int k = 0; k < 5; ++k)
    if (std::fabs(big - kA[k][0]) <= 0.001 && std::fabs(small - kA[k][1]) <= 0.001) c.paperClass = k;
  c.monochrome = PlotUpper(c.styleSheet).find(u"MONOCHROME") != std::u16string::npos;
  c.valid = true;
  return true;
}

std::u16string RasterMediaName(Host& host, const PlotCache& c, const std::u16string& device, int dpi) {
  const double big = std::max(c.paperWidth, c.paperHeight), small = std::min(c.paperWidth, c.paperHeight);
  if (c.paperClass < 5) return PlotFmt("A%d %dDPI (%d x %d mm)", c.paperClass, dpi, int(big), int(small));
  const long w = PlotRound(dpi * big / 25.4), h = PlotRound(dpi * small / 25.4);
  std::vector<cadhost::PlotMedia> media;
  std::u16string ext;
  bool toFile = false;
  if (host.PlotDeviceMedia(device.c_str(), media, ext, toFile) != cadhost::kRtNorm) return {};
  for (const auto& m : media) {
    long a = PlotRound(m.width), b = PlotRound(m.height);
    if (a < b) std::swap(a, b);
    if (std::labs(a - w) <= 2 && std::labs(b - h) <= 2) return m.shownName;
  }
  return {};
}

std::u16string DotExtension(const std::u16string& e) { return !e.empty() && e[0] == u'.' ? e : u"." + e; }

bool PlotRunTokens(Host& host, const std::vector<std::u16string>& tokens) {
  cadhost::Chain c;
  for (const auto& t : tokens) c.AddStr(t);
  c.AddType(cadhost::kRtNone);
  return !c.Failed() && host.CommandS(c.Head()) == cadhost::kRtNorm;
}

int PlotDpi(ArgReader& a, bool& ok) {
  bool isNil = false;
  int16_t dpi = 300;
  ok = a.IntOrNil(isNil, dpi);
  return isNil ? 300 : dpi;
}

}  // namespace

// (qqlk layout): 0 ready, 2 no page setup or device, 3 not to a file, 4 not
// in millimetres, 5 not a layout plot.
int QqLk(Host& host, ArgReader& a) {
  std::u16string layout;
  if (!a.Text(layout)) return cadhost::kRtError;
  PlotCache c;
  int kind = 0;
  if (!PlotRead(host, layout, c)) kind = 2;
  else if (!c.toFile) kind = 3;
  else if (c.units != 1) kind = 4;
  else if (c.plotType != 5) kind = 5;
  host.RetInt(kind);
  return cadhost::kRtNorm;
}

// (qqld layout device extension dpi): nil without the device; (1) without a
// medium; (2 W H x1 y1 x2 y2 k).
int QqLd(Host& host, ArgReader& a) {
  std::u16string layout, device, ext;
  bool ok = false;
  if (!a.Text(layout) || !a.Text(device) || !a.Text(ext)) return cadhost::kRtError;
  const int dpi = PlotDpi(a, ok);
  if (!ok) return cadhost::kRtError;
  std::vector<cadhost::PlotMedia> media;
  std::u16string devExt;
  bool toFile = false;
  if (device.empty() || host.PlotDeviceMedia(device.c_str(), media, devExt, toFile) != cadhost::kRtNorm || !toFile ||
      PlotUpper(DotExtension(devExt)) != PlotUpper(ext)) {
    host.RetNil();
    return cadhost::kRtNorm;
  }
  PlotCache c;
  cadhost::Chain out;
  out.AddType(cadhost::kRtListBegin);
  const cadhost::PlotMedia* found = nullptr;
  if (PlotRead(host, layout, c)) {
    const std::u16string name = RasterMediaName(host, c, device, dpi);
    for (const auto& m : media)
      if (!name.empty() && m.shownName == name) {
        found = &m;
        break;
      }
  }
  if (!found) {
    out.AddInt(1);
  } else {
    out.AddInt(2);
    for (double v : {found->width, found->height, c.limMin[0], c.limMin[1], c.limMax[0], c.limMax[1],
                     dpi / 25.4 * c.numerator / c.denominator})
      out.AddReal(v);
  }
  out.AddType(cadhost::kRtListEnd);
  host.RetList(out.Head());
  return cadhost::kRtNorm;
}

int QqLi(Host& host, ArgReader& a) {
  std::u16string layout;
  if (!a.Text(layout)) return cadhost::kRtError;
  PlotCache c;
  std::u16string text;
  if (PlotRead(host, layout, c)) {
    static const char* const kRot[] = {"Portrait", "Landscape", "Portrait upside-down", "Landscape upside-down"};
    static const char* const kUnits[] = {"Inches", "Millimeters", "Pixels"};
    const char* rot = c.rotation >= 0 && c.rotation <= 3 ? kRot[c.rotation] : "";
    const char* units = c.units >= 0 && c.units <= 2 ? kUnits[c.units] : "";
    text = PlotFmt("Layout name: %s; Paper size: %0.2f x %0.2f; Paper name: %s; Plot rotation: %s; Paper Units: %s",
                   ToUtf8(c.layout).c_str(), c.paperWidth, c.paperHeight, ToUtf8(c.media).c_str(), rot, units);
  }
  host.RetStr(text.c_str());
  return cadhost::kRtNorm;
}

// (qqlp layout kind flag dpi file tiff-device bmp-device)
int QqLp(Host& host, ArgReader& a) {
  std::u16string layout, kind, file, tiff, bmp;
  bool flag = false, ok = false;
  if (!a.Text(layout) || !a.Text(kind) || !a.NilOrT(flag)) return cadhost::kRtError;
  const int dpi = PlotDpi(a, ok);
  if (!ok || !a.Text(file) || !a.Text(tiff) || !a.Text(bmp)) return cadhost::kRtError;
  PlotCache c;
  if (kind == u"PDF") {
    if (!PlotRead(host, layout, c) || !PlotRunTokens(host, {u"-PLOT", u"_N", layout, u"", c.device, file, u"_N", u"_Y"}))
      return cadhost::kRtError;
    cadhost::Chain out;
    out.AddType(cadhost::kRtListBegin);
    out.AddInt(1);
    out.AddStr(u"");
    out.AddType(cadhost::kRtListEnd);
    host.RetList(out.Head());
    return cadhost::kRtNorm;
  }
  if (kind != u"TIFF" && kind != u"BMP") return cadhost::kRtError;
  if (!PlotRead(host, layout, c) || tiff.empty() || bmp.empty()) return cadhost::kRtError;
  std::u16string device = tiff;
  if (kind == u"BMP" || (c.paperClass == 0 && dpi == 600 && flag)) {
    device = bmp;
    file = ChangeFileExt(file, u".bmp");
  }
  const bool landscape = (c.rotation == 1 || c.rotation == 3) && std::fabs(c.paperWidth - c.paperHeight) > 1e-5;
  const std::vector<std::u16string> tokens = {
      u"-PLOT", u"_Y", layout, device, RasterMediaName(host, c, device, dpi), landscape ? u"_Landscape" : u"_Portrait",
      u"_No", u"_Layout", PlotFmt("%0.6f=1", dpi / 25.4 * c.numerator / c.denominator), c.offset, c.answers[0],
      c.styleSheet, c.answers[1], c.answers[2], c.answers[3], c.answers[4], file, u"_N", u"_Y"};
  if (!PlotRunTokens(host, tokens)) return cadhost::kRtError;
  std::u16string found;
  if (host.FindFile(file.c_str(), found) != cadhost::kRtNorm || found.empty()) return cadhost::kRtError;
  cadhost::Chain out;
  out.AddType(cadhost::kRtListBegin);
  out.AddInt(c.monochrome ? 2 : 1);
  out.AddStr(found.substr(0, 4095));
  out.AddType(cadhost::kRtListEnd);
  host.RetList(out.Head());
  return cadhost::kRtNorm;
}

}  // namespace plovit::plugin
