#include "PagePostalNumbers.h"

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
#include "GridCooFiles.h"
#include "FontLst.h"
#include "FrmMsgCont.h"
#include "MyIniFis.h"
#include "OptBind.h"
#include "OptVUDWork.h"
#include "OptPagesLang.h"
#include "SpinEditReal.h"

namespace plovit::cadastre::gui {

namespace {

const std::vector<TBind<TOptNrPost>>& BindsNrPost() {
  using R = TOptNrPost;
  static const std::vector<TBind<R>> b = {
      // A stored position outside the items shows none and saves the default.
      {"nrpost", "ButtonGroupTipPozNrPost",
       [](R& r, QObject* c, bool s) {
         auto* g = qobject_cast<QButtonGroup*>(c);
         if (!g) return;
         if (s) {
           if (g->checkedId() >= 0) r.TipPoz = g->checkedId();
         } else if (QAbstractButton* b = g->button(r.TipPoz)) {
           b->setChecked(true);
         } else {
           g->setExclusive(false);
           for (QAbstractButton* x : g->buttons()) x->setChecked(false);
           g->setExclusive(true);
         }
       }},
      OPT_BIND("nrpost", "EditRealProcDistEtiNrPost", ProcDistEti),
      OPT_BIND("nrpost", "EditRealDistLimNrPost", DistLim),
      OPT_BIND("nrpost", "ButtonedEditBlkNrPost", BlkNrPost),
      OPT_BIND("nrpost", "EditAtribNrPost", AtribNrPost),
      OPT_BIND("nrpost", "EditRealLngMaxAtrNrPost", LngMaxAtr),
      OPT_BIND("nrpost", "EditForNoTextNrPost", NoText),
      {"nrpost", "ComboBoxTipFormatTextCsvNrPost",
       [](R& r, QObject* c, bool s) {
         auto* cb = qobject_cast<QComboBox*>(c);
         if (!cb) return;
         if (!s) cb->setCurrentIndex(r.CsvTFT >= 0 && r.CsvTFT <= 2 ? int(r.CsvTFT) : -1);
         else if (cb->currentIndex() >= 0) r.CsvTFT = TTextFormatType(cb->currentIndex());
       }},
      OPT_BIND("nrpost", "SpinEditNrZecNrPostCsv", CsvNrZec),
      OPT_BIND("nrpost", "EditChCsvNrPost", ChCsv),
      OPT_BIND("nrpost", "CheckBoxAddDenColNrPost", AddDenCol),
  };
  return b;
}

}  // namespace

QString NormalizeAtribNrPost(const QString& text) {
  if (text.trimmed().isEmpty()) return QStringLiteral("NRPOST");
  QString t = text;
  t.replace(u',', u'_').replace(u';', u'_');
  return t.trimmed();
}

QString BlkNrPostRelative(const QString& chosen, const QString& programFolder) {
  QString folder = programFolder;
  if (!folder.isEmpty() && !folder.endsWith(u'/')) folder += u'/';
  if (!folder.isEmpty() && chosen.startsWith(folder)) return chosen.mid(folder.size());
  return chosen;
}

TOptPageNrPost::TOptPageNrPost(QWidget* parent) : TOptPageBase(parent) {
  setObjectName(QStringLiteral("TabNrPost"));
  auto* top = new QVBoxLayout(this);
  auto* gCsv = new QGroupBox(QStringLiteral("Scrierea datelor în fişierul CSV pentru RENNS"), this);
  auto* gc = new QGridLayout(gCsv);
  SpinEditNrZecNrPostCsv = MakeSpin("SpinEditNrZecNrPostCsv", 0, 8);
  GridRow(gc, 0, QStringLiteral("Număr &zecimale coordonate"), SpinEditNrZecNrPostCsv);
  ComboBoxTipFormatTextCsvNrPost = MakeCaseCombo("ComboBoxTipFormatTextCsvNrPost");
  GridRow(gc, 1, QStringLiteral("Format texte"), ComboBoxTipFormatTextCsvNrPost);
  EditChCsvNrPost = MakeEdit("EditChCsvNrPost", 1);
  GridRow(gc, 2, QStringLiteral("Caracter de separare texte"), EditChCsvNrPost);
  CheckBoxAddDenColNrPost = MakeCheck("CheckBoxAddDenColNrPost",
                                      QStringLiteral("Scrie pe prima linie din fişier denumirea coloanelor"));
  gc->addWidget(CheckBoxAddDenColNrPost, 3, 0, 1, 3);
  top->addWidget(gCsv);

  auto* gPoz = new QGroupBox(QStringLiteral("Poziţionează numărul poştal"), this);
  gPoz->setObjectName(QStringLiteral("RadioGroupTipPozNrPost"));
  auto* gp = new QVBoxLayout(gPoz);
  RadioGroupTipPozNrPost = new QButtonGroup(this);
  RadioGroupTipPozNrPost->setObjectName(QStringLiteral("ButtonGroupTipPozNrPost"));
  const char* items[] = {
      "în interiorul parcelei aproximativ în centrul poligonului",
      "în interiorul parcelei între limita de sus şi etichtele parcelei",
      "în interiorul parcelei între limita de jos şi etichtele parcelei",
      "în interiorul parcelei între limita din stânga şi etichtele parcelei",
      "în interiorul parcelei între limita din dreapta şi etichtele parcelei",
      "în interiorul parcelei pe latura de la stradă",
      "în exteriorul parcelei pe latura de la stradă",
  };
  for (int i = 0; i < 7; ++i) {
    auto* rb = new QRadioButton(QString::fromUtf8(items[i]), gPoz);
    rb->setObjectName(QStringLiteral("RadioTipPozNrPost%1").arg(i));
    RadioGroupTipPozNrPost->addButton(rb, i);
    gp->addWidget(rb);
  }
  top->addWidget(gPoz);

  auto* g = new QGridLayout;
  int r = 0;
  EditRealProcDistEtiNrPost = MakeEditReal("EditRealProcDistEtiNrPost", 2, 0, 100, 50, true);
  GridRow(g, r++,
          QStringLiteral("Procentul din distanţa de la etichete la limita parcelei pentru poziţionare bloc cu atribute "
                         "la o distanţă faţă de etichete"),
          EditRealProcDistEtiNrPost, QStringLiteral("%"));
  EditRealDistLimNrPost = MakeEditReal("EditRealDistLimNrPost", 1, 0, 100, 3);
  GridRow(g, r++,
          QStringLiteral("Distanţa dintre punctul de inserţie al blocului cu atribute cu numărul poştal şi limita "
                         "parcelei"),
          EditRealDistLimNrPost, QStringLiteral("mm (m)"));
  EditForNoTextNrPost = MakeEdit("EditForNoTextNrPost", 10);
  GridRow(g, r++, QStringLiteral("Textul ce va fi utilizat pentru imobilele fără număr poştal"), EditForNoTextNrPost);
  EditRealLngMaxAtrNrPost = MakeEditReal("EditRealLngMaxAtrNrPost", 1, 0, 50, 5);
  GridRow(g, r++,
          QStringLiteral("Lungimea maximă a textului cu atributul numărului poştal pentru un text cu înălţimea de 2.0 "
                         "mm şi cu un factor de scalare pe lungime implicit de 0.85"),
          EditRealLngMaxAtrNrPost, QStringLiteral("mm"));
  ButtonedEditBlkNrPost = MakeEdit("ButtonedEditBlkNrPost", 32767);
  QAction* pick = ButtonedEditBlkNrPost->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon),
                                                   QLineEdit::TrailingPosition);
  pick->setObjectName(QStringLiteral("ButtonedEditBlkNrPostRightButton"));
  pick->setToolTip(QStringLiteral("Alegeţi fişierul dwg"));
  GridRow(g, r++, QStringLiteral("Blocul cu atribute alocat pentru numărul poştal"), ButtonedEditBlkNrPost);
  WatchFileEdit(ButtonedEditBlkNrPost, pick);
  EditAtribNrPost = MakeEdit("EditAtribNrPost", 10);
  GridRow(g, r++, QStringLiteral("Denumirea atributului text cu numărul poştal"), EditAtribNrPost);
  g->setColumnStretch(0, 1);
  top->addLayout(g);
  top->addStretch(1);

  connect(RadioGroupTipPozNrPost, &QButtonGroup::idToggled, this, [this](int, bool on) {
    if (on) RadioGroupTipPozNrPostClick();
  });
  connect(SpinEditNrZecNrPostCsv, &QSpinBox::valueChanged, this, [this] {
    if (OnCsvNrZecChange) OnCsvNrZecChange();
  });
  connect(pick, &QAction::triggered, this, [this] { ButtonedEditBlkNrPostRightButtonClick(); });
  EditAtribNrPost->installEventFilter(this);
  OpenFileDialog = [this](const QString& title, const QString& dir, const QString& file, const QString& filter) {
    return QFileDialog::getOpenFileName(window(), title, QDir(dir).filePath(file), filter);
  };
  LoadOptNrPost(TOptNrPost());
  ApplyOptPagesLang(this);
}

