#pragma once

#include "Base/MVBaseView.h"

class MVImageView;
class QGraphicsOpacityEffect;
class QLabel;

// The small toast the inbox list shows for 2 seconds at the end of a
// synchronisation the user asked for: "refreshed" or "could not connect".
// It stays in its parent, transparent, between uses.
class MVFaxSynchronousResultView : public MVBaseView
{
    Q_OBJECT
public:
    static constexpr int kShowMilliseconds = 2000;

    explicit MVFaxSynchronousResultView(QWidget *parent = nullptr);

    void showWithSuccessful(bool successful);
    double alphaValue() const;

    QWidget *containerView() const { return m_containerView; }
    MVImageView *statusImageView() const { return m_statusImageView; }
    QString statusImageName() const { return m_statusImageName; }
    QLabel *statusLabel() const { return m_statusLabel; }

    QSize sizeHint() const override;

protected:
    void initSubviews() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void animateAlpha(double alpha);
    void layoutViews();

    QGraphicsOpacityEffect *m_opacity = nullptr;
    QWidget *m_containerView = nullptr;
    MVImageView *m_statusImageView = nullptr;
    QString m_statusImageName;
    QLabel *m_statusLabel = nullptr;
    QString m_statusKey;
};
