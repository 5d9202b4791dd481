#include "OptPagesLang.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>

#include "OptVUDLang.h"

namespace plovit::cadastre::gui {

namespace {

struct TOptPageLine {
  int Line;
  const char16_t* Text;
};

// The texts of the pages 0 to 6 (each with its line) and of the pages 13
// to 37 (line kOptLangPages13 + i holds text i).
const TOptPageLine kGeneralLines[] = {
#include "OptPagesLines.inc"
};
const char* const kWorkTexts[] = {
#include "WorkPagesLines.inc"
};

const QHash<QString, int>& LinesByText() {
  static const QHash<QString, int> map = [] {
    QHash<QString, int> m;
    int i = 0;
    for (const char* t : kWorkTexts) m.insert(QString::fromUtf8(t), kOptLangPages13 + i++);
    // A text of both ranges takes the first pages' line.
    for (const TOptPageLine& l : kGeneralLines) m.insert(QString::fromUtf16(l.Text), l.Line);
    return m;
  }();
  return map;
}

}  // namespace

QString LangOr(int line, const QString& def) {
  const QString t = OptCapt(line);
  return t.isEmpty() ? def : t;
}

int OptPageTextLine(const QString& designed) { return LinesByText().value(designed, 0); }

int OptWorkPagesTextLine(const QString& designed) {
  static const QHash<QString, int> map = [] {
    QHash<QString, int> m;
    int i = 0;
    for (const char* t : kWorkTexts) m.insert(QString::fromUtf8(t), kOptLangPages13 + i++);
    return m;
  }();
  return map.value(designed, 0);
}

const QStringList& OptWorkPagesLineTexts() {
  static const QStringList l = [] {
    QStringList r;
    for (const char* t : kWorkTexts) r << QString::fromUtf8(t);
    return r;
  }();
  return l;
}

QString OptPageText(const QString& designed) {
  const int line = OptPageTextLine(designed);
  if (line == 0) return designed;
  const QString t = OptCapt(line);
  return t.isEmpty() ? designed : t;
}

void ApplyOptPagesLang(QWidget* page) {
  QList<QWidget*> all = page->findChildren<QWidget*>();
  all.prepend(page);
  for (QWidget* w : all) {
    if (!w->toolTip().isEmpty()) w->setToolTip(OptPageText(w->toolTip()));
    if (auto* l = qobject_cast<QLabel*>(w)) {
      l->setText(OptPageText(l->text()));
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      b->setText(OptPageText(b->text()));
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
      g->setTitle(OptPageText(g->title()));
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
      // Only fixed lists: an editable combo holds data (issuers, markers, certificates).
      if (!c->isEditable())
        for (int i = 0; i < c->count(); ++i) c->setItemText(i, OptPageText(c->itemText(i)));
    } else if (auto* t = qobject_cast<QTabBar*>(w)) {
      for (int i = 0; i < t->count(); ++i) t->setTabText(i, OptPageText(t->tabText(i)));
    }
    for (QAction* a : w->actions()) {
      if (!a->toolTip().isEmpty()) a->setToolTip(OptPageText(a->toolTip()));
    }
  }
}

}  // namespace plovit::cadastre::gui
