/*
 * Adds a loading state to the pink pill: setLoading shows a white spinner placed by layoutSpinner,
 * and while it lasts mouse and key input turns into cancelClicked instead of a click.
 */
#include "Base/Button/MVConfirmButton.h"

#include "Base/MVProgressIndicator.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

MVConfirmButton::MVConfirmButton(QWidget *parent)
    : MVThemeButton(parent)
{
    m_spinner = new MVProgressIndicator(MVProgressIndicator::Small, this);
    // It draws in the text colour: white on the pink fill.
    QPalette palette = m_spinner->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, Qt::white);
    m_spinner->setPalette(palette);
    m_spinner->hide();
}

void MVConfirmButton::setLoading(bool loading)
{
    m_loading = loading;
    m_spinner->setVisible(loading);
    layoutSpinner();
    updateGeometry();
}

void MVConfirmButton::setSpacingBetweenImageAndTitle(double spacing)
{
    m_spacing = spacing;
    layoutSpinner();
}

void MVConfirmButton::layoutSpinner()
{
    const QSize s = m_spinner->sizeHint();
    const double t = QFontMetricsF(font()).horizontalAdvance(text());
    // Right-aligns the spinner, a spacing away, with a centred title 3 pixels wider: width 120,
    // title 40, spacing 3 and spinner 16 give x 19.
    const double x = (width() - (t + 3)) / 2 - m_spacing - s.width();
    m_spinner->setGeometry(int(x), (height() - s.height()) / 2, s.width(), s.height());
}

void MVConfirmButton::resizeEvent(QResizeEvent *event)
{
    MVThemeButton::resizeEvent(event);
    layoutSpinner();
}

void MVConfirmButton::mousePressEvent(QMouseEvent *event)
{
    if (m_loading) {
        // Never the action twice: a click while loading only asks to cancel.
        if (event->button() == Qt::LeftButton)
            emit cancelClicked();
        event->accept();
        return;
    }
    // Same focus hand-off as MVButton, which this class does not derive from.
    if (QWidget *focus = QApplication::focusWidget(); focus && focus != this && window()->isAncestorOf(focus))
        focus->clearFocus();
    MVThemeButton::mousePressEvent(event);
}

void MVConfirmButton::mouseReleaseEvent(QMouseEvent *event)
{
    // The press never reached the base, so the release is swallowed too and no clicked signal
    // follows.
    if (m_loading) {
        event->accept();
        return;
    }
    MVThemeButton::mouseReleaseEvent(event);
}

void MVConfirmButton::keyPressEvent(QKeyEvent *event)
{
    // Space and Return ask to cancel while loading; other keys go on to the base.
    if (m_loading && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return)) {
        emit cancelClicked();
        return;
    }
    MVThemeButton::keyPressEvent(event);
}
