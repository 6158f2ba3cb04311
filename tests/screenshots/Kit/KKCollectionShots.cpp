// Card cells grouped in sections of one, two and three items.
#include "ZTScreenshotRegistry.h"

#include "Appearance/KKAppearanceManager.h"
#include "Collection/KKTextCollectionViewCell.h"

#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

// The window ground a grouped list sits on: a quiet grey below white cards.
class GroupedBackground : public QWidget
{
protected:
    // The colour is chosen on every paint, so the ground follows the current appearance.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), KKIsLightAppearance() ? QColor(0xf2, 0xf2, 0xf7) : QColor(0x1c, 0x1c, 0x1e));
    }
};

// The text is shown in upper case, and the left margin of 16 lines it up with the cells' text.
QLabel *sectionHeader(const QString &text)
{
    auto *label = new QLabel(text.toUpper());
    QFont font = label->font();
    font.setPixelSize(11);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, KKIsLightAppearance() ? QColor(0x6d, 0x6d, 0x72) : QColor(0x98, 0x98, 0x9f));
    label->setPalette(palette);
    label->setContentsMargins(16, 10, 0, 4);
    return label;
}

} // namespace

static ZTScreenshotRegistrar sectionsShot{"KKTextCollectionViewCell", "sections", {380, 420}, [] {
    auto *window = new GroupedBackground;
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(20, 8, 20, 20);
    layout->setSpacing(0);
    // One chevron pixmap is made once and shared by every cell.
    const QPixmap chevron = QIcon(":/images/kk_chevron_right.svg").pixmap(QSize(10, 16));
    const QList<QStringList> sections = {
        {"Automatic export"},
        {"Inbox folder", "Sent folder"},
        {"Main office server", "Warehouse server", "Branch office, second floor"},
    };
    const QStringList headers = {"Export", "Folders", "Fax servers"};
    for (int section = 0; section < sections.size(); ++section) {
        layout->addWidget(sectionHeader(headers.at(section)));
        const QStringList &items = sections.at(section);
        for (int item = 0; item < items.size(); ++item) {
            // Cells are stacked straight into the layout, with spacing 0 so each section's cells
            // touch.
            auto *cell = KKMake<KKTextCollectionViewCell>();
            cell->setFixedHeight(44);
            cell->titleLabel()->setText(items.at(item));
            cell->accessoryImageView()->setPixmap(chevron);
            // Passes a callback that gives each section's row count (1, 2 or 3) together with the
            // cell's index path.
            cell->setCornersWithCollectionView([&](qint64 s) { return int(sections.at(int(s)).size()); },
                                               ZTIndexPath::indexPathForRow(item, section));
            cell->setBorderColor(KKIsLightAppearance() ? QColor(0, 0, 0, 40) : QColor(255, 255, 255, 46));
            layout->addWidget(cell);
        }
        // Leaves 10 px after each section before the next header.
        layout->addSpacing(10);
    }
    layout->addStretch();
    return window;
}};
