// Shows the address or the person dialog under a real X server and reports,
// for each of its named labels, buttons and groups, whether it is visible,
// inside the window and wide enough for its text, and the text; saves the
// window as a PNG.
//   records_dialogs_probe LANGUAGE_FILE DIALOG PNG_FILE [REGISTERS_FOLDER]
// DIALOG: adr (a person's address), adrland (a property's), or pers0 ..
// pers4 (the person dialog with that kind chosen; 3 and 4 in a systematic
// work). Output lines: "CONTROL name visible inside fits text", then
// "WINDOW w h".
//   records_dialogs_probe --type OUT_FILE VUD_INI SETTINGS_FILE REGISTERS_FOLDER
// Opens the person dialog as ShowFormIntPers does, types a natural person
// with xdotool, opens the address dialog with "Editaţi adresa", types the
// address there, accepts both and writes the person handed back into
// OUT_FILE; prints "SAVED".
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>

#include "CodPostVUD.h"
#include "FrmIntAdr.h"
#include "FrmIntPers.h"
#include "LangFile.h"
#include "OcpiInfoVUD.h"
#include "RecordsKit.h"
#include "SirutaVUD.h"
#include "VudGlobals.h"
#include "WindowProbe.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

using namespace plovit::test::probe;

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
  // Inside the window: the control's rectangle within the form (for the
  // person dialog's scroll box, within the scrolled contents' width).
  QRect inForm(w->mapTo(form, QPoint(0, 0)), w->size());
  QRect area = form->rect();
  if (auto* scroll = form->findChild<QScrollArea*>(); scroll && scroll->widget()->isAncestorOf(w)) {
    inForm = QRect(w->mapTo(scroll->widget(), QPoint(0, 0)), w->size());
    area = QRect(QPoint(0, 0), QSize(scroll->viewport()->width(), scroll->widget()->height()));
  }
  std::printf("CONTROL %s %d %d %d %s\n", qPrintable(w->objectName()), w->isVisible() ? 1 : 0,
              area.contains(inForm) ? 1 : 0, need <= room ? 1 : 0, qPrintable(text));
}

bool LoadRegisters(const QString& folder) {
  if (folder.isEmpty()) return false;
  const QString d = folder + QStringLiteral("/utf16/");
  return ObjSiruta().LoadFromFile(d + QString::fromUtf16(kSirutaFileName), u';') &&
         ObjCodPost().LoadFromFile(d + QString::fromUtf16(kCodPostFileName), u';') &&
         ObjOcpiInfo().LoadOcpiInfoFromFile(d + QString::fromUtf16(kOcpiInfoFileName), u';');
}

// Whether the control (or its inner line edit) has the keyboard.
bool HasKeyboard(const QWidget* w) {
  const QWidget* f = QApplication::focusWidget();
  return f && (f == w || w->isAncestorOf(f));
}

// Keys typed through the X server into a control given the focus, then Tab
// out of it; each waits on the one before (the control holding the keyboard,
// the focus gone on after Tab).
void TypeInto(QWidget* w, const QString& text) {
  w->setFocus(Qt::OtherFocusReason);
  if (!WaitUntil([w] { return HasKeyboard(w) && w->window()->isActiveWindow(); }, 15000))
    std::fprintf(stderr, "TIMEOUT waiting for %s to have the keyboard\n", qPrintable(w->objectName()));
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
  XType(text);
  XKeyFocused(w->window(), QStringLiteral("Tab"));
  if (!WaitUntil([w] { return !HasKeyboard(w); }, 5000))
    std::fprintf(stderr, "TIMEOUT waiting for Tab to leave %s\n", qPrintable(w->objectName()));
}