bool TOptPageNrPost::eventFilter(QObject* watched, QEvent* event) {
  if (watched == EditAtribNrPost && event->type() == QEvent::FocusOut) EditAtribNrPostExit();
  return TOptPageBase::eventFilter(watched, event);
}

void TOptPageNrPost::LoadOptNrPost(const TOptNrPost& o) {
  LoadBinds(this, BindsNrPost(), o);
  RadioGroupTipPozNrPostClick();
}

void TOptPageNrPost::SaveOptNrPost(TOptNrPost& o) const {
  o.Init();
  SaveBinds(this, BindsNrPost(), o);
}

void TOptPageNrPost::RadioGroupTipPozNrPostClick() {
  const int i = RadioGroupTipPozNrPost->checkedId();
  EnableCtl(EditRealProcDistEtiNrPost, i >= 1 && i <= 4);
  EnableCtl(EditRealDistLimNrPost, i > 4);
}

void TOptPageNrPost::ButtonedEditBlkNrPostRightButtonClick() {
  coordtables::CloseFindDialog();
  QString prog = OptProgramFolder();
  if (prog.endsWith(u'/')) prog.chop(1);
  QString name = ButtonedEditBlkNrPost->text();
  if (!name.isEmpty() && QFileInfo(prog + u'/' + name).isFile()) name = prog + u'/' + name;
  const QFileInfo fi(name);
  QString dir = name.contains(u'/') ? fi.path() : prog;
  QString file = name;
  if (QFileInfo(dir).isDir()) file = fi.fileName();
  const QString chosen =
      OpenFileDialog(OptPageText(QStringLiteral("Alegeţi fişierul cu desenul")), dir, file, DrawingFileFilter());
  if (chosen.isEmpty()) return;
  ButtonedEditBlkNrPost->setText(BlkNrPostRelative(chosen, prog));
  ButtonedEditBlkNrPost->setCursorPosition(ButtonedEditBlkNrPost->text().size());
}

void TOptPageNrPost::EditAtribNrPostExit() { EditAtribNrPost->setText(NormalizeAtribNrPost(EditAtribNrPost->text())); }

}  // namespace plovit::cadastre::gui
