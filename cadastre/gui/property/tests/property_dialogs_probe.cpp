// Shows one of the property dialogs under a real X server and reports, for
// each of its named controls, whether it is visible, inside the window and
// wide enough for its text, and the text; saves the window as a PNG.
//   property_dialogs_probe LANGUAGE_FILE DIALOG PNG_FILE
// DIALOG: intui, mentteren or mentconstr. Output lines: "CONTROL name visible
// inside fits text", then "WINDOW w h".
#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

#include "FrmIntUI.h"
#include "FrmMakeMentConstr.h"
#include "FrmMakeMentTeren.h"
#include "LangFile.h"

using namespace plovit;
using namespace plovit::cadastre;

namespace {

// The room a control gives its text, and the text.
void Report(QWidget* form, QWidget* w) {
  QString text;
  int need = 0, room = 0;
  const QFontMetrics fm(w->font());
  if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    text = b->text();
    need = fm.horizontalAdvance(QString(text).remove(u'&'));
    room = need + b->width() - b->sizeHint().width();
  } else if (auto* l = qobject_cast<QLabel*>(w)) {
    text = l->text();
    need = fm.horizontalAdvance(QString(text).remove(u'&'));
    room = l->wordWrap() ? need : l->contentsRect().width();
  } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
    text = g->title();
    need = fm.horizontalAdvance(text);
    room = g->width() - 16;
  }
  const QRect inForm(w->mapTo(form, QPoint(0, 0)), w->size());
  std::printf("CONTROL %s %d %d %d %s\n", qPrintable(w->objectName()), w->isVisible() ? 1 : 0,
              form->rect().contains(inForm) ? 1 : 0, need <= room ? 1 : 0, qPrintable(text));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 4) return 2;
  app::LangFile().LoadLangFromFile(QString::fromLocal8Bit(argv[1]));
  QTemporaryDir dir;
  FormIntUISettingsFile() = dir.filePath(QStringLiteral("Plovit.ini"));
  const QString which = QString::fromLocal8Bit(argv[2]);
  std::unique_ptr<QDialog> form;
  if (which == QLatin1String("intui")) {
    auto* f = new TFormIntUI(nullptr);
    f->SetValues(0, QStringLiteral("12"), QStringLiteral("C1"), 1, {}, {});
    form.reset(f);
  } else if (which == QLatin1String("mentteren")) {
    form.reset(new TFormMakeMentTeren(nullptr, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
  } else if (which == QLatin1String("mentconstr")) {
    auto* f = new TFormMakeMentConstr(nullptr);
    f->Preset(2, 4, QStringLiteral("120.5"), QStringLiteral("240"));
    form.reset(f);
  } else {
    return 2;
  }
  form->show();
  for (int i = 0; i < 200; ++i) app.processEvents();
  for (QWidget* w : form->findChildren<QWidget*>()) {
    if (w->objectName().isEmpty()) continue;
    if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w) || qobject_cast<QGroupBox*>(w))
      Report(form.get(), w);
  }
  std::printf("WINDOW %d %d\n", form->width(), form->height());
  std::fflush(stdout);
  form->grab().save(QString::fromLocal8Bit(argv[3]));
  return 0;
}
