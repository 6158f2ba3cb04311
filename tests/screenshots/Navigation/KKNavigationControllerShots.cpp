// A navigation controller with a page pushed over the root: the bar with its
// back button, title and an item, over a small settings form.
#include "Appearance/KKAppearanceManager.h"
#include "Navigation/KKNavigationBar.h"
#include "Navigation/KKNavigationController.h"
#include "TextField/KKTextField.h"
#include "ZTScreenshotRegistry.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A page that always asks for a navigation bar, paints its own background and puts its title on
// the bar; both pages here call these base hooks first and then add their own content.
class ShotPage : public KKPage
{
public:
    explicit ShotPage(QString title)
        : m_title(std::move(title))
    {
    }
    bool hasNavigationBar() const override { return true; }

protected:
    void initSubviews() override
    {
        // With autoFillBackground the page fills itself with its palette background, so nothing
        // behind it shows through in the picture.
        setAutoFillBackground(true);
        setTitle(m_title);
    }
    void navigationBarDidLoad() override
    {
        KKNavigationBar *bar = navigationBar();
        // Every page in these shots gets the same Standalone position and Blur style, so the root
        // and pushed pictures differ only in content and bar items.
        bar->setBarPosition(KKNavigationBarLayout::Standalone);
        bar->setBarStyle(KKNavigationBar::Blur);
        // Shows title() on the bar, the value that initSubviews set from m_title.
        bar->setTitle(title());
    }

private:
    // The text given to the constructor and applied as the page title in initSubviews.
    QString m_title;
};

// The pushed page: a small settings form, plus a Save button on the right of its bar.
class ServerPage : public ShotPage
{
public:
    ServerPage()
        : ShotPage(QStringLiteral("Front Office fax"))
    {
    }

protected:
    void initSubviews() override
    {
        // The base call comes first so the background and title are set before the form is built.
        ShotPage::initSubviews();
        auto *form = new QFormLayout(this);
        // The top margin comes to 57, the same top margin ServerListPage uses, so content starts
        // at the same height in both pictures.
        form->setContentsMargins(24, 37 + 20, 24, 20); // clear of the bar over the page
        form->setVerticalSpacing(12);
        auto *name = KKMake<KKTextField>();
        name->setText(QStringLiteral("Front Office fax"));
        name->setCornerRadius(5);
        name->setPadding(QMarginsF(8, 0, 8, 0));
        name->setBorderWidth(1);
        // The colours follow the appearance, so the field stays visible in both themes: a border
        // of black or white at alpha 50 of 255, and a white or dark grey background.
        const bool light = KKIsLightAppearance();
        name->setBorderColor(light ? QColor(0, 0, 0, 50) : QColor(255, 255, 255, 50));
        name->setBackgroundColor(light ? QColor(255, 255, 255) : QColor(44, 44, 46));
        name->setFixedHeight(30);
        form->addRow(QStringLiteral("Name"), name);
        form->addRow(QStringLiteral("Address"), new QLabel(QStringLiteral("192.168.1.40")));
        form->addRow(QStringLiteral("Lines"), new QLabel(QStringLiteral("2 (both free)")));
        auto *cover = new QCheckBox(QStringLiteral("Send a cover page"));
        cover->setChecked(true);
        // An empty label puts the checkbox in the value column, in line with the other fields.
        form->addRow(QString(), cover);
    }
    void navigationBarDidLoad() override
    {
        // The base hook first sets the bar's position, style and title; the Save item is then
        // added on top.
        ShotPage::navigationBarDidLoad();
        auto *save = new QPushButton(QStringLiteral("Save"));
        navigationBar()->setRightBarButtonItem(save);
    }
};

// The root page: two labels in a column, with the same side and top margins as the form.
class ServerListPage : public ShotPage
{
public:
    ServerListPage()
        : ShotPage(QStringLiteral("Fax servers"))
    {
    }

protected:
    void initSubviews() override
    {
        ShotPage::initSubviews();
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(24, 57, 24, 20);
        layout->addWidget(new QLabel(QStringLiteral("Front Office fax")));
        layout->addWidget(new QLabel(QStringLiteral("Warehouse")));
        // The stretch takes the spare height, so the labels stay at the top instead of spreading
        // down the page.
        layout->addStretch();
    }
};

} // namespace

// The "pushed" shot builds the controller with the list page as root and pushes the form page over
// it.
static ZTScreenshotRegistrar pushedShot{"KKNavigationController", "pushed", {520, 300}, [] {
    auto *navigation = KKMake<KKNavigationController>(KKMake<ServerListPage>());
    // Matches the 520 by 300 size given to the registrar.
    navigation->resize(520, 300);
    navigation->pushViewController(KKMake<ServerPage>(), false);
    // The cast fixes the lambda's deduced return type as QWidget *.
    return static_cast<QWidget *>(navigation);
}};

// The "root" shot is the same controller with nothing pushed, for comparison with the pushed one.
static ZTScreenshotRegistrar rootShot{"KKNavigationController", "root", {520, 300}, [] {
    auto *navigation = KKMake<KKNavigationController>(KKMake<ServerListPage>());
    navigation->resize(520, 300);
    return static_cast<QWidget *>(navigation);
}};
