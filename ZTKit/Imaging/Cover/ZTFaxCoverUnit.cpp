/*
 * Reads cover-page units from a JSON "FaxCover" array, writes them back, gives typed views of each
 * unit's value and paints a unit onto a page with QPainter. A unit's kind is an index into the
 * type-name list, and its value is one QVariant. That QVariant holds a QString, a bool or a
 * QImage, or is invalid for nil. Reading, writing, the empty test and drawing all switch on the
 * kind, so a unit whose value does not match its kind reads as empty and draws nothing. The
 * template comes from a Qt resource, and each call builds fresh units.
 */
#include "Imaging/Cover/ZTFaxCoverUnit.h"

#include "Expand/Data/ZTDictionary.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QTextOption>

namespace {

// The position of each name is the ContentType value, from Text = 0 to Picture = 3. typeFromString
// and JSONSerialize both depend on this order, so reordering the list changes how every file is
// read.
const QStringList kTypeNames = {QStringLiteral("Text"), QStringLiteral("Long_Text"), QStringLiteral("Check"),
                                QStringLiteral("Picture")};
// The position of each name is the Align value, from TopLeft = 0 to BottomRight = 1.
const QStringList kAlignNames = {QStringLiteral("TopLeft"), QStringLiteral("BottomRight")};

const QString kTemplatePath = QStringLiteral(":/ZTKit/Cover/faxcover.json");
const QString kBackgroundPath = QStringLiteral(":/ZTKit/Cover/ic_faxcover_template1.png");
const QString kCheckImageName = QStringLiteral("CoverPageOn");
const QString kCheckImagePath = QStringLiteral(":/ZTKit/Cover/CoverPageOn.png");

// Cover files hold a few units and at most one logo.
constexpr qint64 kMaxUnitsFileSize = 32 * 1024 * 1024;

quint64 indexIn(const QStringList &names, const QString &text)
{
    const qsizetype index = names.indexOf(text);
    // An unknown name maps to 0, which is Text or TopLeft. The match is case-sensitive, so "Check"
    // gives 2 but "check" gives 0.
    return index < 0 ? 0 : quint64(index);
}

// Base64 of PNG data in lines of 64 characters separated by CR LF.
QString wrappedBase64(const QByteArray &data)
{
    const QByteArray base64 = data.toBase64();
    QByteArray wrapped;
    // The reserve adds 2 bytes of CR LF for every 64 characters, plus slack. For example, 130
    // Base64 characters form chunks at 0, 64 and 128, giving 64+2+64+2+2 = 134 bytes against a
    // reserve of 136.
    wrapped.reserve(base64.size() + base64.size() / 32 + 2);
    for (qsizetype i = 0; i < base64.size(); i += 64) {
        // The separator goes only between lines, so the text never starts or ends with CR LF.
        if (i > 0)
            wrapped.append("\r\n");
        wrapped.append(base64.mid(i, 64));
    }
    // Base64 is plain ASCII, so Latin-1 decoding keeps it exactly.
    return QString::fromLatin1(wrapped);
}

} // namespace

// --- Reading

ZTFaxCoverUnitMap ZTFaxCoverUnit::units()
{
    return unitsWithFilePath(kTemplatePath);
}

ZTFaxCoverUnitMap ZTFaxCoverUnit::unitsWithFilePath(const QString &path)
{
    QFile file(path);
    // A directory, a missing path or an oversized file gives an empty map before anything is read,
    // so a huge file is never loaded whole into memory.
    if (!QFileInfo(path).isFile() || file.size() > kMaxUnitsFileSize || !file.open(QIODevice::ReadOnly))
        return {};
    // Text that is not JSON parses to a null document. Its empty object has no "FaxCover" key, so
    // the result is an empty map.
    return unitMapWithJSON(QJsonDocument::fromJson(file.readAll()).object());
}

ZTFaxCoverUnitMap ZTFaxCoverUnit::unitMapWithJSON(const QJsonObject &object)
{
    ZTFaxCoverUnitMap map;
    // A missing or non-array "FaxCover" gives an empty array. Elements that are not objects are
    // skipped.
    const QJsonArray elements = object.value(QStringLiteral("FaxCover")).toArray();
    for (const QJsonValue &element : elements) {
        if (!element.isObject())
            continue;
        ZTFaxCoverUnitPtr unit = unitWithElement(element.toObject());
        if (!unit->tag().isEmpty())
            map.insert(unit->tag(), unit);
    }
    return map;
}

