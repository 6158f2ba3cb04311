#pragma once

#include "Base/Window/ZTWindowController.h"

class QPlainTextEdit;

// A plain window with the lines the application delegate's writeLog appends.
class ZTDebugLogWinCtrl : public ZTWindowController
{
    Q_OBJECT
public:
    ZTDebugLogWinCtrl();

    void appendText(const QString &text);
    QString text() const;

protected:
    void initSubviews() override;

private:
    QPlainTextEdit *m_textView = nullptr;
};
