#pragma once

#include "Settings/MVSettingsViewCell.h"

class QLabel;

// The settings page's header: the logo and "Merova® <version>" under it,
// 145 high. The version text is set once; a language change leaves it.
class MVSettingsViewHeader : public MVSettingsViewCell
{
    Q_OBJECT
public:
    static constexpr double kHeight = 145;

    explicit MVSettingsViewHeader(QWidget *parent = nullptr);

    bool isCustomSubviews() const override { return true; }
    QLabel *iconImageView() const { return m_iconImageView; }
    QLabel *versionLabel() const { return m_versionLabel; }

protected:
    void initSubviews() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutHeader();

    QLabel *m_iconImageView = nullptr;
    QLabel *m_versionLabel = nullptr;
};
