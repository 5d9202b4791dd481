#include "FormFilterDelActe.h"

#include <QEvent>
#include <QGroupBox>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

#include "FiltersKit.h"
#include "MyIniFis.h"

namespace plovit::cadastre::gui {

namespace {

void FillChecks(QListWidget* list, const QStringList& captions) {
  list->clear();
  for (const QString& c : captions) {
    auto* it = new QListWidgetItem(c, list);
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    it->setCheckState(Qt::Unchecked);
  }
}

void SetCheck(QListWidget* list, int i, bool on) { list->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked); }
bool Checked(const QListWidget* list, int i) { return list->item(i)->checkState() == Qt::Checked; }

}  // namespace

// The text of the item under pos when the list shows it cut, else empty.
QString TFormFilterDelActe::CutItemText(const QListWidget* list, const QPoint& pos) {
  const QListWidgetItem* it = list->itemAt(pos);
  if (!it) return {};
  const QStyle* st = list->style();
  const int margin = st->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
  const QRect cell = list->visualItemRect(it);
  const int shown = std::min(cell.width(), list->viewport()->width() - cell.left());
  const int room = shown - st->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, list) - 4 * margin;
  return list->fontMetrics().horizontalAdvance(it->text()) > room ? it->text() : QString();
}

namespace {

}  // namespace

TFormFilterDelActe::TFormFilterDelActe(QWidget* owner) : QDialog(owner) {
  setWindowTitle(FiltersText(2650, QString::fromUtf8(
                                       "Introduceţi criteriile de selecţie pentru ştergerea ataşărilor cu actele scanate")));
  auto* lay = new QVBoxLayout(this);
  auto* g1 = new QGroupBox(FiltersText(2651, QString::fromUtf8("Criterii de selecţie a imobilelor")), this);
  auto* l1 = new QVBoxLayout(g1);
  FSelImob = new QListWidget(g1);
  FSelImob->setObjectName("CheckListBoxSelImob");
  FillChecks(FSelImob, {FiltersText(2652, QString::fromUtf8("cu număr IE, CF sau cadastral")),
                        FiltersText(2653, QString::fromUtf8("fără număr IE, CF sau cadastral"))});
  FSelImob->setFixedHeight(FSelImob->sizeHintForRow(0) * 2 + 2 * FSelImob->frameWidth() + 2);
  l1->addWidget(FSelImob);
  lay->addWidget(g1);
  auto* g2 = new QGroupBox(
      FiltersText(2654, QString::fromUtf8("Tipurile de fişiere pentru care se şterg ataşările")), this);
  auto* l2 = new QVBoxLayout(g2);
  FTipActe = new QListWidget(g2);
  FTipActe->setObjectName("CheckListBoxTipActe");
  FillChecks(FTipActe, cadastre::TFilterDelActe::KindCaptions());
  FTipActe->setMinimumHeight(FTipActe->sizeHintForRow(0) * 7 + 2 * FTipActe->frameWidth() + 2);
  l2->addWidget(FTipActe);
  lay->addWidget(g2);
  auto* bar = new QHBoxLayout;
  bar->addStretch();
  FButtonDel = new QPushButton(FiltersText(2655, QString::fromUtf8("Ştergeţi")), this);
  FButtonDel->setDefault(true);
  FButtonCancel = new QPushButton(FiltersText(2656, QString::fromUtf8("Anulaţi")), this);
  bar->addWidget(FButtonDel);
  bar->addWidget(FButtonCancel);
  lay->addLayout(bar);
  FButtonDel->setObjectName("ButtonDel");
  FButtonCancel->setObjectName("ButtonCancel");
  connect(FButtonDel, &QPushButton::clicked, this, [this] { ButtonDelClick(); });
  connect(FButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  FTipActe->viewport()->installEventFilter(this);
  FSelImob->viewport()->installEventFilter(this);
  // The options font; a fixed border, centred on the owner form.
  ApplyFiltersOptFont(this);
  FixFiltersDialog(this, owner);
}

bool TFormFilterDelActe::eventFilter(QObject* o, QEvent* e) {
  // An item's whole text as its hint only where the list cuts it.
  if (e->type() == QEvent::ToolTip)
    for (QListWidget* list : {FSelImob, FTipActe})
      if (o == list->viewport()) {
        const auto* he = static_cast<QHelpEvent*>(e);
        const QString hint = CutItemText(list, he->pos());
        if (hint.isEmpty())
          QToolTip::hideText();
        else
          QToolTip::showText(he->globalPos(), hint, list->viewport());
        return true;
      }
  return QDialog::eventFilter(o, e);
}

void TFormFilterDelActe::SetAllCfgValue(const cadastre::TFilterDelActe& f) {
  FFilterDelActe = f;
  SetCheck(FSelImob, 0, f.WithNrIeCfCad);
  SetCheck(FSelImob, 1, f.NoNrIeCfCad);
  const QList<bool*> fields = FFilterDelActe.KindFields();
  for (int i = 0; i < fields.size(); ++i) SetCheck(FTipActe, i, *fields[i]);
}

cadastre::TFilterDelActe TFormFilterDelActe::GetAllCfgValue() const {
  cadastre::TFilterDelActe f;
  f.WithNrIeCfCad = Checked(FSelImob, 0);
  f.NoNrIeCfCad = Checked(FSelImob, 1);
  const QList<bool*> fields = f.KindFields();
  for (int i = 0; i < fields.size(); ++i) *fields[i] = Checked(FTipActe, i);
  return f;
}

void TFormFilterDelActe::ButtonDelClick() {
  FFilterDelActe = GetAllCfgValue();
  TIniFis ini(FiltersVudFile(), false);
  FFilterDelActe.WriteToIniFile(&ini, cadastre::TFilterDelActe::Section());
  if (!ini.UpdateFile()) {
    // The settings object has told the user; nothing more is tried on closing.
    ini.SetOnlyRead(true);
    std::fprintf(stderr, "deletion criteria not saved: %s\n", qPrintable(ini.FileName()));
    return;
  }
  ini.SetOnlyRead(true);
  accept();
}

bool ShowFormFilterDelActe(QWidget* owner, cadastre::TFilterDelActe& f) {
  TFormFilterDelActe d(owner);
  d.SetAllCfgValue(f);
  if (RunFiltersDialog(d) != QDialog::Accepted) return false;
  f = d.Filter();
  return true;
}

}  // namespace plovit::cadastre::gui
