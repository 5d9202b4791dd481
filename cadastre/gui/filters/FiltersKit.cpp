#include "FiltersKit.h"
#include "WindowFrame.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QTimer>
#include <QWhatsThis>
#include <QMouseEvent>
#include <QObject>

#include "FormPlace.h"
#include "IniFonts.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "MsgSink.h"
#include "MyIniFis.h"
#include "OptVUDLang.h"
#include "OptWorkVUD.h"
#include "PageGeneral.h"
#include "SafeSave.h"
#include "UtilStream.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

TFiltersFiles& FiltersFiles() {
  static TFiltersFiles f;
  return f;
}

QString FiltersProgramFolder() {
  return FiltersFiles().ProgramFolder.isEmpty() ? cadastre::OptProgramFolder() : FiltersFiles().ProgramFolder;
}

QString FiltersVudFile() {
  return FiltersFiles().VudFile.isEmpty() ? QDir(FiltersProgramFolder()).filePath(QStringLiteral("VUD.ini"))
                                          : FiltersFiles().VudFile;
}

QString FiltersSettingsFile() {
  if (!FiltersFiles().SettingsFile.isEmpty()) return FiltersFiles().SettingsFile;
  const QFileInfo fi(QCoreApplication::applicationFilePath());
  return fi.absolutePath() + u'/' + fi.completeBaseName() + QStringLiteral(".ini");
}

QString FiltersExchFile() {
  if (!FiltersFiles().ExchFile.isEmpty()) return FiltersFiles().ExchFile;
  const QFileInfo fi(QCoreApplication::applicationFilePath());
  return fi.absolutePath() + u'/' + fi.completeBaseName() + QStringLiteral(".$$$");
}

bool RestoreFiltersPlacement(QDialog* form, const QString& section) {
  TIniFis ini(FiltersSettingsFile(), true);
  if (!ini.SectionExists(section)) return false;
  TIniRect r;
  int32_t state = 0;
  ini.ReadFormBounds(section, r, state);
  if (r.Right <= r.Left || r.Bottom <= r.Top) return false;
  ui::TRect rect{r.Left, r.Top, r.Right, r.Bottom};
  ui::PlaceFormAtRect(form, state == 2 ? ui::TWindowState::wsMaximized : ui::TWindowState::wsNormal, rect);
  return true;
}

void PlaceFiltersEditor(QDialog* form, const QString& section, int designWidth, int designHeight) {
  if (RestoreFiltersPlacement(form, section)) return;
  QWidget* owner = form->parentWidget();
  const int dpi = owner ? ui::FormDpi(owner) : ui::DefaultDpi;
  form->resize(ui::MulDivScale(designWidth, ui::DefaultDpi, dpi), ui::MulDivScale(designHeight, ui::DefaultDpi, dpi));
  const QSize frame = WindowFrameGeometry(form).size();
  ui::TRect rect = ui::TRect::Bounds(0, 0, frame.width(), frame.height());
  rect = owner ? ui::CenterRectOnControl(owner->window(), rect) : ui::CenterRectInWorkArea(nullptr, rect);
  ui::PlaceFormAtRect(form, ui::TWindowState::wsNormal, rect);
}

namespace {

void ApplyFiltersFont(QWidget* form, const QFont& f) {
  form->setFont(f);
  for (QWidget* w : form->findChildren<QWidget*>()) {
    if (!w->testAttribute(Qt::WA_SetFont)) continue;
    QFont own = w->font();
    own.setFamily(f.family());
    if (f.pointSize() > 0)
      own.setPointSize(f.pointSize());
    else if (f.pixelSize() > 0)
      own.setPixelSize(f.pixelSize());
    w->setFont(own);
  }
}

}  // namespace

void ApplyFiltersDbwFont(QWidget* form) {
  QFont f = form->font();
  frame::IniFonts().SetFontToDBW(f);
  ApplyFiltersFont(form, f);
}

void ApplyFiltersOptFont(QWidget* form) {
  QFont f = form->font();
  frame::IniFonts().SetFontToOpt(f);
  ApplyFiltersFont(form, f);
}

namespace {

class TFiltersDialogEvents : public QObject {
 public:
  explicit TFiltersDialogEvents(QDialog* form) : QObject(form), FForm(form) {}

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o != FForm) return false;
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) ui::FollowMainFormOnTop(FForm);
    if (e->type() == QEvent::WindowActivate) EndGuard();
    if (e->type() == QEvent::Show) QTimer::singleShot(0, this, [this] { EndGuard(); });
    return false;
  }

 private:
  void EndGuard() {
    if (FForm->property(ui::kShowGuarded).toBool()) ui::EndFormShowGuard(FForm, nullptr, nullptr, false);
  }
  QDialog* FForm;
};

}  // namespace

