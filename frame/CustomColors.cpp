#include "CustomColors.h"

#include <QColorDialog>
#include <QGuiApplication>

#include "MyIniFis.h"

namespace plovit::frame {

namespace {

const QString kCustomColorsSection = QStringLiteral("Custom colors");
const QString kWhite = QStringLiteral("FFFFFF");

QString Key(int index) { return QStringLiteral("Color") + QChar('A' + index); }

// The program's colour dialog offers the same colours.
void ApplyToDialog() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  const QStringList& list = CustomColorList();
  for (int i = 0; i < list.size() && i < QColorDialog::customCount(); ++i)
    QColorDialog::setCustomColor(i, CustomColorOf(list.at(i).section(QLatin1Char('='), 1)));
}

// The colours mixed in the dialog during the run go back into the list.
void TakeFromDialog() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  QStringList& list = CustomColorList();
  for (int i = 0; i < list.size() && i < QColorDialog::customCount(); ++i)
    list[i] = Key(i) + QLatin1Char('=') + CustomColorValue(QColorDialog::customColor(i));
}

}  // namespace

QStringList& CustomColorList() {
  static QStringList list;
  return list;
}

void ResetCustomColors() {
  QStringList& list = CustomColorList();
  list.clear();
  for (int i = 0; i < 16; ++i) list << Key(i) + QLatin1Char('=') + kWhite;
}

void LoadCustomColors(const QString& iniFileName) {
  ResetCustomColors();
  const TIniFis ini(iniFileName, true);
  for (int i = 0; i < 16; ++i) CustomColorList()[i] = Key(i) + QLatin1Char('=') + ini.ReadString(kCustomColorsSection, Key(i), kWhite);
  ApplyToDialog();
}

void SaveCustomColors(const QString& iniFileName) {
  if (CustomColorList().isEmpty()) return;
  TakeFromDialog();
  const QStringList& list = CustomColorList();
  TIniFis ini(iniFileName, false);
  for (int i = 0; i < 16; ++i) {
    QString value = i < list.size() ? list.at(i).section(QLatin1Char('='), 1) : QString();
    ini.WriteString(kCustomColorsSection, Key(i), value.isEmpty() ? kWhite : value);
  }
  ini.UpdateFile();
}

QColor CustomColorOf(const QString& value) {
  bool ok = false;
  const uint v = value.toUInt(&ok, 16);
  if (!ok) return Qt::white;
  return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

QString CustomColorValue(const QColor& c) {
  return QStringLiteral("%1").arg(uint(c.red()) | (uint(c.green()) << 8) | (uint(c.blue()) << 16), 6, 16,
                                  QLatin1Char('0')).toUpper();
}

}  // namespace plovit::frame
