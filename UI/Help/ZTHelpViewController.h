#pragma once

#include "Base/Controller/ZTViewController.h"

#include <QPointer>

class QLabel;
class ZTAutoLayoutView;
class ZTHelpItemCell;
class ZTView;

// The help page of the older screens: the program's name and version over
// the support tiles. The e-mail tile is always there; the hotline tile only
// when the interface speaks Simplified Chinese.
class ZTHelpViewController : public ZTViewController
{
    Q_OBJECT
public:
    static constexpr double kTileInterval = 10;
    static constexpr int kVersionBandHeight = 104;

    ZTHelpViewController();

    QLabel *versionLabel() const { return m_versionLabel; }
    ZTHelpItemCell *supportEmailButton() const { return m_supportEmailButton; }
    // Made on first use.
    ZTHelpItemCell *phoneButton();
    // The tiles on the page, in order.
    QList<ZTHelpItemCell *> tiles() const;
    QWidget *tileDocument() const { return m_document; }
    ZTAutoLayoutView *autoLayoutView() const { return m_autoLayoutView; }

    void supportEmailButtonClicked();
    void phoneButtonClicked();

protected:
    void setUpUI() override;
    void setUpLocalizableStrings() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateTiles();
    void layoutTiles();
    void setBackground(QWidget *widget, const QColor &color);

    ZTView *m_versionBGView = nullptr;
    QLabel *m_versionImageView = nullptr;
    QLabel *m_versionLabel = nullptr;
    QWidget *m_bandSeparator = nullptr;
    ZTAutoLayoutView *m_autoLayoutView = nullptr;
    QWidget *m_document = nullptr;
    ZTHelpItemCell *m_supportEmailButton = nullptr;
    QPointer<ZTHelpItemCell> m_phoneButton;
};