int TypePerson(const QString& out, const QString& vudIni, const QString& settings, const QString& registers) {
  if (!LoadRegisters(registers)) {
    std::fprintf(stderr, "records_dialogs_probe: the registers of %s could not be read\n", qPrintable(registers));
    return 2;
  }
  VudIniFileName = vudIni;
  RecordsSettingsFileOverride() = settings;
  // Each dialog is typed into from inside its own loop, once it is the
  // active modal window with the keyboard in it; the address dialog opens
  // inside the person dialog's click, so it has steps of its own.
  TModalSteps personSteps, addressSteps;
  bool addressDone = false;
  personSteps.Push([&](QWidget* m) {
    auto* p = static_cast<TFormIntPers*>(m);
    TypeInto(p->EditNume, QStringLiteral("Popescu"));
    TypeInto(p->EditPrenume, QStringLiteral("Ana Maria"));
    TypeInto(p->EditCnpCui, QStringLiteral("1800101221144"));
    TypeInto(p->EditTelefon, QStringLiteral("0740x123"));  // the letter is refused
    TypeInto(p->EditEmail, QStringLiteral("ana_pop@example.ro"));
    p->ScrollBox->ensureWidgetVisible(p->ButtonEditAdresa);
    SyncX();
    addressSteps.Push([&](QWidget* am) {
      auto* a = static_cast<TFormIntAdr*>(am);
      TypeInto(a->ComboBoxJudet, QStringLiteral("Cluj"));
      TypeInto(a->ComboBoxUAT, QStringLiteral("Cluj-N"));
      TypeInto(a->ComboBoxLoc, QStringLiteral("Cluj-N"));
      TypeInto(a->ComboBoxTipStrada, QStringLiteral("Strada"));
      TypeInto(a->EditStrada, QStringLiteral("Horea"));
      TypeInto(a->EditNrPostal, QStringLiteral("12"));
      TypeInto(a->EditBloc, QStringLiteral("B3"));
      TypeInto(a->EditApartament, QStringLiteral("17"));
      TypeInto(a->EditCodPostal, QStringLiteral("400300"));
      addressDone = true;
      XClick(a->ButtonOk);
    }, [](QWidget* am) { return dynamic_cast<TFormIntAdr*>(am) != nullptr; });
    XClick(p->ButtonEditAdresa);
    // Done once the person dialog is the modal window again.
    if (!WaitUntil([&] { return addressDone && QApplication::activeModalWidget() == p; }, 60000))
      std::fprintf(stderr, "TIMEOUT waiting for the address dialog to be typed into and closed\n");
    if (!p->isActiveWindow()) p->activateWindow();
    if (!WaitReady(p)) std::fprintf(stderr, "the person dialog did not become active again\n");
    XClick(p->ButtonOk);
  }, [](QWidget* m) { return dynamic_cast<TFormIntPers*>(m) != nullptr; });
  TPerson person;
  const bool ok = ShowFormIntPers(nullptr, false, QStringLiteral("Address person setting"), -1, 0, QString(), person);
  QFile f(out);
  if (!f.open(QIODevice::WriteOnly)) return 2;
  const TAddress& a = person.Address;
  f.write(QStringLiteral("PERSON %1|%2|%3|%4|%5\n")
              .arg(person.LastName(), person.FirstName(), person.CnpCui, person.Phone, person.Email)
              .toUtf8());
  f.write(QStringLiteral("ADDRESS %1|%2|%3|%4|%5|%6|%7\n")
              .arg(a.Siruta())
              .arg(a.StreetType)
              .arg(a.StreetName(), a.PostalNumber, a.Block, a.ApNo, a.ZipCode)
              .toUtf8());
  f.close();
  if (ok) std::printf("SAVED\n");
  std::fflush(stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc >= 6 && QLatin1String(argv[1]) == QLatin1String("--type"))
    return TypePerson(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                      QString::fromLocal8Bit(argv[4]), QString::fromLocal8Bit(argv[5]));
  if (argc < 4) return 2;
  frame::LangFile().LoadLangFromFile(QString::fromLocal8Bit(argv[1]));
  if (argc >= 5) LoadRegisters(QString::fromLocal8Bit(argv[4]));
  QTemporaryDir dir;
  VudIniFileName = dir.filePath(QStringLiteral("VUD.ini"));
  RecordsSettingsFileOverride() = dir.filePath(QStringLiteral("Plovit.ini"));
  const QString which = QString::fromLocal8Bit(argv[2]);
  std::unique_ptr<QDialog> form;
  if (which == QLatin1String("adr") || which == QLatin1String("adrland")) {
    auto* f = new TFormIntAdr(nullptr);
    TAddress a;
    a.SetAddressSiruta(which == QLatin1String("adr") ? 101 : 200);
    f->SetAllCfgValue(which == QLatin1String("adr") ? atPerson : atLand, QString(), a);
    form.reset(f);
  } else if (which.startsWith(QLatin1String("pers")) && which.size() == 5) {
    const int kind = which.at(4).digitValue();
    IsSystematicMode = kind >= 3;
    auto* f = new TFormIntPers(nullptr);
    TPerson p;
    p.PersType = uint8_t(kind);
    f->SetAllCfgValue(true, QString(), -1, 0, p);
    form.reset(f);
  } else {
    return 2;
  }
  // Measured once the server shows the window and what its showing queued
  // (layouts, column widths) is handled.
  form->show();
  if (!WaitFramed(form.get())) return 3;
  HandleQueued();
  for (QWidget* w : form->findChildren<QWidget*>()) {
    if (w->objectName().isEmpty() || !w->isVisible()) continue;
    if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w) || qobject_cast<QGroupBox*>(w))
      Report(form.get(), w);
  }
  std::printf("WINDOW %d %d\n", form->width(), form->height());
  std::fflush(stdout);
  form->grab().save(QString::fromLocal8Bit(argv[3]));
  return 0;
}
