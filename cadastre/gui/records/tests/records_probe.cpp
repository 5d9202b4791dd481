// The probe of the deed dialog under a real X server.
//   records_probe shots LANG.lng OTHER.lng LIST OUTDIR PREFIX
//     shows the deed dialog at its default size outside and in systematic
//     mode, saves a picture of each and checks the controls of the list:
//     visible, inside the dialog, buttons and labels whole, no text of the
//     other language ("SHOT file", "BAD dialog what").
//   records_probe type FILE NUMBER AUTHORITY
//     opens the dialog on a contract of sale, types the number and the
//     authority with xdotool into their fields, clicks OK and writes the
//     accepted deed into FILE ("SAVED");
//   records_probe read FILE
//     opens the dialog on the deed of FILE and prints what its fields show.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QComboBox>
#include <QSet>

#include <cstdio>
#include <memory>

#include "ComboSmart.h"
#include "FormEditOperContest.h"
#include "FormIntContest.h"
#include "FormIntDeed.h"
#include "LangFile.h"
#include "OptVUDLang.h"
#include "VudGlobals.h"
#include "TypingWaits.h"
#include "WindowProbe.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

using namespace plovit::test::probe;

QString Plain(QString t) { return t.remove(u'&'); }

QStringList VisibleTexts(QWidget* d) {
  QStringList t;
  for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
    if (b->isVisibleTo(d)) t << Plain(b->text());
  for (QLabel* l : d->findChildren<QLabel*>())
    if (l->isVisibleTo(d)) t << Plain(l->text());
  t << d->windowTitle();
  return t;
}

void Check(const QString& name, QWidget* d, const QStringList& controls, const QSet<QString>& other) {
  for (const QString& c : controls) {
    QWidget* w = d->findChild<QWidget*>(c);
    if (!w) {
      std::printf("BAD %s %s missing\n", qPrintable(name), qPrintable(c));
      continue;
    }
    if (!w->isVisibleTo(d)) std::printf("BAD %s %s hidden\n", qPrintable(name), qPrintable(c));
    const QRect r(w->mapTo(d, QPoint(0, 0)), w->size());
    if (!d->rect().contains(r)) std::printf("BAD %s %s outside\n", qPrintable(name), qPrintable(c));
    if (w->width() < 4 || w->height() < 4) std::printf("BAD %s %s empty\n", qPrintable(name), qPrintable(c));
  }
  for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
    if (b->isVisibleTo(d) && !b->text().isEmpty() && b->width() < b->sizeHint().width())
      std::printf("BAD %s cut %s\n", qPrintable(name), qPrintable(Plain(b->text())));
  for (QLabel* l : d->findChildren<QLabel*>())
    if (l->isVisibleTo(d) && !l->wordWrap() && l->width() < l->sizeHint().width())
      std::printf("BAD %s label-cut %s\n", qPrintable(name), qPrintable(Plain(l->text())));
  for (const QString& t : VisibleTexts(d))
    if (!t.isEmpty() && other.contains(t)) std::printf("BAD %s other-language %s\n", qPrintable(name), qPrintable(t));
}

TDeed Sale() {
  TDeed d;
  d.FDeedType = 275;
  d.Data = double(QDate(1899, 12, 30).daysTo(QDate(2021, 4, 9)));
  return d;
}

