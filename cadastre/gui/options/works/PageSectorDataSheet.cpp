// The sector works' page "sc_anx_fisa": the immovable's data sheet (annex 4),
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

const std::vector<TBind<TOptSectCad>>& BindsSectorDataSheet() {
  using R = TOptSectCad;
  static const std::vector<TBind<R>> b = {
      OPT_BIND("sc_anx_fisa", "CheckBoxScrDeclPropProcMaxSC", ScrDeclPropProcMax),
      OPT_BIND("sc_anx_fisa", "CheckBoxComplDeclPropSC", ComplDeclProp),
      OPT_BIND("sc_anx_fisa", "CheckBoxComplDeclProcMaxSC", ComplDeclProcMax),
      OPT_BIND("sc_anx_fisa", "MemoNotaDatePersSC", NotaDatePers),
      OPT_BIND("sc_anx_fisa", "CheckBoxScrNotaDatePersSC", ScrNotaDatePers),
      OPT_BIND("sc_anx_fisa", "CheckBoxSortPersAnx4SC", SortPersAnx4),
      OPT_BIND("sc_anx_fisa", "MemoTextDeclTitularAnx4SC", TextDeclTitularAnx4),
      SC_RTF("sc_anx_fisa", "EditTextNumeAnx4SC", TextNumeAnx4),
      SC_RTF("sc_anx_fisa", "EditTextTitluAnx4SC", TextTitluAnx4),
      SC_RTF("sc_anx_fisa", "EditTextNrSectAnx4SC", TextNrSectAnx4),
      SC_RTF("sc_anx_fisa", "EditTextIdImobAnx4SC", TextIdImobAnx4),
      SC_RTF("sc_anx_fisa", "EditTextTitluDeclAnx4SC", TextTitluDeclAnx4),
      SC_RTF("sc_anx_fisa", "EditTextPosesorAnx4SC", TextPosesorAnx4),
      SC_RTF("sc_anx_fisa", "EditTextTitularAnx4SC", TextTitularAnx4),
      SC_RTF("sc_anx_fisa", "EditTextReprezPrestAnx4SC", TextReprezPrestAnx4),
  };
  return b;
}

}  // namespace sectorpages

using namespace sectorpages;

void TOptPagesSC::BuildDataSheet() {
  QWidget* p = PageSlot("sc_anx_fisa") = NewPage(this, QStringLiteral("TabAnxFisaDateSC"));
  const QString anx5 = U("Anexa nr. 5");
  TableButton(p, "ButtonCfgTab1Anx4SC", "Configuraţi tabelul nr. 1 - DATE TEREN", &cfgTabs_[8], DefCfgTab1Anx4(), 2,
              anx5);
  TableButton(p, "ButtonCfgTab2Anx4SC", "Configuraţi tabelul nr. 2 - DATE CONSTRUCŢII PERMANENTE", &cfgTabs_[9],
              DefCfgTab2Anx4(), 2, anx5);
  TableButton(p, "ButtonCfgTab3Anx4SC", "Configuraţi tabelul nr. 3 - PROPRIETATEA / POSESIA", &cfgTabs_[10],
              DefCfgTab3Anx4(), 2, anx5);
  AddCheck(p, "CheckBoxScrDeclPropProcMaxSC",
           U("Scrie \"Declaraţia titularului(ilor) dreptului de proprietate\" doar în cazul diminuării suprafeţei "
             "faţă de suprafaţa din acte cu mai mult de procentul maxim acceptat"));
  AddCheck(p, "CheckBoxComplDeclPropSC",
           U("Completează \"Declaraţia titularului(ilor) dreptului de proprietate\" cu datele acestuia"));
  AddCheck(p, "CheckBoxComplDeclProcMaxSC",
           U("Completează doar în cazul diminuării suprafeţei cu mai mult de procentul maxim acceptat"));
  AddMemo(p, "MemoNotaDatePersSC", U("Nota referitoare la prelucrarea datelor cu caracter personal"), true);
  AddCheck(p, "CheckBoxScrNotaDatePersSC",
           U("Scrie nota doar dacă este necesară semnătura proprietarului sau a posesorului"));
  AddCheck(p, "CheckBoxSortPersAnx4SC", U("Sortează alfabetic persoanele din tabelul nr. 3"));
  AddMemo(p, "MemoTextDeclTitularAnx4SC", U("Declaraţia titularului(ilor) dreptului de proprietate:"), true);
  const char* const edits[][2] = {
      {"EditTextNumeAnx4SC", "Text număr anexă"},         {"EditTextTitluAnx4SC", "Text titlu anexă"},
      {"EditTextNrSectAnx4SC", "Text sector cadastral"},  {"EditTextIdImobAnx4SC", "Text identif. imobil"},
      {"EditTextTitluDeclAnx4SC", "Text titlu declaraţie"}, {"EditTextPosesorAnx4SC", "Text posesor(i)"},
      {"EditTextTitularAnx4SC", "Text titular(i)"},       {"EditTextReprezPrestAnx4SC", "Text reprezentant"}};
  for (const auto& e : edits) AddEdit(p, e[0], U(e[1]), 128);
  for (const char* n : {"CheckBoxScrDeclPropProcMaxSC", "CheckBoxComplDeclPropSC"})
    connect(Ctl<QCheckBox>(this, n), &QCheckBox::toggled, this, [this] { ApplyRules(); });
  // The annex-number edits name the rows of the font grid when left.
  for (const char* n : {"EditTextNumeAnx2SC", "EditTextNumeAnx3SC", "EditTextNumeAnx4SC"})
    connect(Ctl<QLineEdit>(this, n), &QLineEdit::editingFinished, this, [this] { SetAnnexRowLabels(); });
}

}  // namespace plovit::cadastre::gui
