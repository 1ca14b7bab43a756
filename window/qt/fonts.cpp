// Liberation Sans is metric-compatible with the "Arial" the window was designed with.
#include "fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>

namespace fonts {

void RegisterEmbeddedFonts() {
  static const bool registered = [] {
    for (const char* file :
         {":/fonts/LiberationSans-Bold.ttf", ":/fonts/LiberationSans-Regular.ttf",
          ":/fonts/LiberationSansNarrow-Bold.ttf"}) {
      QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    }
    // The boxes use the embedded face too, so no second family is loaded for them.
    QFont boxes(QStringLiteral("Liberation Sans"));
    boxes.setPixelSize(12);
    QGuiApplication::setFont(boxes);
    return true;
  }();
  (void)registered;
}

QFont FontFor(design::Font font) {
  const design::FontSpec spec = design::SpecOf(font);
  QFont result(QStringLiteral("Liberation Sans"));
  result.setHintingPreference(QFont::PreferFullHinting);
  result.setPixelSize(spec.pixelSize);
  result.setBold(spec.bold);
  return result;
}

}  // namespace fonts
