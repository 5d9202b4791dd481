// The logo of the image windows: a left click on it shows the about box over
// its window, another button or a release outside it does not.
#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "FormAboutBox.h"
#include "ImgPreviewPanels.h"
#include "PlovitTest.h"

using namespace plovit::imagery::gui;

TEST(ImgLogo, ALeftClickShowsTheAboutBoxOverItsWindow) {
  QDialog w;
  auto* lay = new QVBoxLayout(&w);
  plovit::frame::TImageSigla* logo = AddImgLogo(&w, lay);
  ASSERT_TRUE(logo);
  EXPECT_EQ(logo->objectName(), QStringLiteral("ImageSigla"));
  EXPECT_FALSE(logo->toolTip().isEmpty());
  QList<QWidget*> shown;
  const auto keep = ImgAboutBox();
  ImgAboutBox() = [&](QWidget* over) { shown << over; };
  const auto release = [&](Qt::MouseButton b, QPointF at) {
    QMouseEvent e(QEvent::MouseButtonRelease, at, logo->mapToGlobal(at), b, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(logo, &e);
  };
  release(Qt::LeftButton, QPointF(2, 2));
  release(Qt::RightButton, QPointF(2, 2));
  release(Qt::LeftButton, QPointF(logo->width() + 5, 2));
  ImgAboutBox() = keep;
  EXPECT_EQ(shown, QList<QWidget*>{&w});
}
