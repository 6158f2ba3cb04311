#pragma once

#include "Base/Controller/ZTViewController.h"

#include <QPointer>

class QLabel;
class ZTButton;
class ZTView;
class ZTVerifyCodeForm;

// The older main window's upgrade of the signed-in local account to a cloud
// account: a card over the dimmed window with the code form, later and
// upgrade. After the code was accepted the verified address goes on the
// account (in memory) and the older user info form slides over the card;
// once that has completed the cloud account on the same row, the device list
// is synchronised with the cloud account and the form goes. Later saves
// nothing.
class ZTUpgradeAccountVC : public ZTViewController
{
    Q_OBJECT
public:
    explicit ZTUpgradeAccountVC(QWidget *parent = nullptr);

    static constexpr int kCardWidth = 420;
    static constexpr int kCardHeight = 290;

    // A new form over `host`, following its size, the account field focused.
    static ZTUpgradeAccountVC *showAtViewController(QWidget *host);

    void later();
    void upgrade();
    // The next form, for the address whose code was accepted.
    void completeCloudAccountInformation(const QString &verifiedAccount);
    void upgradeAccountSucceeded();
    void closeViewContronller();

    ZTView *bgView() const { return m_bgView; }
    QLabel *titleLabel() const { return m_titleLabel; }
    QLabel *descriptionLabel() const { return m_descriptionLabel; }
    ZTVerifyCodeForm *form() const { return m_form; }
    ZTButton *laterButton() const { return m_laterButton; }
    ZTButton *upgradeButton() const { return m_upgradeButton; }

protected:
    void setUpUI() override;
    void setUpLocalizableStrings() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    void viewDidAppear() override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutCard();
    void updateUpgradeButton();
    void actionFailedWithCode(int code);
    void setCardColours(bool dark);

    ZTView *m_bgView = nullptr;
    QWidget *m_contentView = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_descriptionLabel = nullptr;
    ZTVerifyCodeForm *m_form = nullptr;
    ZTButton *m_laterButton = nullptr;
    ZTButton *m_upgradeButton = nullptr;
    QPointer<QWidget> m_followed;
    bool m_closed = false;
};
