#include "PageTextFormat.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>

#include "ColorBtn.h"
#include "EditReal.h"
#include "FontLst.h"
#include "FrmMsgCont.h"
#include "MyIniFis.h"
#include "OptBind.h"
#include "OptVUDWork.h"
#include "OptPagesLang.h"
#include "SpinEditReal.h"

namespace plovit::cadastre::gui {

namespace {

// A text format stored as read; a value outside the items shows no item
// and is saved as the title form.
void MoveTextFormat(int& v, QObject* c, bool s) {
  auto* cb = qobject_cast<QComboBox*>(c);
  if (!cb) return;
  if (s) v = cb->currentIndex() >= 0 ? cb->currentIndex() : int(tftTitle);
  else cb->setCurrentIndex(v >= 0 && v <= 2 ? v : -1);
}

const std::vector<TBind<TGenValueOptVUD>>& BindsFormatTexte() {
  using R = TGenValueOptVUD;
  static const std::vector<TBind<R>> b = {
      OPT_BIND("formtxt", "EditChAdr", ChAdr),
      OPT_BIND("formtxt", "EditChEnum", ChEnum),
      OPT_BIND("formtxt", "EditChsFinEnum", ChsFinEnum),
      OPT_BIND("formtxt", "EditChPrenume", ChPrenume),
      OPT_BIND("formtxt", "ComboBoxChMarc", ChMarc),
      OPT_BIND("formtxt", "CheckBoxAddAdrExtrav", AddAdrExtrav),
      OPT_BIND("formtxt", "CheckBoxAddAdrIntrav", AddAdrIntrav),
      OPT_BIND("formtxt", "CheckBoxAutoCodPost", AutoCodPost),
      OPT_BIND("formtxt", "CheckBoxAddAdrTarPar", AddAdrTarPar),
      OPT_BIND("formtxt", "CheckBoxAddCategFolCP", AddCategFolCP),
      OPT_BIND("formtxt", "CheckBoxAddCategFolSC", AddCategFolSC),
      OPT_BIND("formtxt", "CheckBoxPersCodPostNec", PersCodPostNec),
      {"formtxt", "ComboBoxTipFormatTextPers", [](R& r, QObject* c, bool s) { MoveTextFormat(r.NumePersTFT, c, s); }},
      {"formtxt", "ComboBoxTipFormatTextStr", [](R& r, QObject* c, bool s) { MoveTextFormat(r.NumeStrTFT, c, s); }},
  };
  return b;
}

}  // namespace

TOptPageFormatTexte::TOptPageFormatTexte(QWidget* parent) : TOptPageBase(parent) {
  setObjectName(QStringLiteral("TabFormatTexte"));
  auto* top = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  int r = 0;
  EditChAdr = MakeEdit("EditChAdr", 1);
  GridRow(g, r++, QStringLiteral("Caracter de separare texte adrese"), EditChAdr);
  EditChEnum = MakeEdit("EditChEnum", 1);
  GridRow(g, r++, QStringLiteral("Caracter de separare enumeraţii"), EditChEnum);
  EditChsFinEnum = MakeEdit("EditChsFinEnum", 10);
  GridRow(g, r++, QStringLiteral("Textul de finalizare a enumeraţiei"), EditChsFinEnum);
  EditChPrenume = MakeEdit("EditChPrenume", 1);
  GridRow(g, r++, QStringLiteral("Caracter despărţitor prenume persoană"), EditChPrenume);
  ComboBoxChMarc = new QComboBox(this);
  ComboBoxChMarc->setObjectName(QStringLiteral("ComboBoxChMarc"));
  ComboBoxChMarc->setEditable(true);
  ComboBoxChMarc->addItems({QStringLiteral("–"), QStringLiteral("•"), QStringLiteral("◦"), QStringLiteral("●"),
                            QStringLiteral("○"), QStringLiteral("▪"), QStringLiteral("▫"), QStringLiteral("■"),
                            QStringLiteral("□")});
  GridRow(g, r++, QStringLiteral("Caracter marcator al elementelor din listă"), ComboBoxChMarc);
  top->addLayout(g);
  CheckBoxAddAdrExtrav = MakeCheck("CheckBoxAddAdrExtrav",
                                   QStringLiteral("Dacă este cazul adaugă cuvântul \"Extravilan\" la adresa imobilului"));
  CheckBoxAddAdrIntrav = MakeCheck("CheckBoxAddAdrIntrav",
                                   QStringLiteral("Dacă este cazul adaugă cuvântul \"Intravilan\" la adresa imobilului"));
  CheckBoxAutoCodPost = MakeCheck("CheckBoxAutoCodPost", QStringLiteral("Caută şi setează automat codul poştal"));
  CheckBoxPersCodPostNec = MakeCheck("CheckBoxPersCodPostNec",
                                     QStringLiteral("Pentru persoane dacă codul poştal nu poate fi identificat setează "
                                                    "codul ca necunoscut (nerecomandat)"));
  CheckBoxAddAdrTarPar = MakeCheck("CheckBoxAddAdrTarPar",
                                   QStringLiteral("Adaugă număr tarla şi număr parcelă la textul adresei"));
  CheckBoxAddCategFolCP = MakeCheck("CheckBoxAddCategFolCP",
                                    QStringLiteral("La număr parcelă adaugă categoria de folosinţă la lucrările de "
                                                   "cadastru sporadic"));
  CheckBoxAddCategFolSC = MakeCheck("CheckBoxAddCategFolSC",
                                    QStringLiteral("La număr parcelă adaugă categoria de folosinţă la lucrările de "
                                                   "cadastru sistematic"));
  top->addWidget(CheckBoxAddAdrExtrav);
  top->addWidget(CheckBoxAddAdrIntrav);
  top->addWidget(CheckBoxAutoCodPost);
  {
    auto* h = new QHBoxLayout;
    h->addSpacing(20);
    h->addWidget(CheckBoxPersCodPostNec);
    top->addLayout(h);
  }
  top->addWidget(CheckBoxAddAdrTarPar);
  for (QCheckBox* c : {CheckBoxAddCategFolCP, CheckBoxAddCategFolSC}) {
    auto* h = new QHBoxLayout;
    h->addSpacing(20);
    h->addWidget(c);
    top->addLayout(h);
  }
  auto* gCase = new QGroupBox(QStringLiteral("Schimbă formatul textului pentru:"), this);
  auto* gc = new QGridLayout(gCase);
  ComboBoxTipFormatTextPers = MakeCaseCombo("ComboBoxTipFormatTextPers");
  GridRow(gc, 0, QStringLiteral("Numele persoanelor"), ComboBoxTipFormatTextPers);
  ComboBoxTipFormatTextStr = MakeCaseCombo("ComboBoxTipFormatTextStr");
  GridRow(gc, 1, QStringLiteral("Denumirea străzilor"), ComboBoxTipFormatTextStr);
  auto* note = new QLabel(QStringLiteral("Notă: Pentru cadastru general setarea de la numele persoanelor este "
                                         "ignorată deoarece cerinţa este obligatoriu cu majuscule."),
                          this);
  note->setObjectName(QStringLiteral("LabelNoteTFT"));
  note->setWordWrap(true);
  gc->addWidget(note, 2, 0, 1, 2);
  top->addWidget(gCase);
  top->addStretch(1);

  connect(CheckBoxAddAdrTarPar, &QCheckBox::toggled, this, [this] { CheckBoxAddAdrTarParClick(); });
  connect(CheckBoxAutoCodPost, &QCheckBox::toggled, this, [this] { CheckBoxAutoCodPostClick(); });
  LoadDefaults();
  ApplyOptPagesLang(this);
}

void TOptPageFormatTexte::Load(const TGenValueOptVUD& o) {
  LoadBinds(this, BindsFormatTexte(), o);
  CheckBoxAddAdrTarParClick();
  CheckBoxAutoCodPostClick();
}

void TOptPageFormatTexte::Save(TGenValueOptVUD& o) const { SaveBinds(this, BindsFormatTexte(), o); }

void TOptPageFormatTexte::LoadDefaults() {
  TGenValueOptVUD d;
  d.ChAdr = QStringLiteral(" ");
  d.ChEnum = QStringLiteral(",");
  d.ChsFinEnum = QStringLiteral("şi");
  d.ChPrenume = QString();
  d.ChMarc = QStringLiteral("–");
  d.AddAdrExtrav = d.AddAdrIntrav = d.AutoCodPost = d.AddAdrTarPar = true;
  d.AddCategFolCP = false;
  d.AddCategFolSC = true;
  d.PersCodPostNec = false;
  d.NumePersTFT = d.NumeStrTFT = tftTitle;
  Load(d);
}

void TOptPageFormatTexte::CheckBoxAddAdrTarParClick() {
  const bool on = CheckBoxAddAdrTarPar->isChecked();
  CheckBoxAddCategFolCP->setEnabled(on);
  CheckBoxAddCategFolSC->setEnabled(on);
}

void TOptPageFormatTexte::CheckBoxAutoCodPostClick() {
  CheckBoxPersCodPostNec->setEnabled(CheckBoxAutoCodPost->isChecked());
}

}  // namespace plovit::cadastre::gui
