/*
 * Declares the in-view question overlay built on ZTBaseAlertView. The two short presentToView
 * overloads forward to the full one with empty text keys and default-constructed colours. The
 * first also turns both buttons on, while the second takes the button flags from the caller. Both
 * button slots route into reply, with false for Cancel and true for OK. The keys, flags, handler
 * and the m_answered flag that reply works with are all kept on the instance.
 */
#pragma once

#include "Base/Alert/ZTBaseAlertView.h"

#include <QColor>
#include <functional>

class ZTButton;
class ZTLabel;

// A yes/no question inside one view: OK on the left, Cancel on the right.
// The handler hears YES for OK and NO for Cancel, once.
class ZTAskAlertView : public ZTBaseAlertView
{
    Q_OBJECT
public:
    using Handler = std::function<void(bool)>;

    explicit ZTAskAlertView(QWidget *parent = nullptr);

    static ZTAskAlertView *presentToView(QWidget *view, const QString &titleKey, Handler handler)
    {
        // Default-constructed QColor values are invalid, so every colour here falls to the dark
        // grey the full overload describes.
        return presentToView(view, titleKey, {}, {}, {}, {}, {}, true, true, std::move(handler));
    }
    static ZTAskAlertView *presentToView(QWidget *view, const QString &titleKey, bool hasCancel, bool hasOK,
                                         Handler handler)
    {
        return presentToView(view, titleKey, {}, {}, {}, {}, {}, hasCancel, hasOK, std::move(handler));
    }
    // Invalid colours are dark grey.
    static ZTAskAlertView *presentToView(QWidget *view, const QString &titleKey, const QString &cancelTextKey,
                                         const QString &okTextKey, const QColor &titleColor,
                                         const QColor &cancelColor, const QColor &okColor, bool hasCancel,
                                         bool hasOK, Handler handler);

    ZTLabel *titleLabel() const { return m_titleLabel; }
    ZTButton *cancelButton() const { return m_cancelButton; }
    ZTButton *okButton() const { return m_okButton; }

    void cancelButtonClicked() { reply(false); }
    void okButtonClicked() { reply(true); }

protected:
    void layoutBox() override;
    void dimmedAreaClicked() override;
    void setUpLocalizableStrings() override;

private:
    void reply(bool yes);

    QString m_titleKey;
    QString m_cancelTextKey;
    QString m_okTextKey;
    Handler m_handler;
    ZTLabel *m_titleLabel = nullptr;
    ZTButton *m_cancelButton = nullptr;
    ZTButton *m_okButton = nullptr;
    bool m_hasCancel = false;
    bool m_hasOK = false;
    bool m_answered = false;
};
