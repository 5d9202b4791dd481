#include "FiltersKit.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QObject>

#include "FormFiltreAct.h"
#include "FormPlace.h"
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

void RestoreFiltersPlacement(QDialog* form, const QString& section) {
  TIniFis ini(FiltersSettingsFile(), true);
  if (!ini.SectionExists(section)) return;
  TIniRect r;
  int32_t state = 0;
  ini.ReadFormBounds(section, r, state);
  if (r.Right <= r.Left || r.Bottom <= r.Top) return;
  ui::TRect rect{r.Left, r.Top, r.Right, r.Bottom};
  ui::PlaceFormAtRect(form, state == 2 ? ui::TWindowState::wsMaximized : ui::TWindowState::wsNormal, rect);
}

bool SaveFiltersPlacement(QDialog* form, const QString& section, const std::function<void(TIniFis&)>& more) {
  TIniFis ini(FiltersSettingsFile(), true);
  ui::TWindowState state = ui::TWindowState::wsNormal;
  ui::TRect g;
  ui::GetFormPlacement(form, state, g);
  ini.WriteFormBounds(section, form->logicalDpiX(), TIniRect{g.Left, g.Top, g.Right, g.Bottom},
                      state == ui::TWindowState::wsMaximized ? 2 : 0);
  if (more) more(ini);
  QString text;
  for (const QString& l : ini.ModelLines()) text += l + QLatin1String("\r\n");
  TSaveResult result;
  for (int k = 0; k < 3; ++k) {
    if (k > 0) MsgSink().Sleep(200);
    TEncodingType enc = ini.Encoding();
    bool createFailed = false;
    if (WriteFileSafely(ini.FileName(), EncodeFileBytes(text, enc, true), createFailed, &result)) return true;
  }
  ShowErrSaveResult(ini.FileName(), result);
  return false;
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

void RegisterFiltersEditors() {
  cadastre::gui::RegisterOptEditor(QStringLiteral("aut"), [](QWidget* owner) { ShowFormFiltreAutAct(owner); });
  cadastre::gui::RegisterOptEditor(QStringLiteral("nract"), [](QWidget* owner) { ShowFormFiltreNrAct(owner); });
}

}  // namespace plovit::cadastre::gui
