#include "CfgPages.h"

#include <QLabel>
#include <QLineEdit>

#include "CfgCtlTable.h"
#include "FormCfgPlov.h"

namespace plovit::config::gui {

void RegisterCfgPages() {
  static bool done = false;
  if (done) return;
  done = true;
  const TCfgPageMaker makers[kCfgPageCount] = {
      MakePagePlan,   MakePagePoints,     MakePageGraticule, MakePageAreas,   MakePageTables,
      MakePageDimensions, MakePagePlanes, MakePageImages,    MakePageModel3D, MakePageFiles,
      MakePageInstrument, MakePageTransformations, MakePageUnits};
  for (int i = 0; i < kCfgPageCount; ++i)
    if (!CfgPageMaker(QLatin1String(PageKey(i)))) RegisterCfgPage(QLatin1String(PageKey(i)), makers[i]);
}

void CopyTextSizeTexts(TCfgPage* to, const char* hLabel, const char* hEdit, const char* wLabel, const char* wEdit) {
  TCfgPageHost* form = to->Form();
  TCfgPage* points = form ? form->Page(cpPuncte) : nullptr;
  if (!points) return;
  const auto caption = [&](const char* n) {
    auto* l = points->findChild<QLabel*>(QLatin1String(n));
    return l ? l->text() : QString();
  };
  const auto hint = [&](const char* n) {
    auto* w = points->findChild<QWidget*>(QLatin1String(n));
    return w ? w->toolTip() : QString();
  };
  if (hLabel) to->TxCopy(hLabel, hEdit, caption("LabelHtxt"), hint("EditRealHtxt"));
  if (wLabel) to->TxCopy(wLabel, wEdit, caption("LabelWtxt"), hint("EditRealWtxt"));
}

}  // namespace plovit::config::gui
