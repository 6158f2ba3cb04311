/*
 * Keeps one process-wide set of text attributes for the page editors' text tool, made on the first
 * call to manager(). The constructor lists the font families with the system font first, then
 * resets the attributes to that font at the default size. Each single-trait setter rebuilds the
 * QFont from the current family, bold, italic and size readers, so only the changed part differs.
 * A language change is observed on the main thread and calls update(), which rebuilds the display
 * names and posts kZTFontManagerUpdatedNotification so font menus refill.
 */
#include "PageEditor/ZTFontManager.h"

#include "Expand/Language/ZTHelper.h"
#include "Foundation/ZTDefaultNotificationCenter.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QThread>
#include <QFontInfo>
#include <cmath>

namespace {

// An object the language observation is bound to (the manager lives forever).
QObject *languageObserver()
{
    // Never destroyed: it would outlive the notification centre at exit.
    static QObject *observer = new QObject;
    // One observer object shared by every call.
    return observer;
}

} // namespace

ZTFontManager &ZTFontManager::manager()
{
    // A function-local static is initialised exactly once, even when the first call comes from a
    // worker thread.
    static ZTFontManager *instance = [] {
        auto *made = new ZTFontManager;
        // The notification centre belongs to the main thread: a manager made
        // by the start-up's warm-up on a worker registers from there.
        const auto observe = [] {
            ZTObject::observeNotification(languageObserver(), kZTLanguageChangeNotification,
                                          [](const ZTNotification &) { ZTFontManager::manager().update(); });
        };
        // Without an application object, or on its thread, registration happens at once; otherwise
        // it is queued to the application's thread.
        QCoreApplication *application = QCoreApplication::instance();
        if (!application || QThread::currentThread() == application->thread())
            observe();
        else
            QMetaObject::invokeMethod(application, observe, Qt::QueuedConnection);
        // The first names are in place already; announcing them here would
        // call back into manager() while it is being made.
        made->m_displayFontNames = made->m_fontFamilies;
        return made;
    }();
    return *instance;
}

ZTFontManager::ZTFontManager()
{
    const QString system = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    // The system font is put at index 0; reset() and the unlisted-family fallbacks rely on that
    // position.
    m_fontFamilies.append(system);
    const QStringList families = QFontDatabase::families();
    for (const QString &family : families) {
        // Skips private families and the system font, so it is not listed twice.
        if (family != system && !QFontDatabase::isPrivateFamily(family))
            m_fontFamilies.append(family);
    }
    reset();
}

void ZTFontManager::reset()
{
    m_attributes = ZTTextAttributes();
    m_attributes.font = makeFont(m_fontFamilies.value(0), false, false, kDefaultFontSize);
    m_attributes.alignment = ZTTextAttributes::Left;
}

QFont ZTFontManager::makeFont(const QString &family, bool bold, bool italic, double size) const
{
    QFont font(family);
    // Size is rounded to whole pixels, at least 1: 12.6 gives 13, 0.3 gives 1.
    font.setPixelSize(std::max(1, int(std::lround(size))));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

void ZTFontManager::update()
{
    QStringList names;
    // Display names are copied one to one from the families.
    for (int i = 0; i < m_fontFamilies.size(); ++i)
        names.append(m_fontFamilies.at(i));
    m_displayFontNames = names;
    ZTObject::postNotificationName(kZTFontManagerUpdatedNotification);
}

QString ZTFontManager::fontFamilyName() const
{
    if (!m_attributes.font)
        return m_fontFamilies.value(0);
    return m_attributes.font->family();
}

double ZTFontManager::fontSize() const
{
    if (!m_attributes.font)
        return kDefaultFontSize;
    // makeFont always sets a pixel size, but a font taken in from updateAttributes may hold points
    // only; any size below 10, e.g. 8, reads as 64.
    const double size = m_attributes.font->pixelSize() > 0 ? m_attributes.font->pixelSize()
                                                            : m_attributes.font->pointSizeF();
    return size >= kMinimumFontSize ? size : kDefaultFontSize;
}

bool ZTFontManager::isBold() const
{
    return m_attributes.font && m_attributes.font->bold();
}

bool ZTFontManager::isItalic() const
{
    return m_attributes.font && m_attributes.font->italic();
}

int ZTFontManager::fontIndex() const
{
    const int index = int(m_fontFamilies.indexOf(fontFamilyName()));
    return index < 0 ? 0 : index;
}

void ZTFontManager::setFontFamilyName(const QString &family)
{
    // An unlisted or unchanged family is ignored; bold, italic and size are carried over.
    if (!m_fontFamilies.contains(family) || family == fontFamilyName())
        return;
    m_attributes.font = makeFont(family, isBold(), isItalic(), fontSize());
}

void ZTFontManager::setFontSize(double size)
{
    // Compared with fontSize(), which reports 64 for fonts below 10.
    if (size < kMinimumFontSize || size == fontSize())
        return;
    m_attributes.font = makeFont(fontFamilyName(), isBold(), isItalic(), size);
}

void ZTFontManager::setIsBold(bool bold)
{
    if (bold == isBold())
        return;
    m_attributes.font = makeFont(fontFamilyName(), bold, isItalic(), fontSize());
}

void ZTFontManager::setIsItalic(bool italic)
{
    if (italic == isItalic())
        return;
    m_attributes.font = makeFont(fontFamilyName(), isBold(), italic, fontSize());
}

void ZTFontManager::setHasUnderline(bool underline)
{
    if (underline == hasUnderline())
        return;
    // Underline is kept as a style value of 1 or 0 beside the font, not inside the QFont.
    m_attributes.underlineStyle = underline ? 1 : 0;
}

void ZTFontManager::setTextAlignment(int alignment)
{
    // Skips only when the value is the same and an alignment is already stored; an unset alignment
    // reads as Left, so setting Left still stores it.
    if (alignment == textAlignment() && m_attributes.alignment)
        return;
    m_attributes.alignment = alignment;
}

void ZTFontManager::setAttributes(const QString &family, double size, bool bold, bool italic, bool underline,
                                  int alignment)
{
    const QString chosen = m_fontFamilies.contains(family) ? family : m_fontFamilies.value(0);
    // A size below 10 becomes 10, e.g. 0 from an empty field.
    m_attributes.font = makeFont(chosen, bold, italic, std::max(size, kMinimumFontSize));
    m_attributes.alignment = alignment;
    m_attributes.underlineStyle = underline ? 1 : 0;
}

void ZTFontManager::updateAttributes(const ZTTextAttributes &attributes)
{
    // Font and underline are taken as given, even when unset; alignment is replaced only when one
    // is already stored, and a text without alignment gives Left.
    m_attributes.font = attributes.font;
    m_attributes.underlineStyle = attributes.underlineStyle;
    if (m_attributes.alignment)
        m_attributes.alignment = attributes.alignment.value_or(ZTTextAttributes::Left);
}
