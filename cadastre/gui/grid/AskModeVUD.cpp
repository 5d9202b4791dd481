#include "AskModeVUD.h"

#include "FrmDlgSelItem.h"

namespace plovit::cadastre::gui {

namespace {

int AskModeRun(QWidget* owner, const QString& fontName, const QString& itemName, const QStringList& items,
               const QList<int>& disabled) {
  int selected = -1;
  const int r = ui::DlgSelItemFromArray(owner, fontName, itemName, QString(), items, disabled, selected);
  return r == 1 && selected >= 0 && selected < items.size() ? selected : -1;
}

}  // namespace

QStringList AddUpdateModeItems(int identMode) {
  QString ident = QString::fromUtf8(
      "[identificator teren], [identificator electronic], [număr cadastral], [strada cu număr poştal] sau "
      "[număr tarla cu număr parcelă]");
  if (identMode == 1) ident.replace(QStringLiteral("identificator teren"), QString::fromUtf8("număr lucrare"));
  return {QString::fromUtf8("Adăugaţi imobilele la sfârşitul tabelului"),
          QString::fromUtf8("Actualizaţi imobilele cu identificare imobile după: ") + ident,
          QString::fromUtf8("Actualizaţi imobilele fără a modifica geometria şi datele parcelelor din rubrica cu "
                            "descrierea imobilului şi cu identificare imobile după: ") +
              ident};
}

int AskAddUpdateMode(QWidget* owner, int identMode, const QString& fontName, bool lockDesc) {
  return AskModeRun(owner, fontName, QString::fromUtf8("modul de adăugare sau actualizare a imobilelor"),
                    AddUpdateModeItems(identMode), lockDesc ? QList<int>{2} : QList<int>{});
}

QStringList SectorAddModeItems() {
  return {QString::fromUtf8("Adăugaţi sectoarele cadastrale la sfârşitul tabelului"),
          QString::fromUtf8("Actualizaţi sectoarele cadastrale cu identificare după numărul sectorului cadastral")};
}

int AskSectorAddMode(QWidget* owner, const QString& fontName) {
  return AskModeRun(owner, fontName, QString::fromUtf8("modul de adăugare sau actualizare a sectoarelor cadastrale"),
                    SectorAddModeItems(), {});
}

}  // namespace plovit::cadastre::gui
