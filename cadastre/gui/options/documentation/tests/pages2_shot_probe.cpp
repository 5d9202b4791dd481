// Shows the pages and dialogs of the options library under a real X server,
// saves a picture of each and checks the controls named in the list beside
// the test: visible, inside their page (or the scrolled panel holding them),
// their text not cut, and no text of
// the other language. Prints "SHOT file" and "BAD page control reason".
//   pages2_shot_probe LANG.lng OTHER.lng LIST OUTDIR PREFIX
//   pages2_shot_probe --cfgtab-fit LANG.lng
// The second form opens the table dialog on each default layout, once the
// window manager has framed it, and prints "CFGTAB name table-width fits
// reachable": the frame inside the screen's work area, the table's last
// column inside the grids' view once selected.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QSet>
#include <QTextStream>

#include <cstdio>
#include <functional>
#include <memory>

#include "WindowFrame.h"
#include "CfgTabVUD.h"
#include "FormCfgTab.h"
#include "FormTextePAD.h"
#include "LangFile.h"
#include "OptVUDLang.h"
#include "PageAttributes.h"
#include "PageDocCad.h"
#include "PageFiles.h"
#include "PageCollectiveSheet.h"
#include "PagePad.h"
#include "PageSurveySheet.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre::gui;
using namespace plovit::cadastre::gui;

namespace {
QString Plain(QString t) { return t.remove(u'&'); }

QStringList VisibleTexts(QWidget* page) {
  QStringList t;
  for (QAbstractButton* b : page->findChildren<QAbstractButton*>())
    if (b->isVisibleTo(page)) t << Plain(b->text());
  for (QLabel* l : page->findChildren<QLabel*>())
    if (l->isVisibleTo(page)) t << Plain(l->text());
  // The grids' headings and row labels (their other cells hold the options' values).
  // (The grid has no meta-object of its own: scroll areas are filtered by type.)
  for (QAbstractScrollArea* a : page->findChildren<QAbstractScrollArea*>()) {
    auto* g = dynamic_cast<TXStringGrid*>(a);
    if (!g) continue;
    if (g->FixedRows() > 0)
      for (int c = 0; c < g->ColCount(); ++c) t << g->Cells(c, 0);
    if (g->FixedCols() > 0)
      for (int r = 0; r < g->RowCount(); ++r) t << g->Cells(0, r);
  }
  // The layer grid's column titles and its default-weight item.
  for (QTableWidget* g : page->findChildren<QTableWidget*>()) {
    for (int c = 0; c < g->columnCount(); ++c)
      if (const QTableWidgetItem* h = g->horizontalHeaderItem(c)) t << h->text();
    for (int r = 0; r < g->rowCount(); ++r)
      if (const QTableWidgetItem* w = g->item(r, 2)) t << w->text();
  }
  if (auto* d = qobject_cast<QDialog*>(page)) t << d->windowTitle();
  return t;
}

void Check(const QString& name, QWidget* page, const QStringList& controls, const QSet<QString>& other) {
  const QRect inside = page->rect();
  for (const QString& c : controls) {
    QWidget* w = page->findChild<QWidget*>(c);
    if (!w) {
      std::printf("BAD %s %s missing\n", qPrintable(name), qPrintable(c));
      continue;
    }
    if (!w->isVisibleTo(page)) std::printf("BAD %s %s hidden\n", qPrintable(name), qPrintable(c));
    // A control in a scrolled panel lies inside the panel (it is scrolled to);
    // any other inside the page.
    QWidget* room = page;
    for (QWidget* p = w->parentWidget(); p && p != page; p = p->parentWidget())
      if (auto* a = qobject_cast<QScrollArea*>(p); a && a->widget() && a->widget()->isAncestorOf(w)) {
        room = a->widget();
        break;
      }
    const QRect r(w->mapTo(room, QPoint(0, 0)), w->size());
    if (!(room == page ? inside : room->rect()).contains(r))
      std::printf("BAD %s %s outside\n", qPrintable(name), qPrintable(c));
    if (w->width() < 4 || w->height() < 4) std::printf("BAD %s %s empty\n", qPrintable(name), qPrintable(c));
    if (auto* b = qobject_cast<QAbstractButton*>(w))
      if (b->width() < b->sizeHint().width()) std::printf("BAD %s %s cut\n", qPrintable(name), qPrintable(c));
  }
  // Labels and buttons of the whole page show their text whole.
  for (QAbstractButton* b : page->findChildren<QAbstractButton*>())
    if (b->isVisibleTo(page) && !b->text().isEmpty() && b->width() < b->sizeHint().width())
      std::printf("BAD %s %s cut\n", qPrintable(name), qPrintable(Plain(b->text())));
  for (QLabel* l : page->findChildren<QLabel*>())
    if (l->isVisibleTo(page) && !l->wordWrap() && l->width() < l->sizeHint().width())
      std::printf("BAD %s label-cut %s\n", qPrintable(name), qPrintable(Plain(l->text())));
  for (const QString& t : VisibleTexts(page))
    if (!t.isEmpty() && other.contains(t)) std::printf("BAD %s other-language %s\n", qPrintable(name), qPrintable(t));
}
}  // namespace

