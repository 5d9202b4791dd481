// FormIntContest: the contestation dialog over the headless controller of
// cadastre/records (IntContestCtl): numbers and dates of the request and of
// the minutes, the parcels with "Bifaţi totul", the contestant (a person of
// the property, or another person edited in the person dialog registered with
// SetContestPersonEditor), notes, deeds submitted, state, the operations over
// the operation dialog, the two scanned files and the register menu.
#pragma once

#include <QDialog>

#include <functional>

#include "EditOperContestCtl.h"
#include "ImageUtils.h"
#include "IntContestCtl.h"
#include "OptWorkVUD.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QAction;

namespace plovit::cadastre::gui {

// The sections of the program settings file: the dialog's placement and its
// parcel columns; the contestant columns, shared with the registration dialog.
inline constexpr char16_t kFormIntContestSection[] = u"FormIntContest setting";
inline constexpr char16_t kFormIntRegSection[] = u"FormIntReg setting";

enum TIntContestLang : int {
  iclCaption = 3151, iclGroupContest, iclNumber, iclDate, iclGroupSolution, iclSolNumber, iclSolDate, iclParcels,
  iclCheckAll, iclColParcel, iclColDesc, iclColKind, iclContestant, iclColName, iclColCnp, iclColPersKind,
  iclAddPers, iclDelPers, iclEditPers, iclNotes, iclActe, iclStare, iclOper, iclOperAdd, iclOperEdit, iclOperDel,
  iclOperUp, iclOperDown, iclScanContest, iclScanSolution, iclRegMenu, iclRegAlloc, iclRegOpen, iclRegShow,
  iclRegSave, iclRegSaveModif, iclOK, iclCancel, iclOtherPerson
};

class TFormIntContest : public QDialog {
 public:
  TFormIntContest(QWidget* owner, const TStrLstInfoImob& info, const TOptContest& opt);
  ~TFormIntContest() override;
  void SetAllValues(const QString& nrSect, const QString& idTeren, const QStringList* parcNames,
                    const QStringList* areaTexts, const QStringList* persRefs, const TPersonList* persons,
                    const TContested& record);
  TIntContestCtl& Ctl() { return FCtl; }
  QChar Separator = u';';
  QLineEdit* NumberEdit() const { return FNumber; }
  QTreeWidget* ParcelList() const { return FParcels; }
  QTreeWidget* ContestantList() const { return FPers; }
  QListWidget* OperList() const { return FOps; }
  QPushButton* OkButton() const { return FOk; }
  QLineEdit* ScanContestEdit() const { return FScanContest; }
  QLineEdit* ScanSolutionEdit() const { return FScanSolution; }
  QToolButton* OpenScanContestButton() const { return FOpenScanContest; }
  QToolButton* OpenScanSolutionButton() const { return FOpenScanSolution; }
  QAction* AllocAction() const { return FAlloc; }
  QAction* SaveRegAction() const { return FSaveReg; }
  QAction* SaveModifAction() const { return FSaveModif; }

  void done(int r) override;

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // The dialog's parts, built in this order by the constructor.
  QHBoxLayout* BuildNumbers();
  QGridLayout* BuildMiddle();
  void ConnectWindow();
  void ToControls();
  void FromControls();
  void ShowContestant();
  void ShowOps();
  void UpdateButtons();
  void AddPerson();
  void Accept();
  bool SaveToRegister();
  void Allocate();
  void Report(const TContestRegOutcome& r);
  void FocusField(TContestField f);
  void SelectScan(QLineEdit* edit);
  void ScanChanged(QLineEdit* edit);
  void UpdateDates();

  TIntContestCtl FCtl;
  TStrLstInfoImob FInfo;
  TOptContest FOpt;
  bool FFilling = false;
  QLineEdit *FNumber = nullptr, *FSolNumber = nullptr, *FScanContest = nullptr, *FScanSolution = nullptr;
  QDateEdit *FDate = nullptr, *FSolDate = nullptr;
  QTreeWidget *FParcels = nullptr, *FPers = nullptr;
  QCheckBox* FCheckAll = nullptr;
  QPlainTextEdit *FNotes = nullptr, *FActe = nullptr;
  QComboBox* FStare = nullptr;
  QListWidget* FOps = nullptr;
  QToolButton *FAddPers = nullptr, *FDelPers = nullptr, *FEditPers = nullptr, *FOpAdd = nullptr, *FOpEdit = nullptr,
              *FOpDel = nullptr, *FOpUp = nullptr, *FOpDown = nullptr, *FRegMenu = nullptr;
  QAction *FAlloc = nullptr, *FSaveReg = nullptr, *FSaveModif = nullptr, *FOpenReg = nullptr, *FShowReg = nullptr;
  QToolButton *FOpenScanContest = nullptr, *FSelScanContest = nullptr, *FOpenScanSolution = nullptr,
              *FSelScanSolution = nullptr;
  QLabel *FDateLabel = nullptr, *FSolDateLabel = nullptr;
  QLabel* FHintAnchor = nullptr;
  QPushButton *FOk = nullptr, *FCancel = nullptr;
  bool FPlaced = false;
  ui::TImageList FScanContestIcons, FScanSolutionIcons;
};

extern bool FormIntContestIsOpen;

// The record in and out; true when accepted (the record replaced), else the
// record is unchanged. Lists may be absent (null).
bool ShowFormIntContest(QWidget* owner, const QString& nrSect, const QString& idTeren, const QString& persAutName,
                        QChar sep, const QStringList* parcNames, const QStringList* areaTexts,
                        const QStringList* persRefs, const TPersonList* persons, int idxJud, int32_t siruta,
                        const TStrLstInfoImob& info, const TOptContest& opt, TContested& record);
void SetFormIntContestExec(std::function<int(TFormIntContest&)> exec);

}  // namespace plovit::cadastre::gui