ZTFaxCoverUnitPtr ZTFaxCoverUnit::unitWithElement(const QJsonObject &element)
{
    // The variant map is used only for the ZTDictionary number and bool lookups. String fields are
    // read straight from the JSON, where a non-string value gives an empty string.
    const QVariantMap map = element.toVariantMap();
    auto unit = std::make_shared<ZTFaxCoverUnit>();
    unit->m_tag = element.value(QStringLiteral("Tag")).toString();
    unit->m_auto = ZTDictionary::boolValueForKey(map, QStringLiteral("Auto"));
    unit->m_contentName = element.value(QStringLiteral("ContentName")).toString();
    // An unknown or missing ContentType makes the unit Text.
    unit->m_contentType = typeFromString(element.value(QStringLiteral("ContentType")).toString());
    unit->m_basePointX = ZTDictionary::doubleValueForKey(map, QStringLiteral("BasePointX"));
    unit->m_basePointY = ZTDictionary::doubleValueForKey(map, QStringLiteral("BasePointY"));
    unit->m_align = alignFromString(element.value(QStringLiteral("Align")).toString());
    unit->m_maxWidth = ZTDictionary::doubleValueForKey(map, QStringLiteral("MaxWidth"));
    unit->m_maxHeight = ZTDictionary::doubleValueForKey(map, QStringLiteral("MaxHeight"));
    unit->m_fontFace = element.value(QStringLiteral("FontFace")).toString();
    unit->m_fontSize = ZTDictionary::doubleValueForKey(map, QStringLiteral("FontSize"));
    unit->m_fontBold = ZTDictionary::boolValueForKey(map, QStringLiteral("FontBold"));

    const QJsonValue value = element.value(QStringLiteral("ContentValue"));
    // Only a non-empty string is decoded for a Picture. An empty string falls to the next branch
    // and is stored as an empty string, which imageValue reports as no picture.
    if (unit->m_contentType == Picture && value.isString() && !value.toString().isEmpty()) {
        // Characters outside the Base64 alphabet (the line breaks) are skipped.
        const QImage image = QImage::fromData(QByteArray::fromBase64(value.toString().toLatin1()));
        unit->setImageValue(ZTImage(image));
    } else if (value.isString() || value.isBool() || value.isDouble()) {
        unit->m_contentValue = value.toVariant();
    }
    return unit;
}

quint64 ZTFaxCoverUnit::typeFromString(const QString &text)
{
    return indexIn(kTypeNames, text);
}

quint64 ZTFaxCoverUnit::alignFromString(const QString &text)
{
    return indexIn(kAlignNames, text);
}

ZTImage ZTFaxCoverUnit::backgroundImage()
{
    return ZTImage(QImage(kBackgroundPath));
}

ZTImage ZTFaxCoverUnit::checkImage()
{
    // A tick shipped with the application wins over the built-in one.
    const ZTImage shipped = ZTImage::imageNamed(kCheckImageName);
    return shipped.isNull() ? ZTImage(QImage(kCheckImagePath)) : shipped;
}

// --- Writing

QJsonObject ZTFaxCoverUnit::JSONSerialize() const
{
    QJsonObject object;
    object.insert(QStringLiteral("Tag"), m_tag);
    // A type outside 0..3 writes no ContentType, so reading the element back makes it Text.
    if (m_contentType < quint64(kTypeNames.size()))
        object.insert(QStringLiteral("ContentType"), kTypeNames.at(qsizetype(m_contentType)));
    switch (m_contentType) {
    case Text:
    case LongText: {
        const QString text = stringValue();
        // A nil or non-string value writes no ContentValue. An empty but non-null string is
        // written as "".
        if (!text.isNull())
            object.insert(QStringLiteral("ContentValue"), text);
        break;
    }
    case Check:
        // A Check unit always writes a bool, which is false for nil.
        object.insert(QStringLiteral("ContentValue"), boolValue());
        break;
    case Picture: {
        const ZTImage image = imageValue();
        // A Picture unit always writes ContentValue, using "" when there is no image. When read
        // back, that "" becomes a string value and not a picture.
        object.insert(QStringLiteral("ContentValue"), image.isNull() ? QString("") : wrappedBase64(ZTImagePNGData(image)));
        break;
    }
    default:
        break;
    }
    return object;
}

// --- Typed values

QString ZTFaxCoverUnit::stringValue() const
{
    // The type must be exactly QString. A bool or a number stored here gives a null string and is
    // not converted.
    return m_contentValue.typeId() == QMetaType::QString ? m_contentValue.toString() : QString();
}

