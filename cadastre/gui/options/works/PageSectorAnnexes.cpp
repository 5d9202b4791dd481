// The sector works' page "sc_anexe": the annexes' fonts, pages and footnotes,
// its controls and their bind table.
#include "PagesSector.h"

#include <QButtonGroup>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QToolButton>
#include <QToolTip>

#include <cstring>

#include "FontLst.h"
#include "ImageUtils.h"
#include "OptVUDShared.h"
#include "WorkPageGroup.h"
#include "WorkPageTexts.h"
#include "SectorPagesShared.h"

namespace plovit::cadastre::gui {

using namespace optkit;

namespace sectorpages {

const std::vector<TBind<TOptSectCad>>& BindsSectorAnnexes() {
  using R = TOptSectCad;
  static const std::vector<TBind<R>> b = {
      OPT_BIND("sc_anexe", "SizeButtonFontTitluAnx2SC", FontAnx[0]),
      OPT_BIND("sc_anexe", "SizeButtonFontTextAnx2SC", FontAnx[1]),
      OPT_BIND("sc_anexe", "SizeButtonFontTabAnx2SC", FontAnx[2]),
      OPT_BIND("sc_anexe", "SizeButtonFontTitluAnx3SC", FontAnx[3]),
      OPT_BIND("sc_anexe", "SizeButtonFontTextAnx3SC", FontAnx[4]),
      OPT_BIND("sc_anexe", "SizeButtonFontTabAnx3SC", FontAnx[5]),
      OPT_BIND("sc_anexe", "SizeButtonFontTitluAnx4SC", FontAnx[6]),
      OPT_BIND("sc_anexe", "SizeButtonFontTextAnx4SC", FontAnx[7]),
      OPT_BIND("sc_anexe", "SizeButtonFontTabAnx4SC", FontAnx[8]),
      OPT_BIND("sc_anexe", "SizeButtonFontNotaSubAnxSC", FontAnx[9]),
      OPT_BIND("sc_anexe", "EditRealSpLinTxtTabSC", SpLinTxtTab),
      SC_RTF("sc_anexe", "EditNotaSubCodDocSC", NotaSubCodDoc),
      SC_RTF("sc_anexe", "ComboBoxNotaSubTipDocSC", NotaSubTipDoc),
      SC_RTF("sc_anexe", "EditNotaSubInregSC", NotaSubInreg),
      OPT_BIND("sc_anexe", "EditNotaSubInregOpisUAT", NotaSubInregOpisUAT),
  };
  return b;
}

}  // namespace sectorpages

using namespace sectorpages;

void TOptPagesSC::BuildAnnexes() {
  QWidget* p = PageSlot("sc_anexe") = NewPage(this, QStringLiteral("TabAnexeSC"));
  AddLabel(p, "LabelAspectAnxSC", U("Aspect anexe"));
  // A grid: a row for each annex (named by its number text), a column for
  // each of its three fonts and one for its page.
  auto* box = new QWidget(p);
  box->setObjectName(QStringLiteral("GridAspectAnxSC"));
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(0, 0, 0, 0);
  const char* const heads[] = {"Font text titlu", "Font text conţinut", "Font text tabele", "Pagina"};
  const char* const headNames[] = {"LabelColFontTitluAnxSC", "LabelColFontTextAnxSC", "LabelColFontTabAnxSC",
                                   "LabelColPagAnxSC"};
  for (int k = 0; k < 4; ++k) {
    auto* h = new QLabel(U(heads[k]), box);
    h->setObjectName(QLatin1String(headNames[k]));
    h->setAlignment(Qt::AlignCenter);
    grid->addWidget(h, 0, k + 1);
    grid->setColumnStretch(k + 1, 1);
  }
  const char* const rows[] = {"Anx2SC", "Anx3SC", "Anx4SC"};
  for (int r = 0; r < 3; ++r) {
    auto* l = new QLabel(box);
    l->setObjectName(QStringLiteral("LabelFont") + QLatin1String(rows[r]));
    grid->addWidget(l, r + 1, 0);
    for (int k = 0; k < 3; ++k) {
      auto* b = new TFontButton(box);
      b->setObjectName(QStringLiteral("SizeButtonFont") + QLatin1String(kFontCols[k]) + QLatin1String(rows[r]));
      grid->addWidget(b, r + 1, k + 1);
    }
    auto* pg = new QPushButton(U("Pagina"), box);
    pg->setObjectName(QStringLiteral("ButtonSetPag") + QLatin1String(rows[r]));
    WirePageButton(pg, &prnPaperAnxSC_[size_t(r)]);
    grid->addWidget(pg, r + 1, 4);
  }
  PageLayout(p)->insertWidget(PageLayout(p)->count() - 1, box);
  AddFontButton(p, "SizeButtonFontNotaSubAnxSC", U("Font note de subsol pentru toate anexele"));
  AddReal(p, "EditRealSpLinTxtTabSC", U("Spaţiu liber dintre linia verticală a tabelului şi text"), 1, 0, 5, U("mm"));
  AddLabel(p, "LabelNoteSubSC", U("Note de subsol"));
  AddEdit(p, "EditNotaSubCodDocSC", U("Cod document"), 128);
  // The offered kinds are texts of the documents: they stay as written.
  AddCombo(p, "ComboBoxNotaSubTipDocSC", U("Tip document"), {QString::fromUtf8("Spre publicare"), QString::fromUtf8("Documente finale")}, true);
  AddEdit(p, "EditNotaSubInregSC", U("Nota de înregistrare"), 256);
  AddEdit(p, "EditNotaSubInregOpisUAT", U("Nota de înregistrare opis alfabetic UAT"), 256);
}

}  // namespace plovit::cadastre::gui
