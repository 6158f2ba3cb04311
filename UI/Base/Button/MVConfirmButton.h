#pragma once

#include "Base/Button/MVThemeButton.h"

class MVProgressIndicator;

// A pink pill for actions that take time: while loading a small white
// spinner turns left of the title and a click asks to cancel (cancelClicked)
// instead of repeating the action.
class MVConfirmButton : public MVThemeButton
{
    Q_OBJECT
public:
    explicit MVConfirmButton(QWidget *parent = nullptr);

    bool isLoading() const { return m_loading; }
    void setLoading(bool loading);
    double spacingBetweenImageAndTitle() const { return m_spacing; }
    void setSpacingBetweenImageAndTitle(double spacing);
    MVProgressIndicator *progressIndicator() const { return m_spinner; }

signals:
    void cancelClicked();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void layoutSpinner();

    MVProgressIndicator *m_spinner = nullptr;
    bool m_loading = false;
    double m_spacing = 3;
};
