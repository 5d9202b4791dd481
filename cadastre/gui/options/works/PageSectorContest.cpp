// The sector works' page "sc_cnt_contest": the contests and their vocabularies,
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

const std::vector<TBind<TOptSectCad>>& BindsSectorContest() {
  using R = TOptSectCad;
  static const std::vector<TBind<R>> b = {
      SC_LIST("sc_cnt_contest", "MemoTipOperContest", OptContest.TipOper),
      SC_LIST("sc_cnt_contest", "MemoTipStareContest", OptContest.TipStare),
      OPT_BIND("sc_cnt_contest", "CheckBoxElimDiaStari", OptContest.ElimDiaStari),
      SC_LIST("sc_cnt_contest", "MemoTipConfContest", OptContest.TipConf),
      SC_LIST("sc_cnt_contest", "MemoTipActeContest", OptContest.TipActe),
      OPT_BIND("sc_cnt_contest", "ButtonedEditFisModelAnx8", OptContest.FisModelAnx8),
      SC_MOVE("sc_cnt_contest", "EditDirCerRectif", {
        Xfer(c, r.OptContest.DirCerRectif, s);
        if (s) r.OptContest.DirCerRectif = r.OptContest.DirCerRectif.trimmed();
      }),
      OPT_BIND("sc_cnt_contest", "CheckBoxConfirmScrCR", OptContest.ConfirmScr),
      OPT_BIND("sc_cnt_contest", "CheckBoxSaveCerRectifPDF", OptContest.SavePDF),
  };
  return b;
}

}  // namespace sectorpages

using namespace sectorpages;

void TOptPagesSC::BuildContest() {
  QWidget* p = PageSlot("sc_cnt_contest") = NewPage(this, QStringLiteral("TabContest"));
  AddMemo(p, "MemoTipOperContest", U("Tipuri de operaţii:"));
  QPlainTextEdit* stari = AddMemo(p, "MemoTipStareContest", U("Tipuri de stări ale contestaţiilor:"));
  new TFocusOut(stari, [this] { RebuildStateCombo(); });
  AddCheck(p, "CheckBoxElimDiaStari",
           U("Elimină diacriticele stărilor la salvarea acestora în fişierul pentru eTerra (recomandat)"));
  AddMemo(p, "MemoTipConfContest", U("Tipuri de confirmări:"));
  AddMemo(p, "MemoTipActeContest", U("Tipuri de acte utilizate:"));
  QLineEdit* model = AddPathEdit(p, "ButtonedEditFisModelAnx8",
                                 U("Fişierul model cu cererea de rectificare (Anexa nr. 8):"),
                                 "ButtonOpenFisModelAnx8", U("Deschideţi fişierul"));
  InstallPathCharFilter(model, form_);
  AddButton(p, "ButtonSelFisModelAnx8", U("Selectaţi fişierul"));
  InstallFileNameCharFilter(
      AddEdit(p, "EditDirCerRectif",
              U("Directorul în care vor fi salvate fişierele cu cererile de rectificare (Anexa nr. 8):"), 0),
      form_, true);
  AddCheck(p, "CheckBoxConfirmScrCR", U("Se solicită confirmare la scrierea peste fişierele existente"));
  AddCheck(p, "CheckBoxSaveCerRectifPDF", U("Salvează anexa în fişier cu formatul PDF"));
  connect(model, &QLineEdit::textChanged, this, [this] { ApplyRules(); });
  WatchSectorFileEdit(model, Ctl<QPushButton>(this, "ButtonOpenFisModelAnx8"), true);
  connect(Ctl<QPushButton>(this, "ButtonSelFisModelAnx8"), &QPushButton::clicked, this, [this, model] {
    const QDir prog(OptProgramFolder());
    const QString cur = model->text();
    QString start;
    if (!cur.isEmpty()) {
      const QFileInfo fi(QDir::isAbsolutePath(cur) ? cur : prog.absoluteFilePath(cur));
      if (fi.dir().exists()) start = fi.absoluteFilePath();
    }
    const QString title = U("Alegeţi fişierul model");
    const QString filter = U("Documente (*.rtf *.doc *.docx *.odt);;Toate fişierele (*)");
    const auto& hook = OptPageDialogs().OpenFile;
    const QString chosen =
        hook ? hook(model, title, start, filter) : QFileDialog::getOpenFileName(model, title, start, filter);
    if (chosen.isEmpty()) return;
    const QString rel = prog.relativeFilePath(QFileInfo(chosen).absoluteFilePath());
    model->setText(rel.startsWith(QStringLiteral("..")) || QDir::isAbsolutePath(rel) ? chosen : rel);
    model->setCursorPosition(int(model->text().size()));
  });
  connect(Ctl<QPushButton>(this, "ButtonOpenFisModelAnx8"), &QPushButton::clicked, this, [model] {
    const QString cur = model->text();
    const QString full = QDir::isAbsolutePath(cur) ? cur : QDir(OptProgramFolder()).absoluteFilePath(cur);
    // Only the kinds its chooser offers go to the desktop's opener.
    const QString ext = QFileInfo(full).suffix().toLower();
    const bool model = ext == QLatin1String("rtf") || ext == QLatin1String("doc") || ext == QLatin1String("docx") ||
                       ext == QLatin1String("odt");
    if (!cur.isEmpty() && model && QFileInfo(full).isFile() && OptPageDialogs().OpenWithDesktop)
      OptPageDialogs().OpenWithDesktop(full);
  });
}

}  // namespace plovit::cadastre::gui
