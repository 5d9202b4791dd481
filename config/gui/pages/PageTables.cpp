// The Tables page: the kind and content of point tables, their paging and
// station table, the drawn table and the export to the office programs
// (alignment, margins, width scale, borders, fonts and page).
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include "CfgCtlTable.h"
#include "CfgLang.h"
#include "CfgPages.h"
#include "CfgWork.h"
#include "EditReal.h"
#include "FormCfgPlov.h"
#include "PageSetupDlg.h"

namespace plovit::config::gui {

namespace {

class TPageTables : public TCfgPage {
 public:
  TPageTables() : TCfgPage(cpTabele) {
    Body()->addWidget(MakeRadioGroup("RadioGroupTipTab", QStringLiteral("Tip tabel"),
                           {QStringLiteral("DP N E"), QStringLiteral("DP N E Z"), QStringLiteral("DP N E Cod"),
                            QStringLiteral("DP N E Z Cod"), QStringLiteral("DP E N"), QStringLiteral("DP E N Z"),
                            QStringLiteral("DP E N Cod"), QStringLiteral("DP E N Z Cod")}, 2));
    QGridLayout* c = Section("LabelTabCont", QStringLiteral("Continut tabel"));
    Row(c, "LabelDenAxaN", QStringLiteral("Denumire axa N"), MakeEdit("EditDenAxaN"));
    Row(c, "LabelDenAxaE", QStringLiteral("Denumire axa E"), MakeEdit("EditDenAxaE"));
    Row(c, "LabelDenAxaZ", QStringLiteral("Denumire axa Z"), MakeEdit("EditDenAxaZ"));
    auto* pag = MakeCheck("CheckBoxPagTab", QString());
    Row(c, "LabelPagTab", QStringLiteral("Pagineaza tabel"), pag);
    Row(c, "LabelNrLinAntetTab", QStringLiteral("Numar linii antet"), MakeSpin("SpinEditNrLinAntetTab"));
    Row(c, "LabelNrLinPagTab", QStringLiteral("Numar linii pe pagina"), MakeSpin("SpinEditNrLinPagTab"));
    auto* sep = MakeCheck("CheckBoxTabSepSt", QString());
    Row(c, "LabelTabSepSt", QStringLiteral("Se creeaza tabel separat statii"), sep);
    Row(c, "LabelCodStTab", QStringLiteral("Codul punctelor de statie"), MakeEdit("EditCodStTab"));
    QGridLayout* d = Section("LabelTabDes", QStringLiteral("Tabel desenat"));
    Row(d, "LabelFontTabGrf", QStringLiteral("Font"), MakeFontCombo("ComboBoxFontTab"));
    Row(d, "LabelHTabGrf", QStringLiteral("Înălţime text"), MakeReal("EditRealHTabGrf"));
    auto* useH = MakeCheck("CheckBoxUseHmaxGrf", QStringLiteral("Pagineaza tabel pe o inaltime maxima de"));
    d->addWidget(useH, d->rowCount(), 0);
    d->addWidget(MakeReal("EditRealHmaxGrf"), d->rowCount() - 1, 1);
    QGridLayout* x = Section("LabelExportMSO", QStringLiteral("Export tabele"));
    auto* write = new QGroupBox(QStringLiteral("Scriere date"), this);
    write->setObjectName(QStringLiteral("GroupBoxWriteDataMSO"));
    auto* wg = new QGridLayout(write);
    wg->addWidget(MakeLabel("LabelAlignTabMSO", QStringLiteral("Aliniere tabel")), 0, 0);
    auto* row = new QHBoxLayout;
    const char* align[3][2] = {{"LabelAlignLeftMSO", "stanga"}, {"LabelAlignRightMSO", "dreapta"}, {"LabelAlignCenterMSO", "centru"}};
    for (int i = 0; i < 3; ++i) {
      auto* b = MakeRadio("AlignTabMSO", i, nullptr, QString());
      b->setObjectName(QStringLiteral("SpeedButtonAlignTab%1MSO").arg(i));
      row->addWidget(b);
      row->addWidget(MakeLabel(align[i][0], QString::fromUtf8(align[i][1])));
      connect(b, &QAbstractButton::toggled, this, [this] { AlignRule(); });
    }
    row->addStretch(1);
    wg->addLayout(row, 0, 1, 1, 2);
    auto* wrow = new QGridLayout;
    Row(wrow, "LabelMgAlignLeftMSO", QStringLiteral("Margine stanga"), MakeReal("EditRealMgAlignLeftMSO"));
    Row(wrow, "LabelScWtabMSO", QStringLiteral("Scara latime tabel"), MakeReal("EditRealScWtabMSO"));
    wg->addLayout(wrow, 1, 0, 1, 3);
    const char* checks[6][2] = {{"CheckBoxWriteHeaderTabMSO", "Scrie capul de tabel"},
                                {"CheckBoxFillHeaderTabMSO", "Umple cu culoarea gri capul de tabel"},
                                {"CheckBoxDrawBrdLinesMSO", "Deseneaza marginile celulelor"},
                                {"CheckBoxExtDblLinesMSO", "Utilizeaza linii duble pe marginile exterioare ale tabelului"},
                                {"CheckBoxFixDecCooMSO", "Numar fix de zecimale la coordonate"},
                                {"CheckBoxUseThousSepMSO", "Separator de mii"}};
    int r = 2;
    for (auto& ch : checks) wg->addWidget(MakeCheck(ch[0], QString::fromUtf8(ch[1])), r++, 0, 1, 3);
    FontRow(wg, r++, "StaticTextTabFontMSO", "ButtonTabFontMSO", "FontDialogTabWriteMSO",
            QStringLiteral("Fontul pentru scrierea textelor"));
    FontRow(wg, r++, "StaticTextFooterFontMSO", "ButtonFooterFontMSO", "FontDialogFooterWriteMSO",
            QStringLiteral("Fontul pentru scrierea notelor de subsol"));
    Full(x, write);
    auto* page = new QGroupBox(QStringLiteral("Pagina"), this);
    page->setObjectName(QStringLiteral("GroupBoxPageSetupMSO"));
    auto* pg = new QGridLayout(page);
    pg->addWidget(MakeLabel("LabelPlnSetPag", QStringLiteral("Seteaza pagina")), 0, 0);
    auto* setPage = new QPushButton(QStringLiteral("..."), page);
    setPage->setObjectName(QStringLiteral("ButtonPlnSetPag"));
    setPage->setFixedWidth(28);
    pg->addWidget(setPage, 0, 1, Qt::AlignLeft);
    // The export page on a copy of the working record: only an accepted
    // set-up changes it.
    connect(setPage, &QPushButton::clicked, this, [this] {
      if (!Work()) return;
      TPrnPaper copy = Work()->PaperMSO();
      if (optioncontrols::EditPageSetup(Form() ? Form()->DialogWidget() : this, copy)) Work()->PaperMSO() = copy;
    });
    pg->addWidget(MakeCheck("CheckBoxWriteFootNoteMSO", QStringLiteral("Scrie nota de subsol")), 1, 0);
    pg->addWidget(MakeCheck("CheckBoxWritePagesMSO", QStringLiteral("Scrie numarul paginilor")), 2, 0);
    Full(x, page);
    Body()->addStretch(1);
    connect(findChild<TEditReal*>(QStringLiteral("EditRealHmaxGrf")), &QLineEdit::textChanged, this, [this] { HmaxHint(); });
    connect(pag, &QCheckBox::toggled, this, [this] { Rules(); });
    connect(sep, &QCheckBox::toggled, this, [this] { Rules(); });
    connect(useH, &QCheckBox::toggled, this, [this] { Rules(); });
    for (const char* n : {"CheckBoxWriteHeaderTabMSO", "CheckBoxDrawBrdLinesMSO"})
      connect(findChild<QCheckBox*>(QLatin1String(n)), &QCheckBox::toggled, this, [this] { Rules(); });
  }
  void AfterLoad(TCfgWork& w) override {
    for (const char* n : {"FontDialogTabWriteMSO", "FontDialogFooterWriteMSO"}) {
      const TCtlValue v = w.ValueOf(QLatin1String(n));
      FFonts[n == QByteArray("FontDialogTabWriteMSO") ? 0 : 1] = v;
    }
    ShowSamples();
    Rules();
    AlignRule();
    HmaxHint();
  }
  // "Hmax = " and the height a drawn table is paged at: the value when it is
  // above 0, else the height inside the sheet's frame reduced by it.
  void HmaxHint() {
    auto* e = findChild<TEditReal*>(QStringLiteral("EditRealHmaxGrf"));
    if (!e || !Work()) return;
    const double v = e->ValueReal();
    const double h = v > 0 ? v : Work()->PaperPlan().HchenUM() + v;
    const int dec = Work()->RangeOf(*FindCfgCtl(QStringLiteral("EditRealHmaxGrf"))).Decimals;
    e->setToolTip(QStringLiteral("Hmax = ") + QString::number(h, 'f', dec));
  }
  // The sheet's frame may have changed on the Planes page since the hint was made.
  void showEvent(QShowEvent* e) override {
    TCfgPage::showEvent(e);
    HmaxHint();
  }
  void BeforeStore(TCfgWork& w) override {
    w.Value(QStringLiteral("FontDialogTabWriteMSO")) = FFonts[0];
    w.Value(QStringLiteral("FontDialogFooterWriteMSO")) = FFonts[1];
  }
  void LoadTexts() override {
    TxCapt({"RadioGroupTipTab"});
    TxItems("RadioGroupTipTab", 8);
    TxCapt({"LabelTabCont"});
    TxPair("LabelDenAxaN", "EditDenAxaN");
    TxPair("LabelDenAxaE", "EditDenAxaE");
    TxPair("LabelDenAxaZ", "EditDenAxaZ");
    TxPair("LabelPagTab", "CheckBoxPagTab");
    TxPair("LabelNrLinAntetTab", "SpinEditNrLinAntetTab");
    TxPair("LabelNrLinPagTab", "SpinEditNrLinPagTab");
    TxPair("LabelTabSepSt", "CheckBoxTabSepSt");
    TxPair("LabelCodStTab", "EditCodStTab");
    TxCapt({"LabelTabDes"});
    TxPair("LabelFontTabGrf", "ComboBoxFontTab");
    CopyTextSizeTexts(this, "LabelHTabGrf", "EditRealHTabGrf", nullptr, nullptr);
    TxCaptHint("CheckBoxUseHmaxGrf");
    TxCapt({"LabelExportMSO"});
    TxCapt({"GroupBoxWriteDataMSO"});
    TxCapt({"LabelAlignTabMSO"});
    TxCapt({"LabelAlignLeftMSO"});
    TxCapt({"LabelAlignRightMSO"});
    TxCapt({"LabelAlignCenterMSO"});
    TxPair("LabelMgAlignLeftMSO", "EditRealMgAlignLeftMSO");
    TxPair("LabelScWtabMSO", "EditRealScWtabMSO");
    for (const char* n : {"CheckBoxWriteHeaderTabMSO", "CheckBoxFillHeaderTabMSO", "CheckBoxDrawBrdLinesMSO",
                          "CheckBoxExtDblLinesMSO", "CheckBoxFixDecCooMSO", "CheckBoxUseThousSepMSO"})
      TxCaptHint(n);
    TxCapt({"StaticTextTabFontMSO"});
    FSampleCapt[0] = findChild<QLabel*>(QStringLiteral("StaticTextTabFontMSO"))->text();
    TxCurrHint("ButtonTabFontMSO");
    TxCapt({"StaticTextFooterFontMSO"});
    FSampleCapt[1] = findChild<QLabel*>(QStringLiteral("StaticTextFooterFontMSO"))->text();
    TxCurrHint("ButtonFooterFontMSO");
    TxCapt({"GroupBoxPageSetupMSO"});
    TxCapt({"LabelPlnSetPag"});
    TxCaptHint("CheckBoxWriteFootNoteMSO");
    TxCaptHint("CheckBoxWritePagesMSO");
  }