int Shots(const QStringList& a) {
  const QString lng = a[0], otherLng = a[1], list = a[2], out = a[3], prefix = a[4];
  frame::LangFile().LoadLangFromFile(lng);
  frame::TLangFile here(4000), there(4000);
  here.LoadLangFromFile(lng);
  there.LoadLangFromFile(otherLng);
  QSet<QString> hereAll, other;
  for (int i = 3101; i < 3200; ++i) hereAll << Plain(here.GetLangCapt(i)).trimmed();
  for (int i = 3101; i < 3200; ++i) {
    const QString t = Plain(there.GetLangCapt(i)).trimmed();
    if (!t.isEmpty() && !hereAll.contains(t)) other << t;
  }
  QHash<QString, QStringList> controls;
  QFile f(list);
  if (!f.open(QIODevice::ReadOnly)) return 3;
  for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
    if (line.startsWith(u'#') || line.trimmed().isEmpty()) continue;
    QStringList parts = line.split(u' ', Qt::SkipEmptyParts);
    controls[parts.takeFirst()] = parts;
  }
  for (const auto& [name, systematic] : {std::pair{QStringLiteral("deedcm"), false}, std::pair{QStringLiteral("deedsc"), true}}) {
    IsSystematicMode = systematic;
    TFormIntDeed d(nullptr, true);
    d.SetAllCfgValue(Sale(), false, QStringLiteral("Cluj"));
    d.show();
    WaitFramed(&d);
    const QString file = QDir(out).filePath(prefix + u'-' + name + QStringLiteral(".png"));
    if (d.grab().save(file)) std::printf("SHOT %s\n", qPrintable(file));
    Check(name, &d, controls.value(name), other);
    d.hide();
  }
  {
    const QStringList names = {QStringLiteral("TEREN"), QStringLiteral("C1")};
    const QStringList areas = {QStringLiteral("SM=500"), QStringLiteral("SU=50")};
    TContested c;
    c.ContestNr = 4;
    c.LstRefParc = {QStringLiteral("TEREN")};
    TOperContested o;
    o.StrTipOper = QStringLiteral("Rectificare");
    o.TipObiectOper = 5;
    o.UseObiectOper = 1;
    o.StrVal1 = QStringLiteral("100 mp");
    o.StrVal2 = QStringLiteral("120 mp");
    c.LstOper = {o};
    TFormIntContest d(nullptr, TStrLstInfoImob(), TOptContest());
    d.SetAllValues(QStringLiteral("7"), QStringLiteral("1234"), &names, &areas, nullptr, nullptr, c);
    d.show();
    WaitFramed(&d);
    const QString file = QDir(out).filePath(prefix + QStringLiteral("-contest.png"));
    if (d.grab().save(file)) std::printf("SHOT %s\n", qPrintable(file));
    Check(QStringLiteral("contest"), &d, controls.value(QStringLiteral("contest")), other);
    d.hide();
  }
  {
    TStrLstInfoImob info;
    info.NrCF = QStringLiteral("CF 1001\r\nCF 1002");
    info.Acte = QStringLiteral("CVC 1/2000");
    info.TipActe = QStringLiteral("Act notarial");
    TFormEditOperContest d(nullptr, QStringLiteral("Rectificare"), QString(), info);
    TOperContested o;
    o.StrTipOper = QStringLiteral("Rectificare");
    d.SetOper(o);
    d.show();
    WaitFramed(&d);
    // Every object kind once, with the usage that shows most of its fields.
    for (int kind = 0; kind < kOperObjectCount; ++kind) {
      d.ObjectCombo()->setCurrentIndex(kind);
      emit d.ObjectCombo()->activated(kind);
      const int use = kind == kOperObjectDeed ? 0 : 1;
      if (d.UseCombo()->isEnabled()) {
        d.UseCombo()->setCurrentIndex(use);
        emit d.UseCombo()->activated(use);
      }
      QApplication::processEvents();  // the layout of the kind chosen
      const QString name = QStringLiteral("oper%1").arg(kind, 2, 10, QLatin1Char('0'));
      const QString file = QDir(out).filePath(prefix + u'-' + name + QStringLiteral(".png"));
      if (d.grab().save(file)) std::printf("SHOT %s\n", qPrintable(file));
      QStringList want = controls.value(QStringLiteral("oper"));
      const TOperLayout l = d.Ctl().Layout();
      if (l.Fields >= 1) want << QStringLiteral("LabelVal1") << (l.Areas ? QStringLiteral("EditRealSup1") : QStringLiteral("ComboBoxVal1"));
      if (l.Fields >= 2) want << QStringLiteral("LabelVal2") << (l.Areas ? QStringLiteral("EditRealSup2") : QStringLiteral("ComboBoxVal2"));
      if (l.DateBox) want << QStringLiteral("CheckBoxData") << QStringLiteral("DateTimePickerData");
      Check(name, &d, want, other);
    }
    d.hide();
  }
  return 0;
}

// Clicked, then typed once it holds the focus; on once the text has arrived.
void TypeInto(QLineEdit* e, const QString& text) {
  ClickForKeys(e);
  XdoNow({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), text});
  WaitUntil([e, &text] { return e->text().endsWith(text); }, 5000);
}

int Type(const QString& file, const QString& number, const QString& authority) {
  TFormIntDeed form(nullptr, false);
  form.SetAllCfgValue(Sale(), false, QString());
  form.show();
  if (!WaitFramed(&form)) std::printf("NOFRAME\n");
  form.activateWindow();
  WaitReady(&form);
  TypeInto(form.NumberEdit(), number);
  TypeInto(form.AuthorityEdit(), authority);
  XClickIn(form.OkButton(), form.OkButton()->rect().center());
  WaitUntil([&form] { return !form.isVisible(); }, 5000);
  if (form.result() != QDialog::Accepted) return 1;
  form.Ctl().Deed().WriteToIniFile(file, QStringLiteral("Deed"));
  std::printf("SAVED\n");
  return 0;
}

int Read(const QString& file) {
  TDeed d;
  d.ReadFromIniFile(file, QStringLiteral("Deed"));
  TFormIntDeed form(nullptr, false);
  form.SetAllCfgValue(d, false, QString());
  std::printf("NUMBER %s\nAUTHORITY %s\nTYPE %s\nDATE %s\n", qPrintable(form.NumberEdit()->text()),
              qPrintable(form.AuthorityEdit()->text()), qPrintable(form.TypeCombo()->currentText()),
              qPrintable(d.GetTextData(false)));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  QApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  const QString mode = args.value(0);
  if (mode == QLatin1String("shots") && args.size() >= 6) return Shots(args.mid(1));
  if (mode == QLatin1String("type") && args.size() >= 4) return Type(args[1], args[2], args[3]);
  if (mode == QLatin1String("read") && args.size() >= 2) return Read(args[1]);
  std::fprintf(stderr, "usage: records_probe shots LANG OTHER LIST OUTDIR PREFIX | type FILE NUMBER AUTHORITY | read FILE\n");
  return 2;
}