int CfgTabFit() {
  const std::vector<std::pair<const char*, const cadastre::TCfgTab& (*)()>> tables = {
      {"Tab1Anx2", cadastre::DefCfgTab1Anx2},     {"Tab1UIAnx2", cadastre::DefCfgTab1UIAnx2}, {"TabFC1Anx2", cadastre::DefCfgTabFC1Anx2},
      {"TabFC2Anx2", cadastre::DefCfgTabFC2Anx2}, {"Tab2Anx2", cadastre::DefCfgTab2Anx2},     {"Tab3Anx2", cadastre::DefCfgTab3Anx2},
      {"Tab45Anx2", cadastre::DefCfgTab45Anx2},   {"TabOpisAnx3", cadastre::DefCfgTabOpisAnx3}, {"Tab1Anx4", cadastre::DefCfgTab1Anx4},
      {"Tab2Anx4", cadastre::DefCfgTab2Anx4},     {"Tab3Anx4", cadastre::DefCfgTab3Anx4},     {"TabAnxTP", cadastre::DefCfgTabAnxTP},
      {"TabAnxTI", cadastre::DefCfgTabAnxTI},     {"TabAnxEC", cadastre::DefCfgTabAnxEC},     {"TabAnxFC", cadastre::DefCfgTabAnxFC},
      {"TabValImob", cadastre::DefCfgTabValImob}, {"TabValLivr", cadastre::DefCfgTabValLivr}, {"TabValSubLivr", cadastre::DefCfgTabValSubLivr}};
  // A settings file of each table: no saved placement of another run or
  // table moves the dialog.
  QTemporaryDir dir;
  for (const auto& [name, def] : tables) {
    Pages2SettingsFile() = dir.filePath(QLatin1String(name) + QStringLiteral(".ini"));
    TFormCfgTab d(nullptr);
    d.SetDefault(def());
    d.SetPage(297, 20, 7);
    d.LoadCfgTab(def());
    d.show();
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 3000 && plovit::WindowFrameGeometry(&d).size() == d.geometry().size()) QApplication::processEvents(QEventLoop::AllEvents, 20);
    // Then until the window manager's last move (the frame unchanged for 300 ms).
    QRect seen = plovit::WindowFrameGeometry(&d);
    t.restart();
    QElapsedTimer still;
    still.start();
    while (t.elapsed() < 5000 && still.elapsed() < 300) {
      QApplication::processEvents(QEventLoop::AllEvents, 20);
      if (plovit::WindowFrameGeometry(&d) != seen) seen = plovit::WindowFrameGeometry(&d), still.restart();
    }
    TXStringGrid* g = d.XStringGridCfgTab;
    int table = 0;
    for (int c = 0; c < g->ColCount(); ++c) table += g->ColWidths(c);
    const bool fits = d.screen()->availableGeometry().contains(plovit::WindowFrameGeometry(&d));
    const int last = g->ColCount() - 1;
    g->SetCol(last);
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
    QWidget* view = d.ScrollBoxGrids->viewport();
    const QRect cell = g->CellRect(last, 0);
    const QRect inView(g->viewport()->mapTo(view, cell.topLeft()), cell.size());
    const bool reachable = !cell.isEmpty() && view->rect().contains(inView);
    const QRect f = plovit::WindowFrameGeometry(&d), a = d.screen()->availableGeometry();
    std::printf("CFGTAB %s %d %d %d frame %d %d %d %d screen %d %d %d %d\n", name, table, fits ? 1 : 0,
                reachable ? 1 : 0, f.x(), f.y(), f.width(), f.height(), a.x(), a.y(), a.width(), a.height());
    d.reject();
  }
  return 0;
}

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  QApplication app(argc, argv);
  if (argc == 3 && QByteArray(argv[1]) == "--cfgtab-fit") {
    frame::LangFile().LoadLangFromFile(QString::fromLocal8Bit(argv[2]));
    return CfgTabFit();
  }
  if (argc < 6) return 2;
  const QString lng = QString::fromLocal8Bit(argv[1]), otherLng = QString::fromLocal8Bit(argv[2]);
  const QString list = QString::fromLocal8Bit(argv[3]), out = QString::fromLocal8Bit(argv[4]);
  const QString prefix = QString::fromLocal8Bit(argv[5]);
  frame::LangFile().LoadLangFromFile(lng);
  // The other language's texts of this library's lines (those equal in both
  // languages are no sign of the wrong language).
  frame::TLangFile here(cadastre::kOptLangLines), there(cadastre::kOptLangLines);
  here.LoadLangFromFile(lng);
  there.LoadLangFromFile(otherLng);
  QSet<QString> hereAll, other;
  for (int i = 2000; i < cadastre::kOptLangLines; ++i) hereAll << Plain(here.GetLangCapt(i)).trimmed();
  for (int i = 2100; i < 2400; ++i) {
    const QString t = Plain(there.GetLangCapt(i)).trimmed();
    if (!t.isEmpty() && !hereAll.contains(t)) other << t;
  }
  QHash<QString, QStringList> controls;
  QFile f(list);
  if (!f.open(QIODevice::ReadOnly)) return 3;
  for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
    if (line.startsWith(u'#') || line.trimmed().isEmpty()) continue;
    QStringList parts = line.split(u' ', Qt::SkipEmptyParts);
    const QString key = parts.takeFirst();
    controls[key] = parts;
  }
  const std::vector<std::pair<QString, std::function<QWidget*()>>> makers = {
      {"page7", [] { return new TTabDocCadPage; }},
      {"page8", [] { return new TTabAtributePage; }},
      {"page9", [] { return new TTabFisierePage; }},
      {"page10", [] { return new TTabPadPage; }},
      {"page11", [] { return new TTabPlnsRelPage; }},
      {"page12", [] { return new TTabFoaiaColPage; }},
      {"cfgtab",
       [] {
         auto* d = new TFormCfgTab(nullptr);
         d->SetDefault(cadastre::DefCfgTabAnxFC());
         d->SetPage(210, 20, 7);
         d->SetCaptionFor(QStringLiteral("Anexa nr. 19"));
         d->LoadCfgTab(cadastre::DefCfgTabAnxFC());
         return static_cast<QWidget*>(d);
       }},
      {"textepad", [] { return static_cast<QWidget*>(new TFormTextePAD(nullptr)); }},
      {"texteplnsrel", [] { return static_cast<QWidget*>(new TFormTextePlnsRel(nullptr)); }},
  };
  for (const auto& [name, make] : makers) {
    std::unique_ptr<QWidget> w(make());
    w->resize(w->sizeHint().expandedTo(w->size()));
    w->show();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    const QString file = QDir(out).filePath(prefix + u'-' + name + QStringLiteral(".png"));
    if (w->grab().save(file)) std::printf("SHOT %s\n", qPrintable(file));
    Check(name, w.get(), controls.value(name), other);
    w->close();
  }
  return 0;
}
