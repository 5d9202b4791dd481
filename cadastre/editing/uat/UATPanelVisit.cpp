#include "UATPanelVisit.h"

#include <memory>
#include <utility>

namespace plovit::cadastre::editing {

namespace {

class TControlTextCommand : public TWorkCommand {
 public:
  TControlTextCommand(std::function<void(const QString&, const QString&)> set, QString control, QString oldText,
                      QString newText)
      : FSet(std::move(set)), FControl(std::move(control)), FOld(std::move(oldText)), FNew(std::move(newText)) {}
  void Redo() override { FSet(FControl, FNew); }
  void Undo() override { FSet(FControl, FOld); }

 private:
  std::function<void(const QString&, const QString&)> FSet;
  QString FControl, FOld, FNew;
};

class TSirutaCommand : public TWorkCommand {
 public:
  TSirutaCommand(std::function<void(int32_t)> set, int32_t oldCode, int32_t newCode)
      : FSet(std::move(set)), FOld(oldCode), FNew(newCode) {}
  void Redo() override { FSet(FNew); }
  void Undo() override { FSet(FOld); }

 private:
  std::function<void(int32_t)> FSet;
  int32_t FOld, FNew;
};

}  // namespace

TUATPanelVisit::TUATPanelVisit(TWorkUndoStack& undo, std::function<void(const QString&, const QString&)> setText,
                               std::function<void(int32_t)> setSiruta, std::function<void()> modified)
    : FUndo(undo), FSetText(std::move(setText)), FSetSiruta(std::move(setSiruta)), FModified(std::move(modified)) {}

void TUATPanelVisit::PanelEnter(int32_t selSiruta) {
  if (FInVisit) return;
  FInVisit = true;
  FUndo.BeginMacro();
  FLastSiruta = selSiruta;
}

void TUATPanelVisit::ControlEnter(const QString& text) { FTextOnEnter = text; }

void TUATPanelVisit::ControlExit(const QString& control, const QString& text) {
  if (text == FTextOnEnter) return;
  FUndo.Push(std::make_unique<TControlTextCommand>(FSetText, control, FTextOnEnter, text));
  FTextOnEnter = text;
  if (FModified) FModified();
}

QString TUATPanelVisit::EditExit(const QString& control, const QString& text) {
  const QString kept = text.simplified();
  if (kept != text) FSetText(control, kept);
  ControlExit(control, kept);
  return kept;
}

void TUATPanelVisit::PanelExit(int32_t selSiruta) {
  if (!FInVisit) return;
  if (selSiruta != FLastSiruta) {
    FUndo.Push(std::make_unique<TSirutaCommand>(FSetSiruta, FLastSiruta, selSiruta));
    if (FModified) FModified();
  }
  FInVisit = false;
  FUndo.EndMacro();
}

}  // namespace plovit::cadastre::editing
