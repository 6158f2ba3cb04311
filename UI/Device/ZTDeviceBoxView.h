#pragma once

#include "Base/KKTemplateView.h"

class QLabel;
class ZTClickView;

// The titled frame of the settings pages: a bold title over a rounded,
// lightly filled panel that holds the page's form.
class ZTDeviceBoxView : public KKTemplateView
{
    Q_OBJECT
public:
    explicit ZTDeviceBoxView(QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const;
    QLabel *titleLabel() const { return m_titleLabel; }
    // Where the form goes; it fills the panel inside a 20-point margin. A
    // click on its empty background reaches the action its page gives it.
    QWidget *contentView() const;
    ZTClickView *clickableContentView() const { return m_contentView; }

    static constexpr int kTitleHeight = 28;
    static constexpr int kContentMargin = 20;

protected:
    void initSubviews() override;
    void updateAppearance() override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_titleLabel = nullptr;
    ZTClickView *m_contentView = nullptr;
    QColor m_fill;
    QColor m_border;
};