 private:
  // The hint of the line last read, without moving on.
  void TxCurrHint(const char* n) {
    if (auto* w = findChild<QWidget*>(QLatin1String(n))) w->setToolTip(CfgLangFile().GetCurrLangHint());
  }
  void FontRow(QGridLayout* g, int r, const char* sample, const char* button, const char* ctl, const QString& caption) {
    auto* l = MakeLabel(sample, caption);
    auto* b = new QPushButton(QStringLiteral("..."), this);
    b->setObjectName(QLatin1String(button));
    b->setMaximumWidth(32);
    g->addWidget(l, r, 0, 1, 2);
    g->addWidget(b, r, 2, Qt::AlignLeft);
    const int i = QByteArray(ctl) == "FontDialogTabWriteMSO" ? 0 : 1;
    FSampleCapt[i] = caption;
    connect(b, &QPushButton::clicked, this, [this, i] {
      QFont f(FFonts[i].Text, FFonts[i].Num > 0 ? int(FFonts[i].Num) : 10);
      f.setBold(FFonts[i].Bits & 1);
      f.setItalic(FFonts[i].Bits & 2);
      bool ok = false;
      const QFont chosen = QFontDialog::getFont(&ok, f, this);
      if (!ok) return;
      FFonts[i].Text = chosen.family();
      FFonts[i].Num = chosen.pointSize() > 0 ? chosen.pointSize() : 10;
      FFonts[i].Bits = (chosen.bold() ? 1 : 0) | (chosen.italic() ? 2 : 0);
      ShowSamples();
    });
  }
  void ShowSamples() {
    const char* names[2] = {"StaticTextTabFontMSO", "StaticTextFooterFontMSO"};
    for (int i = 0; i < 2; ++i) {
      auto* l = findChild<QLabel*>(QLatin1String(names[i]));
      QFont f = font();
      if (!FFonts[i].Text.isEmpty()) f.setFamily(FFonts[i].Text);
      f.setBold(FFonts[i].Bits & 1);
      f.setItalic(FFonts[i].Bits & 2);
      l->setFont(f);
      l->setText(FSampleCapt[i]);
    }
  }
  void Rules() {
    const auto on = [this](const char* n) { return findChild<QCheckBox*>(QLatin1String(n))->isChecked(); };
    EnableCtl(findChild<QWidget*>(QStringLiteral("SpinEditNrLinAntetTab")), on("CheckBoxPagTab"));
    EnableCtl(findChild<QWidget*>(QStringLiteral("SpinEditNrLinPagTab")), on("CheckBoxPagTab"));
    EnableCtl(findChild<QWidget*>(QStringLiteral("EditCodStTab")), on("CheckBoxTabSepSt"));
    EnableCtl(findChild<QWidget*>(QStringLiteral("EditRealHmaxGrf")), on("CheckBoxUseHmaxGrf"));
    EnableCtl(findChild<QWidget*>(QStringLiteral("CheckBoxFillHeaderTabMSO")), on("CheckBoxWriteHeaderTabMSO"));
    EnableCtl(findChild<QWidget*>(QStringLiteral("CheckBoxExtDblLinesMSO")), on("CheckBoxDrawBrdLinesMSO"));
  }
  void AlignRule() {
    auto* left = findChild<QAbstractButton*>(QStringLiteral("SpeedButtonAlignTab0MSO"));
    EnableCtl(findChild<QWidget*>(QStringLiteral("EditRealMgAlignLeftMSO")), left && left->isChecked());
  }
  TCtlValue FFonts[2];
  QString FSampleCapt[2];
};

}  // namespace

TCfgPage* MakePageTables() { return new TPageTables; }

}  // namespace plovit::config::gui
