#pragma once

#include "Base/Controller/ZTViewController.h"

class QComboBox;
class QSlider;
class ZTButton;
class ZTImageViewer;
class ZTLabel;

// The older compose window's page preview: every page of the fax in a page
// viewer, with a back button, zoom out and in, a zoom slider (0.25 to 3),
// a quarter turn to the left and, for a fax with a cover page, a pop-up
// choosing the recipient whose cover page is shown. The host fills the
// viewer and the pop-up; the page pops itself with its back button.
class ZTFaxPagePreviewVC : public ZTViewController
{
    Q_OBJECT
public:
    static constexpr int kToolbarHeight = 44;
    static constexpr double kMinZoom = 0.25;
    static constexpr double kMaxZoom = 3.0;

    explicit ZTFaxPagePreviewVC(QWidget *parent = nullptr);

    QWidget *topView() const { return m_topView; }
    QWidget *toolbar() const { return m_toolbar; }
    QWidget *bottomView() const { return m_bottomView; }
    ZTButton *goBackButton() const { return m_goBackButton; }
    ZTButton *zoomOutButton() const { return m_zoomOutButton; }
    ZTButton *zoomInButton() const { return m_zoomInButton; }
    ZTButton *rotationLeftButton() const { return m_rotationLeftButton; }
    QSlider *zoomSlider() const { return m_zoomSlider; }
    QComboBox *recipientButton() const { return m_recipientButton; }
    ZTLabel *recipientTitleLabel() const { return m_recipientTitleLabel; }
    ZTImageViewer *viewer() const { return m_viewer; }

    // The slider in magnification units.
    double zoomSliderValue() const;
    void setZoomSliderValue(double value);
    // Shows or hides the recipient label and pop-up together.
    void setRecipientChooserVisible(bool visible);

    // Actions.
    void zoomOut();
    void zoomIn();
    void zoom(double value);
    void rotate();
    void goBack();

protected:
    void setUpUI() override;
    void setUpLocalizableStrings() override;
    void setUpAppearanceLightMode() override { setUpAppearance(false); }
    void setUpAppearanceDarkMode() override { setUpAppearance(true); }
    void resizeEvent(QResizeEvent *event) override;

private:
    void setUpAppearance(bool dark);
    void layoutToolbar();
    ZTButton *makeToolbarButton(const QString &name);

    QWidget *m_topView = nullptr;
    QWidget *m_toolbar = nullptr;
    QWidget *m_separatorView = nullptr;
    QWidget *m_bottomView = nullptr;
    ZTButton *m_goBackButton = nullptr;
    ZTButton *m_zoomOutButton = nullptr;
    ZTButton *m_zoomInButton = nullptr;
    ZTButton *m_rotationLeftButton = nullptr;
    QSlider *m_zoomSlider = nullptr;
    QComboBox *m_recipientButton = nullptr;
    ZTLabel *m_recipientTitleLabel = nullptr;
    ZTImageViewer *m_viewer = nullptr;
    bool m_recipientChooserVisible = false;
};