void FixFiltersDialog(QDialog* form, QWidget* owner, const QSize& least) {
  form->setFixedSize(form->sizeHint().expandedTo(form->minimumSizeHint()).expandedTo(least));
  const QSize frame = WindowFrameGeometry(form).size();
  ui::TRect rect = ui::TRect::Bounds(0, 0, frame.width(), frame.height());
  rect = owner ? ui::CenterRectOnControl(owner->window(), rect) : ui::CenterRectInWorkArea(nullptr, rect);
  ui::PlaceFormAtRect(form, ui::TWindowState::wsNormal, rect);
  GuardFiltersDialog(form);
}

void GuardFiltersDialog(QDialog* form, bool guard) {
  form->installEventFilter(new TFiltersDialogEvents(form));
  if (guard) ui::BeginFormShowGuard(form, nullptr, nullptr, nullptr);
}

TElidedLabel::TElidedLabel(const QString& text, QWidget* parent) : QLabel(parent) { SetFullText(text); }

void TElidedLabel::SetFullText(const QString& text) {
  FFull = text;
  Elide();
}

QSize TElidedLabel::minimumSizeHint() const {
  // The label may shrink to a few characters: the rest is cut.
  return {fontMetrics().horizontalAdvance(QStringLiteral("Notă…")), QLabel::minimumSizeHint().height()};
}

void TElidedLabel::resizeEvent(QResizeEvent* e) {
  QLabel::resizeEvent(e);
  Elide();
}

void TElidedLabel::Elide() {
  const QString shown = fontMetrics().elidedText(FFull, Qt::ElideRight, contentsRect().width());
  if (shown != text()) setText(shown);
  setToolTip(shown == FFull ? QString() : FFull);
}

bool SaveFiltersPlacement(QDialog* form, const QString& section, const std::function<void(TIniFis&)>& more) {
  TIniFis ini(FiltersSettingsFile(), true);
  ui::TWindowState state = ui::TWindowState::wsNormal;
  ui::TRect g;
  ui::GetFormPlacement(form, state, g);
  ini.WriteFormBounds(section, form->logicalDpiX(), TIniRect{g.Left, g.Top, g.Right, g.Bottom},
                      state == ui::TWindowState::wsMaximized ? 2 : 0);
  if (more) more(ini);
  return SaveIniWithRetries(ini, 3);
}

std::function<int(QDialog&)>& FiltersExec() {
  static std::function<int(QDialog&)> exec;
  return exec;
}

int RunFiltersDialog(QDialog& d) {
  if (FiltersExec()) {
    d.show();
    return FiltersExec()(d);
  }
  return d.exec();
}

QString FiltersText(int line, const QString& def) {
  const QString t = cadastre::OptCapt(line);
  return t.isEmpty() ? def : t;
}

void ShowFiltersHelp() {
  frame::ShowHelp(frame::LangFile().ChmFile(), QStringLiteral("RidAV"), QStringLiteral(".htm"),
                QStringLiteral("FiltruDateImportCGxml"));
}

void OpenTitleBarHelp(const std::function<void()>& show) {
  QTimer::singleShot(0, [] { QWhatsThis::leaveWhatsThisMode(); });
  show();
}

void ShowFiltersHelpAt(const QString& page, const QString& anchor) {
  frame::ShowHelp(frame::LangFile().ChmFile(), page, QStringLiteral(".htm"), anchor);
}

void ShowFiltersCount(QLabel* label, QWidget* clear, int n) {
  label->setText(QStringLiteral(" (%1) ").arg(n));
  QFont f = label->font();
  f.setBold(n > 0);
  label->setFont(f);
  label->setStyleSheet(n > 0 ? QStringLiteral("color: rgb(221,85,85);") : QString());
  if (clear) clear->setEnabled(n > 0);
}

QString CellHintText(const TXStringGrid* grid, int col, int row) {
  if (col < 1 || row < 1 || col >= grid->ColCount() || row >= grid->RowCount()) return {};
  const QString text = grid->Cells(col, row);
  const QFontMetrics fm(grid->font());
  return fm.horizontalAdvance(text) + grid->S(4) > grid->ColWidths(col) ? text : QString();
}

namespace {
class TCellHintFilter : public QObject {
 public:
  TCellHintFilter(TXStringGrid* grid) : QObject(grid->viewport()), FGrid(grid) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseMove) {
      int col = -1, row = -1;
      const QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
      const QString hint = FGrid->MouseToCell(p, col, row) ? CellHintText(FGrid, col, row) : QString();
      if (hint != FLast) {
        FLast = hint;
        FGrid->setToolTip(hint);
      }
    }
    return false;
  }

 private:
  TXStringGrid* FGrid;
  QString FLast;
};
}  // namespace

void InstallCellHint(TXStringGrid* grid) {
  grid->viewport()->setMouseTracking(true);
  grid->viewport()->installEventFilter(new TCellHintFilter(grid));
}

}  // namespace plovit::cadastre::gui
