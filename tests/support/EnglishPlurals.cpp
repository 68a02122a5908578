// Every test program reads the texts with a count as both programs do: through the
// English catalogue, installed when the application object is made ("1 phone
// number", "2 phone numbers"). TARNWICK_ENGLISH_PLURALS is the catalogue's path in
// the build tree.
#include <QCoreApplication>
#include <QTranslator>

namespace {

void installEnglishPlurals() {
    auto *english = new QTranslator(QCoreApplication::instance());
    if (!english->load(QStringLiteral(TARNWICK_ENGLISH_PLURALS))) {
        qFatal("the English catalogue %s cannot be loaded: build the target tarnwick_lrelease",
               TARNWICK_ENGLISH_PLURALS);
    }
    QCoreApplication::installTranslator(english);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installEnglishPlurals)
