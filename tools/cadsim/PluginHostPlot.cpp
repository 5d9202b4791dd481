// PluginHost: the page setups of layouts and the plot devices with their
// media, as the scenario gives them ("pagesetup" and "plotter" lines), read
// afresh at every request.
#include "PluginHost.h"

namespace plovit::cadsim {

namespace {

QString PhpText(const char16_t* s) {
  return s ? QString::fromUtf16(s, qsizetype(cadhost::Len16(s))) : QString();
}

// The fields of the scenario line of the keyword whose first field is the name.
QStringList PhpLine(Scenario& sc, const char* keyword, const QString& name) {
  for (const auto& [key, words] : sc.hostAnswers) {
    if (key != QLatin1String(keyword) || words.isEmpty()) continue;
    const QStringList parts = words[0].split(u'|');
    if (parts[0].trimmed() == name) return parts;  // whole, with case
  }
  return {};
}

bool PhpPair(const QString& text, double& a, double& b) {
  const QStringList v = text.split(u',');
  bool ok1 = false, ok2 = false;
  if (v.size() != 2) return false;
  a = v[0].toDouble(&ok1);
  b = v[1].toDouble(&ok2);
  return ok1 && ok2;
}

}  // namespace

int PluginHost::LayoutPlotSettingsOf(const char16_t* layout, cadhost::LayoutPlotSettings& st) noexcept {
  try {
    const QStringList f = PhpLine(s_.scenario(), "pagesetup", PhpText(layout));
    if (f.size() < 14) return cadhost::kRtError;
    st = cadhost::LayoutPlotSettings{};
    st.layout = f[0].toStdU16String();
    st.device = f[1].toStdU16String();
    st.media = f[2].toStdU16String();
    st.styleSheet = f[3].toStdU16String();
    st.paperWidth = f[4].toDouble();
    st.paperHeight = f[5].toDouble();
    st.rotation = f[6].toInt();
    st.paperUnits = f[7].toInt();
    st.plotType = f[8].toInt();
    st.scaleNumerator = f[9].toDouble();
    st.scaleDenominator = f[10].toDouble();
    const QString yn = f[11].toUpper();
    if (yn.size() != 5) return cadhost::kRtError;
    st.plotStyles = yn[0] == u'Y';
    st.lineweights = yn[1] == u'Y';
    st.scaleLineweights = yn[2] == u'Y';
    st.viewportsFirst = yn[3] == u'Y';
    st.hidePaperSpace = yn[4] == u'Y';
    if (!PhpPair(f[12], st.originX, st.originY)) return cadhost::kRtError;
    const QStringList lim = f[13].split(u',');
    if (lim.size() != 4) return cadhost::kRtError;
    st.limitsMin[0] = lim[0].toDouble();
    st.limitsMin[1] = lim[1].toDouble();
    st.limitsMax[0] = lim[2].toDouble();
    st.limitsMax[1] = lim[3].toDouble();
    Log(QStringLiteral("page setup %1").arg(f[0]));
    return cadhost::kRtNorm;
  } catch (...) {
    return cadhost::kRtError;
  }
}

int PluginHost::PlotDeviceMedia(const char16_t* device, std::vector<cadhost::PlotMedia>& media,
                                std::u16string& fileExtension, bool& plotsToFile) noexcept {
  try {
    const QStringList f = PhpLine(s_.scenario(), "plotter", PhpText(device));
    if (f.size() < 3) return cadhost::kRtError;
    fileExtension = f[1].toStdU16String();
    plotsToFile = f[2].trimmed() == QLatin1String("1");
    media.clear();
    for (const QString& m : f.mid(3)) {
      cadhost::PlotMedia pm;
      pm.name = pm.shownName = m.section(u'=', 0, 0).toStdU16String();
      const QStringList size = m.section(u'=', 1).split(u'x');
      if (size.size() == 2) {
        pm.width = size[0].toDouble();
        pm.height = size[1].toDouble();
      }
      media.push_back(pm);
    }
    return cadhost::kRtNorm;
  } catch (...) {
    return cadhost::kRtError;
  }
}

}  // namespace plovit::cadsim
