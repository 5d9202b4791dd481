// The sector works' page "sc_anx_opis": the alphabetical index of holders (annex 3),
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

const std::vector<TBind<TOptSectCad>>& BindsSectorIndex() {
  using R = TOptSectCad;
  static const std::vector<TBind<R>> b = {
      SC_MEMO_CLEAN("sc_anx_opis", "MemoAccTextObsAnx3SC", AccTextObsAnx3, false),
      SC_RTF("sc_anx_opis", "EditTextNumeAnx3SC", TextNumeAnx3),
      SC_RTF("sc_anx_opis", "EditTextTitluAnx3SC", TextTitluAnx3),
  };
  return b;
}

}  // namespace sectorpages

using namespace sectorpages;

void TOptPagesSC::BuildIndex() {
  QWidget* p = PageSlot("sc_anx_opis") = NewPage(this, QStringLiteral("TabAnxOpisAlfaSC"));
  TableButton(p, "ButtonCfgTabOpisAnx3SC", "Configuraţi tabelul - OPISUL ALFABETIC AL TITULARILOR", &cfgTabs_[7],
              DefCfgTabOpisAnx3(), 1, U("Anexa nr. 3"));
  AddMemo(p, "MemoAccTextObsAnx3SC", U("Textele acceptate pentru coloana „Observaţii”"));
  AddEdit(p, "EditTextNumeAnx3SC", U("Text număr anexă"), 128);
  AddEdit(p, "EditTextTitluAnx3SC", U("Text titlu anexă"), 128);
}

}  // namespace plovit::cadastre::gui