void ZTFaxCoverUnit::setStringValue(const QString &value)
{
    // Only a null string becomes nil. An empty but non-null string stays a value.
    m_contentValue = value.isNull() ? QVariant() : QVariant(value);
}

ZTImage ZTFaxCoverUnit::imageValue() const
{
    return m_contentValue.typeId() == QMetaType::QImage ? ZTImage(m_contentValue.value<QImage>()) : ZTImage();
}

void ZTFaxCoverUnit::setImageValue(const ZTImage &value)
{
    m_contentValue = value.isNull() ? QVariant() : QVariant(value.image());
}

bool ZTFaxCoverUnit::boolValue() const
{
    switch (m_contentValue.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::QString:
        // The value is wrapped in a one-entry map so it goes through the same bool conversion as
        // JSON fields. An invalid value or a QImage gives false.
        return ZTDictionary::boolValueForKey({{QStringLiteral("v"), m_contentValue}}, QStringLiteral("v"));
    default:
        return false;
    }
}

void ZTFaxCoverUnit::setBoolValue(bool value)
{
    m_contentValue = value;
}

bool ZTFaxCoverUnit::valueIsEmpty() const
{
    switch (m_contentType) {
    case Text:
    case LongText:
        return stringValue().isEmpty();
    case Check:
        return !boolValue();
    case Picture:
        return imageValue().isNull();
    default:
        // An unknown kind counts as empty.
        return true;
    }
}

// --- Drawing

void ZTFaxCoverUnit::draw(QPainter &painter) const
{
    // A nil value draws nothing for every kind.
    if (!m_contentValue.isValid())
        return;
    switch (m_contentType) {
    case Text:
    case LongText:
        drawText(painter);
        break;
    case Check:
        drawCheck(painter);
        break;
    case Picture:
        drawPicture(painter);
        break;
    default:
        break;
    }
}

void ZTFaxCoverUnit::drawText(QPainter &painter) const
{
    drawString(painter, stringValue());
}

void ZTFaxCoverUnit::drawString(QPainter &painter, const QString &text) const
{
    // A font size of 0 or below draws nothing.
    if (text.isEmpty() || m_fontSize <= 0)
        return;
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // The system font is sized in pixels, and the size never drops below 1. For example, a size of
    // 0.3 rounds to 0 and is raised to 1.
    font.setPixelSize(std::max(1, qRound(m_fontSize)));
    font.setBold(m_fontBold);

    // The painter state is saved and restored so the font, pen and clip do not carry over to the
    // next unit.
    painter.save();
    painter.setFont(font);
    painter.setPen(Qt::black);
    // A one-line field keeps to its box; a long text wraps inside it.
    const QRectF rect = box();
    painter.setClipRect(rect);
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    // A Text unit stays on one line, and whatever runs past the box is clipped. A LongText unit
    // wraps at words inside the box.
    option.setWrapMode(m_contentType == LongText ? QTextOption::WordWrap : QTextOption::NoWrap);
    painter.drawText(rect, text, option);
    painter.restore();
}

void ZTFaxCoverUnit::drawCheck(QPainter &painter) const
{
    if (!boolValue())
        return;
    const ZTImage tick = checkImage();
    if (tick.isNull())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The tick is stretched to fill the whole box, not fitted to its aspect ratio.
    painter.drawImage(box(), tick.image());
    painter.restore();
}

QRectF ZTFaxCoverUnit::pictureRect(const QSizeF &pictureSize) const
{
    const QSizeF size = ZTImage::getContentSize(pictureSize, m_maxWidth, m_maxHeight);
    if (size.isEmpty())
        return {};
    // For example, a base of (100, 50), a box of 200×80 and a fitted size of 120×80 place the
    // picture at x = 100+200−120 = 180 and y = 50+80−80 = 50.
    if (m_align == BottomRight)
        return QRectF(QPointF(m_basePointX + m_maxWidth - size.width(), m_basePointY + m_maxHeight - size.height()),
                      size);
    return QRectF(QPointF(m_basePointX, m_basePointY), size);
}

void ZTFaxCoverUnit::drawPicture(QPainter &painter) const
{
    const ZTImage picture = imageValue();
    if (picture.isNull())
        return;
    const QRectF rect = pictureRect(picture.realSize());
    // An empty fitted size gives an empty rectangle, and nothing is drawn.
    if (rect.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect, picture.image());
    painter.restore();
}
