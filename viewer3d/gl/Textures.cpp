#include "Textures.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <QDir>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QApplication>
#include <QImage>
#include <QProgressBar>
#include <cstdio>
#include <cstring>

#include "ImageIO.h"
#include "OptVUDLang.h"
#include "TexturePrep.h"

namespace plovit::viewer3d {

namespace {
// The texture dialog's texts: lines 6400 (title) and 6401 .. 6408 (filters).
constexpr int kTexLangTitle = 6400;
QString TexText(int line, const char* english) {
  const QString t = cadastre::OptCapt(line);
  return t.isEmpty() ? QString::fromUtf8(english) : t;
}
}  // namespace

QString TextureFileFilter() {
  static const char* const names[8] = {"All", "JPEG image file", "Bitmaps", "Targa", "PC Paintbrush",
                                       "Portable Networks Graphics", "Tagged Image File Format", "GIF"};
  static const char* const patterns[8] = {"*.jpg *.bmp *.tga *.pcx *.png *.tif *.gif", "*.jpg", "*.bmp", "*.tga",
                                          "*.pcx", "*.png", "*.tif", "*.gif"};
  QStringList parts;
  for (int i = 0; i < 8; ++i)
    parts << TexText(kTexLangTitle + 1 + i, names[i]) + QStringLiteral(" (") + QLatin1String(patterns[i]) + u')';
  return parts.join(QStringLiteral(";;"));
}

TTextures::TTextures() {
  AskFile = [](const QString& start) {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), TexText(kTexLangTitle, "Open texture file"), start,
                                        TextureFileFilter());
  };
}

TTextures::~TTextures() { ClearAll(); }

void TTextures::ClearAll() {
  for (const TTexItems& t : FItems) {
    const GLuint n = t.GenTex;
    glDeleteTextures(1, &n);
  }
  FItems.clear();
}

QString TTextures::GetFileName(int index) const {
  return index >= 0 && index < CountFiles() ? FItems[size_t(index)].FileTex : QString();
}

bool TTextures::HasTextureFile(const QString& fileName) const {
  for (const TTexItems& t : FItems)
    if (t.FileTex.compare(fileName, Qt::CaseInsensitive) == 0) return true;
  return false;
}

bool TTextures::GetTexture(const QString& fileName, uint32_t& genTex, int& width, int& height) const {
  for (const TTexItems& t : FItems)
    if (t.FileTex.compare(fileName, Qt::CaseInsensitive) == 0) {
      genTex = t.GenTex, width = t.Width, height = t.Height;
      return true;
    }
  genTex = 0, width = height = 0;
  return false;
}

bool TTextures::FindFile(QString& fileName) {
  if (fileName.isEmpty()) return false;
  if (QFileInfo(fileName).isFile()) {
    fileName = QFileInfo(fileName).absoluteFilePath();
    return true;
  }
  // The file part of a name written on either system.
  const QString part = fileName.mid(std::max(fileName.lastIndexOf(u'/'), fileName.lastIndexOf(u'\\')) + 1);
  QString tried = fileName;
  for (const QString& dir : TextureDir) {
    tried = QDir(dir).filePath(part);
    if (!dir.isEmpty() && QFileInfo(tried).isFile()) {
      fileName = QFileInfo(tried).absoluteFilePath();
      return true;
    }
  }
  if (FDeclined.contains(part, Qt::CaseInsensitive)) return false;
  const QString picked = AskFile ? AskFile(tried) : QString();
  if (picked.isEmpty() || !QFileInfo(picked).isFile()) {
    FDeclined << part;
    return false;
  }
  fileName = QFileInfo(picked).absoluteFilePath();
  const QString folder = QFileInfo(fileName).absolutePath();
  size_t slot = 9;
  for (size_t i = 1; i <= 9; ++i)
    if (TextureDir[i].isEmpty() || !QDir(TextureDir[i]).exists()) {
      slot = i;
      break;
    }
  TextureDir[slot] = folder;
  return true;
}

bool TTextures::AddTexureFile(QString& fileName) {
  if (!FindFile(fileName)) return false;
  if (HasTextureFile(fileName)) return true;
  // The marquee runs while the image is read and prepared, on every way out.
  struct TBusy {
    QProgressBar* Bar;
    explicit TBusy(QProgressBar* b) : Bar(b) {
      if (!Bar) return;
      QApplication::setOverrideCursor(Qt::WaitCursor);
      Bar->setRange(0, 0);
      Bar->show();
    }
    ~TBusy() {
      if (!Bar) return;
      Bar->setRange(0, 100);
      Bar->setValue(100);
      Bar->hide();
      QApplication::restoreOverrideCursor();
    }
  } busy(ProgBar);
  QImage img;
  documents::TImageIO io(fileName);
  if (!io.LoadImgFromFile(false, 0, img) || img.isNull()) return false;
  GLint limit = MaxTextureSize;
  if (limit <= 0) glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
  const TTexturePrep prep = PrepareTextureSize(img.width(), img.height(), limit);
  if (prep.TexWidth <= 0 || prep.TexHeight <= 0) return false;
  if (prep.ScaledDown || prep.Stretched)
    img = img.scaled(prep.Width, prep.Height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  else if (prep.Cut)
    img = img.copy(0, 0, prep.Width, prep.Height);
  // RGB rows from the bottom up, as the texture's first row is its bottom.
  img = img.convertToFormat(QImage::Format_RGB888).mirrored(false, true);
  std::vector<unsigned char> src(size_t(prep.Width) * size_t(prep.Height) * 3);
  for (int y = 0; y < prep.Height; ++y)
    std::memcpy(src.data() + size_t(y) * size_t(prep.Width) * 3, img.constScanLine(y), size_t(prep.Width) * 3);
  std::vector<unsigned char> tex(size_t(prep.TexWidth) * size_t(prep.TexHeight) * 3);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  if (gluScaleImage(GL_RGB, prep.Width, prep.Height, GL_UNSIGNED_BYTE, src.data(), prep.TexWidth, prep.TexHeight,
                    GL_UNSIGNED_BYTE, tex.data()) != 0)
    return false;
  GLuint name = 0;
  glGenTextures(1, &name);
  if (name == 0) return false;
  glBindTexture(GL_TEXTURE_2D, name);
  if (gluBuild2DMipmaps(GL_TEXTURE_2D, 3, prep.TexWidth, prep.TexHeight, GL_RGB, GL_UNSIGNED_BYTE, tex.data()) != 0) {
    glDeleteTextures(1, &name);
    return false;
  }
  FItems.push_back({fileName, name, prep.Width, prep.Height});
  return true;
}

}  // namespace plovit::viewer3d
